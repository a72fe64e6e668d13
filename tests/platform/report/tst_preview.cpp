// The preview widget: one page at a time, zoom choices and page keys.
#include "report/datasource.h"
#include "report/document.h"
#include "report/preview.h"
#include "report/report.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace report;

// Drives the preview widget as a user would, by page calls, zoom modes and key presses, and checks
// page number, scroll position, status text and signals. init() builds a new report and widget
// before each test, and document() then fills the shared table and wraps the current report for
// setDocument(). Painting is forced with grab(), since the tests do not run an event loop of their
// own. Everything depends on a page holding 27 rows, so 100 rows make four pages.
class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void init();
    void navigation();
    void zoom();
    void pageKeys();
    void failingPageIsReported();
    void statusLineInTheUsersLanguage_data();
    void statusLineInTheUsersLanguage();

private:
    std::shared_ptr<Document> document(int rows);
    std::unique_ptr<Report> m_report;
    TableDataSource m_data{QStringList{QStringLiteral("NOME")}};
    // Declared last and so destroyed first, while the report and the rows behind its document
    // still exist.
    std::unique_ptr<PreviewWidget> m_view;
};

// Rows are replaced before the document is made from the report of the current init(). The table
// is shared, so a second call would also change the rows under an earlier document.
std::shared_ptr<Document> TestPreview::document(int rows)
{
    m_data.clearRows();
    for (int i = 1; i <= rows; ++i)
        m_data.addRow({QStringLiteral("Linha %1").arg(i)});
    return std::make_shared<Document>(*m_report);
}

void TestPreview::init()
{
    // The old view goes first, because its document refers to the report that the next line
    // replaces.
    m_view.reset();
    m_report = std::make_unique<Report>();
    m_report->data().setSource(&m_data);
    // Without header or footer, an A4 page has 277 mm between its 10 mm margins, enough for 27
    // bands of 10 mm.
    m_report->data().detail().setHeight(10);
    m_report->data().detail().addField({0, 0, 80, 8}, QStringLiteral("NOME"));
    m_view = std::make_unique<PreviewWidget>();
    m_view->resize(800, 600);
    m_view->show();
}

void TestPreview::navigation()
{
    QSignalSpy pages(m_view.get(), &PreviewWidget::pageChanged);
    m_view->setDocument(document(100)); // 27 rows a page: 4 pages
    QCOMPARE(m_view->pageCount(), 4);
    QCOMPARE(m_view->pageNumber(), 1);
    QCOMPARE(m_view->statusText(), QStringLiteral("Página 1 de 4"));
    m_view->nextPage();
    m_view->nextPage();
    QCOMPARE(m_view->pageNumber(), 3);
    // Going on from the last page stays there, and numbers outside the range are brought to the
    // nearest page: 0 gives 1 and 99 gives 4.
    m_view->lastPage();
    m_view->nextPage();
    QCOMPARE(m_view->pageNumber(), 4);
    m_view->setPageNumber(0);
    QCOMPARE(m_view->pageNumber(), 1);
    m_view->setPageNumber(99);
    QCOMPARE(m_view->pageNumber(), 4);
    QCOMPARE(pages.last().value(0).toInt(), 4);

    const QString png = QDir::temp().filePath(QStringLiteral("velta-preview.png"));
    // grab() paints the widget at once, so this also exercises drawing. The image keeps a fixed
    // name in the system's temporary directory and is overwritten by the next run.
    QVERIFY(m_view->grab().save(png));
}

