/*
 * Writes a data source and its surrounding lines to an .xlsx file through libxlsxwriter. write()
 * moves one row counter down the main sheet, through the lines above, the captions, the data rows
 * and the lines below, then adds the hidden sheets and renames the finished file onto the target.
 * Each value is written according to its field's kind, with excelFormat() translating the display
 * format and Formats supplying the matching workbook format. When a step throws, the local holders
 * free the workbook, put the source back on its row and remove the temporary file.
 */
#include "report/spreadsheet.h"

#include "report/datasource.h"
#include "report/report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <memory>

namespace report {

namespace {

// The most characters a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;

// Covers the time until write() hands the workbook to workbook_close(): an exception before that
// frees it here, and release() then prevents a second free.
struct WorkbookFree {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Turns a libxlsxwriter error code into an exception, so that write() stops at the first cell that
// fails.
void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(QCoreApplication::translate("report", "Planilha: %1")
                        .arg(QString::fromUtf8(lxw_strerror(error)))
                        .toStdString());
}

// Puts the source back on the row it stood on, however the writing ends.
class RowKeeper {
public:
    // A row of -1 stands for no source, and the destructor then moves nothing.
    explicit RowKeeper(DataSource *source) : m_source(source), m_row(source ? source->row() : -1) {}
    ~RowKeeper()
    {
        // This may run while another exception is on its way out, and a second one leaving the
        // destructor would end the program. The row is also checked against the present count, as
        // the source may have fewer rows by now.
        try {
            if (m_source && m_row >= 0 && m_row < m_source->rowCount())
                m_source->setRow(m_row);
        } catch (...) {
        }
    }
    RowKeeper(const RowKeeper &) = delete;
    RowKeeper &operator=(const RowKeeper &) = delete;

private:
    DataSource *m_source;
    int m_row;
};

lxw_datetime toLxw(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // The seconds are a double and carry the milliseconds: 5 s and 250 ms become 5.25.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// Formats made once per workbook, by their spreadsheet notation.
class Formats {
public:
    explicit Formats(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_format *bold()
    {
        // Made on first use, so a workbook without bold text gets no such format.
        if (!m_bold) {
            m_bold = workbook_add_format(m_workbook);
            format_set_bold(m_bold);
        }
        return m_bold;
    }
    // A number format, open to changes on a protected sheet when editable.
    lxw_format *number(const QString &excel, bool editable = false)
    {
        // A null format leaves the cell with the workbook's default look. An editable cell needs a
        // format even without a notation, because being unlocked is part of the format.
        if (excel.isEmpty() && !editable)
            return nullptr;
        // The suffix keeps the locked and the open variant of one notation apart: "0.00" and
        // "0.00|open" are two entries.
        const QString key = excel + (editable ? QStringLiteral("|open") : QString());
        auto it = m_numbers.constFind(key);
        if (it != m_numbers.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(m_workbook);
        if (!excel.isEmpty())
            format_set_num_format(f, excel.toUtf8().constData());
        if (editable) {
            // Cells are locked by default, but the lock takes effect only once worksheet_protect()
            // is called on the sheet.
            format_set_unlocked(f);
            format_set_bg_color(f, 0xFFF2B3); // the cells to fill in stand out
            format_set_border(f, LXW_BORDER_THIN);
        }
        m_numbers.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_workbook;
    lxw_format *m_bold = nullptr;
    QHash<QString, lxw_format *> m_numbers;
};

// Text over the limit is cut, because libxlsxwriter would refuse it and check() would then abandon
// the whole file.
void writeText(lxw_worksheet *sheet, int row, int col, const QString &text, lxw_format *format)
{
    // Written as text even when it starts with "=": a cell never becomes a formula.
    check(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col),
                                 text.left(kMaxCellText).toUtf8().constData(), format));
}

} // namespace

void Spreadsheet::addLine(const QStringList &cells, bool bold)
{
    (m_columns.empty() ? m_above : m_below).push_back({cells, bold});
}

QString Spreadsheet::excelFormat(const QString &displayFormat, bool dateTime)
{
    if (displayFormat.isEmpty())
        return {};
    if (dateTime) {
        // The screens write minutes as "n"; the spreadsheet reads "m" after an hour as minutes.
        QString f = displayFormat;
        // "dd/mm/yyyy hh:nn" comes out as "dd/mm/yyyy hh:mm".
        f.replace(QStringLiteral("nn"), QStringLiteral("mm"), Qt::CaseInsensitive);
        f.replace(QLatin1Char('n'), QLatin1Char('m'), Qt::CaseInsensitive);
        return f;
    }
    // Numbers: grouping and the count of decimals of the first section;
    // texts and the other sections of the screens' notation do not carry over.
    const QString first = displayFormat.section(QLatin1Char(';'), 0, 0);
    // For "#,##0.00;-#,##0.00" the first section is "#,##0.00": it has a comma, and two places
    // follow the point, so the result is "#,##0.00".
    const bool grouping = first.contains(QLatin1Char(','));
    const int point = first.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // Without a point the loop does not run and decimals stays 0. Otherwise it counts "0" and "#"
    // alike up to the first other character, so "0.0#" gives two decimals and becomes "0.00".
    for (int i = point + 1; point >= 0 && i < first.size(); ++i) {
        if (first[i] != QLatin1Char('0') && first[i] != QLatin1Char('#'))
            break;
        ++decimals;
    }
    QString f = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return f;
}

// In constant memory mode libxlsxwriter needs cells in row order, so the parts of the sheet must
// be written from top to bottom, as they are here.
void Spreadsheet::write(const QString &path) const
{
    const QFileInfo target(path);
    // Written beside the target and moved over it only when complete.
    QTemporaryFile part(target.dir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!part.open())
        throw Error(QCoreApplication::translate("report", "Planilha: não foi possível criar um arquivo em %1")
                        .arg(target.absolutePath())
                        .toStdString());
    // QTemporaryFile creates its file for the owner alone. The rename keeps the permissions, so
    // they are widened here for the final file.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Closing does not delete the file: libxlsxwriter opens it again by name, and part still
    // removes it on destruction unless told otherwise.
    part.close();

    const QByteArray partName = QFile::encodeName(part.fileName());
    const QByteArray tmpDir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    // The option holds a bare pointer into tmpDir, which is why the bytes live in a named variable
    // and not in a temporary.
    options.tmpdir = const_cast<char *>(tmpDir.constData());
    WorkbookPtr workbook(workbook_new_opt(partName.constData(), &options));
    if (!workbook)
        throw Error(QCoreApplication::translate("report", "Planilha: não foi possível começar %1")
                        .arg(part.fileName())
                        .toStdString());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), m_sheetName.toUtf8().constData());
    if (!sheet)
        throw Error(QCoreApplication::translate("report", "Planilha: nome de folha inválido %1")
                        .arg(m_sheetName)
                        .toStdString());
    Formats formats(workbook.get());

