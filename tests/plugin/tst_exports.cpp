// The library as the host uses it: loaded with dlopen, handed a prepared
// session, opened modal and modeless, released and unloaded.
#include "host/HostSession.h"
#include "host/LibraryLoader.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <libpq-fe.h>

namespace {
QString libraryPath()
{
    // With VELTA_BINARY_DIR unset the path starts at "/plugin/", and the existence check in
    // initTestCase stops the run there.
    return qEnvironmentVariable("VELTA_BINARY_DIR") + "/plugin/libCompraSuprimentos.so";
}

// Hidden windows of that name do not count. Null is an ordinary answer here: some tests use it to
// prove that no workspace opened or that none survived the unload.
QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

// Shifts the session's clock so that the server seems `hours` ahead of this machine.
void shiftServerClock(HostSession &session, int hours)
{
    // offsetFromUtc counts seconds, the interval takes minutes. At UTC-3 with hours = 4: -10800 /
    // 60 + 240 = 60, so the session shows UTC+1 time, four hours ahead of this machine. Only this
    // connection's time zone changes, not the server's clock.
    const int offset = QDateTime::currentDateTime().offsetFromUtc() / 60 + hours * 60;
    session.exec(QString("SET TIME ZONE INTERVAL '%1 minutes'").arg(offset).toUtf8().constData());
}

// What the first modal window showed, answered with its first button.
struct ModalWatcher {
    // text stays empty when the window was not a message box, so comparing it also tells a warning
    // from the workspace itself.
    QString objectName, title, text;
    testsupport::ModalDriver driver;
    // Must be constructed before the modal call, which does not return until its window is
    // answered. The callback holds this object's address, so the watcher has to outlive that call.
    ModalWatcher()
    {
        driver.next([this](QWidget *w) {
            objectName = w->objectName();
            title = w->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                text = box->text();
                box->buttons().first()->click();
            } else {
                w->close();
            }
        });
    }
};
} // namespace

// A test prepares a host session, writes the hand-over rows, loads the library, gives it the
// connection with DBSync, opens the workspace and ends with LibExit. Apart from the second session
// of the last test, the session is declared before the loader, so the library is unloaded while
// the connection still exists.
class TestExports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void language_data();
    void language();
    void modalInSync();
    void modalClockFourHoursOff();
    void modelessSkipsClockCheck();
    void noHandOverRows();
    void dbSyncSendsNothingToTheSession();
    void loadTwice();
    void dbSyncWithoutHandOverTableFailsCleanly();

private:
    HostOptions options(const QString &language = "1");
    // Set once in initTestCase; the tests share this one database and open their own sessions on
    // it.
    QString m_db;
};

HostOptions TestExports::options(const QString &language)
{
    HostOptions o;
    o.database = m_db;
    o.language = language;
    return o;
}

void TestExports::initTestCase()
{
    m_db = testsupport::freshDatabase("exports");
    QVERIFY(QFile::exists(libraryPath()));
}

void TestExports::language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    // A null string and the empty string of the next row are separate cases; both must fall back
    // to the caption of language "1".
    QTest::newRow("absent") << QString() << "Compra de Suprimentos";
    QTest::newRow("empty") << "" << "Compra de Suprimentos";
    QTest::newRow("not a number") << "ES" << "Compra de Suprimentos";
    QTest::newRow("spanish") << "2" << "Compra de Suministros";
    QTest::newRow("english") << "3" << "Supplies Purchasing";
    QTest::newRow("portuguese") << "1" << "Compra de Suprimentos";
}

void TestExports::language()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    HostSession session(options(language));
    session.prepare();
    session.writeHandOver();
    LibraryLoader library(libraryPath());
    library.DBSync(session.handle());
    // false opens the window modeless, so the call returns and the window can be inspected without
    // a driver.
    library.Ex_F_CotacaoCompra(false);
    QWidget *w = visibleWindow("F_CotacaoCompra");
    // QVERIFY leaves the test on failure, which keeps the next line from using a null pointer.
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    w->close();
    library.LibExit();
}

void TestExports::modalInSync()
{
    HostSession session(options());
    session.prepare();
    session.writeHandOver();
    LibraryLoader library(libraryPath());
    library.DBSync(session.handle());
    ModalWatcher watcher;
    library.Ex_F_CotacaoCompra(true);
    QCOMPARE(watcher.objectName, QString("F_CotacaoCompra"));
    QCOMPARE(watcher.title, QString("Compra de Suprimentos"));
    library.LibExit();
}

