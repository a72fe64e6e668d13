// The banded engine, checked through the PDF files it writes.
#include "support/pdf/pdftools.h"
#include "report/datasource.h"
#include "report/document.h"
#include "report/report.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// Runs the banded report engine over small tables and judges it by the text and page sizes read
// back from its PDF files. Most tests take the same path: frame() sets page header, footer and
// locale, the test adds bands and a source, writePdf() returns the page count, and pdftools gives
// the text by page and line. Heights are in millimetres and chosen so that the page breaks can be
// worked out by hand. The engine passes over the rows twice, first to paginate and then to render,
// which the event tests rely on. The last tests leave the plain path and draw single pages through
// Document, print a range or make the output fail.
const QDateTime kPrintTime(QDate(2024, 3, 5), QTime(14, 30, 0));

// A4 portrait, 10 mm margins, a 10 mm page header and a 10 mm footer with
// "Pag.: n/m": 257 mm for the title and the data on every page.
void frame(Report &r)
{
    // The expected texts depend on this locale, which writes 1234.5 as 1.234,50.
    r.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    r.setPrintDateTime(kPrintTime);
    r.pageHeader().setHeight(10);
    r.pageHeader().addText({0, 0, 100, 8}, QStringLiteral("Relatório de Teste"));
    r.pageFooter().setHeight(10);
    r.pageFooter()
        .addSystem({140, 2, 50, 6}, SystemVariable::PageNofM, QStringLiteral("Pag.: "))
        .setAlignment(Qt::AlignRight);
}

// The caller must hold the returned table for as long as the report uses it, because setSource()
// gets a plain pointer. Names are padded to three digits, so a search for Linha 012 cannot also
// match Linha 120.
std::unique_ptr<TableDataSource> numberedRows(int count, const QString &prefix = QStringLiteral("Linha"))
{
    auto t = std::make_unique<TableDataSource>();
    t->addColumn(QStringLiteral("CODIGO"), ValueKind::Integer);
    t->addColumn(QStringLiteral("NOME"));
    for (int i = 1; i <= count; ++i)
        t->addRow({i, QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))});
    return t;
}

// Lines of all pages that start with prefix, in print order.
QStringList linesStarting(const QStringList &pages, const QString &prefix)
{
    // Only the start of a line counts: text printed to the right of another item on the same line
    // is not found. bandEvents() makes use of that.
    QStringList out;
    for (const QString &page : pages)
        for (const QString &line : pdftools::lines(page))
            if (line.startsWith(prefix))
                out << line;
    return out;
}

// Returns the number of the first page containing the text, counted from 1, or 0 if no page has
// it. It matches parts of words, so the test data must keep names distinct.
int pageOf(const QStringList &pages, const QString &text)
{
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(text))
            return i + 1;
    return 0;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Keep the PDFs for a look: VELTA_KEEP_OUTPUT=1.
        if (qEnvironmentVariableIsSet("VELTA_KEEP_OUTPUT")) {
            m_dir.setAutoRemove(false);
            qInfo() << "output in" << m_dir.path();
        }
    }
    void pagesTitleAndPageNofM();
    void pageSetup_data();
    void pageSetup();
    void groupsAndTotals();
    void pageGroupsRestartNumbering();
    void keepTogether_data();
    void keepTogether();
    void memoGrowsAndShiftsItemsBelow();
    void memoSplitsAcrossPages();
    void subReports();
    void detailColumns();
    void bandEvents();
    void pageOnDemandMatchesSequentialRender();
    void paintItemDrawsItsRowsDrawing();
    void printPageRange();
    void unwritableOutput();

private:
    // Tests share the directory, so names must differ between tests and between the data rows of
    // one test.
    QString path(const QString &name) const { return m_dir.filePath(name + QLatin1String(".pdf")); }
    QTemporaryDir m_dir;
};

