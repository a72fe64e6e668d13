// A data source written as a spreadsheet (.xlsx): free lines above and
// below, then one row of column captions and one row per data row. Numbers
// and dates stay numbers and dates, so the reader can sum and sort them.
//
//   report::Spreadsheet s(&rows);
//   s.addLine({"Processo Compra:", "2024 / 17"}, true);
//   s.addColumn({"PRODUTO", "NOME_MATERIAL", 50});
//   s.addColumn({"QTDE", "QUANTIDADE", 12, "#,##0.00"});
//   s.write("/tmp/COTACAO.xlsx");
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace report {

class DataSource;

struct SpreadsheetColumn {
    QString caption;
    QString field;
    double width = 15; // characters
    QString format;    // display format of the screens ("#,##0.00", "dd/mm/yyyy"); empty: the field's own
    bool editable = false; // left open to the reader when the sheet is protected (and shaded)
    bool hidden = false;
};

class Spreadsheet {
public:
    explicit Spreadsheet(DataSource *source = nullptr) : m_source(source) {}

    void setSheetName(const QString &name) { m_sheetName = name; }
    void addColumn(const SpreadsheetColumn &column) { m_columns.push_back(column); }
    // A line of text cells, one after the other from the first column,
    // above the table (before the first addColumn) or below it (after).
    void addLine(const QStringList &cells, bool bold = false);

    // Locks every cell but those of editable columns against changes (no
    // password: it guards against slips, not against a determined reader).
    void setProtected(bool on) { m_protected = on; }
    // A hidden sheet after the main one, one row per entry, for data the
    // reader of the file should not see or touch.
    void addHiddenSheet(const QString &name, const std::vector<QStringList> &rows)
    {
        m_hiddenSheets.push_back({name, rows});
    }

    // Writes every row of the source (its current row is restored). Throws
    // report::Error when the file cannot be written; an existing file of
    // that name is then left as it was.
    void write(const QString &path) const;

    // The spreadsheet notation of a display format; "" when the value's
    // default suits.
    static QString excelFormat(const QString &displayFormat, bool dateTime);

private:
    struct Line {
        QStringList cells;
        bool bold;
    };
    DataSource *m_source;
    QString m_sheetName = QStringLiteral("Plan1");
    std::vector<SpreadsheetColumn> m_columns;
    std::vector<Line> m_above, m_below;
    bool m_protected = false;
    struct HiddenSheet {
        QString name;
        std::vector<QStringList> rows;
    };
    std::vector<HiddenSheet> m_hiddenSheets;
};

} // namespace report
