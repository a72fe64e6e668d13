// The portal's database sessions over libpq: a small pool, one session per
// request, each request one transaction.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace portal {

// A statement the server refused: its SQLSTATE and first message line.
class PgError : public std::runtime_error {
public:
    PgError(const std::string &message, std::string state) : std::runtime_error(message), m_state(std::move(state)) {}
    const std::string &state() const { return m_state; }

private:
    std::string m_state;
};

struct PgResultClear {
    void operator()(PGresult *r) const noexcept;
};

class Rows {
public:
    explicit Rows(PGresult *r) : m_r(r) {}
    int count() const;
    std::string text(int row, int column) const; // "" when null
    bool null(int row, int column) const;

private:
    std::unique_ptr<PGresult, PgResultClear> m_r;
};

using Params = std::vector<std::optional<std::string>>;

class Pool;

// One transaction on a session of the pool; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Pool &pool);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Rows exec(const char *sql, const Params &params = {});
    void commit();

private:
    Pool &m_pool;
    PGconn *m_conn;
    bool m_open = true;
};

class Pool {
public:
    Pool(std::string conninfo, int size);
    ~Pool();

private:
    friend class Transaction;
    PGconn *take();
    void give(PGconn *c, bool healthy);

    std::string m_conninfo;
    std::mutex m_mutex;
    std::condition_variable m_free;
    std::vector<PGconn *> m_idle;
    int m_size;
    int m_out = 0;
};

} // namespace portal
