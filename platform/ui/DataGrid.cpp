/*
 * Shows a DataSetModel as a table and keeps the view's current row equal to the model's. A move in
 * the grid reaches the model through currentChanged(), a move in the model comes back through
 * followQuery(), and m_syncing keeps the second from setting off the first again. Around a model
 * reset, keepColumnLayout() saves the column widths beforehand and applyColumnLayout() puts them
 * back afterwards. The footer is a child widget lying in a bottom margin that updateGeometries()
 * reserves, and it paints itself from the header's section positions.
 */
#include "ui/DataGrid.h"

#include "ui/GridDelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace ui {

namespace {

// Light top and left edges with dark bottom and right ones make the box look raised. The dark
// lines come last and so own the two corners that both colours share. The painter keeps the dark
// pen afterwards.
void drawRaisedFrame(QPainter &p, const QRect &r, const QColor &fill)
{
    p.fillRect(r, fill);
    p.setPen(fill.lighter(135));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(fill.darker(160));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

// Flat sections in the scheme's colours. The vertical one is the row
// indicator: blank, with a mark on the current row.
class DataGrid::Header : public QHeaderView {
public:
    Header(Qt::Orientation orientation, DataGrid *grid) : QHeaderView(orientation, grid), m_grid(grid) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The same painter goes on to the next section, so pen, brush and antialiasing must not
        // leak out of this one.
        painter->save();
        drawRaisedFrame(*painter, rect, palette().color(QPalette::Button));
        if (orientation() == Qt::Horizontal) {
            const QString text =
                model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
            painter->setPen(palette().color(QPalette::ButtonText));
            const QRect inner = rect.adjusted(3, 0, -3, 0);
            painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                              fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        } else if (logicalIndex == m_grid->m_model->currentRow()) {
            // The mark follows the model's row and not the view's index, so it shows where the
            // query really stands. It is a triangle pointing right: around a centre of (6, 10) its
            // corners are (4, 6), (8, 10) and (4, 14).
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::ButtonText));
            const QPoint c = rect.center();
            const QPolygon mark({c + QPoint(-2, -4), c + QPoint(2, 0), c + QPoint(-2, 4)});
            painter->drawPolygon(mark);
        }
        painter->restore();
    }

private:
    DataGrid *m_grid;
};

// The footer row between the cells and the horizontal scroll bar, one box
// per visible column, aligned with the header sections.
class DataGrid::FooterBar : public QWidget {
public:
    explicit FooterBar(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        // The colours are taken from the scheme once, at construction; painting later reads them
        // back from the palette.
        const auto &scheme = WindowsStandard::scheme();
        QPalette p = palette();
        p.setColor(QPalette::Window, scheme.footer);
        p.setColor(QPalette::WindowText, scheme.footerText);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor fill = palette().color(QPalette::Window);
        p.fillRect(rect(), fill);
        const DataSetModel *model = m_grid->m_model;
        const QHeaderView *header = m_grid->horizontalHeader();
        // Section positions count from the viewport's left edge, but the bar starts further left,
        // under the row indicator, so everything is shifted by this much.
        const int offset = m_grid->viewport()->geometry().left();
        p.setClipRect(offset, 0, width() - offset, height()); // not over the row indicator
        // Walks the columns in the order shown, which differs from the model's once sections have
        // been moved; the model is then asked by logical index.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            // The position already includes scrolling and is negative for columns pushed out to
            // the left. With offset 12, position -100 and width 80, x is -88 and the right edge
            // -8, so the column is skipped below.
            const int x = offset + header->sectionViewportPosition(logical);
            const int w = header->sectionSize(logical);
            if (x + w < offset || x > width())
                continue;
            const QRect cell(x, 1, w, height() - 2);
            if (model->column(logical).footer == Footer::None)
                continue;
            // Sunken box like the grid suite's footer cells.
            const QRect box = cell.adjusted(1, 1, -2, -1);
            // The reverse of drawRaisedFrame(): dark at the top and left, light at the bottom and
            // right.
            p.setPen(fill.darker(160));
            p.drawLine(box.topLeft(), box.topRight());
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.setPen(fill.lighter(135));
            p.drawLine(box.bottomLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomRight());
            p.setPen(palette().color(QPalette::WindowText));
            const QString text = model->footerText(logical);
            const QRect inner = box.adjusted(3, 0, -3, 0);
            // Only the horizontal part of the column's alignment is used, so the text sits under
            // its cells yet stays centred in height. Text that is too long loses its beginning,
            // which keeps the last digits of a number in view.
            p.drawText(inner, (model->alignment(logical) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                       fontMetrics().elidedText(text, Qt::ElideLeft, inner.width()));
        }
    }

private:
    DataGrid *m_grid;
};

