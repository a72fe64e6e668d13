// Reading .xlsx files back: what our own writer produces, and what a
// spreadsheet program saves (shared and inline strings, cached formula
// results, cells without references, hidden sheets), and refusals.
#include "report/datasource.h"
#include "report/report.h"
#include "report/spreadsheet.h"
#include "report/spreadsheetreader.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <map>


namespace {

// Writes a zip with the given parts (name -> content) through libzip, which
// reads the buffers when the archive is closed.
void writeZip(const QString &path, const std::map<QString, QByteArray> &parts)
{
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the path already holds a file, so no
    // earlier part can remain.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(z);
    for (const auto &[name, content] : parts) {
        // The last argument 0 tells libzip not to free the buffer, which stays owned by the map.
        // The map must therefore outlive zip_close.
        zip_source_t *src = zip_source_buffer(z, content.constData(), zip_uint64_t(content.size()), 0);
        QVERIFY(src);
        QVERIFY(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    // The archive is written only here; the calls above just register the parts.
    QCOMPARE(zip_close(z), 0);
}







// The parts of a workbook as a spreadsheet program saved it (files beside
// this test); `only` keeps just the named parts.
std::map<QString, QByteArray> programParts(const QStringList &only)
{
    // The macro has to expand to a string literal, because QStringLiteral builds the string at
    // compile time.
    const QString root = QStringLiteral(VELTA_XLSX_PROGRAMA);
    std::map<QString, QByteArray> parts;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the root, with forward slashes, serves as the part name in the zip,
        // for example xl/workbook.xml. The names in `only` must be spelled the same way.
        const QString name = QDir(root).relativeFilePath(file);
        // An empty list means no filter, so programParts({}) returns the whole workbook.
        if (!only.isEmpty() && !only.contains(name))
            continue;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            parts[name] = f.readAll();
    }
    return parts;
}

} // namespace

// The tests build a file in a temporary directory, through Spreadsheet or writeZip, and open it
// with SpreadsheetReader. Slots ending in _data supply the rows for the slot of the same name,
// which Qt Test runs once per row.
class TstSpreadsheetReader : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheWriterWrote()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        report::TableDataSource rows;
        rows.addColumn(QStringLiteral("NOME"));
        rows.addColumn(QStringLiteral("VALOR"), report::ValueKind::Float);
        rows.addRow({QStringLiteral("Parafuso ção"), 1.5});
        rows.addRow({QStringLiteral("=SOMA(A1)"), 2000.25});
        report::Spreadsheet s(&rows);
        s.setSheetName(QStringLiteral("Proposta"));
        // This line takes row 1 of the sheet, which moves the column titles to row 2 and the data
        // to rows 3 and 4. The positions checked below count from 1, row first and column second.
        s.addLine({QStringLiteral("Processo:"), QStringLiteral("2026 / 7")}, true);
        s.addColumn({QStringLiteral("NOME"), QStringLiteral("NOME"), 20});
        s.addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR"), 12, QStringLiteral("#,##0.00")});
        s.write(path);