void TestReport::pagesTitleAndPageNofM()
{
    Report r;
    frame(r);
    r.title().setHeight(20);
    r.title().addText({0, 5, 100, 8}, QStringLiteral("Título do Relatório"));
    auto rows = numberedRows(120);
    // The report gets a plain pointer while rows keeps ownership until the end of the test.
    r.data().setSource(rows.get());
    r.data().detail().setHeight(10);
    r.data().detail().addField({0, 0, 60, 8}, QStringLiteral("NOME"));

    // 25 rows a page, 23 on the first (title): 23 + 3 * 25 + 22.
    const QString file = path(QStringLiteral("pages"));
    // The total is needed for the footer of page 1 already, so pages are counted before they are
    // drawn.
    QCOMPARE(r.writePdf(file), 5);
    const pdftools::Info info = pdftools::info(file);
    QCOMPARE(info.pages, 5);
    QVERIFY(!info.landscape());

    const QStringList pages = pdftools::pages(file);
    QCOMPARE(pages.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("Pag.: %1/5").arg(i + 1)), qPrintable(pages[i]));
        QVERIFY(pages[i].contains(QStringLiteral("Relatório de Teste")));
        QCOMPARE(pages[i].contains(QStringLiteral("Título do Relatório")), i == 0);
    }
    const QStringList lines = linesStarting(pages, QStringLiteral("Linha"));
    QCOMPARE(lines.size(), 120);
    for (int i = 0; i < 120; ++i)
        QCOMPARE(lines[i], QStringLiteral("Linha %1").arg(i + 1, 3, 10, QLatin1Char('0')));
    QCOMPARE(pdftools::lines(pages[1]).value(1), QStringLiteral("Linha 024"));
    QCOMPARE(pageOf(pages, QStringLiteral("Linha 120")), 5);
}

// Sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28. The enums travel as int and
// are cast back in the test.
void TestReport::pageSetup_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait)
                                 << QSizeF(595.28, 841.89);
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape)
                                  << QSizeF(841.89, 595.28);
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << int(QPageLayout::Portrait)
                                     << QSizeF(612, 792);
}

void TestReport::pageSetup()
{
    QFETCH(int, size);
    QFETCH(int, orientation);
    QFETCH(QSizeF, points);
    Report r;
    frame(r);
    // Size and orientation come before the text item, because its position is worked out from
    // contentWidth(): 160 mm on A4 portrait, 247 mm on landscape.
    r.page().size = QPageSize::PageSizeId(size);
    r.page().orientation = QPageLayout::Orientation(orientation);
    // A line at the right margin: it must print in full inside the page.
    r.data().detail().setHeight(10);
    // No source is set, and the detail band then prints once.
    r.data()
        .detail()
        .addText({r.page().contentWidth() - 30, 0, 30, 8}, QStringLiteral("margem direita"))
        .setAlignment(Qt::AlignRight);
    const QString file = path(QStringLiteral("setup-%1-%2").arg(size).arg(orientation));
    r.writePdf(file);
    const pdftools::Info info = pdftools::info(file);
    QCOMPARE(info.pages, 1);
    // One point of tolerance covers rounding of the page size in the file.
    QVERIFY2(qAbs(info.pageSize.width() - points.width()) < 1 &&
                 qAbs(info.pageSize.height() - points.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(info.pageSize.width()).arg(info.pageSize.height())));
    QVERIFY(pdftools::pages(file).value(0).contains(QStringLiteral("margem direita")));
}

