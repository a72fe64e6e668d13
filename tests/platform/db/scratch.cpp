/*
 * Creates a throw-away database per suite and process and gives tests a plain libpq route into it.
 * Creating and dropping go through short connections to the postgres database, since a database
 * cannot be dropped from a session inside it. One administrator connection then serves exec and
 * value until the destructor. Failures surface as std::runtime_error.
 */
#include "scratch.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace {

struct ResultClear {
    void operator()(PGresult *r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultClear>;

PGconn *connectTo(const QString &conninfo)
{
    PGconn *conn = PQconnectdb(
        (conninfo + QStringLiteral(" options='-c client_min_messages=warning'")).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied first, because PQfinish frees the text.
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(message);
    }
    return conn;
}

ResultPtr run(PGconn *conn, const QString &sql)
{
    ResultPtr r{PQexec(conn, sql.toUtf8().constData())};
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    return r;
}

void onPostgres(const QString &sql)
{
    PGconn *conn = connectTo(QStringLiteral("dbname=postgres"));
    try {
        run(conn, sql);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    PQfinish(conn);
}

} // namespace

ScratchDatabase::ScratchDatabase(const QString &suite)
    : m_name(QStringLiteral("scratch_%1_%2").arg(suite.toLower()).arg(QCoreApplication::applicationPid()))
{
    // Clears a leftover from an earlier process with the same id. FORCE ends sessions still
    // connected.
    onPostgres(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    onPostgres(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_name));
    m_admin = connect();
}

ScratchDatabase::~ScratchDatabase()
{
    // Closed before the drop, which needs the database free of sessions.
    PQfinish(m_admin);
    // An exception leaving a destructor would end the program.
    try {
        onPostgres(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
        // The throw-away cluster goes with its fixture anyway.
    }
}

PGconn *ScratchDatabase::connect(const QString &extra) const
{
    return connectTo(QStringLiteral("dbname=%1 %2").arg(m_name, extra));
}

void ScratchDatabase::exec(const QString &sql)
{
    run(m_admin, sql);
}

QString ScratchDatabase::value(const QString &sql)
{
    ResultPtr r = run(m_admin, sql);
    if (PQntuples(r.get()) == 0)
        return QStringLiteral("<none>");
    if (PQgetisnull(r.get(), 0, 0))
        return QStringLiteral("<null>");
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}
