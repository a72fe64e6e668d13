// What the ERP does before it hands its session to the library: connect as
// the buyer, prepare the session and write the hand-over rows.
#pragma once

#include <QString>
#include <memory>

typedef struct pg_conn PGconn;

struct HostOptions {
    QString user = QStringLiteral("msilva");
    QString database;                 // empty: libpq's default (service, PGDATABASE)
    int company = 1;
    QString language = QStringLiteral("1");   // null: no LANGUAGE row at all
    QString screen = QStringLiteral("F_COTACAOCOMPRA");
};

class HostSession {
public:
    // Connects through libpq's own settings (service and password files).
    explicit HostSession(const HostOptions &options);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    PGconn *handle() const { return m_conn; }
    // Role, national-language settings, company and screen permissions.
    void prepare();
    // Connection parameters for the library; never a password.
    void writeHandOver();

    // Runs one statement with text parameters; throws on failure.
    void exec(const char *sql, std::initializer_list<QByteArray> values = {});

private:
    HostOptions m_options;
    PGconn *m_conn = nullptr;
};
