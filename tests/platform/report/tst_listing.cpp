// Run-time listings: columns laid out from the left, landscape when they do
// not fit portrait, left out when they do not fit landscape either.
#include "support/pdf/pdftools.h"
#include "report/datasource.h"
#include "report/listing.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

// Builds listings from column widths in millimetres, writes them as PDF and reads the text back to
// see which columns were placed and how values print. The usual path is a TableDataSource filled
// with rows, a Listing given its columns, build() to get the Report, then writePdf(). The layout
// results can be asked for once build() has run, while the printed text is judged from the
// finished file. The tests share a temporary directory, so each PDF needs its own name.
class TestListing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the remaining tests, which could not
        // write their PDFs without this directory.
        QVERIFY(m_dir.isValid());
        // It is enough that the variable exists: an empty value or 0 also keeps the directory.
        if (qEnvironmentVariableIsSet("VELTA_KEEP_OUTPUT")) {
            m_dir.setAutoRemove(false);
            qInfo() << "output in" << m_dir.path();
        }
    }
    void orientationAndDroppedColumns_data();
    void orientationAndDroppedColumns();
    void formatsAndAlignment();
    void withoutDataSource();

private:
    QTemporaryDir m_dir;
};

// The widths name the columns C0, C1 and so on, and dropped lists those expected to be left out.
void TestListing::orientationAndDroppedColumns_data()
{
    // A4: 190 mm between the margins in portrait, 277 mm in landscape.
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("dropped");
    // The widths add up to exactly 190 mm, so a full page still counts as fitting; the 195 mm of
    // the next row turn the page.
    QTest::newRow("fits portrait") << QList<double>{40, 50, 60, 40} << false << QStringList{};
    QTest::newRow("wider than portrait") << QList<double>{40, 50, 60, 45} << true << QStringList{};
    // C0 to C3 take 240 mm and C4 would bring them to 280, over the 277 available. C5 needs 15 and
    // still fits at 255, so a dropped column does not stop the ones after it.
    QTest::newRow("wider than landscape")
        << QList<double>{60, 60, 60, 60, 40, 15} << true << QStringList{QStringLiteral("C4")};
    // The page stays landscape although the remaining 50 mm column would fit portrait: the
    // orientation is not chosen again after a column is dropped.
    QTest::newRow("too wide alone") << QList<double>{300, 50} << true << QStringList{QStringLiteral("C0")};
}

void TestListing::orientationAndDroppedColumns()
{
    QFETCH(QList<double>, widths);
    QFETCH(bool, landscape);
    QFETCH(QStringList, dropped);

    TableDataSource data;
    for (int c = 0; c < widths.size(); ++c)
        data.addColumn(QStringLiteral("C%1").arg(c));
    for (int r = 1; r <= 3; ++r) {
        QVariantList row;
        // A cell carries its column and row, such as v2r3, so finding it in the PDF shows which
        // column was printed.
        for (int c = 0; c < widths.size(); ++c)
            row << QStringLiteral("v%1r%2").arg(c).arg(r);
        data.addRow(row);
    }
    Listing listing(&data);
    listing.setTitle(QStringLiteral("Listagem de Teste"));
    // An image made from a size and a format has undefined pixels until it is filled.
    QImage logo(120, 50, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    listing.setLogo(logo);
    for (int c = 0; c < widths.size(); ++c)
        listing.addColumn({QStringLiteral("Coluna %1").arg(c), QStringLiteral("C%1").arg(c), widths[c], {}});
    Report &r = listing.build();
    QCOMPARE(listing.isLandscape(), landscape);
    QCOMPARE(listing.droppedColumns(), dropped);

    const QString file =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
    QCOMPARE(r.writePdf(file), 1);
    // The flag in the listing and the page size in the file are checked separately, as the first
    // alone would not prove what was written.
    QCOMPARE(pdftools::info(file).landscape(), landscape);
    // value(0) gives an empty string when there is no page, so the checks below fail normally
    // instead of reading past the list.
    const QString text = pdftools::pages(file).value(0);
    QVERIFY(text.contains(QStringLiteral("Listagem de Teste")));
    QVERIFY(text.contains(QStringLiteral("VELTA - Sistemas Corporativos")));
    QVERIFY(text.contains(QStringLiteral("Página: 1")));
    QVERIFY(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))
                .match(text)
                .hasMatch());
    for (int c = 0; c < widths.size(); ++c) {
        // A dropped column must lose both its heading and its cells; looking at the third row also
        // shows that the rows were printed to the last.
        const bool shown = !dropped.contains(QStringLiteral("C%1").arg(c));
        QCOMPARE(text.contains(QStringLiteral("Coluna %1").arg(c)), shown);
        QCOMPARE(text.contains(QStringLiteral("v%1r3").arg(c)), shown);
    }
}

void TestListing::formatsAndAlignment()
{
    TableDataSource data;
    data.addColumn(QStringLiteral("NOME"));
    data.addColumn(QStringLiteral("VALOR"), ValueKind::Float, QStringLiteral(",0.00"));
    data.addColumn(QStringLiteral("DATA"), ValueKind::DateTime);
    data.addRow({QStringLiteral("Parafuso sextavado com nome bem comprido demais"), 1234.5,
                 QDateTime(QDate(2024, 2, 29), QTime(0, 0))});
    // The Valor column gives no format of its own and falls back on the one set in the data
    // source, ,0.00, while Data brings its own.
    Listing listing(&data);
    listing.addColumn({QStringLiteral("Nome"), QStringLiteral("NOME"), 40, {}});
    listing.addColumn({QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, {}, Qt::AlignRight});
    listing.addColumn({QStringLiteral("Data"), QStringLiteral("DATA"), 30, QStringLiteral("dd/mm/yyyy")});
    Report &r = listing.build();
    // The locale is set after build() and still takes effect, because values are turned into text
    // when the report is written: 1234.5 becomes 1.234,50.
    r.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString file = m_dir.filePath(QStringLiteral("formats.pdf"));
    r.writePdf(file);
    const QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    // The value keeps the field's display format; a long text is cut at its column.
    const auto row =
        std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("Parafuso"); });
    QVERIFY(row != lines.end());
    // The space before the number shows that the cut name does not run into the next column.
    QVERIFY2(row->endsWith(QStringLiteral(" 1.234,50 29/02/2024")), qPrintable(*row));
    QVERIFY(!row->contains(QStringLiteral("demais")));
}

// Without a source no column is placed, yet the report still writes one page and does not fail on
// the null pointer.
void TestListing::withoutDataSource()
{
    Listing listing(nullptr);
    listing.setTitle(QStringLiteral("Sem dados"));
    listing.addColumn({QStringLiteral("Coluna"), QStringLiteral("C"), 30, {}});
    Report &r = listing.build();
    QVERIFY(listing.placedColumns().empty());
    const QString file = m_dir.filePath(QStringLiteral("empty.pdf"));
    QCOMPARE(r.writePdf(file), 1);
    QVERIFY(!pdftools::pages(file).value(0).contains(QStringLiteral("Coluna")));
}

QTEST_MAIN(TestListing)
#include "tst_listing.moc"