    for (size_t c = 0; c < m_columns.size(); ++c) {
        lxw_row_col_options hide{};
        hide.hidden = m_columns[c].hidden ? LXW_TRUE : LXW_FALSE;
        check(worksheet_set_column_opt(sheet, lxw_col_t(c), lxw_col_t(c), m_columns[c].width, nullptr, &hide));
    }

    // The next free row, counted from 0 and shared by all the blocks below.
    int row = 0;
    auto writeLines = [&](const std::vector<Line> &lines) {
        for (const Line &line : lines) {
            // Empty cells are skipped but the line still takes up its row, so a line with no cells
            // leaves a blank row.
            for (qsizetype c = 0; c < line.cells.size(); ++c)
                if (!line.cells[c].isEmpty())
                    writeText(sheet, row, int(c), line.cells[c], line.bold ? formats.bold() : nullptr);
            ++row;
        }
    };
    writeLines(m_above);

    // Without columns there is no table, and addLine() has then put every line in m_above.
    if (!m_columns.empty()) {
        for (size_t c = 0; c < m_columns.size(); ++c)
            writeText(sheet, row, int(c), m_columns[c].caption, formats.bold());
        ++row;
    }

    if (m_source && !m_columns.empty()) {
        // Lives until the end of this block, so the source is back on its row before the lines
        // below are written.
        RowKeeper keeper(m_source);
        std::vector<int> fields;
        // Field positions are looked up once for all rows. A name that gives a negative index
        // leaves its column empty under the caption.
        for (const SpreadsheetColumn &c : m_columns)
            fields.push_back(m_source->fieldIndex(c.field));
        // The sheet row advances with the source row even when nothing is written for it. With one
        // line above, the captions are on row 1 and r = 0 lands on row 2.
        for (int r = 0, rows = m_source->rowCount(); r < rows; ++r, ++row) {
            m_source->setRow(r);
            for (size_t c = 0; c < m_columns.size(); ++c) {
                const int f = fields[c];
                if (f < 0)
                    continue;
                const QVariant v = m_source->value(f);
                // A null value leaves no cell, except in an editable column, where a blank cell
                // must carry the format that makes it open and shaded.
                if (v.isNull() || !v.isValid()) {
                    if (m_columns[c].editable)
                        check(worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(c),
                                                    formats.number({}, true)));
                    continue;
                }
                // A format given for the column wins over the field's own.
                const QString display =
                    m_columns[c].format.isEmpty() ? m_source->displayFormat(f) : m_columns[c].format;
                const auto rr = lxw_row_t(row);
                const auto cc = lxw_col_t(c);
                switch (m_source->fieldKind(f)) {
                case ValueKind::Integer:
                case ValueKind::Float: {
                    bool ok = false;
                    // A value that does not convert to a number is written as text instead of
                    // stopping the export.
                    const double d = v.toDouble(&ok);
                    if (ok) {
                        check(worksheet_write_number(
                            sheet, rr, cc, d, formats.number(excelFormat(display, false), m_columns[c].editable)));
                        break;
                    }
                    writeText(sheet, row, int(c), v.toString(), formats.number({}, m_columns[c].editable));
                    break;
                }
                case ValueKind::Date:
                case ValueKind::DateTime: {
                    // A plain date gets midnight as its time, which the default notation below
                    // relies on.
                    const QDateTime when =
                        v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
                    // This f is the notation and hides the field index f of the loop. When it is
                    // empty, the time decides: midnight shows the date alone, 14:30 shows date and
                    // time.
                    QString f = excelFormat(display, true);
                    if (f.isEmpty())
                        f = when.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                       : QStringLiteral("dd/mm/yyyy hh:mm:ss");
                    lxw_datetime dt = toLxw(when);
                    check(worksheet_write_datetime(sheet, rr, cc, &dt, formats.number(f)));
                    break;
                }
                case ValueKind::Time: {
                    const QTime t = v.toTime();
                    // A zero date makes libxlsxwriter store the time alone, as a fraction of a
                    // day: 06:00 becomes 0.25.
                    lxw_datetime dt{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                    QString f = excelFormat(display, true);
                    check(worksheet_write_datetime(
                        sheet, rr, cc, &dt, formats.number(f.isEmpty() ? QStringLiteral("hh:mm:ss") : f)));
                    break;
                }
                case ValueKind::Boolean:
                    check(worksheet_write_boolean(sheet, rr, cc, v.toBool(), nullptr));
                    break;
                // Binary data has no cell form here, so the cell stays empty.
                case ValueKind::Blob:
                    break;
                case ValueKind::Text:
                    writeText(sheet, row, int(c), v.toString(), formats.number({}, m_columns[c].editable));
                    break;
                }
            }
        }
    }
    writeLines(m_below);
    if (m_protected)
        worksheet_protect(sheet, nullptr, nullptr);

