// Connections, binding, errors, transactions, the autonomous session and a
// lost connection, against the real server.
#include "db/db.h"
#include "scratch.h"

#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using db::FieldType;

// Each test works on its own db::Database, while m_scratch looks at the same tables from a
// separate administrator session. That second view shows only what has really been committed,
// which is what the transaction tests rely on. Table t is emptied before every test; rt keeps its
// rows, so bindRoundTrip finds its row by id.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void connectsFromParamsAndRunsAfterConnect();
    void afterConnectFailureKeepsConnectionOpen();
    void connectFailureIsClear();
    void adoptedConnectionIsSharedNotPrepared();
    void bindRoundTrip_data();
    void bindRoundTrip();
    void errorCarriesServerFields();
    void transactionRollsBackOnException();
    void transactionNesting();
    void failedStatementKeepsTransactionUsable();
    void autonomousCommitsWhileMainRollsBack();
    void lostConnectionThenReset();
    void lostConnectionInsideTransaction();
    void lostAdoptedConnection();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
    QString m_login;
    std::unique_ptr<db::Database> connect();
    void terminate(db::Database &database);
    // Counts through the administrator session, so rows still pending in a test's transaction are
    // not included.
    int count(const QString &table) { return m_scratch->value("select count(*) from " + table).toInt(); }
};

void TestDatabase::initTestCase()
{
    m_scratch = std::make_unique<ScratchDatabase>(QStringLiteral("database"));
    m_scratch->exec("create table t (id integer primary key, nome varchar(40))");
    // One column for each type that is bound. Times keep three decimals to match the milliseconds
    // of QTime.
    m_scratch->exec("create table rt (id serial primary key, n numeric, i bigint, s varchar(200), d date, "
                    "ts timestamp(3), tm time(3), b boolean, y bytea)");
    // Roles belong to the whole cluster and not to one database, so the name carries the process
    // id and the role has to be dropped by hand at the end.
    m_login = QStringLiteral("dbtest_login_%1").arg(QCoreApplication::applicationPid());
    m_scratch->exec(QStringLiteral("drop role if exists %1").arg(m_login));
    m_scratch->exec(QStringLiteral("create role %1 login password 'Pw-%1'").arg(m_login));
    m_scratch->exec(QStringLiteral("grant all on t to %1").arg(m_login));
}

void TestDatabase::cleanupTestCase()
{
    // Takes away the role's rights on t first, as PostgreSQL refuses to drop a role that still
    // holds any. It acts on the current database, so it must run before the scratch database goes.
    m_scratch->exec(QStringLiteral("drop owned by %1").arg(m_login));
    m_scratch->exec(QStringLiteral("drop role %1").arg(m_login));
    m_scratch.reset();
}

void TestDatabase::init()
{
    // Tests reuse the same ids, which would collide on the primary key without this.
    m_scratch->exec("truncate t");
}

// Returns a connection that is already open, so an afterConnect set on it later runs only on a
// reconnect.
std::unique_ptr<db::Database> TestDatabase::connect()
{
    auto database = std::make_unique<db::Database>();
    database->params() = m_scratch->params();
    database->open();
    return database;
}

void TestDatabase::terminate(db::Database &database)
{
    const int pid = PQbackendPID(database.handle());
    // The second argument makes the server wait up to 5000 ms for the backend to end. With "t"
    // returned it is really gone, so the next statement cannot slip through on a dying connection.
    QCOMPARE(m_scratch->value(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid)), "t");
}

void TestDatabase::connectsFromParamsAndRunsAfterConnect()
{
    db::Database database;
    database.params() = m_scratch->params();
    // Parameter names may have spaces and any case, and the user name given in capitals logs in as
    // postgres.
    database.params() << "USER NAME=POSTGRES"
                      << "SCHEMA CACHE SIZE=8"
                      << "DEFAULT COMPANY=3";
    int runs = 0;
    database.afterConnect = [&](db::Database &d) {
        ++runs;
        db::Params p;
        p["empresa"].setAsString(d.paramValue(QStringLiteral("default company")));
        // The last argument, false, keeps the setting for the session and not just for the current
        // transaction, so the statement that caused the connect can read it.
        d.exec("select set_config('velta.empresa', :empresa, false)", p);
    };
    QVERIFY(!database.connected());
    // A statement on a closed connection connects by itself.
    QCOMPARE(database.scalar("select current_setting('velta.empresa')").toString(), "3");
    QCOMPARE(runs, 1);
    QVERIFY(database.ownsConnection());
    QCOMPARE(database.scalar("select session_user").toString(), "postgres");
    QCOMPARE(database.scalar("select current_database()").toString(), m_scratch->name());
    // Values come back in ISO form; typed dates are read day first.
    QCOMPARE(database.scalar("show datestyle").toString(), "ISO, DMY");
    db::Params day;
    // The 25 can only be a day, so a server reading month first would reject this text.
    day["d"].setAsString("25/12/2024");
    QCOMPARE(database.scalar("select cast(:d as date)", day).toDate(), QDate(2024, 12, 25));
    database.open(); // already open: nothing happens
    QCOMPARE(runs, 1);
}

