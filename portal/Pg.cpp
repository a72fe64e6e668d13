/*
 * Lends libpq sessions to transactions. take() waits until a session is idle or fewer than m_size
 * are out, and give() keeps or closes the returned one and wakes a waiter. A Transaction holds its
 * session from BEGIN to its destructor, which rolls back unless commit() succeeded.
 */
#include "portal/Pg.h"

#include <libpq-fe.h>

namespace portal {

void PgResultClear::operator()(PGresult *r) const noexcept { PQclear(r); }

int Rows::count() const { return PQntuples(m_r.get()); }

std::string Rows::text(int row, int column) const
{
    if (PQgetisnull(m_r.get(), row, column))
        return {};
    return PQgetvalue(m_r.get(), row, column);
}

bool Rows::null(int row, int column) const { return PQgetisnull(m_r.get(), row, column); }

Pool::Pool(std::string conninfo, int size) : m_conninfo(std::move(conninfo)), m_size(size) {}

Pool::~Pool()
{
    for (PGconn *c : m_idle)
        PQfinish(c);
}

PGconn *Pool::take()
{
    std::unique_lock lock(m_mutex);
    m_free.wait(lock, [this] { return !m_idle.empty() || m_out < m_size; });
    // Counted before the lock is released, so threads connecting at the same time cannot exceed
    // the size together.
    ++m_out;
    if (!m_idle.empty()) {
        PGconn *c = m_idle.back();
        m_idle.pop_back();
        return c;
    }
    lock.unlock();
    PGconn *c = PQconnectdb(m_conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(c);
        PQfinish(c);
        // Gives back the place counted above, so that a failed connection does not shrink the
        // pool.
        give(nullptr, false);
        throw PgError("database: " + message, "08000");
    }
    return c;
}

void Pool::give(PGconn *c, bool healthy)
{
    {
        std::lock_guard lock(m_mutex);
        --m_out;
        if (c && healthy && PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE)
            m_idle.push_back(c);
        else if (c)
            PQfinish(c);
    }
    m_free.notify_one();
}

Transaction::Transaction(Pool &pool) : m_pool(pool), m_conn(pool.take())
{
    try {
        exec("BEGIN");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the session is returned
        // here.
        m_pool.give(m_conn, false);
        throw;
    }
}

Transaction::~Transaction()
{
    bool healthy = true;
    if (m_open) {
        PGresult *r = PQexec(m_conn, "ROLLBACK");
        healthy = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    m_pool.give(m_conn, healthy);
}

Rows Transaction::exec(const char *sql, const Params &params)
{
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const auto &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    PGresult *r = PQexecParams(m_conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char *primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        // Copied before PQclear, because the error fields point into the result.
        std::string message = primary ? primary : PQerrorMessage(m_conn);
        std::string code = state ? state : "";
        PQclear(r);
        throw PgError(message, code);
    }
    return Rows(r);
}

void Transaction::commit()
{
    exec("COMMIT");
    // Left open when COMMIT throws, so the destructor still sends a ROLLBACK.
    m_open = false;
}

} // namespace portal
