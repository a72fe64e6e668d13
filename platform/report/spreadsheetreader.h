// Reads the cells of an .xlsx file as a spreadsheet program saved it:
// shared or inline strings, numbers, booleans and cached formula results,
// hidden sheets included. Files come from outside (a supplier fills in a
// form and sends it back): what is unpacked, the cells kept and the row and
// column numbers are bounded, and nothing in the file is run.
//
//   report::SpreadsheetReader book("/tmp/PROPOSTA.xlsx", {"Proposta"});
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
    // The rows that hold a value, in order.
    std::vector<int> rows() const;

    void set(int row, int column, const QVariant &value);

private:
    QHash<qint64, QVariant> m_cells;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

class SpreadsheetReader {
public:
    // What one workbook may unpack and keep: far more than any form holds,
    // far less than would stall or exhaust the program.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024; // uncompressed, all parts read
    static constexpr int kMaxCells = 200'000;             // cells and shared strings
    static constexpr int kMaxRow = 1'048'576;
    static constexpr int kMaxColumn = 16'384;

    // Reads the sheets named in `only` (case-insensitive; every sheet when
    // empty). Throws report::Error when the file is not a readable .xlsx
    // workbook or passes the limits above.
    explicit SpreadsheetReader(const QString &path, const QStringList &only = {});

    // Every sheet of the workbook, read or not.
    QStringList sheetNames() const { return m_names; }
    // Null when no sheet of that name was read (case-insensitive).
    const SheetCells *sheet(const QString &name) const;
    const std::vector<SheetCells> &sheets() const { return m_sheets; }

    // "C12" -> row 12, column 3; false when the reference is not a cell's.
    static bool parseReference(const QString &ref, int &row, int &column);

private:
    QStringList m_names;
    std::vector<SheetCells> m_sheets;
};

} // namespace report