    for (const HiddenSheet &h : m_hiddenSheets) {
        lxw_worksheet *hidden = workbook_add_worksheet(workbook.get(), h.name.toUtf8().constData());
        if (!hidden)
            throw Error("spreadsheet: invalid sheet name " + h.name.toStdString());
        // Each hidden sheet counts its rows from 0 on its own, apart from the main sheet's
        // counter.
        for (size_t r = 0; r < h.rows.size(); ++r)
            for (qsizetype c = 0; c < h.rows[r].size(); ++c)
                writeText(hidden, int(r), int(c), h.rows[r][c], nullptr);
        worksheet_hide(hidden);
        worksheet_protect(hidden, nullptr, nullptr);
    }

    // workbook_close writes the file and frees the workbook in every case.
    check(workbook_close(workbook.release()));
    std::error_code error;
    // Both names are in the same directory, so the rename replaces an existing target in one step.
    // The error code overload reports failure without a filesystem exception, which lets it be
    // turned into Error.
    std::filesystem::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData(),
                            error);
    if (error)
        throw Error(QCoreApplication::translate("report", "Planilha: não foi possível gravar %1: %2")
                        .arg(path, QString::fromStdString(error.message()))
                        .toStdString());
    // Reached only after the rename, when the temporary name no longer exists. On the earlier
    // throws automatic removal is still on and clears the partial file.
    part.setAutoRemove(false);
}

} // namespace report
