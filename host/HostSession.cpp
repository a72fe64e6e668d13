/*
 * Opens a libpq connection and readies the session for the library. The constructor connects or
 * throws, prepare sets the role and context, and writeHandOver inserts the parameter rows; both
 * send their statements through exec, which throws on the first failure and so skips the remaining
 * steps.
 */
#include "host/HostSession.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <vector>

HostSession::HostSession(const HostOptions &options) : m_options(options)
{
    const QByteArray user = options.user.toUtf8();
    const QByteArray database = options.database.toUtf8();
    // libpq stops at the first null key, so an empty database ends the list early and leaves
    // dbname to its default.
    const char *keys[] = {"user", "application_name", database.isEmpty() ? nullptr : "dbname", nullptr};
    const char *values[] = {user.constData(), "velta_host", database.constData(), nullptr};
    // expand_dbname off: the user name is a value, never a connection string.
    m_conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The text belongs to the connection and must be copied before PQfinish. The destructor
        // does not run when a constructor throws, so the connection is released here.
        const std::string message = PQerrorMessage(m_conn);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw std::runtime_error(message);
    }
}

HostSession::~HostSession()
{
    if (m_conn)
        PQfinish(m_conn);
}

void HostSession::exec(const char *sql, std::initializer_list<QByteArray> values)
{
    // These pointers borrow the caller's bytes, which outlive the call. A null QByteArray still
    // yields a pointer to an empty string, so it is sent as empty text, not as SQL NULL.
    std::vector<const char *> params;
    for (const QByteArray &v : values)
        params.push_back(v.constData());
    PGresult *res = PQexecParams(m_conn, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(res);
    const std::string message = PQresultErrorMessage(res);
    PQclear(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(message);
}

void HostSession::prepare()
{
    exec("SET ROLE velta_user");
    exec("SELECT velta.set_nls_parameters()");
    exec("SELECT pkg_velta.set_empresa($1::numeric)", {QByteArray::number(m_options.company)});
    exec("SELECT pkg_velta.set_tela($1)", {m_options.screen.toUtf8()});
}

void HostSession::writeHandOver()
{
    const QByteArray service = qgetenv("PGSERVICE");
    const QByteArray server = service.isEmpty() ? QByteArray(PQdb(m_conn)) : service;
    std::vector<std::pair<QByteArray, QByteArray>> rows = {
        {"SERVER NAME", server},
        {"USER NAME", m_options.user.toUtf8()},
        {"SQLPASSTHRU MODE", "SHARED AUTOCOMMIT"},
    };
    // Only a null language drops the row; an empty one is still written.
    if (!m_options.language.isNull())
        rows.emplace_back("LANGUAGE", m_options.language.toUtf8());
    rows.emplace_back("DEFAULT COMPANY", QByteArray::number(m_options.company));
    // n_value numbers the rows from 1, so DEFAULT COMPANY gets 5 with a language row and 4
    // without.
    int order = 1;
    for (const auto &[name, value] : rows)
        exec("INSERT INTO velta.velta_session (name, c_value, n_value) VALUES ($1, $2, $3)",
             {"*BDE*" + name, value, QByteArray::number(order++)});
}