DataGrid::DataGrid(QWidget *parent, WindowsStandard::Sheet sheet)
    : QTableView(parent), m_model(new DataSetModel(this)), m_delegate(new GridDelegate(m_model, this)),
      m_footer(new FooterBar(this))
{
    // The headers are replaced before anything is set or connected on them, because the view
    // deletes the ones it had, and settings made on those would be lost.
    setHorizontalHeader(new Header(Qt::Horizontal, this));
    setVerticalHeader(new Header(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // Applied before the font is read, so the footer font and the row height below go by whatever
    // font the scheme leaves on the grid.
    WindowsStandard::scheme().apply(this, sheet);
    m_footer->setFont(font());

    QHeaderView *h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setMinimumSectionSize(8);
    QHeaderView *v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have one fixed height derived from the font: a 15 pixel font gives 21. The footer's
    // height is derived from this value in turn.
    v->setDefaultSectionSize(fontMetrics().height() + 6);
    v->setFixedWidth(12);

    connect(h, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical >= 0 && logical < m_model->columnCount())
            emit titleClicked(logical, m_model->column(logical).field);
    });
    // The footer is not part of the header or the viewport, so it has to be told about each change
    // that moves its boxes or alters their text.
    auto repaintFooter = [this] { m_footer->update(); };
    connect(h, &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(h, &QHeaderView::sectionMoved, m_footer, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
    connect(m_model, &DataSetModel::footerChanged, m_footer, repaintFooter);
    connect(m_model, &DataSetModel::currentRowChanged, this, &DataGrid::followQuery);
    // The widths must be saved while the old columns can still be read, hence the signal before
    // the reset. The one after it was connected by the view itself in setModel() above, so the
    // view has dealt with the reset before the widths are applied.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::keepColumnLayout);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnLayout);
    m_footer->hide();
}

// Lays out the columns and picks the row itself, so the result does not depend on which signals
// the model sends while it takes the new query.
void DataGrid::setDataSet(db::Query *query, std::vector<Column> columns)
{
    m_model->setDataSet(query, std::move(columns));
    m_keptFields.clear(); // new columns: their own widths
    applyColumnLayout();
    followQuery(m_model->currentRow());
}

// A reset (new row, deleted row, reopen) must not undo widths the user
// dragged: they are kept while the same fields are shown.
void DataGrid::keepColumnLayout()
{
    // Both lists are filled in step, so one index serves for field and width. A hidden column
    // reports a width of 0, which applyColumnLayout() takes as no width at all.
    m_keptFields.clear();
    m_keptWidths.clear();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_keptFields << m_model->column(c).field;
        m_keptWidths.push_back(columnWidth(c));
    }
}

// Room for the caption and for a typical value of the field's type.
int DataGrid::defaultWidth(int column, const QFontMetrics &fm) const
{
    // Stands for whole numbers and for every type without a case below.
    QString sample = QStringLiteral("0000000");
    switch (m_model->fieldType(column)) {
    case db::FieldType::Date:
        sample = QStringLiteral("00/00/0000");
        break;
    case db::FieldType::DateTime:
        sample = QStringLiteral("00/00/0000 00:00:00");
        break;
    case db::FieldType::Float:
        sample = QStringLiteral("000.000,00");
        break;
    case db::FieldType::String:
        sample = QStringLiteral("MMMMMMMMMM");
        break;
    default:
        break;
    }
    // A check box shows no text, so only the caption and the minimum count.
    if (m_model->column(column).checkBox)
        sample.clear();
    const QString caption = m_model->headerData(column, Qt::Horizontal).toString();
    // The widest of the three plus 12 pixels of padding: a caption of 55 and a sample of 63 give
    // 75, an empty caption over a check box gives 52.
    return std::max({40, fm.horizontalAdvance(caption), fm.horizontalAdvance(sample)}) + 12;
}

void DataGrid::applyColumnLayout()
{
    const int count = m_model->columnCount();
    QStringList fields;
    for (int c = 0; c < count; ++c)
        fields << m_model->column(c).field;
    // The kept widths are matched by index, so they only apply when the fields are the same and in
    // the same order. One field added, removed or moved sends all columns back to their declared
    // widths.
    const bool same = fields == m_keptFields && !fields.isEmpty();
    const QFontMetrics fm(font());
    for (int c = 0; c < count; ++c) {
        const Column &col = m_model->column(c);
        setColumnHidden(c, !col.visible);
        // A kept width goes first, then the declared one, and defaultWidth() steps in when the
        // result is not positive. A column dragged to 120 thus stays at 120, and one declared with
        // 0 is measured.
        int width = same ? m_keptWidths[size_t(c)] : col.width;
        if (width <= 0)
            width = defaultWidth(c, fm);
        setColumnWidth(c, width);
    }
    // The saved widths serve one reset only; without a fresh save the next call uses the declared
    // widths.
    m_keptFields.clear();
    m_footerWanted = m_model->hasFooter();
    updateGeometries();
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footerForced = visible;
    updateGeometries();
}

bool DataGrid::isFooterVisible() const
{
    // Either reason is enough, so setFooterVisible(false) withdraws the caller's wish but does not
    // hide a footer the columns ask for.
    return m_footerForced || m_footerWanted;
}

void DataGrid::updateGeometries()
{
    // QTableView resets the viewport margins here; put the footer's back.
    if (m_inGeometry)
        return;
    // Changing the margins resizes the viewport, which calls this method again; the flag ends that
    // inner call at once.
    m_inGeometry = true;
    QTableView::updateGeometries();
    const int footerHeight = isFooterVisible() ? verticalHeader()->defaultSectionSize() + 4 : 0;
    const QMargins m = viewportMargins();
    // Set only when the height differs, which spares a further layout pass.
    if (m.bottom() != footerHeight)
        setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
    if (footerHeight > 0) {
        // Read after the margins are set, because they change the viewport. The row indicator is
        // cut to the viewport's new height, or it would reach into the footer's strip.
        // QRect::bottom() is the last row inside, so with top 21 and height 200 it is 220 and the
        // footer starts at 221.
        const QRect vg = viewport()->geometry();
        verticalHeader()->setGeometry(vg.left() - verticalHeader()->width(), vg.top(),
                                      verticalHeader()->width(), vg.height());
        m_footer->setGeometry(vg.left() - verticalHeader()->width(), vg.bottom() + 1,
                              vg.width() + verticalHeader()->width(), footerHeight);
        m_footer->show();
        m_footer->raise();
        m_footer->update();
    } else {
        m_footer->hide();
    }
    m_inGeometry = false;
}

// Goes by the order on screen, so after the user has moved columns this may not be column 0.
// Returns a logical index, or -1 when every column is hidden.
int DataGrid::firstVisibleColumn() const
{
    const QHeaderView *h = horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual)
        if (!h->isSectionHidden(h->logicalIndex(visual)))
            return h->logicalIndex(visual);
    return -1;
}

