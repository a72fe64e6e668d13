// The throw-away cluster the tests and benchmarks run against (named by the
// PG* environment): fresh copies of the template database and plain libpq
// connections for set-up and checks, outside the layers under test.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

typedef struct pg_conn PGconn;

namespace testsupport {

// A new database copied from the template (dropped first when it exists),
// named after the suite.
QString freshDatabase(const QString &suite);

// Connection string for a login of the cluster (password from PGPASSFILE).
QString connInfo(const QString &user, const QString &database);

// Opens a connection as user on database; the caller owns it (PQfinish).
PGconn *connectAs(const QString &user, const QString &database);

// One connection of its own, closed with the object. Every call throws
// std::runtime_error with the server's message when the statement fails.
class Connection {
public:
    Connection(const QString &user, const QString &database);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    PGconn *handle() const { return m_conn; }

    void exec(const QString &sql);
    // First column of the first row as text; a null QVariant for Null or no row.
    QVariant value(const QString &sql);
    // Every row, each column as text ("" for Null).
    QList<QStringList> rows(const QString &sql);

    // Sends a statement and returns at once, so that two connections can
    // work side by side; wait() collects its results.
    void send(const QString &sql);
    void wait();

private:
    PGconn *m_conn;
};

// As the administrator on the given database, each on a connection of its own.
void adminExec(const QString &database, const QString &sql);
QVariant adminValue(const QString &database, const QString &sql);
QList<QStringList> adminRows(const QString &database, const QString &sql);
// Runs the statements of an SQL file (a suite's fixture); throws when it cannot be read.
void adminScript(const QString &database, const QString &path);

} // namespace testsupport
