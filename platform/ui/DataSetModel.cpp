/*
 * Presents the rows of a db::Query as a Qt table: columns are bound to field indexes by bind(),
 * and cell values are then read from the query on demand. Signals of the db::DataLink drive it: a
 * changed set of rows brings a full model reset, a change within a row brings dataChanged. Edits
 * go the other way through setData(), which moves the query to the row, starts the edit and writes
 * the field; posting waits for post() or the next row move. m_columns and m_bound run in parallel
 * and share the column number. Only footer values are cached, until invalidateFooter().
 */
#include "ui/DataSetModel.h"

#include "ui/GridTexts.h"
#include "ui/Guard.h"

namespace ui {

namespace {

// Decides the default alignment in bind(). A column without a field has type Unknown and so goes
// left.
bool isNumeric(db::FieldType t)
{
    return t == db::FieldType::Integer || t == db::FieldType::Float;
}

// Compares as numbers when both sides convert, so a field holding 1.0 or the text "1" matches a
// checkedValue of 1. Otherwise the texts must be equal including case: "y" does not match "Y".
bool sameValue(const QVariant &a, const QVariant &b)
{
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

} // namespace

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent), m_link(new db::DataLink(this))
{
    // The rows are read anew when the query opens, closes or reads again. It
    // tells of an inserted or removed row only once it is done, too late for
    // beginInsertRows/beginRemoveRows: start over then too.
    connect(m_link, &db::DataLink::rowsChanged, this, &DataSetModel::reset);
    // Also the current row when post or cancel change it without moving.
    connect(m_link, &db::DataLink::rowChanged, this, &DataSetModel::rowChanged);
    connect(m_link, &db::DataLink::currentChanged, this, &DataSetModel::currentRowChanged);
    // The pointer is dropped inside the reset, so views that read again find no query. m_rows must
    // go to 0 too: the footer loop runs over it and calls fieldValue(), which does not test
    // m_query.
    connect(m_link, &db::DataLink::queryDestroyed, this, [this] {
        beginResetModel();
        m_query = nullptr;
        m_rows = 0;
        endResetModel();
        invalidateFooter();
    });
}

// A null query is allowed: configured columns then stay as bare headings with no rows, and
// automatic ones disappear.
void DataSetModel::setDataSet(db::Query *query, std::vector<Column> columns)
{
    beginResetModel();
    m_link->setQuery(query);
    m_query = query;
    // Must be read before the move below, after which the content of columns can't be relied on.
    m_autoColumns = columns.empty();
    m_columns = std::move(columns);
    bind();
    endResetModel();
    invalidateFooter();
}

// Field names become indexes once per open, so data() never looks a name up.
void DataSetModel::bind()
{
    // With a closed query, configured columns keep their place with field -1 and no rows, while
    // automatic columns are emptied until the query opens and bind() runs again.
    const bool active = m_query && m_query->active();
    if (m_autoColumns) {
        m_columns.clear();
        if (active)
            for (int i = 0; i < m_query->fieldCount(); ++i)
                if (m_query->field(i).visible) {
                    Column c;
                    c.field = m_query->field(i).name();
                    m_columns.push_back(std::move(c));
                }
    }
    // Has to follow the rebuild of m_columns, so that both vectors have the same size. Starting
    // from fresh entries also drops field indexes and parsed formats of the previous opening.
    m_bound.assign(m_columns.size(), Bound{});
    m_rows = active ? m_query->recordCount() : 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Bound &b = m_bound[c];
        if (active) {
            if (db::Field *f = m_query->findField(m_columns[c].field)) {
                b.field = f->index();
                b.type = f->type();
            } else {
                // Not fatal: the column stays with field -1, its cells are blank and it can't be
                // edited.
                qWarning("DataSetModel: the query has no field %s", qPrintable(m_columns[c].field));
            }
        }
        b.alignment = m_columns[c].alignment;
        if (m_columns[c].checkBox)
            b.alignment = Qt::AlignCenter;
        // The two directions are completed separately, so a column may configure just one.
        // AlignTop alone on a Float field becomes AlignRight with AlignTop.
        if (!(b.alignment & Qt::AlignHorizontal_Mask))
            b.alignment |= isNumeric(b.type) ? Qt::AlignRight : Qt::AlignLeft;
        if (!(b.alignment & Qt::AlignVertical_Mask))
            b.alignment |= Qt::AlignVCenter;
    }
}