int DataGrid::nextVisibleColumn(int column) const
{
    const QHeaderView *h = horizontalHeader();
    for (int visual = h->visualIndex(column) + 1; visual < h->count(); ++visual)
        if (!h->isSectionHidden(h->logicalIndex(visual)))
            return h->logicalIndex(visual);
    return -1;
}

// From the last visible column the move wraps to the first one. With columns 0 to 3 and the
// current cell at row 5, column 3, it goes to row 6, column 0 if nextRowAtEnd is set, and to row
// 5, column 0 if not. On the last row with nextRowAtEnd it stays where it is.
void DataGrid::moveToNextColumn(bool nextRowAtEnd)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row();
    int column = nextVisibleColumn(current.column());
    if (column < 0) {
        column = firstVisibleColumn();
        if (nextRowAtEnd) {
            if (row + 1 >= m_model->rowCount())
                return;
            ++row;
        }
    }
    // A change of row goes through currentChanged() like any other, so the query can still refuse
    // it and bring the grid back.
    setCurrentIndex(m_model->index(row, column));
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // During editing, Enter belongs to the editor and is dealt with in closeEditor(). Only Ctrl
    // and Alt are excluded: the keypad's Enter carries a modifier of its own and would fail a test
    // for none.
    if (enter && m_enterKey != EnterKey::None && state() != EditingState
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        moveToNextColumn(m_enterKey == EnterKey::NextCell);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Asked on every close, whatever the hint. The move itself waits until the base class has
    // closed the editor, so the current cell changes with no editor open.
    const bool byEnter = m_delegate->takeEnter();
    QTableView::closeEditor(editor, hint);
    // Enter in a cell editor commits and, like Enter outside one, moves on.
    if (byEnter && hint == QAbstractItemDelegate::SubmitModelCache && m_enterKey != EnterKey::None)
        moveToNextColumn(m_enterKey == EnterKey::NextCell);
}

