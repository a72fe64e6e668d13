/*
 * Draws the grid's cells, opens the editor that suits a column and carries values between editor
 * and model. kindOf() makes the choice, and createEditor(), setEditorData() and setModelData() all
 * switch on it, so the casts in them are right only while they agree on the widget for each kind.
 * Check box columns have no editor; editorEvent() toggles them through CheckStateRole.
 * setModelData() writes only a changed value, because a write puts the row into edit state.
 * NumberLineEdit converts between the locale's decimal sign and the point used in the model's
 * number texts.
 */
#include "ui/GridDelegate.h"

#include "ui/DataSetModel.h"

#include "db/decimal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace ui {

namespace {

// The sign that the number editor shows and accepts; number() and setNumber() must use the same
// one for a value to survive the round trip.
QChar decimalChar()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

} // namespace

NumberLineEdit::NumberLineEdit(bool decimals, QWidget *parent) : QLineEdit(parent), m_decimals(decimals)
{
    // With a decimal comma, "-12,5" passes and "1.5" does not. The sign is escaped because a bare
    // point would match any character. Empty text and a lone "-" also pass, so that typing can
    // begin; number() reads both as null.
    QString pattern = QStringLiteral("-?[0-9]*");
    if (decimals)
        pattern += QStringLiteral("(") + QRegularExpression::escape(QString(decimalChar()))
                   + QStringLiteral("[0-9]*)?");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Either key types the locale's sign, so the numeric keypad works whichever one it sends.
    // Unmapped, the validator would refuse the other.
    if (m_decimals && (t == QLatin1String(".") || t == QLatin1String(","))) {
        QKeyEvent mapped(event->type(), event->key(), event->modifiers(), QString(decimalChar()));
        QLineEdit::keyPressEvent(&mapped);
        // The base class saw only the copy, so its verdict is handed back to the event that Qt
        // goes on to examine.
        event->setAccepted(mapped.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QVariant NumberLineEdit::number() const
{
    QString t = text().trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return {};
    // "1,50" becomes "1.50", the form that both parsers below expect. The double is used only when
    // the exact reading fails or the editor takes whole numbers.
    t.replace(decimalChar(), QLatin1Char('.'));
    // Exactly as typed: a numeric field keeps every digit.
    if (m_decimals)
        if (const auto exact = db::Decimal::fromString(t))
            return exact->toString();
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return {};
    return m_decimals ? QVariant(v) : QVariant(qint64(v));
}

// The reverse of number(): null gives an empty text, and an exact text such as "1.5" appears as
// "1,5" where the locale has a comma. Keeping it as text avoids a detour through double that could
// change digits.
void NumberLineEdit::setNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        setText(QString());
    else if (m_decimals && value.typeId() == QMetaType::QString) // an exact number's text
        setText(value.toString().replace(QLatin1Char('.'), decimalChar()));
    else if (m_decimals)
        setText(formatGeneral(value.toDouble()));
    else
        setText(QString::number(value.toLongLong()));
}

GridDelegate::GridDelegate(DataSetModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model)
{
}

// The check box comes first, then an editor set on the column, and the field type last: a Float
// column with Editor::Text gets a plain text editor. The column number goes straight to m_model,
// so indexes must be that model's own.
GridDelegate::Kind GridDelegate::kindOf(const QModelIndex &index) const
{
    const Column &c = m_model->column(index.column());
    if (c.checkBox)
        return Kind::CheckBox;
    switch (c.editor) {
    case Editor::ComboBox:
        return Kind::ComboBox;
    case Editor::Date:
        return Kind::Date;
    case Editor::Text:
        return Kind::Text;
    case Editor::Default:
        break;
    }
    switch (m_model->fieldType(index.column())) {
    case db::FieldType::Float:
        return Kind::Number;
    case db::FieldType::Integer:
        return Kind::Integer;
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return Kind::Date;
    default:
        return Kind::Text;
    }
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    // Cleared for each new editor, so that it tells of Enter in this edit and not in an earlier
    // one.
    m_enter = false;
    switch (kindOf(index)) {
    case Kind::CheckBox:
        return nullptr;
    case Kind::Number:
    case Kind::Integer:
        editor = new NumberLineEdit(kindOf(index) == Kind::Number, parent);
        break;
    case Kind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->addItems(m_model->column(index.column()).items);
        editor = combo;
        break;
    }
    case Kind::Date: {
        auto *date = new QDateEdit(parent);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        editor = date;
        break;
    }
    case Kind::Text:
        editor = new QLineEdit(parent);
        break;
    }
    editor->setFont(option.font);
    // Only the plain text editor takes the cell's alignment. NumberLineEdit is a QLineEdit too,
    // but keeps the right alignment set in its constructor.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && kindOf(index) == Kind::Text)
        line->setAlignment(option.displayAlignment);
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // For a Float field this role holds the exact value, not the rounded display text, so opening
    // an editor loses no digits.
    const QVariant v = index.data(Qt::EditRole);
    switch (kindOf(index)) {
    case Kind::Number:
    case Kind::Integer:
        static_cast<NumberLineEdit *>(editor)->setNumber(v);
        break;
    case Kind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(editor);
        combo->setCurrentIndex(combo->findText(v.toString()));
        break;
    }
    case Kind::Date: {
        const QDate d = v.toDate();
        static_cast<QDateEdit *>(editor)->setDate(d.isValid() ? d : QDate::currentDate());
        break;
    }
    case Kind::Text:
        static_cast<QLineEdit *>(editor)->setText(v.toString());
        break;
    case Kind::CheckBox:
        break;
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Stays invalid, meaning null, unless the editor supplies a value.
    QVariant v;
    switch (kindOf(index)) {
    case Kind::Number:
    case Kind::Integer:
        v = static_cast<NumberLineEdit *>(editor)->number();
        break;
    case Kind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(editor);
        if (combo->currentIndex() >= 0)
            v = combo->currentText();
        break;
    }
    case Kind::Date: {
        const QDate d = static_cast<QDateEdit *>(editor)->date();
        if (m_model->fieldType(index.column()) == db::FieldType::DateTime) {
            // Keep the time of day a date-time field already had.
            const QDateTime old = index.data(Qt::EditRole).toDateTime();
            // Changing only the day of a value at 14:30 leaves it at 14:30; a cell without a valid
            // date-time starts at midnight.
            v = QDateTime(d, old.isValid() ? old.time() : QTime(0, 0));
        } else {
            v = d;
        }
        break;
    }
    case Kind::Text: {
        // The screens expect Oracle's rule: an empty text is Null.
        const QString t = static_cast<QLineEdit *>(editor)->text();
        if (!t.isEmpty())
            v = t;
        break;
    }
    case Kind::CheckBox:
        return;
    }
    // Unchanged values stay out of the edit buffer, so a glance at a cell
    // never puts the row into edit state.
    const QVariant old = index.data(Qt::EditRole);
    // Null against a value counts as a change, null against null does not. Texts are compared as
    // well because the editor may return another type than the model holds.
    if (old.isNull() == v.isNull() && (v.isNull() || old == v || old.toString() == v.toString()))
        return;
    if (kindOf(index) == Kind::Number && !v.isNull()) { // "1,50" over 1.5
        const auto before = db::Decimal::fromString(old.toString()),
                   after = db::Decimal::fromString(v.toString());
        // If either side can't be read as a decimal, the value counts as changed and is written.
        if (before && after && *before == *after)
            return;
    }
    model->setData(index, v, Qt::EditRole);
}