void TestDatabase::afterConnectFailureKeepsConnectionOpen()
{
    db::Database database;
    database.params() = m_scratch->params();
    // The hook fails after the login has succeeded. open reports the error but leaves the
    // connection usable, and the next statement does not run the hook again, or it would fail as
    // well.
    database.afterConnect = [](db::Database &d) { d.exec("set role velta_user_that_does_not_exist"); };
    QVERIFY_THROWS_EXCEPTION(db::Error, database.open());
    QVERIFY(database.connected());
    QCOMPARE(database.scalar("select 7").toLongLong(), 7);
}

void TestDatabase::connectFailureIsClear()
{
    db::Database database;
    database.params() << "dbname=no_such_database_here";
    try {
        database.open();
        QFAIL("connected to a missing database");
    } catch (const db::Error &e) {
        // SQLSTATE 08001 means that the client could not establish the connection. It counts as a
        // lost connection too, although none ever existed.
        QCOMPARE(e.sqlState(), "08001");
        QVERIFY2(e.message().contains("no_such_database_here"), qPrintable(e.message()));
        QVERIFY(e.isConnectionLost());
    }
    QVERIFY(!database.connected());
}

void TestDatabase::adoptedConnectionIsSharedNotPrepared()
{
    PGconn *host = m_scratch->connect();
    PQclear(PQexec(host, "select set_config('velta.empresa', '9', false)"));
    {
        db::Database database;
        bool prepared = false;
        database.afterConnect = [&](db::Database &) { prepared = true; };
        // An adopted connection belongs to the host: its session is used as it is, without running
        // afterConnect, and close only lets go of the handle. The host must still be able to run
        // statements afterwards and finishes the connection itself.
        database.adopt(host);
        QVERIFY(!database.ownsConnection());
        // Same session: the host's settings are visible.
        QCOMPARE(database.scalar("select current_setting('velta.empresa')").toString(), "9");
        QVERIFY(!prepared);
        database.close();
        QCOMPARE(database.handle(), nullptr);
    }
    QCOMPARE(PQstatus(host), CONNECTION_OK);
    PGresult *r = PQexec(host, "select 1");
    QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    PQfinish(host);
}

void TestDatabase::bindRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected"); // read back; invalid for Null

    const auto row = [](const char *name, const char *column, FieldType type, const QVariant &value,
                        const QVariant &expected) {
        QTest::newRow(name) << column << int(type) << value << expected;
    };
    QByteArray bytes;
    // Every byte value once, including zero, which would cut the data short if it were handled as
    // a C string.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // Holds a quote, a statement end, a comment start and both placeholder forms, :x and $1. All
    // of it must arrive as plain text.
    const QString hostile = QStringLiteral("ação 'x'); drop table rt; -- :x $1");
    const QDateTime moment(QDate(2024, 3, 10), QTime(23, 59, 58, 123));
    row("float to numeric", "n", FieldType::Float, 0.1, 0.1);
    row("large float to numeric", "n", FieldType::Float, 123456789012.25, 123456789012.25);
    // This is 2^53 + 1, the first whole number a double cannot hold. Passing through one would
    // give 9007199254740992.
    row("integer beyond double precision", "i", FieldType::Integer, qlonglong(9007199254740993LL),
        qlonglong(9007199254740993LL));
    row("text is bound, never pasted", "s", FieldType::String, hostile, hostile);
    row("empty text stays text", "s", FieldType::String, QString(""), QString(""));
    row("date", "d", FieldType::Date, QDate(2024, 2, 29), QDate(2024, 2, 29));
    row("date from a date-time", "d", FieldType::Date, moment, moment.date());
    // An empty text stays an empty text in a string column, as the row above shows, but becomes
    // Null when bound as a date.
    row("empty text as a date is Null", "d", FieldType::Date, QString(""), QVariant());
    row("timestamp", "ts", FieldType::DateTime, moment, moment);
    row("time", "tm", FieldType::Time, QTime(13, 45, 1, 250), QTime(13, 45, 1, 250));
    row("boolean", "b", FieldType::Boolean, true, true);
    row("blob", "y", FieldType::Blob, bytes, bytes);
    // Null is bound without a type, so it has to fit every column type.
    for (const char *column : {"n", "i", "s", "d", "ts", "tm", "b", "y"})
        row(qPrintable(QStringLiteral("null %1").arg(column)), column, FieldType::Unknown, QVariant(),
            QVariant());
}

