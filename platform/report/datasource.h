// What a report reads its rows from: a query of the database layer or a plain
// table held in memory (listings built from a grid, tests).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace report {

enum class ValueKind { Text, Integer, Float, Boolean, Date, DateTime, Time, Blob };

bool isNumeric(ValueKind kind);

// A row cursor with random access. The report moves it; band events read the
// current row through the underlying object (a query's fields, for example).
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int rowCount() const = 0;
    virtual void setRow(int row) = 0; // 0-based; makes the row current
    virtual int row() const = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual ValueKind fieldKind(int field) const = 0;
    virtual QVariant value(int field) const = 0; // of the current row
    virtual QString displayFormat(int field) const
    {
        Q_UNUSED(field);
        return {};
    }

    // -1 when there is no such field; names compare case-insensitively.
    virtual int fieldIndex(const QString &name) const;
    QVariant value(const QString &name) const;
};

// Rows kept in memory, column by column.
class TableDataSource : public DataSource {
public:
    TableDataSource() = default;
    explicit TableDataSource(const QStringList &names);

    int addColumn(const QString &name, ValueKind kind = ValueKind::Text, const QString &format = {});
    void addRow(const QVariantList &values); // missing values are null
    void reserve(int rows);
    void clearRows();
    void setValue(int row, int field, const QVariant &value);

    int rowCount() const override { return m_rows; }
    void setRow(int row) override { m_row = row; }
    int row() const override { return m_row; }
    int fieldCount() const override { return int(m_columns.size()); }
    QString fieldName(int field) const override { return m_columns[size_t(field)].name; }
    ValueKind fieldKind(int field) const override { return m_columns[size_t(field)].kind; }
    QVariant value(int field) const override;
    QString displayFormat(int field) const override { return m_columns[size_t(field)].format; }
    using DataSource::value;
    int fieldIndex(const QString &name) const override;

private:
    struct Column {
        QString name;
        ValueKind kind;
        QString format;
        std::vector<QVariant> values;
    };
    std::vector<Column> m_columns;
    QHash<QString, int> m_index; // upper-case name -> column
    int m_rows = 0;
    int m_row = -1;
};

} // namespace report