void TestReport::groupsAndTotals()
{
    TableDataSource data;
    data.addColumn(QStringLiteral("GRUPO"));
    data.addColumn(QStringLiteral("ITEM"));
    data.addColumn(QStringLiteral("VALOR"), ValueKind::Float);
    // Rows of a group stand together, as a group ends where the value of GRUPO changes. The null
    // in c2 tells apart counting values and counting rows.
    const QList<QVariantList> rows = {
        {"A", "a1", 1000.5}, {"A", "a2", 200.0},      {"A", "a3", 34.0}, {"B", "b1", 5.25},
        {"C", "c1", 1.0},    {"C", "c2", QVariant()}, {"C", "c3", 2.0},
    };
    for (const QVariantList &row : rows)
        data.addRow(row);

    Report r;
    frame(r);
    r.data().setSource(&data);
    // The group prints its header before its first row and its footer after the last, where the
    // aggregates cover that group's rows.
    Group &g = r.data().addGroup(QStringLiteral("GRUPO"));
    g.header().setHeight(8);
    g.header().addField({0, 0, 60, 6}, QStringLiteral("GRUPO")).setPrefix(QStringLiteral("Grupo: "));
    Band &detail = r.data().detail();
    detail.setHeight(6);
    // The record number starts again at 1 in each group, as the expected lines show.
    detail.addSystem({0, 0, 10, 5}, SystemVariable::RecordNumber);
    detail.addField({20, 0, 30, 5}, QStringLiteral("ITEM"));
    detail.addField({60, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
    g.footer().setHeight(8);
    g.footer()
        .addAggregate({0, 0, 60, 6}, Aggregate::Sum, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setPrefix(QStringLiteral("Total: "));
    // Counting a field skips nulls, so group C gives 2 for its three rows.
    g.footer()
        .addAggregate({110, 0, 40, 6}, Aggregate::Count, QStringLiteral("VALOR"))
        .setPrefix(QStringLiteral("Itens: "));
    r.summary().setHeight(8);
    r.summary()
        .addAggregate({0, 0, 80, 6}, Aggregate::Sum, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setPrefix(QStringLiteral("Total geral: "));
    // With an empty field name the count takes rows, nulls included: 7, where counting VALOR would
    // give 6.
    r.summary().addAggregate({110, 0, 40, 6}, Aggregate::Count, {}).setPrefix(QStringLiteral("Linhas: "));

    const QString file = path(QStringLiteral("groups"));
    QCOMPARE(r.writePdf(file), 1);
    const QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    // Items at the same height form one line, from left to right with a space between them. The
    // grand total is 1234.50 + 5.25 + 3.00 = 1242.75.
    const QStringList expected = {
        "Relatório de Teste",
        "Grupo: A",
        "1 a1 1.000,50",
        "2 a2 200,00",
        "3 a3 34,00",
        "Total: 1.234,50 Itens: 3",
        "Grupo: B",
        "1 b1 5,25",
        "Total: 5,25 Itens: 1",
        // a null value prints empty and neither sums nor counts
        "Grupo: C",
        "1 c1 1,00",
        "2 c2",
        "3 c3 2,00",
        "Total: 3,00 Itens: 2",
        "Total geral: 1.242,75 Linhas: 7",
        "Pag.: 1/1",
    };
    QCOMPARE(lines, expected);
}

// Numbering by group has to restart both parts of n/m: group A shows 1/2 and 2/2 and group B 1/1,
// although the file has three pages.
void TestReport::pageGroupsRestartNumbering()
{
    TableDataSource data;
    data.addColumn(QStringLiteral("GRUPO"));
    data.addColumn(QStringLiteral("NOME"));
    for (int i = 1; i <= 40; ++i)
        data.addRow({"A", QStringLiteral("A-%1").arg(i, 2, 10, QLatin1Char('0'))});
    for (int i = 1; i <= 5; ++i)
        data.addRow({"B", QStringLiteral("B-%1").arg(i, 2, 10, QLatin1Char('0'))});

    Report r;
    frame(r);
    r.data().setSource(&data);
    Group &g = r.data().addGroup(QStringLiteral("GRUPO"));
    // Resetting the number also starts a new page. Page 2 ends with 87 mm free, enough for the 60
    // mm of group B, which still moves to page 3.
    g.resetPageNumber = true;
    // The repeated header takes part in the page height: page 1 holds the header and 24 rows (250
    // mm), page 2 the header again and the other 16.
    g.reprintHeader = true;
    g.header().setHeight(10);
    g.header().addField({0, 0, 60, 8}, QStringLiteral("GRUPO")).setPrefix(QStringLiteral("Pedido "));
    r.data().detail().setHeight(10);
    r.data().detail().addField({0, 0, 60, 8}, QStringLiteral("NOME"));

    // A: header + 40 rows need two pages (the header repeats); B starts on its own page.
    const QString file = path(QStringLiteral("pagegroups"));
    QCOMPARE(r.writePdf(file), 3);
    const QStringList pages = pdftools::pages(file);
    QVERIFY(pages[0].contains(QStringLiteral("Pag.: 1/2")));
    QVERIFY(pages[1].contains(QStringLiteral("Pag.: 2/2")));
    QVERIFY(pages[2].contains(QStringLiteral("Pag.: 1/1")));
    QVERIFY(pages[1].contains(QStringLiteral("Pedido A")));
    QVERIFY(!pages[1].contains(QStringLiteral("Pedido B")));
    QCOMPARE(pageOf(pages, QStringLiteral("Pedido B")), 3);
    QCOMPARE(linesStarting(pages, QStringLiteral("A-")).size(), 40);
    // The header of A is expected twice, once at its start and once repeated on page 2, while its
    // 40 rows appear once.
    QCOMPARE(linesStarting(pages, QStringLiteral("Pedido A")).size(), 2);
}

// The second column is the page where group B is expected to begin.
void TestReport::keepTogether_data()
{
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<int>("pageOfB");
    QTest::newRow("kept together") << true << 2;
    QTest::newRow("header kept with its first row only") << false << 1;
}

void TestReport::keepTogether()
{
    QFETCH(bool, keepTogether);
    QFETCH(int, pageOfB);
    TableDataSource data;
    data.addColumn(QStringLiteral("GRUPO"));
    data.addColumn(QStringLiteral("NOME"));
    for (int i = 1; i <= 21; ++i)
        data.addRow({"A", QStringLiteral("A-%1").arg(i)});
    for (int i = 1; i <= 5; ++i)
        data.addRow({"B", QStringLiteral("B-%1").arg(i)});

    Report r;
    frame(r);
    r.data().setSource(&data);
    Group &g = r.data().addGroup(QStringLiteral("GRUPO"));
    // Page 1 has 37 mm left after group A. Kept together, B moves to page 2 as a whole; otherwise
    // its header and two rows (30 mm) still go on page 1.
    g.keepTogether = keepTogether;
    g.header().setHeight(10);
    g.header().addField({0, 0, 60, 8}, QStringLiteral("GRUPO")).setPrefix(QStringLiteral("Grupo "));
    r.data().detail().setHeight(10);
    r.data().detail().addField({0, 0, 60, 8}, QStringLiteral("NOME"));

    // Page 1 holds header A and 21 rows (220 of 257 mm); group B needs 60 mm.
    const QString file = path(QStringLiteral("keep-%1").arg(keepTogether));
    r.writePdf(file);
    const QStringList pages = pdftools::pages(file);
    QCOMPARE(pageOf(pages, QStringLiteral("Grupo B")), pageOfB);
    QCOMPARE(pageOf(pages, QStringLiteral("B-1")), pageOfB);
    // The last row is on page 2 in both cases, which shows that without keeping together the group
    // really is split.
    QCOMPARE(pageOf(pages, QStringLiteral("B-5")), 2);
}

namespace {
// Joins numbered lines with line breaks and gives an empty string for 0 lines. The padded number
// lets a test spot a lost, repeated or misplaced line.
QString memoText(int lines, const QString &prefix)
{
    QStringList l;
    for (int i = 1; i <= lines; ++i)
        l << QStringLiteral("%1 linha %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return l.join(QLatin1Char('\n'));
}

// Detail: code, a growing memo and a closing text placed below the memo.
void memoReport(Report &r, TableDataSource &data)
{
    // Sets the frame as well, so callers must not call frame() again, or header and footer items
    // would be added twice.
    frame(r);
    r.data().setSource(&data);
    Band &d = r.data().detail();
    d.setHeight(16);
    d.addField({0, 0, 30, 5}, QStringLiteral("CODIGO")).setPrefix(QStringLiteral("Registro "));
    d.addMemo({40, 0, 120, 5}, QStringLiteral("OBS"));
    // The text starts at 8 mm, under the memo's designed end at 5 mm, and so is pushed down as the
    // memo grows. The code field beside the memo stays at the top.
    d.addText({40, 8, 80, 5}, QStringLiteral("Fim do registro"));
}
} // namespace

// Three memo lengths in a row show that growth belongs to one printing of the band: the short memo
// after the long one goes back to the designed layout.
void TestReport::memoGrowsAndShiftsItemsBelow()
{
    TableDataSource data(QStringList{QStringLiteral("CODIGO"), QStringLiteral("OBS")});
    data.addRow({1, memoText(8, QStringLiteral("um"))});
    data.addRow({2, QStringLiteral("curto")});
    data.addRow({3, memoText(3, QStringLiteral("tres"))});
    Report r;
    memoReport(r, data);
    const QString file = path(QStringLiteral("memo-grows"));
    QCOMPARE(r.writePdf(file), 1);
    QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    // Header and footer are taken off so that the rest can be compared with the detail lines
    // alone.
    lines.removeFirst(); // page header
    lines.removeLast();  // footer
    QStringList expected;
    // The first memo line shares its height with the code field, so both come out as one line; the
    // following memo lines stand alone.
    expected << QStringLiteral("Registro 1 um linha 001");
    for (int i = 2; i <= 8; ++i)
        expected << QStringLiteral("um linha %1").arg(i, 3, 10, QLatin1Char('0'));
    expected << QStringLiteral("Fim do registro") << QStringLiteral("Registro 2 curto")
             << QStringLiteral("Fim do registro") << QStringLiteral("Registro 3 tres linha 001")
             << QStringLiteral("tres linha 002") << QStringLiteral("tres linha 003")
             << QStringLiteral("Fim do registro");
    QCOMPARE(lines, expected);
}

void TestReport::memoSplitsAcrossPages()
{
    // 150 lines of about 4 mm: taller than a page, so the memo continues on the next ones.
    TableDataSource data(QStringList{QStringLiteral("CODIGO"), QStringLiteral("OBS")});
    data.addRow({1, QStringLiteral("curto")});
    data.addRow({2, memoText(150, QStringLiteral("longo"))});
    data.addRow({3, QStringLiteral("depois")});
    Report r;
    memoReport(r, data);
    const QString file = path(QStringLiteral("memo-split"));
    const int count = r.writePdf(file);
    // About 600 mm of memo cannot fit on two pages of 257 mm. The exact count depends on the
    // font's line height, so just the minimum is checked.
    QVERIFY2(count >= 3, qPrintable(QString::number(count)));
    const QStringList pages = pdftools::pages(file);
    QCOMPARE(pages.size(), count);

    // The first memo line has the record code in front of it, so each match is cut to begin at the
    // memo text before comparing.
    QStringList memo;
    for (const QString &page : pages)
        for (const QString &line : pdftools::lines(page))
            if (line.contains(QStringLiteral("longo linha ")))
                memo << line.mid(line.indexOf(QStringLiteral("longo linha ")));
    QCOMPARE(memo.size(), 150); // every line once: none lost or repeated at a page end
    for (int i = 0; i < 150; ++i)
        QCOMPARE(memo[i], QStringLiteral("longo linha %1").arg(i + 1, 3, 10, QLatin1Char('0')));
    // The memo starts right below row 1 on page 1 instead of leaving it blank.
    QCOMPARE(pageOf(pages, QStringLiteral("longo linha 001")), 1);
    const int last = pageOf(pages, QStringLiteral("longo linha 150"));
    const QStringList lastLines = pdftools::lines(pages[last - 1]);
    // indexOf() on a list compares whole lines, which works because the last memo line has nothing
    // beside it.
    const int memoEnd = lastLines.indexOf(QStringLiteral("longo linha 150"));
    // The text below the memo waits for the memo's last piece, and the next record follows it on
    // the same page.
    QCOMPARE(lastLines.value(memoEnd + 1), QStringLiteral("Fim do registro"));
    QCOMPARE(lastLines.value(memoEnd + 2), QStringLiteral("Registro 3 depois"));
    // The footer total must include the pages added by the split memo.
    for (int i = 0; i < count; ++i)
        QVERIFY(pages[i].contains(QStringLiteral("Pag.: %1/%2").arg(i + 1).arg(count)));
}

void TestReport::subReports()
{
    TableDataSource orders;
    orders.addColumn(QStringLiteral("PEDIDO"), ValueKind::Integer);
    for (int i = 1; i <= 3; ++i)
        orders.addRow({i});
    TableDataSource items;
    items.addColumn(QStringLiteral("PEDIDO"), ValueKind::Integer);
    items.addColumn(QStringLiteral("ITEM"));
    items.addColumn(QStringLiteral("VALOR"), ValueKind::Float);
    // The rows of order 1 are not next to each other and order 2 has none, so the link has to pick
    // matching rows from the whole table.
    items.addRow({1, "item 1-a", 10.0});
    items.addRow({3, "item 3-a", 1.5});
    items.addRow({1, "item 1-b", 2.25});

    Report r;
    frame(r);
    r.data().setSource(&orders);
    Band &order = r.data().detail();
    order.setHeight(8);
    order.addField({0, 0, 60, 6}, QStringLiteral("PEDIDO")).setPrefix(QStringLiteral("Pedido "));

    // Items of the order: rows of another table linked by the order number.
    Section &sub = order.addSection();
    sub.setSource(&items);
    // The value of PEDIDO in the current order selects the rows of items with the same PEDIDO; the
    // section then prints just those.
    sub.setLink(QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"));
    sub.setRegion(10, 0);
    sub.header().setHeight(6);
    sub.header().addText({0, 0, 60, 5}, QStringLiteral("Itens do pedido"));
    sub.detail().setHeight(6);
    sub.detail().addField({0, 0, 40, 5}, QStringLiteral("ITEM"));
    sub.detail().addField({50, 0, 30, 5}, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    sub.footer().setHeight(6);
    // The sum covers one opening of the section: order 1 gives 10.00 + 2.25 = 12.25 and order 3
    // starts again with 1.50.
    sub.footer()
        .addAggregate({0, 0, 60, 5}, Aggregate::Sum, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setPrefix(QStringLiteral("Subtotal: "));

    // Notes reopened for every order, as a child query would be.
    TableDataSource notes(QStringList{QStringLiteral("NOTA")});
    Section &noteSection = order.addSection();
    noteSection.setSource(&notes);
    // Order 1 has no notes and must not print the heading Notas. The items section leaves this
    // setting alone and so prints its heading and a subtotal of 0,00 for order 2.
    noteSection.setPrintWhenEmpty(false);
    // Runs before the section reads its rows, while orders stands on the row being printed. The
    // old notes are cleared first, or those of an earlier order would print again. Order 3 gets 3
    // - 1 = 2 notes.
    noteSection.beforeOpen = [&] {
        notes.clearRows();
        const int number = orders.value(QStringLiteral("PEDIDO")).toInt();
        for (int i = 0; i < number - 1; ++i)
            notes.addRow({QStringLiteral("nota %1.%2").arg(number).arg(i + 1)});
    };
    noteSection.header().setHeight(6);
    noteSection.header().addText({0, 0, 60, 5}, QStringLiteral("Notas"));
    noteSection.detail().setHeight(6);
    noteSection.detail().addField({0, 0, 60, 5}, QStringLiteral("NOTA"));

    const QString file = path(QStringLiteral("subreports"));
    QCOMPARE(r.writePdf(file), 1);
    QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    lines.removeFirst();
    lines.removeLast();
    // Sections print below their order's own items in the order they were added, items before
    // notes.
    const QStringList expected = {
        "Pedido 1", "Itens do pedido", "item 1-a 10,00", "item 1-b 2,25",  "Subtotal: 12,25",
        "Pedido 2", "Itens do pedido", "Subtotal: 0,00", "Notas",          "nota 2.1",
        "Pedido 3", "Itens do pedido", "item 3-a 1,50",  "Subtotal: 1,50", "Notas",
        "nota 3.1", "nota 3.2",
    };
    QCOMPARE(lines, expected);
}

// Columns fill across before going down: six rows in four columns give a line of four and a line
// of two.
void TestReport::detailColumns()
{
    TableDataSource parcels(QStringList{QStringLiteral("PARCELA")});
    for (int i = 1; i <= 6; ++i)
        parcels.addRow({QStringLiteral("Parcela %1").arg(i)});
    Report r;
    frame(r);
    Band &top = r.data().detail();
    top.setHeight(6);
    top.addText({0, 0, 60, 5}, QStringLiteral("Condições de Pagamento:"));
    Section &s = top.addSection();
    s.setSource(&parcels);
    s.setColumns(4);
    s.detail().setHeight(6);
    // The field is 40 mm wide, less than a quarter of the 190 mm between the margins (47.5 mm), so
    // four fit side by side.
    s.detail().addField({0, 0, 40, 5}, QStringLiteral("PARCELA"));
    const QString file = path(QStringLiteral("columns"));
    r.writePdf(file);
    const QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    QVERIFY(lines.contains(QStringLiteral("Parcela 1 Parcela 2 Parcela 3 Parcela 4")));
    QVERIFY(lines.contains(QStringLiteral("Parcela 5 Parcela 6")));
}

void TestReport::bandEvents()
{
    auto rows = numberedRows(60);
    Report r;
    frame(r);
    r.data().setSource(rows.get());
    Band &d = r.data().detail();
    d.setHeight(10);
    // The references are kept because the event below changes these items for each row.
    TextItem &name = d.addField({0, 0, 60, 8}, QStringLiteral("NOME"));
    TextItem &note = d.addText({80, 0, 60, 8}, {});
    int counted = 0, rendered = 0, after = 0;
    // Called for each row in both passes, also for rows it hides. It has to decide the same way in
    // both, or the pages counted would not match the pages drawn.
    d.beforePrint = [&](Band &band) {
        (r.isPaginating() ? counted : rendered)++;
        const int code = rows->value(QStringLiteral("CODIGO")).toInt();
        // The same band object serves all rows, so visibility is set both ways; setting false
        // alone would leave the following rows hidden. The same holds for the name below.
        band.setVisible(code % 3 != 0); // every third row is left out
        note.setText(QStringLiteral("nota %1").arg(code * 10));
        name.setVisible(code != 1);
    };
    d.afterPrint = [&](Band &) {
        // A failed QVERIFY returns from the lambda only, but the failure is still recorded for the
        // test.
        QVERIFY(!r.isPaginating());
        ++after;
    };
    const QString file = path(QStringLiteral("events"));
    // 40 rows print, 25 a page.
    QCOMPARE(r.writePdf(file), 2);
    // All 60 rows are seen once by each pass, while afterPrint runs for the 40 rows that really
    // print.
    QCOMPARE(counted, 60);
    QCOMPARE(rendered, 60);
    QCOMPARE(after, 40);
    const QStringList pages = pdftools::pages(file);
    // Of the notes, just the one of row 1 starts its line, because its name is hidden; the others
    // follow a name.
    const QStringList notes = linesStarting(pages, QStringLiteral("nota"));
    QCOMPARE(notes.value(0), QStringLiteral("nota 10")); // row 1 without its name
    QVERIFY(linesStarting(pages, QStringLiteral("Linha 003")).isEmpty());
    QCOMPARE(linesStarting(pages, QStringLiteral("Linha 002")),
             QStringList{QStringLiteral("Linha 002 nota 20")});
    // 40 rows print and row 1 has no name, which leaves 39.
    QCOMPARE(linesStarting(pages, QStringLiteral("Linha")).size(), 39);
}

void TestReport::pageOnDemandMatchesSequentialRender()
{
    // Groups with repeated headers, totals, split memos and sub-reports: a
    // page rebuilt from its checkpoint must equal the same page printed in one go.
    TableDataSource data;
    data.addColumn(QStringLiteral("GRUPO"));
    data.addColumn(QStringLiteral("CODIGO"), ValueKind::Integer);
    data.addColumn(QStringLiteral("OBS"));
    data.addColumn(QStringLiteral("VALOR"), ValueKind::Float);
    // Rows fall into groups of seven, G0 to G5, the last with five. Rows 9, 18, 27 and 36 get 80
    // memo lines, longer than a page; the others get 0 to 3 lines.
    for (int i = 1; i <= 40; ++i)
        data.addRow({QStringLiteral("G%1").arg((i - 1) / 7), i,
                     memoText(i % 9 == 0 ? 80 : i % 4, QStringLiteral("obs%1").arg(i)), i * 1.25});
    TableDataSource children(QStringList{QStringLiteral("CODIGO"), QStringLiteral("FILHO")});
    // An order of 0, 1 or 2 children per row mixes empty and filled sub-reports.
    for (int i = 1; i <= 40; ++i)
        for (int k = 0; k < i % 3; ++k)
            children.addRow({i, QStringLiteral("filho %1.%2").arg(i).arg(k + 1)});

    Report r;
    memoReport(r, data);
    Group &g = r.data().addGroup(QStringLiteral("GRUPO"));
    // A page starting inside a group needs its header again, so a page drawn alone must know which
    // group it is in.
    g.reprintHeader = true;
    g.header().setHeight(8);
    g.header().addField({0, 0, 60, 6}, QStringLiteral("GRUPO")).setPrefix(QStringLiteral("Grupo "));
    g.footer().setHeight(8);
    // The sum runs over rows that may stand on earlier pages, so it cannot be worked out from the
    // drawn page alone.
    g.footer()
        .addAggregate({0, 0, 60, 6}, Aggregate::Sum, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setPrefix(QStringLiteral("Soma "));
    Section &sub = r.data().detail().addSection();
    sub.setSource(&children);
    sub.setLink(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    sub.setPrintWhenEmpty(false);
    sub.detail().setHeight(6);
    sub.detail().addField({10, 0, 60, 5}, QStringLiteral("FILHO"));
    sub.detail().addSystem({80, 0, 20, 5}, SystemVariable::RecordNumber, QStringLiteral("n. "));

    const QString whole = path(QStringLiteral("whole"));
    const int count = r.writePdf(whole);
    QVERIFY(count > 5);
    const QStringList expected = pdftools::pages(whole);

    Document document(r);
    QCOMPARE(document.pageCount(), count);
    // Going from the last page to the first keeps a page from profiting from state left by drawing
    // the one before it.
    for (int i = count - 1; i >= 0; --i) {
        const QString single = path(QStringLiteral("single-%1").arg(i));
        {
            QPdfWriter writer(single);
            writer.setPageLayout(r.page().pageLayout());
            // The scale passed to paintPage() is in dots per millimetre and must match this
            // resolution: 300 / 25.4 is about 11.8.
            writer.setResolution(300);
            QPainter painter(&writer);
            document.paintPage(i, painter, 300 / 25.4);
        }
        // paintPage() counts pages from 0, like the list of expected texts. Equal text includes
        // the footer's n/m.
        QCOMPARE(pdftools::pages(single).value(0), expected[i]);
    }
}

void TestReport::paintItemDrawsItsRowsDrawing()
{
    // Each printing draws what its row gave when the band was laid out, also
    // when a page is rebuilt on its own after the rows have moved on.
    Report r;
    frame(r);
    auto rows = numberedRows(3, QStringLiteral("Desenho"));
    r.data().setSource(rows.get());
    r.data().detail().setHeight(40);
    // Three bands of 40 mm would fit on one page; this gives each row its own. The first one
    // causes no empty page, as the count of 3 shows.
    r.data().detail().setNewPageBefore(true);
    // The outer function is called while the row is current and returns the drawing, which may be
    // called later.
    r.data().detail().addPaint({0, 0, 100, 30}, [&]() -> PaintItem::Drawing {
        const QString texto = rows->value(QStringLiteral("NOME")).toString();
        // The text is captured by value. Reading rows in here would give whatever row is current
        // when the page is drawn.
        return [texto](QPainter &p, const QRectF &rect) {
            p.drawRect(rect);
            p.drawText(rect, Qt::AlignCenter, texto);
        };
    });
    const QString whole = path(QStringLiteral("paint"));
    QCOMPARE(r.writePdf(whole), 3);
    const QStringList pages = pdftools::pages(whole);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(pages[i].contains(QStringLiteral("Desenho %1").arg(i + 1, 3, 10, QLatin1Char('0'))),
                 qPrintable(pages[i]));

    Document document(r);
    const QString single = path(QStringLiteral("paint-single"));
    {
        QPdfWriter writer(single);
        writer.setPageLayout(r.page().pageLayout());
        QPainter painter(&writer);
        // The writer keeps its default resolution, so the scale is taken from it instead of a
        // fixed number.
        document.paintPage(1, painter, writer.resolution() / 25.4);
    }
    // Page index 1 is drawn without page 0 before it and must still show the second row's name.
    QCOMPARE(pdftools::pages(single).value(0), pages[1]);
}

// Printing to a PDF file lets the range be checked without a real printer.
void TestReport::printPageRange()
{
    Report r;
    frame(r);
    auto rows = numberedRows(120); // 25 rows a page: 5 pages
    r.data().setSource(rows.get());
    r.data().detail().setHeight(10);
    r.data().detail().addField({0, 0, 60, 8}, QStringLiteral("NOME"));
    QPrinter printer(QPrinter::HighResolution);
    const QString file = path(QStringLiteral("printed"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    // The result is the page count of the whole report, 5, although the range lets just two pages
    // out.
    QCOMPARE(r.print(printer), 5);
    const QStringList pages = pdftools::pages(file);
    QCOMPARE(pages.size(), 2);
    // Pages in a range keep their own numbers and rows: at 25 rows a page, page 2 begins with 026
    // and page 3 with 051.
    QVERIFY(pages[0].contains(QStringLiteral("Pag.: 2/5")));
    QCOMPARE(pdftools::lines(pages[0]).value(1), QStringLiteral("Linha 026"));
    QVERIFY(pages[1].contains(QStringLiteral("Pag.: 3/5")));
    QCOMPARE(pdftools::lines(pages[1]).value(1), QStringLiteral("Linha 051"));
}

void TestReport::unwritableOutput()
{
    Report r;
    frame(r);
    // An output that cannot be opened has to end in the library's own error type, not in a page
    // count.
    QVERIFY_THROWS_EXCEPTION(report::Error, r.writePdf(QStringLiteral("/nonexistent-dir/x.pdf")));

    // A failing band event stops the print and leaves no half-written file.
    auto rows = numberedRows(100);
    r.data().setSource(rows.get());
    r.data().detail().setHeight(10);
    r.data().detail().beforePrint = [&](Band &) {
        // Row 70 is on page 3, so two pages are already drawn when the event fails. Failing during
        // pagination instead would not test a started output.
        if (!r.isPaginating() && rows->value(QStringLiteral("CODIGO")).toInt() == 70)
            throw std::runtime_error("falha no evento");
    };
    const QString file = path(QStringLiteral("failed"));
    // The event's own exception type reaches the caller unchanged.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.writePdf(file));
    QVERIFY(!QFile::exists(file));
}

// Laying out and drawing text needs fonts, so the tests run with a GUI application object.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