void DataSetModel::reset()
{
    beginResetModel();
    bind();
    endResetModel();
    invalidateFooter();
    // Views lose their current cell in a model reset, so the query's row is announced again once
    // the reset is over; it is -1 when the query is closed.
    emit currentRowChanged(currentRow());
}

void DataSetModel::rowChanged(int row)
{
    // The link names just a row, so the whole row is reported as changed. A row outside the known
    // range is not reported to views, but the footer is still recalculated.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    invalidateFooter();
}

void DataSetModel::invalidateFooter()
{
    // Only marks the cache as stale; the totals are computed when footerValue() is next asked.
    m_footerValid = false;
    emit footerChanged();
}

int DataSetModel::columnOf(const QString &field) const
{
    // The first match wins when two columns show the same field.
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

db::FieldType DataSetModel::fieldType(int column) const
{
    return m_bound[size_t(column)].type;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, hence 0 under a valid parent. The count is the one taken by
    // the last bind(), so it changes only inside a reset, as views require.
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::fieldValue(int row, int field) const
{
    return m_query->valueAt(row, field); // the edit buffer for the row being edited
}

QVariant DataSetModel::value(int row, int column) const
{
    if (!m_query || !m_query->active() || column < 0 || column >= columnCount())
        return {};
    const int field = m_bound[size_t(column)].field;
    return field < 0 ? QVariant() : fieldValue(row, field);
}

// The reference points into m_columns or into the query's field, so use it before either changes.
// An unbound column returns its own format, even an empty one, because there is no field to ask.
const QString &DataSetModel::effectiveFormat(int column) const
{
    const Column &c = m_columns[size_t(column)];
    if (!c.displayFormat.isEmpty() || m_bound[size_t(column)].field < 0)
        return c.displayFormat;
    return m_query->field(m_bound[size_t(column)].field).displayFormat;
}

QString DataSetModel::formatValue(const Bound &b, const QString &format, const QVariant &v) const
{
    // Null is blank for every type, so a null Boolean shows neither the checked nor the unchecked
    // text.
    if (v.isNull() || !v.isValid())
        return {};
    switch (b.type) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        if (format.isEmpty())
            return b.type == db::FieldType::Integer ? QString::number(v.toLongLong())
                                                    : formatGeneral(v.toDouble());
        // Each column keeps its parsed format in its Bound, so painting many rows parses the
        // pattern once. The member is mutable because this runs from const reads.
        if (b.number.pattern() != format)
            b.number = NumberFormat(format);
        return b.number.format(v.toDouble());
    case db::FieldType::Date:
        return formatDateTime(QDateTime(v.toDate(), QTime(0, 0)), format);
    case db::FieldType::DateTime:
        return formatDateTime(v.toDateTime(), format);
    case db::FieldType::Time:
        // formatDateTime() takes a full date-time, so a bare time is put on a fixed day.
        return formatDateTime(QDateTime(QDate(1899, 12, 30), v.toTime()),
                              format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case db::FieldType::Boolean:
        return gridText(v.toBool() ? kCheckBoxChecked : kCheckBoxUnchecked);
    case db::FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

QString DataSetModel::displayText(int row, int column) const
{
    if (!m_query || !m_query->active() || column < 0 || column >= columnCount())
        return {};
    const Bound &b = m_bound[size_t(column)];
    // A check box column has no text here, in agreement with the DisplayRole of multiData().
    if (b.field < 0 || m_columns[size_t(column)].checkBox)
        return {};
    return formatValue(b, effectiveFormat(column), fieldValue(row, b.field));
}

Qt::CheckState DataSetModel::checkState(const Column &c, const QVariant &v) const
{
    // Whatever differs from checkedValue is unchecked, null included; uncheckedValue plays no part
    // in reading. With the default of 1, a stored 2 shows as unchecked.
    return !v.isNull() && sameValue(v, c.checkedValue) ? Qt::Checked : Qt::Unchecked;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Goes through multiData() so that single and combined requests can't give different answers.
    QModelRoleData one(role);
    multiData(index, QModelRoleDataSpan(one));
    return one.data();
}

// Views ask for several roles per cell at once: read the value and the
// colours once for all of them.
void DataSetModel::multiData(const QModelIndex &index, QModelRoleDataSpan roles) const
{
    // Cleared before the early returns, so a span that is reused never keeps data of another cell.
    for (QModelRoleData &r : roles)
        r.clearData();
    if (!index.isValid() || !m_query || !m_query->active())
        return;
    const int row = index.row();
    const int col = index.column();
    const Column &c = m_columns[size_t(col)];
    const Bound &b = m_bound[size_t(col)];
    if (b.field < 0)
        return;
    QVariant value;
    bool haveValue = false;
    // Reads the query at most once per call, and not at all when only alignment or colours are
    // asked for.
    auto cellValue = [&]() -> const QVariant & {
        if (!haveValue) {
            value = fieldValue(row, b.field);
            haveValue = true;
        }
        return value;
    };
    CellColors colors;
    bool haveColors = false;
    // Calls the cellColors callback at most once for both colours. Without a callback, or with an
    // invalid colour, the role stays empty and the view uses its own.
    auto cellColor = [&](bool background) {
        if (!haveColors && cellColors) {
            colors = cellColors(row, col);
            haveColors = true;
        }
        const QColor &color = background ? colors.background : colors.foreground;
        return color.isValid() ? QVariant(color) : QVariant();
    };
    for (QModelRoleData &r : roles) {
        switch (r.role()) {
        case Qt::DisplayRole:
            if (!c.checkBox)
                r.setData(formatValue(b, effectiveFormat(col), cellValue()));
            break;
        case Qt::EditRole:
            // A numeric field's exact text, so that an editor neither shows
            // nor writes back a rounded double.
            r.setData(b.type == db::FieldType::Float ? m_query->heldAt(row, b.field) : cellValue());
            break;
        // Check state and alignment as plain ints, which the delegates read
        // too: a QVariant of a Qt enum registers its type in Qt's process-wide
        // registry with this library's own description of it.
        case Qt::CheckStateRole:
            if (c.checkBox)
                r.setData(int(checkState(c, cellValue())));
            break;
        case Qt::TextAlignmentRole:
            r.setData(int(b.alignment));
            break;
        case Qt::BackgroundRole:
            r.setData(cellColor(true));
            break;
        case Qt::ForegroundRole:
            r.setData(cellColor(false));
            break;
        default:
            break;
        }
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role != Qt::DisplayRole)
        return {};
    const Column &c = m_columns[size_t(section)];
    // The heading falls back from the caption to the field's display label, then to the field's
    // name. A column without a field shows its configured field name.
    if (!c.caption.isEmpty())
        return c.caption;
    const int field = m_bound[size_t(section)].field;
    if (field >= 0 && m_query) {
        const db::Field &f = m_query->field(field);
        return f.displayLabel.isEmpty() ? f.name() : f.displayLabel;
    }
    return c.field;
}

// flags() and setData() both ask here, so what a view offers and what the model accepts stay the
// same.
bool DataSetModel::isEditable(int column) const
{
    if (m_readOnly || !m_query || !m_query->active() || column < 0 || column >= columnCount())
        return false;
    const int field = m_bound[size_t(column)].field;
    return field >= 0 && !m_columns[size_t(column)].readOnly && !m_query->field(field).readOnly;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // One flag or the other, never both: a check box is toggled in place and must not open an
    // editor.
    if (isEditable(index.column()))
        f |= m_columns[size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isEditable(index.column()))
        return false;
    const Column &c = m_columns[size_t(index.column())];
    QVariant v;
    // A check box column takes only CheckStateRole and the others only EditRole. With the default
    // values, Checked writes 1 and everything else writes 0.
    if (c.checkBox) {
        if (role != Qt::CheckStateRole)
            return false;
        v = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
    } else if (role == Qt::EditRole) {
        v = value;
    } else {
        return false;
    }
    const int field = m_bound[size_t(index.column())].field;
    // The field is written in the query's current row, so the query has to be on this row first.
    // Moving may post a pending edit of another row; if that is refused, nothing is written here.
    if (m_query->recNo() != index.row() && !setCurrentRow(index.row()))
        return false;
    const bool ok = guarded([&] {
        // Only a browsing query needs edit(); one already in Edit or Insert goes on with its
        // pending values.
        if (m_query->state() == db::State::Browse)
            m_query->edit();
        m_query->field(field).setValue(v);
    });
    // Repaints the row and renews the footer at once, since both read the pending value before it
    // is posted.
    if (ok)
        rowChanged(index.row());
    return ok;
}

bool DataSetModel::post()
{
    // Nothing to post counts as success, so false means that a pending row could not be saved.
    if (!m_query || !m_query->active())
        return true;
    const auto state = m_query->state();
    if (state != db::State::Edit && state != db::State::Insert)
        return true;
    return guarded([this] { m_query->post(); });
}

bool DataSetModel::setCurrentRow(int row)
{
    if (!m_query || !m_query->active() || row < 0 || row >= rowCount())
        return false;
    // Asking for the current row doesn't move the query, so its pending edit stays unposted.
    if (row == m_query->recNo())
        return true;
    // The query posts a changed row (and drops an untouched one) as it moves.
    return guarded([&] { m_query->setRecNo(row); });
}

// Looks at the configuration alone, so the answer is the same while the query is closed.
bool DataSetModel::hasFooter() const
{
    for (const Column &c : m_columns)
        if (c.footer != Footer::None)
            return true;
    return false;
}

QVariant DataSetModel::footerValue(int column) const
{
    if (column < 0 || column >= columnCount() || m_columns[size_t(column)].footer == Footer::None)
        return {};
    // The first call after an invalidation fills the totals of all columns, reading every row;
    // later calls just take them from the cache.
    if (!m_footerValid) {
        m_footer.assign(m_columns.size(), QVariant());
        const int rows = rowCount();
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const Footer kind = m_columns[c].footer;
            const int field = m_bound[c].field;
            if (kind == Footer::None || field < 0)
                continue;
            double sum = 0;
            qint64 count = 0;
            for (int r = 0; r < rows; ++r) {
                const QVariant v = fieldValue(r, field);
                // Nulls are left out of both kinds: the values 10, null and 5 give a Sum of 15 and
                // a Count of 2. A query without rows gives 0, not an empty footer.
                if (v.isNull() || !v.isValid())
                    continue;
                ++count;
                if (kind == Footer::Sum)
                    sum += v.toDouble();
            }
            m_footer[c] = kind == Footer::Sum ? QVariant(sum) : QVariant(count);
        }
        m_footerValid = true;
    }
    return m_footer[size_t(column)];
}

QString DataSetModel::footerText(int column) const
{
    const QVariant v = footerValue(column);
    if (!v.isValid())
        return {};
    const Column &c = m_columns[size_t(column)];
    const Bound &b = m_bound[size_t(column)];
    QString format = c.footerFormat;
    // Only a Sum inherits the display format, being in the same unit as the cells. A Count without
    // its own format is printed as a plain whole number.
    if (format.isEmpty() && c.footer == Footer::Sum)
        format = effectiveFormat(column);
    if (format.isEmpty())
        return c.footer == Footer::Count ? QString::number(v.toLongLong()) : formatGeneral(v.toDouble());
    // Kept apart from b.number, so that drawing cells and footer in turn doesn't parse both
    // formats again each time.
    if (b.footer.pattern() != format)
        b.footer = NumberFormat(format);
    return b.footer.format(v.toDouble());
}

} // namespace ui
