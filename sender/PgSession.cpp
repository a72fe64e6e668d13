/*
 * Runs statements over one libpq connection and notes the notifications that arrive along the way.
 * exec is send followed by receive, and m_waiting bars a second send until the first result has
 * been read. Database errors leave as PgError; if the connection is found broken it is closed
 * first, so connect() is needed before the next statement. Notifications are folded into
 * m_notified, which takeNotifications reads and clears.
 */
#include "sender/PgSession.h"

#include <libpq-fe.h>

namespace sender {

void PgResultClear::operator()(PGresult *r) const noexcept
{
    PQclear(r);
}

void PgSession::Finish::operator()(PGconn *c) const noexcept
{
    PQfinish(c);
}

void PgSession::fail(const std::string &message)
{
    // Checked before close(), which discards the connection and its status.
    const bool lost = !m_conn || PQstatus(m_conn.get()) != CONNECTION_OK;
    if (lost)
        close();
    throw PgError(message, lost);
}

void PgSession::connect()
{
    m_conn.reset(PQconnectdb(m_conninfo.c_str()));
    if (!m_conn)
        throw PgError("out of memory", true);
    if (PQstatus(m_conn.get()) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before reset() frees it.
        const std::string message = PQerrorMessage(m_conn.get());
        m_conn.reset();
        throw PgError(message, true);
    }
}

PgResult PgSession::exec(const char *sql, const PgParams &params, ResultFormat format)
{
    send(sql, params, format);
    return receive();
}

void PgSession::send(const char *sql, const PgParams &params, ResultFormat format)
{
    if (!m_conn)
        throw PgError("not connected", true);
    if (m_waiting)
        throw std::logic_error("a statement is still waiting for its result");
    std::vector<const char *> values;
    values.reserve(params.size());
    // An empty optional becomes a null pointer, which libpq sends as SQL NULL; an empty string
    // stays an empty string.
    for (const auto &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    if (!PQsendQueryParams(m_conn.get(), sql, int(values.size()), nullptr, values.data(), nullptr, nullptr,
                           int(format)))
        fail(PQerrorMessage(m_conn.get()));
    m_waiting = true;
}

PgResult PgSession::receive()
{
    if (!m_conn)
        throw PgError("not connected", true);
    // One statement gives one result; libpq ends the list with a null.
    PgResult result;
    // Reading on to the null is what frees the connection for the next statement; results after
    // the first are discarded.
    while (PGresult *r = PQgetResult(m_conn.get()))
        if (result)
            PQclear(r);
        else
            result.reset(r);
    m_waiting = false;
    // A wake-up that came in with this reply is in libpq's buffer now, not
    // on the socket: keep it, or a wait on the socket would miss it.
    drainNotifications();
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(m_conn.get()));
    return result;
}

int PgSession::socket() const
{
    return m_conn ? PQsocket(m_conn.get()) : -1;
}

void PgSession::drainNotifications()
{
    if (!m_conn)
        return;
    if (!PQconsumeInput(m_conn.get())) {
        const std::string message = PQerrorMessage(m_conn.get());
        close();
        throw PgError(message, true);
    }
    while (PGnotify *n = PQnotifies(m_conn.get())) {
        // Several notifications leave one flag, so the caller learns that something came, not how
        // often.
        m_notified = true;
        PQfreemem(n);
    }
}

bool PgSession::takeNotifications()
{
    drainNotifications();
    const bool any = m_notified;
    m_notified = false;
    return any;
}

std::string cell(const PgResult &r, int row, int column)
{
    // The explicit length keeps zero bytes inside a binary cell.
    return std::string(PQgetvalue(r.get(), row, column), size_t(PQgetlength(r.get(), row, column)));
}

bool isNull(const PgResult &r, int row, int column)
{
    return PQgetisnull(r.get(), row, column);
}

} // namespace sender
