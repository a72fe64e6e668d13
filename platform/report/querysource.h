// A query of the database layer as a report's data source.
#pragma once

#include "report/datasource.h"

namespace db {
class Query;
}

namespace report {

// Reads through the query's fields and moves its current row, so that band
// events see the row being printed through the query itself. The query is
// not owned; it is opened by the report's owner.
class QueryDataSource : public DataSource {
public:
    explicit QueryDataSource(db::Query &query) : m_query(&query) {}

    db::Query &query() const { return *m_query; }

    int rowCount() const override;
    void setRow(int row) override;
    int row() const override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    ValueKind fieldKind(int field) const override;
    QVariant value(int field) const override;
    QString displayFormat(int field) const override;
    using DataSource::value;

private:
    db::Query *m_query;
};

} // namespace report
