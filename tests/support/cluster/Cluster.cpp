/*
 * Runs SQL on the test cluster through libpq and turns failed connections and statements into
 * exceptions. Connection owns one PGconn, opened by connectAs(), until its destructor, and passes
 * its results through checked(). The admin functions use a new Connection for each call, so
 * session settings and temporary tables do not carry over from one to the next.
 */
#include "support/cluster/Cluster.h"

#include <QFile>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {
struct ResultClear {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The result of a statement that succeeded; throws with the server's message otherwise.
Result checked(PGresult *raw)
{
    // Owned before the status is looked at, so the throw below frees it too; the exception has
    // copied the message by then. An empty query string has neither accepted status and throws as
    // well.
    Result r{raw};
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    return r;
}

const QString kAdmin = QStringLiteral("postgres");
} // namespace

QString connInfo(const QString &user, const QString &database)
{
    auto quote = [](QString v) {
        // Backslashes are doubled first, or the ones added before quotes would be doubled too:
        // d'or becomes 'd\'or'.
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    // The two-argument arg() fills both places in one pass, so a %2 inside the user name stays as
    // it is.
    return QStringLiteral("user=%1 dbname=%2").arg(quote(user), quote(database));
}

PGconn *connectAs(const QString &user, const QString &database)
{
    PGconn *conn = PQconnectdb(connInfo(user, database).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection and has to be copied before PQfinish, which a
        // failed connection needs as well.
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(message);
    }
    return conn;
}

Connection::Connection(const QString &user, const QString &database) : m_conn(connectAs(user, database)) {}

Connection::~Connection()
{
    PQfinish(m_conn);
}

void Connection::exec(const QString &sql)
{
    checked(PQexec(m_conn, sql.toUtf8().constData()));
}

QVariant Connection::value(const QString &sql)
{
    const Result r = checked(PQexec(m_conn, sql.toUtf8().constData()));
    // A command that returns no rows, such as a plain UPDATE, ends here too.
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QList<QStringList> Connection::rows(const QString &sql)
{
    const Result r = checked(PQexec(m_conn, sql.toUtf8().constData()));
    QList<QStringList> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QStringList row;
        for (int c = 0; c < PQnfields(r.get()); ++c)
            row << QString::fromUtf8(PQgetvalue(r.get(), i, c));
        rows << row;
    }
    return rows;
}

void Connection::send(const QString &sql)
{
    // Libpq takes one command at a time: a second send() fails until wait() has read the first to
    // its end.
    if (!PQsendQuery(m_conn, sql.toUtf8().constData()))
        throw std::runtime_error(PQerrorMessage(m_conn));
}

void Connection::wait()
{
    // Every result is read, a failed one included, so the connection is free again.
    std::string failure;
    // PQgetResult blocks for the next result and gives null once the command is over. The first
    // failure is the one reported.
    while (PGresult *raw = PQgetResult(m_conn)) {
        try {
            checked(raw);
        } catch (const std::runtime_error &e) {
            if (failure.empty())
                failure = e.what();
        }
    }
    if (!failure.empty())
        throw std::runtime_error(failure);
}

QString freshDatabase(const QString &suite)
{
    const QString name = QStringLiteral("t_") + suite.toLower();
    Connection admin(kAdmin, QStringLiteral("postgres"));
    // Sent from the postgres database, as a session cannot drop the one it is in; FORCE ends
    // sessions left on the old copy. DROP and CREATE DATABASE go separately because neither may
    // run in the implicit transaction of a multi-statement string.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(name)));
    admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velta_template").arg(quoteIdent(name)));
    return name;
}

void adminExec(const QString &database, const QString &sql)
{
    Connection(kAdmin, database).exec(sql);
}

QVariant adminValue(const QString &database, const QString &sql)
{
    return Connection(kAdmin, database).value(sql);
}

QList<QStringList> adminRows(const QString &database, const QString &sql)
{
    return Connection(kAdmin, database).rows(sql);
}

void adminScript(const QString &database, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    // The file goes as one query string, so an error undoes all of it unless the script has
    // transaction commands of its own.
    adminExec(database, QString::fromUtf8(file.readAll()));
}

} // namespace testsupport