void TestPreview::zoom()
{
    m_view->setDocument(document(30));
    const int usable = m_view->viewport()->width() - 2 * m_view->deadSpace();
    m_view->setZoomMode(PreviewWidget::ZoomMode::PageWidth);
    // 100 % is the real size: 210 mm at 96 dots per inch are about 794 pixels, so 760 usable
    // pixels would give about 95.8 %.
    QVERIFY(qAbs(m_view->zoomPercent() - 100.0 * usable / (210 * m_view->logicalDpiX() / 25.4)) < 0.5);
    m_view->setZoomPercent(100);
    QCOMPARE(qRound(m_view->zoomPercent()), 100);
    QVERIFY(m_view->verticalScrollBar()->maximum() > 0); // a real-size A4 does not fit 600 pixels
    m_view->setZoomMode(PreviewWidget::ZoomMode::WholePage);
    // The height is read after the mode is set, since scroll bars shown at the earlier zoom can
    // take room from the viewport.
    const int usableHeight = m_view->viewport()->height() - 2 * m_view->deadSpace();
    QVERIFY(qAbs(m_view->zoomPercent() - 100.0 * usableHeight / (297 * m_view->logicalDpiX() / 25.4)) < 0.5);
    QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
}

void TestPreview::pageKeys()
{
    m_view->setDocument(document(100));
    m_view->setZoomPercent(100);
    QScrollBar *bar = m_view->verticalScrollBar();
    // The page must be much longer than the viewport, or the bar would stop at its end and the
    // step counts below would mean nothing.
    QVERIFY(bar->maximum() > 10 * bar->singleStep());

    QTest::keyClick(m_view.get(), Qt::Key_Down);
    QCOMPARE(bar->value(), bar->singleStep());
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    // Page Down moves ten single steps, added to the one already made by the Down key.
    QCOMPARE(bar->value(), 11 * bar->singleStep());
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QVERIFY(m_view->atBottom());
    QCOMPARE(m_view->pageNumber(), 1);
    // At the bottom Page Down goes on to the top of the next page...
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    QCOMPARE(m_view->pageNumber(), 2);
    QVERIFY(m_view->atTop());
    // ...and at the top Page Up goes back to the bottom of the previous one.
    QTest::keyClick(m_view.get(), Qt::Key_PageUp);
    QCOMPARE(m_view->pageNumber(), 1);
    QVERIFY(m_view->atBottom());
    // With Ctrl, End and Home change the page; End alone stayed on page 1 above.
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_view->pageNumber(), 4);
    QTest::keyClick(m_view.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_view->pageNumber(), 1);
}

void TestPreview::failingPageIsReported()
{
    auto doc = document(100);
    m_report->data().detail().beforePrint = [&](Band &) {
        // Row 60 lies on page 3, which holds rows 55 to 81. The pagination pass is let through, so
        // the page count is known and the error comes up only when that page is drawn.
        if (!m_report->isPaginating() && m_data.row() == 60)
            throw std::runtime_error("falha ao montar a página");
    };
    QSignalSpy failed(m_view.get(), &PreviewWidget::renderFailed);
    m_view->setDocument(doc);
    m_view->setPageNumber(3);
    m_view->grab();
    // The exception does not leave grab(); it arrives as one signal carrying its text. Page 1 then
    // draws without adding another.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().value(0).toString(), QStringLiteral("falha ao montar a página"));
    m_view->setPageNumber(1);
    m_view->grab();
    QCOMPARE(failed.size(), 1);
}

void TestPreview::statusLineInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status");
    QTest::newRow("Spanish") << "es" << "Página 2 de 4";
    QTest::newRow("English") << "en" << "Page 2 of 4";
}

void TestPreview::statusLineInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, status);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/velta_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    // Takes the translator out on every way out of the test, including the early return of a
    // failed QCOMPARE. It is declared after the translator and so runs before that is destroyed.
    struct Remove {
        QTranslator &t;
        ~Remove() { QCoreApplication::removeTranslator(&t); }
    } remove{translator};
    QSignalSpy statuses(m_view.get(), &PreviewWidget::statusChanged);
    m_view->setDocument(document(100));
    m_view->nextPage();
    QCOMPARE(m_view->statusText(), status);
    QVERIFY(!statuses.isEmpty());
    // The signal must carry the same text that statusText() returns, as a listener sees only the
    // signal.
    QCOMPARE(statuses.constLast().constFirst().toString(), status);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