void TestDatabase::bindRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    auto database = connect();

    db::Params p;
    p["v"].setType(FieldType(type));
    p["v"].setValue(value);
    const qint64 id =
        database->scalar("insert into rt (" + column + ") values (:v) returning id", p).toLongLong();

    // The typed parameter also finds the row again (numeric = numeric, date = date, ...).
    db::Query q(*database);
    // The second column compares the stored value with the same parameter on the server. With a
    // Null on both sides SQL gives Null and not true, hence the two branches below.
    q.setSql("select " + column + ", " + column + " = :v as same from rt where id = :id");
    q.param("v") = p["v"];
    q.params()["id"].setAsInteger(id);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    const db::Field &f = q.field(0);
    if (expected.isValid()) {
        QCOMPARE(f.value(), expected);
        QCOMPARE(q.field(1).value(), QVariant(true));
    } else {
        QVERIFY(f.isNull());
        QVERIFY(q.field(1).isNull());
    }
    // The table still being there shows that the hostile text was not run as SQL.
    QCOMPARE(m_scratch->value("select count(*) from pg_tables where tablename = 'rt'"), "1");
}

void TestDatabase::errorCarriesServerFields()
{
    auto database = connect();
    try {
        database->exec(
            "do $$ begin raise exception using errcode = 'VM001', message = 'Processo já encerrado'; "
            "end $$");
        QFAIL("no error");
    } catch (const db::Error &e) {
        // message holds the server's text alone, ready to be shown to a user, and fullMessage adds
        // the severity.
        QCOMPARE(e.message(), "Processo já encerrado");
        QCOMPARE(e.sqlState(), "VM001");
        QVERIFY(e.statement().startsWith("do $$"));
        QVERIFY2(e.fullMessage().contains("ERROR:") && e.fullMessage().contains("Processo já encerrado"),
                 qPrintable(e.fullMessage()));
        QVERIFY(!e.isConnectionLost());
    }
    db::Params p;
    p["a"].setAsInteger(1);
    try {
        database->exec("select :a / 0", p);
        QFAIL("no error");
    } catch (const db::Error &e) {
        QCOMPARE(e.sqlState(), "22012");
        QCOMPARE(e.message(), "division by zero");
        // The statement is reported as it was sent, with the named parameter already turned into
        // $1.
        QCOMPARE(e.statement(), "select $1 / 0");
    }
}

