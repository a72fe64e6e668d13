/*
 * Answers a report's questions about rows, fields and values straight from the query. The query's
 * current record is the state shared by these methods: setRow() moves it, and value() reads
 * whichever record it stands on.
 */
#include "report/querysource.h"

#include "db/db.h"

namespace report {

int QueryDataSource::rowCount() const
{
    // A query that is not active counts as having no rows, without being asked for its record
    // count.
    return m_query->active() ? m_query->recordCount() : 0;
}

void QueryDataSource::setRow(int row)
{
    if (m_query->recNo() != row)
        m_query->setRecNo(row);
}

int QueryDataSource::row() const
{
    return m_query->recNo();
}

int QueryDataSource::fieldCount() const
{
    return m_query->fieldCount();
}

QString QueryDataSource::fieldName(int field) const
{
    return m_query->field(field).name();
}

ValueKind QueryDataSource::fieldKind(int field) const
{
    switch (m_query->field(field).type()) {
    case db::FieldType::Integer:
        return ValueKind::Integer;
    case db::FieldType::Float:
        return ValueKind::Float;
    case db::FieldType::Boolean:
        return ValueKind::Boolean;
    case db::FieldType::Date:
        return ValueKind::Date;
    case db::FieldType::DateTime:
        return ValueKind::DateTime;
    case db::FieldType::Time:
        return ValueKind::Time;
    case db::FieldType::Blob:
        return ValueKind::Blob;
    // Types without a case above are treated as text.
    default:
        return ValueKind::Text;
    }
}

QVariant QueryDataSource::value(int field) const
{
    // A negative record number means there is no current row, and the invalid QVariant returned
    // tells that from a real value.
    if (m_query->recNo() < 0)
        return {};
    return m_query->field(field).value();
}

QString QueryDataSource::displayFormat(int field) const
{
    return m_query->field(field).displayFormat;
}

} // namespace report