        const report::SpreadsheetReader book(path);
        QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("Proposta")});
        // Asked for in lower case on purpose: the lookup has to find "Proposta" regardless of
        // case.
        const report::SheetCells *sheet = book.sheet(QStringLiteral("proposta"));
        QVERIFY(sheet);
        QCOMPARE(sheet->text(1, 2), QStringLiteral("2026 / 7"));
        QCOMPARE(sheet->text(2, 1), QStringLiteral("NOME"));
        QCOMPARE(sheet->text(3, 1), QStringLiteral("Parafuso ção"));
        QCOMPARE(sheet->value(3, 2), QVariant(1.5));
        // A text that looks like a formula stays a text.
        QCOMPARE(sheet->text(4, 1), QStringLiteral("=SOMA(A1)"));
        QCOMPARE(sheet->value(4, 2), QVariant(2000.25));
    }

    // A form to fill in: only the editable column is open, the key column is
    // hidden, and a hidden sheet carries what identifies the form.
    void writesAFormToFillIn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.xlsx"));
        report::TableDataSource rows;
        rows.addColumn(QStringLiteral("ID"), report::ValueKind::Integer);
        rows.addColumn(QStringLiteral("PRECO"), report::ValueKind::Float);
        // The null price is the cell to be filled in: it must read back as empty and still exist
        // in the file with a style.
        rows.addRow({17, QVariant()});
        rows.addRow({18, 2.5});
        report::Spreadsheet s(&rows);
        s.setSheetName(QStringLiteral("Proposta"));
        // The two flags at the end are editable and hidden, in that order. The key column is
        // locked and hidden, while the price column below sets only the first.
        s.addColumn({QStringLiteral("ID"), QStringLiteral("ID"), 5, {}, false, true});
        s.addColumn({QStringLiteral("PREÇO"), QStringLiteral("PRECO"), 12, QStringLiteral("#,##0.00"), true});
        s.setProtected(true);
        s.addHiddenSheet(QStringLiteral("Controle"), {{QStringLiteral("FORM"), QStringLiteral("42")}});
        s.write(path);

        const report::SpreadsheetReader book(path);
        const report::SheetCells *p = book.sheet(QStringLiteral("Proposta"));
        QVERIFY(p && !p->hidden);
        // The integer 17 comes back as a double, the type the comparison has to name. No line was
        // added above the titles this time, so the data starts in row 2.
        QCOMPARE(p->value(2, 1), QVariant(17.0));
        QVERIFY(!p->value(2, 2).isValid());
        QCOMPARE(p->value(3, 2), QVariant(2.5));
        const report::SheetCells *c = book.sheet(QStringLiteral("Controle"));
        QVERIFY(c && c->hidden);
        QCOMPARE(c->text(1, 2), QStringLiteral("42"));

        int error = 0;
        // Sheet protection, the hidden column and the cell locks are checked in the raw XML of the
        // parts, so the archive is opened again directly.
        zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        QVERIFY(z);
        // Asks for the uncompressed size first, to allocate the buffer that zip_fread then fills.
        // The result is a copy of the part, independent of the archive.
        auto part = [z](const char *name) {
            zip_stat_t st;
            zip_stat(z, name, 0, &st);
            QByteArray data(qsizetype(st.size), '\0');
            zip_file_t *f = zip_fopen(z, name, 0);
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
            return data;
        };
        const QByteArray sheet = part("xl/worksheets/sheet1.xml");
        const QByteArray styles = part("xl/styles.xml");
        // Closes the archive without writing anything. It stands before the checks because a
        // failing QVERIFY returns at once and would leave the archive open.
        zip_discard(z);
        QVERIFY(sheet.contains("<sheetProtection"));
        QVERIFY(sheet.contains("hidden=\"1\""));      // the key column
        QVERIFY(styles.contains("locked=\"0\""));     // the price cells stay open
        QVERIFY(sheet.contains("<c r=\"B2\" s="));    // an empty price cell is there to type in
    }

    void readsWhatASpreadsheetProgramSaves()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("programa.xlsx"));
        writeZip(path, programParts({}));
        const report::SpreadsheetReader book(path);
        // The names follow the order of the workbook, and the hidden sheet Controle is listed as
        // well.
        QCOMPARE(book.sheetNames(),
                 (QStringList{QStringLiteral("Notas"), QStringLiteral("Proposta"), QStringLiteral("Controle")}));
        const report::SheetCells *p = book.sheet(QStringLiteral("Proposta"));
        QVERIFY(p && !p->hidden);
        QCOMPARE(p->text(2, 1), QStringLiteral("Código"));
        QCOMPARE(p->text(2, 3), QStringLiteral("Preço unitário")); // runs joined, phonetic text left out
        // A row without number follows the one before; cells without reference follow each other.
        QCOMPARE(p->text(3, 1), QStringLiteral("Marca X"));
        // The type matters as much as the value: a numeric cell gives a double, while the text
        // cell beside it stays a string.
        QCOMPARE(p->value(3, 2), QVariant(12.5));
        QCOMPARE(p->value(3, 3), QVariant(QStringLiteral("1.234,50"))); // a number typed as text stays text
        QCOMPARE(p->text(7, 2), QStringLiteral("25"));                  // cached result of a formula
        QCOMPARE(p->value(7, 4), QVariant(true));
        QCOMPARE(p->text(7, 5), QStringLiteral("#DIV/0!"));
        QVERIFY(!p->value(7, 6).isValid()); // a styled empty cell is empty
        QCOMPARE(p->lastRow(), 7);
        const report::SheetCells *c = book.sheet(QStringLiteral("Controle"));
        QVERIFY(c && c->hidden);
        QCOMPARE(c->value(1, 1), QVariant(4711.0));
        // An unknown sheet name gives a null pointer, not an exception.
        QVERIFY(!book.sheet(QStringLiteral("Outra")));
    }

    // The value in `kind` selects the branch that builds the bad file. "large" has no test of its
    // own there and falls to the last else.
    void refusesWhatIsNotAWorkbook_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("not a zip") << QByteArray("text");
        QTest::newRow("zip without workbook") << QByteArray("noworkbook");
        QTest::newRow("sheet part missing") << QByteArray("nosheet");
        QTest::newRow("broken xml") << QByteArray("badxml");
        QTest::newRow("part too large") << QByteArray("large");
    }
    void refusesWhatIsNotAWorkbook()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        if (kind == "text") {
            // The file object lives only in this block, so its destructor has flushed and closed
            // the file before the reader opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("não é uma planilha");
        } else if (kind == "noworkbook") {
            writeZip(path, {{QStringLiteral("a.txt"), "x"}});
        } else if (kind == "nosheet") {
            // Keeps the workbook and its relations but leaves out the sheet parts they point to.
            writeZip(path, programParts({QStringLiteral("xl/workbook.xml"),
                                         QStringLiteral("xl/_rels/workbook.xml.rels")}));
        } else if (kind == "badxml") {
            // The relations stay intact, so the cut-off XML in the workbook part is what the
            // reader has to refuse.
            auto parts = programParts({QStringLiteral("xl/_rels/workbook.xml.rels")});
            parts[QStringLiteral("xl/workbook.xml")] = "<workbook><sheets><sheet";
            writeZip(path, parts);
        } else {
            auto parts = programParts({});
            // 40 MiB of spaces, 41,943,040 bytes, in an otherwise complete workbook. They compress
            // to very little, so the zip itself stays small and only the unpacked size of the part
            // shows the problem.
            parts[QStringLiteral("xl/sharedStrings.xml")] = QByteArray(40 * 1024 * 1024, ' ');
            writeZip(path, parts);
        }
        // The constructor itself must throw, so no reader object exists for a bad file. Another
        // exception type fails the test.
        QVERIFY_THROWS_EXCEPTION(report::Error, report::SpreadsheetReader{path});
    }

    void parsesReferences_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << true << 1 << 1;
        QTest::newRow("lower") << "c12" << true << 12 << 3;
        // Column letters count in base 26 with A as 1, so AA is 1 * 26 + 1 = 27.
        QTest::newRow("AA10") << "AA10" << true << 10 << 27;
        // The last cell of an .xlsx sheet: XFD is 24 * 676 + 6 * 26 + 4 = 16384. XFE in the next
        // row would be 16385 and is refused.
        QTest::newRow("XFD") << "XFD1048576" << true << 1048576 << 16384;
        QTest::newRow("past columns") << "XFE1" << false << 0 << 0;
        QTest::newRow("no row") << "B" << false << 0 << 0;
        QTest::newRow("no column") << "12" << false << 0 << 0;
        QTest::newRow("row 0") << "A0" << false << 0 << 0;
    }
    void parsesReferences()
    {
        QFETCH(QString, ref);
        QFETCH(bool, ok);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = 0, c = 0;
        // The outputs are row first, then column, the reverse of the written reference: c12 gives
        // r = 12 and c = 3.
        QCOMPARE(report::SpreadsheetReader::parseReference(ref, r, c), ok);
        // For a refused reference only the return value counts; the zeros in those data rows are
        // placeholders and are not compared.
        if (ok) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
    }
};

QTEST_MAIN(TstSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
