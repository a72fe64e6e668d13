// The sender's database session over libpq: statements with bound text
// parameters, LISTEN for the queue's wake-ups, and the socket to wait on.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace sender {

class PgError : public std::runtime_error {
public:
    PgError(const std::string &message, bool connectionLost)
        : std::runtime_error(message), m_connectionLost(connectionLost)
    {
    }
    bool connectionLost() const { return m_connectionLost; }

private:
    bool m_connectionLost;
};

struct PgResultClear {
    void operator()(PGresult *r) const noexcept;
};
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

using PgParams = std::vector<std::optional<std::string>>;

enum class ResultFormat { Text = 0, Binary = 1 };

class PgSession {
public:
    // conninfo as libpq takes it; what it leaves out comes from the PG*
    // environment and the service file.
    explicit PgSession(std::string conninfo) : m_conninfo(std::move(conninfo)) {}

    void connect(); // throws PgError
    void close() noexcept
    {
        m_conn.reset();
        m_waiting = false;
        m_notified = false;
    }
    bool connected() const { return m_conn != nullptr; }

    // Runs one statement in autocommit; throws PgError.
    PgResult exec(const char *sql, const PgParams &params = {}, ResultFormat format = ResultFormat::Text);

    // The same in two halves, so that the server works on the statement
    // while the caller does something else. Until receive() no other
    // statement may be sent.
    void send(const char *sql, const PgParams &params = {}, ResultFormat format = ResultFormat::Text);
    PgResult receive();

    // The socket to wait on for notifications (-1 when closed).
    int socket() const;
    // Reads what arrived; true when a notification came since the last call,
    // also one that came in with a statement's reply.
    bool takeNotifications();

private:
    struct Finish {
        void operator()(PGconn *c) const noexcept;
    };
    [[noreturn]] void fail(const std::string &message);
    void drainNotifications();

    std::string m_conninfo;
    std::unique_ptr<PGconn, Finish> m_conn;
    bool m_waiting = false;  // a statement was sent and its result not yet received
    bool m_notified = false; // a notification came and nobody took it yet
};

// Text of one cell ("" when Null).
std::string cell(const PgResult &r, int row, int column);
bool isNull(const PgResult &r, int row, int column);

} // namespace sender
