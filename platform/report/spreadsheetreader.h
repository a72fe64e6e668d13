// Reads the cells of an .xlsx file as a spreadsheet program saved it:
// shared or inline strings, numbers, booleans and cached formula results,
// hidden sheets included. Files come from outside (a supplier fills in a
// form and sends it back): sizes are capped and nothing in them is run.
//
//   report::SpreadsheetReader book("/tmp/PROPOSTA.xlsx");
//   const report::SheetCells *s = book.sheet("Proposta");
//   QVariant v = s->value(3, 2);   // row 3, column B (1-based)
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace report {

class SheetCells {
public:
    QString name;
    bool hidden = false;

    // A number is a double, a boolean a bool, anything else text; an empty
    // cell an invalid QVariant. Rows and columns are 1-based.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toString(); }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }

    void set(int row, int column, const QVariant &value);

private:
    QHash<qint64, QVariant> m_cells;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

class SpreadsheetReader {
public:
    // Throws report::Error when the file is not a readable .xlsx workbook.
    explicit SpreadsheetReader(const QString &path);

    QStringList sheetNames() const;
    // Null when the workbook has no sheet of that name (case-insensitive).
    const SheetCells *sheet(const QString &name) const;
    const std::vector<SheetCells> &sheets() const { return m_sheets; }

    // "C12" -> row 12, column 3; false when the reference is not a cell's.
    static bool parseReference(const QString &ref, int &row, int &column);

private:
    std::vector<SheetCells> m_sheets;
};

} // namespace report