bool GridDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_enter = true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// Used for drawing and for hit testing alike, so the clickable area is exactly the visible box. A
// 16 by 16 box in a 100 by 20 cell starts 42 pixels in and 2 down.
QRect GridDelegate::checkRect(const QStyleOptionViewItem &option) const
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

// Cells are one line of text (or a check box) on a plain fill: drawn
// directly instead of through the style's item layout, which costs several
// times as much on grids of a hundred columns.
void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // Fetches text, colours, alignment and check state from the model into the copy; everything
    // below draws from opt.
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const bool selected = opt.state & QStyle::State_Selected;
    // Disabled outweighs active, and the same group serves all palette colours of the cell.
    const auto group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                            : QPalette::Inactive;
    // Selection covers the cell's own background colour. With neither, nothing is filled and the
    // view's background shows through.
    if (selected)
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    else if (opt.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(opt.rect, opt.backgroundBrush);

    if (m_model->column(index.column()).checkBox) {
        QStyleOptionViewItem check(opt);
        check.rect = checkRect(opt);
        // Keeps the style from marking focus on the small box; the frame below goes around the
        // whole cell.
        check.state &= ~QStyle::State_HasFocus;
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
    } else if (!opt.text.isEmpty()) {
        // Leaves 3 pixels free on each side, so an 80 pixel cell has 74 for text. Eliding is done
        // only for text wider than that.
        const QRect r = opt.rect.adjusted(3, 0, -3, 0);
        QString text = opt.text;
        if (opt.fontMetrics.horizontalAdvance(text) > r.width())
            text = opt.fontMetrics.elidedText(text, Qt::ElideRight, r.width());
        painter->setFont(opt.font);
        // initStyleOption() has put the model's foreground colour into the palette's Text entry,
        // so it applies here, but not to a selected cell.
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(r, int(opt.displayAlignment) | Qt::TextSingleLine, text);
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the common part, such as state, palette and direction, and leaves the option
        // a focus rectangle.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect.adjusted(1, 1, -1, -1);
        // The Windows style can hold back the focus frame unless the state says that focus came by
        // keyboard.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!m_model->column(index.column()).checkBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The flag is absent when the grid, column or field is read-only, so neither mouse nor Space
    // can toggle the box then.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Swallowed so a click on the box does not also start an edit.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
               && checkRect(option).contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The toggle happens on release, so a double click, whose presses are swallowed above,
        // toggles once per release.
        toggle = me->button() == Qt::LeftButton && checkRect(option).contains(me->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggle)
        return false;
    const int state = index.data(Qt::CheckStateRole).toInt(); // an int: see DataSetModel
    // A cell that holds neither configured value, or null, reads as unchecked, so the first toggle
    // writes checkedValue. The result is false when the model refuses the change.
    return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace ui