void TestDatabase::transactionRollsBackOnException()
{
    auto database = connect();
    try {
        db::Transaction tx(*database);
        QVERIFY(tx.owns());
        database->exec("insert into t values (1, 'a')");
        // Leaves the block without a commit, so the destructor of tx has to roll the insert back.
        throw std::runtime_error("screen check failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!database->inTransaction());
    QCOMPARE(count("t"), 0);

    {
        db::Transaction tx(*database);
        database->exec("insert into t values (2, 'b')");
        tx.commit();
    }
    QCOMPARE(count("t"), 1);
    // Committing without an open transaction is an error, while a rollback in the same state does
    // nothing, as transactionNesting shows.
    QVERIFY_THROWS_EXCEPTION(db::Error, database->commit());
}

void TestDatabase::transactionNesting()
{
    auto database = connect();
    database->startTransaction();
    QVERIFY_THROWS_EXCEPTION(db::Error, database->startTransaction());
    {
        // Inside an open transaction the object only joins it. Neither its commit nor its
        // destructor ends the outer one, whose rollback later removes the row.
        db::Transaction inner(*database);
        QVERIFY(!inner.owns());
        database->exec("insert into t values (1, 'a')");
        inner.commit(); // not its transaction: nothing committed yet
    }
    QVERIFY(database->inTransaction());
    QCOMPARE(count("t"), 0);
    database->rollback();
    QVERIFY(!database->inTransaction());
    QCOMPARE(count("t"), 0);
    database->rollback(); // none open: nothing to do
}

void TestDatabase::failedStatementKeepsTransactionUsable()
{
    auto database = connect();
    db::Transaction tx(*database);
    database->exec("insert into t values (1, 'a')");
    QVERIFY_THROWS_EXCEPTION(db::Error, database->exec("insert into t values (1, 'duplicate')"));
    QVERIFY_THROWS_EXCEPTION(db::Error, database->exec("select * from no_such_table"));
    // PostgreSQL normally blocks a transaction after an error until it is rolled back. Here the
    // state must still be a healthy one after two failures, so each failure undoes only its own
    // statement.
    QCOMPARE(PQtransactionStatus(database->handle()), PQTRANS_INTRANS);
    database->exec("insert into t values (2, 'b')");
    tx.commit();
    QCOMPARE(m_scratch->value("select string_agg(nome, ',' order by id) from t"), "a,b");
}

void TestDatabase::autonomousCommitsWhileMainRollsBack()
{
    db::Database database;
    database.params() = m_scratch->params();
    // Both sessions log in with these parameters, so the second one needs the password as well.
    database.params() << "user=" + m_login << "PASSWORD=Pw-" + m_login;
    int prepared = 0;
    // The second session has a preparation hook of its own, run once when it is opened.
    database.afterAutonomousConnect = [&](db::Database &) { ++prepared; };
    database.startTransaction();
    database.exec("insert into t values (1, 'main')");

    db::Database &second = database.autonomous();
    QCOMPARE(&database.autonomous(), &second); // opened once
    QCOMPARE(prepared, 1);
    QVERIFY(PQbackendPID(second.handle()) != PQbackendPID(database.handle()));
    QCOMPARE(second.scalar("select session_user").toString(), m_login);
    // Stands outside the main transaction and is committed at once, so the rollback below leaves
    // it alone: only "audit" remains.
    second.exec("insert into t values (2, 'audit')");

    database.rollback();
    QCOMPARE(m_scratch->value("select string_agg(nome, ',') from t"), "audit");
}

void TestDatabase::lostConnectionThenReset()
{
    auto database = connect();
    int prepared = 0;
    // Set after the first connect, so it counts reconnects only.
    database->afterConnect = [&](db::Database &) { ++prepared; };
    terminate(*database);
    // The first statement after the loss reports it and is not silently repeated.
    try {
        database->exec("select 1");
        QFAIL("statement ran on a dead connection");
    } catch (const db::Error &e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.sqlState() + " " + e.message()));
    }
    // The next statement reconnects the connection it owns and prepares it again.
    QCOMPARE(database->scalar("select 5").toLongLong(), 5);
    QCOMPARE(prepared, 1);
}

void TestDatabase::lostConnectionInsideTransaction()
{
    auto database = connect();
    database->startTransaction();
    database->exec("insert into t values (1, 'lost')");
    terminate(*database);
    QVERIFY_THROWS_EXCEPTION(db::Error, database->exec("insert into t values (2, 'lost')"));
    // No silent reconnect while the caller still believes in its transaction.
    try {
        // If this reconnected, the row would be committed on its own, outside the transaction the
        // caller believes is open.
        database->exec("insert into t values (3, 'autocommitted?')");
        QFAIL("ran outside the lost transaction");
    } catch (const db::Error &e) {
        QVERIFY(e.isConnectionLost());
    }
    // The commit must fail, because row 1 was lost with the old session. It also ends the
    // transaction state, and only then may the next statement reconnect.
    try {
        database->commit();
        QFAIL("commit reported success");
    } catch (const db::Error &e) {
        QVERIFY(e.isConnectionLost());
    }
    QVERIFY(!database->inTransaction());
    database->exec("insert into t values (4, 'after')");
    QCOMPARE(m_scratch->value("select string_agg(nome, ',') from t"), "after");
}

void TestDatabase::lostAdoptedConnection()
{
    PGconn *host = m_scratch->connect();
    {
        db::Database database;
        database.adopt(host);
        db::Query q(database);
        q.setSql("select 1 as a");
        terminate(database);
        // An owned connection would be back on the second attempt. An adopted one cannot be
        // reopened here, so both attempts fail and the query stays closed.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                q.open();
                QFAIL("opened on a dead connection");
            } catch (const db::Error &e) {
                QVERIFY(e.isConnectionLost());
            }
            QVERIFY(!q.active());
        }
    }
    // The server side is gone, but the client's handle still has to be freed by its owner.
    PQfinish(host);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
