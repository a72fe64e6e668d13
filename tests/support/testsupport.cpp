/*
 * Creates test databases and opens libpq connections for the suites, throwing std::runtime_error
 * when libpq reports a failure. Connection strings come from connInfo(), with host and port left
 * to the environment. adminExec() opens and closes a connection for each call, while connectAs()
 * hands an open one to the caller.
 */
#include "support/testsupport.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {
// PQconnectdb returns an object even when the login fails, and that one has to be finished too.
struct ConnCloser { void operator()(PGconn *c) const { PQfinish(c); } };
struct ResultClear { void operator()(PGresult *r) const { PQclear(r); } };
using Conn = std::unique_ptr<PGconn, ConnCloser>;

Conn adminConnection(const QString &database)
{
    Conn conn{PQconnectdb(connInfo(QStringLiteral("postgres"), database).toUtf8().constData())};
    // The exception copies the message before conn is closed on the way out.
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

QString quoteIdent(const QString &name)
{
    // Doubling keeps an inner quote part of the name: a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
} // namespace

QString connInfo(const QString &user, const QString &database)
{
    auto quote = [](QString v) {
        // The order matters: a\'b has its backslash doubled first, then its quote escaped, giving
        // a\\\'b.
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    return QStringLiteral("user=%1 dbname=%2").arg(quote(user), quote(database));
}

void adminExec(const QString &database, const QString &sql)
{
    Conn conn = adminConnection(database);
    std::unique_ptr<PGresult, ResultClear> res{PQexec(conn.get(), sql.toUtf8().constData())};
    const auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(res.get()));
}

QString freshDatabase(const QString &suite)
{
    // Suites whose names differ just in case share one database: Orders and orders both give
    // t_orders.
    const QString name = QStringLiteral("t_") + suite.toLower();
    adminExec(QStringLiteral("postgres"),
              QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteIdent(name)));
    // PostgreSQL refuses the copy while another session is connected to the template.
    adminExec(QStringLiteral("postgres"),
              QStringLiteral("CREATE DATABASE %1 TEMPLATE velta_template").arg(quoteIdent(name)));
    return name;
}

PGconn *connectAs(const QString &user, const QString &database)
{
    PGconn *conn = PQconnectdb(connInfo(user, database).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(message);
    }
    return conn;
}

} // namespace testsupport
