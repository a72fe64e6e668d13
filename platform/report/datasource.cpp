/*
 * Finds fields by name for any data source and keeps the in-memory table. The table stores values
 * by column, and its columns must stay m_rows long, which addColumn and addRow see to. Reading
 * goes through the current row set by setRow.
 */
#include "report/datasource.h"

namespace report {

bool isNumeric(ValueKind kind)
{
    return kind == ValueKind::Integer || kind == ValueKind::Float;
}

int DataSource::fieldIndex(const QString &name) const
{
    for (int i = 0, n = fieldCount(); i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataSource::value(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : value(i);
}

TableDataSource::TableDataSource(const QStringList &names)
{
    for (const QString &n : names)
        addColumn(n);
}

// A column added after rows exist is filled with nulls to match. When a name repeats, ignoring
// case, lookup finds the later column, while the base class search returns the first.
int TableDataSource::addColumn(const QString &name, ValueKind kind, const QString &format)
{
    m_columns.push_back({name, kind, format, {}});
    m_columns.back().values.resize(size_t(m_rows));
    const int index = int(m_columns.size()) - 1;
    m_index.insert(name.toUpper(), index);
    return index;
}

// Surplus values are ignored. The current row does not move.
void TableDataSource::addRow(const QVariantList &values)
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].values.push_back(qsizetype(c) < values.size() ? values[qsizetype(c)] : QVariant());
    ++m_rows;
}

void TableDataSource::reserve(int rows)
{
    for (Column &c : m_columns)
        c.values.reserve(size_t(rows));
}

// Columns stay defined; no row is current until the next setRow.
void TableDataSource::clearRows()
{
    for (Column &c : m_columns)
        c.values.clear();
    m_rows = 0;
    m_row = -1;
}

// Row and field must be in range; nothing is checked here.
void TableDataSource::setValue(int row, int field, const QVariant &value)
{
    m_columns[size_t(field)].values[size_t(row)] = value;
}

// setRow stores its argument unchecked, so the range is tested here: before the first setRow the
// row is -1 and the value is null.
QVariant TableDataSource::value(int field) const
{
    if (m_row < 0 || m_row >= m_rows || field < 0 || field >= fieldCount())
        return {};
    return m_columns[size_t(field)].values[size_t(m_row)];
}

int TableDataSource::fieldIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

} // namespace report