void TestExports::modalClockFourHoursOff()
{
    HostSession session(options());
    session.prepare();
    session.writeHandOver();
    // Done on the session's own connection before DBSync hands it over, so the check sees the
    // shifted time. Four hours is past the three that relogioDivergente still accepts.
    shiftServerClock(session, 4);
    LibraryLoader library(libraryPath());
    library.DBSync(session.handle());
    ModalWatcher watcher;
    library.Ex_F_CotacaoCompra(true);   // returns after the warning
    // Had the workspace opened instead, the watcher would have closed it and left text empty,
    // failing here.
    QCOMPARE(watcher.text, QString("Data/hora do servidor é muito diferente do computador local."));
    QVERIFY(!visibleWindow("F_CotacaoCompra"));
    library.LibExit();
}

void TestExports::modelessSkipsClockCheck()
{
    HostSession session(options());
    session.prepare();
    session.writeHandOver();
    // A whole day off is far beyond the tolerance, so a clock check on this path would show its
    // warning.
    shiftServerClock(session, 24);
    LibraryLoader library(libraryPath());
    library.DBSync(session.handle());
    library.Ex_F_CotacaoCompra(false);
    QVERIFY(!QApplication::activeModalWidget());
    QWidget *w = visibleWindow("F_CotacaoCompra");
    QVERIFY(w);
    library.LibExit();
    // A modeless workspace stays open after LibExit; unloading releases it.
}

void TestExports::noHandOverRows()
{
    HostSession session(options());
    session.prepare();
    LibraryLoader library(libraryPath());
    library.DBSync(session.handle());
    ModalWatcher watcher;
    library.Ex_F_CotacaoCompra(true);   // the clock check runs on the adopted session
    QCOMPARE(watcher.objectName, QString("F_CotacaoCompra"));
    library.LibExit();
}

void TestExports::dbSyncSendsNothingToTheSession()
{
    HostSession session(options());
    session.writeHandOver();   // no role, NLS or company set by the host
    {
        // The inner scope unloads the library before the query, so the result covers its whole
        // life: load, DBSync, LibExit and unload.
        LibraryLoader library(libraryPath());
        library.DBSync(session.handle());
        library.LibExit();
    }
    // The query has to use the host's own connection: a role changed by the library would not show
    // on another one. The coalesce makes a missing company readable, as PQgetvalue returns an
    // empty string for SQL NULL.
    PGresult *r = PQexec(session.handle(),
                         "select current_user, coalesce(pkg_velta.get_empresa()::text, 'null'), "
                         "(select count(*) from velta.velta_session)");
    QCOMPARE(QString(PQgetvalue(r, 0, 0)), QString("msilva"));
    QCOMPARE(QString(PQgetvalue(r, 0, 1)), QString("null"));
    QCOMPARE(QString(PQgetvalue(r, 0, 2)), QString("0"));   // rows consumed
    PQclear(r);
}

void TestExports::loadTwice()
{
    // The rounds use different languages, English then Portuguese, so a caption kept from the
    // first load would show in the second.
    for (int round = 0; round < 2; ++round) {
        HostSession session(options(round == 0 ? "3" : "1"));
        session.prepare();
        session.writeHandOver();
        LibraryLoader library(libraryPath());
        library.DBSync(session.handle());
        library.Ex_F_CotacaoCompra(false);
        QWidget *w = visibleWindow("F_CotacaoCompra");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString(round == 0 ? "Supplies Purchasing" : "Compra de Suprimentos"));
        library.LibExit();
    }
    // Neither round closes its window, so this holds only if unloading took both away.
    QVERIFY(!visibleWindow("F_CotacaoCompra"));
}

void TestExports::dbSyncWithoutHandOverTableFailsCleanly()
{
    // A database without the ERP's tables: the error reaches the host, which
    // keeps running and can still use the library with a good session.
    HostOptions semTabelas = options();
    semTabelas.database = "postgres";
    HostSession vazia(semTabelas);
    // One loader serves both sessions, so the second half runs on the very library whose DBSync
    // has just failed.
    LibraryLoader library(libraryPath());
    try {
        library.DBSync(vazia.handle());
        QFAIL("DBSync accepted a session without the hand-over table");
    } catch (const std::exception &e) {
        // The exception crosses the library boundary, and its text must name the table that was
        // not found.
        QVERIFY2(QString::fromUtf8(e.what()).contains("velta_session"), e.what());
    }
    // Language "3" differs from the "1" of the failed session, so the English caption shows that
    // the settings came from this one.
    HostSession boa(options("3"));
    boa.prepare();
    boa.writeHandOver();
    library.DBSync(boa.handle());
    library.Ex_F_CotacaoCompra(false);
    QWidget *w = visibleWindow("F_CotacaoCompra");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Supplies Purchasing"));
    library.LibExit();
}

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
