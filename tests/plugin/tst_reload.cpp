// The library loaded, used and unloaded again and again in one process, as
// the host does: each round opens the workspace through the exports, writes
// a participant's proposal as a PDF, calls LibExit and unloads the library.
// Whatever the library left in Qt's process-wide state (font cache, meta
// types, posted events ...) would then point into code and text that are
// gone. To make such a pointer fail at once instead of now and then, the
// address range the library occupied is kept unmapped after each unload, so
// the next load lands elsewhere and any stale pointer faults.
#include "host/HostSession.h"
#include "host/LibraryLoader.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

namespace {

QString libraryPath()
{
    return qEnvironmentVariable("VELTA_BINARY_DIR") + "/plugin/libCompraSuprimentos.so";
}

struct Range {
    quintptr from, to;
};

// The ranges /proc/self/maps shows for the library's file.
QList<Range> mappedRanges()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray name = QFileInfo(libraryPath()).canonicalFilePath().toLocal8Bit();
    QList<Range> ranges;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.endsWith(name))
            continue;
        const QList<QByteArray> bounds = line.left(line.indexOf(' ')).split('-');
        ranges.append({bounds[0].toULongLong(nullptr, 16), bounds[1].toULongLong(nullptr, 16)});
    }
    return ranges;
}

// Keeps the pages unmapped for the rest of the process: reading or writing
// them faults. Pages something else took meanwhile are left alone.
void reserve(const QList<Range> &ranges)
{
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    for (const Range &r : ranges) {
        if (mmap(reinterpret_cast<void *>(r.from), r.to - r.from, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0) != MAP_FAILED)
            continue;
        for (quintptr p = r.from; p < r.to; p += page)
            mmap(reinterpret_cast<void *>(p), page, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    }
}

QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

// The grid row showing that text in any column; -1 when none.
int rowShowing(const QTableView *grid, const QString &text)
{
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == text)
                return r;
    return -1;
}

template <class T> T *part(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no component %s", name);
    return w;
}

} // namespace

class TestReload : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void reloadAfterProposalPdf();

private:
    // One round: load, open the process, write its first participant's proposal as a PDF, release, unload.
    void round(int number);
    QString m_db;
    QString m_process;
    QList<Range> m_loaded; // where the last round's library lay
};

void TestReload::initTestCase()
{
    m_db = testsupport::freshDatabase("reload");
    QVERIFY(QFile::exists(libraryPath()));
    testsupport::adminScript(m_db, qEnvironmentVariable("VELTA_SOURCE_DIR") +
                                       "/tests/purchasing/quotation/fixture_detalhe.sql");
    // Opened today, so the list shows it; its first participant sends by e-mail.
    testsupport::adminExec(m_db, "SELECT teste_detalhe.processo(97001, 1, '{{100,200},{150,250}}',"
                                 " p_data => current_date)");
    testsupport::adminExec(m_db, "INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail)"
                                 " VALUES (96001, 'compras1@fornecedor.com.br', 'CP')");
    m_process = QString::number(QDate::currentDate().year()) + "/97001";
}

void TestReload::cleanup()
{
    QCOMPARE(testsupport::ModalDriver::problems(), 0);
}

void TestReload::round(int number)
{
    HostOptions options;
    options.database = m_db;
    options.language = number % 2 ? "3" : "1";
    HostSession session(options);
    session.prepare();
    session.writeHandOver();
    QString attachment;
    {
        LibraryLoader library(libraryPath());
        m_loaded = mappedRanges();
        library.DBSync(session.handle());
        library.Ex_F_CotacaoCompra(false);
        QWidget *list = visibleWindow("F_CotacaoCompra");
        QVERIFY(list);
        auto *grid = part<QTableView>(list, "DTVMaintable");
        QVERIFY(grid);
        const int row = rowShowing(grid, m_process);
        QVERIFY2(row >= 0, qPrintable(m_process));
        grid->setCurrentIndex(grid->model()->index(row, 0));

        testsupport::ModalDriver detail;
        detail.on("F_CotacaoCompraDetalhe", [&](QWidget *screen) {
            auto *sending = part<QComboBox>(screen, "ComboProposta_1");
            auto *format = part<QComboBox>(screen, "cmbFormatoAnexo_1");
            auto *send = part<QPushButton>(screen, "btnEnviarProposta_1");
            if (sending && format && send) {
                sending->setCurrentIndex(1); // "E-Mail"
                format->setCurrentIndex(0);  // PDF
                testsupport::ModalDriver notification;
                notification.returnsTo(screen);
                notification.on("F_Notify", [&](QWidget *w) {
                    if (auto *files = w->findChild<QTreeWidget *>("lvAnexos"); files && files->topLevelItemCount())
                        attachment = files->topLevelItem(0)->text(0);
                    testsupport::ModalDriver::reject()(w);
                });
                send->click();
            }
            screen->close();
        });
        auto *open = part<QToolButton>(list, "B_Altera");
        QVERIFY(open);
        open->click();
        QVERIFY(detail.finished());
        // Compared here: the text may be the library's own.
        QCOMPARE(attachment, QStringLiteral("COTACAO.PDF"));
        attachment.clear();
        list->close();
        library.LibExit();
    }
}

void TestReload::reloadAfterProposalPdf()
{
    for (int number = 0; number < 4; ++number) {
        round(number);
        if (QTest::currentTestFailed())
            return;
        // Really unloaded: nothing of the file is mapped any more.
        QVERIFY(!m_loaded.isEmpty());
        QVERIFY2(mappedRanges().isEmpty(), "the library stayed loaded after dlclose");
        reserve(m_loaded);
    }
}

QTEST_MAIN(TestReload)
#include "tst_reload.moc"