bool DataGrid::viewportEvent(QEvent *event)
{
    // Without a hintFor function, tooltips take the view's usual way. With one, the event is
    // consumed even when there is no text, and a tip still showing from another cell is hidden.
    if (event->type() == QEvent::ToolTip && hintFor) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? hintFor(index.row(), index.column()) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Remembered because a reset clears the current index; followQuery() uses it to return to the
    // column the user was in.
    if (current.isValid())
        m_lastColumn = current.column();
    verticalHeader()->viewport()->update();
    // Nothing to tell the model when the move came from followQuery(), when there is no current
    // cell, or when only the column changed.
    if (m_syncing || !current.isValid() || current.row() == m_model->currentRow())
        return;
    // Leaving a row posts its edit; when the query refuses, stay on its row.
    if (!m_model->setCurrentRow(current.row()))
        followQuery(m_model->currentRow());
}

void DataGrid::followQuery(int row)
{
    // Done before the guard, so the mark is redrawn even when the grid itself is in the middle of
    // moving.
    verticalHeader()->viewport()->update();
    if (m_syncing)
        return;
    // setCurrentIndex() below calls currentChanged(), which would otherwise hand the row straight
    // back to the model.
    m_syncing = true;
    // The model has no usable row, for instance because it is empty, so the grid shows no current
    // cell either.
    if (row < 0 || row >= m_model->rowCount()) {
        if (currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    } else if (currentIndex().row() != row) {
        // Keeps the column in use, or the last one remembered. If that is gone or hidden, the
        // first visible column takes its place, and with none visible the index is left alone.
        int column = currentIndex().isValid() ? currentIndex().column() : m_lastColumn;
        if (column < 0 || column >= m_model->columnCount() || isColumnHidden(column))
            column = firstVisibleColumn();
        if (column >= 0)
            setCurrentIndex(m_model->index(row, column));
    }
    m_syncing = false;
}

} // namespace ui
