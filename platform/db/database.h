#pragma once

#include "db/error.h"
#include "db/sqlparams.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

class Query;

struct ResultDeleter {
    void operator()(PGresult *r) const noexcept;
};
// A libpq result that frees itself.
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A connection: adopts the host's PGconn* or opens its own.
//
// Autocommit unless a transaction is started. Inside an explicit transaction
// every statement runs under a savepoint, so a failed statement is undone by
// itself (as on the original server) and the transaction stays usable.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString databaseName = QStringLiteral("Data_Base");

    // Connection parameters as "NAME=VALUE" lines. "USER NAME", "PASSWORD",
    // "SERVER NAME" (a libpq service), "DATABASE NAME", "HOST NAME" and "PORT"
    // map to libpq; libpq's own keywords (host, dbname, ...) pass through; the
    // rest (BDE tuning, "DEFAULT COMPANY") is for the after-connect steps.
    // Missing values come from libpq's environment and service file.
    QStringList &params() { return m_params; }
    QString paramValue(const QString &name) const;

    void adopt(PGconn *handle); // not owned; after-connect does not run
    PGconn *handle() const { return m_conn; }
    void open();  // connect by itself from params, run afterConnect
    void close(); // releases an owned connection, forgets an adopted one
    bool connected() const { return m_conn != nullptr; }
    bool ownsConnection() const { return m_owned; }
    std::function<void(Database &)> afterConnect;

    // Runs a statement with named parameters; returns rows affected.
    int exec(const QString &sql, const Params &params = {});
    // First column of the first row; Null when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});

    void startTransaction(); // throws when one is already open
    void commit();           // throws when none is open or the server rolled back
    void rollback();         // nothing to do when none is open
    bool inTransaction() const;

    // Second session of the same user for rows that must commit on their own
    // without touching this session's open transaction. Opened on first need
    // from this connection's settings; afterAutonomousConnect prepares it.
    Database &autonomous();
    std::function<void(Database &)> afterAutonomousConnect;

    // Queries register themselves so that closing the connection closes them.
    void closeDataSets();

    // Low level: runs a parsed statement ($n placeholders; names[n-1] is
    // looked up in params, Null when missing). Throws Error on failure.
    Result run(const QString &text, const Params &params, const QStringList &names);

private:
    friend class Query;
    void ensureUsable();
    void connectOwned();
    void prepareSession();
    Result execute(const QString &text, const Params &params, const QStringList &names);
    void control(const char *sql);
    Error errorOf(const PGresult *result, const QString &statement) const;
    void noteConnectionState();
    void releaseConnection() noexcept;
    void registerQuery(Query *q) { m_queries.push_back(q); }
    void unregisterQuery(Query *q);

    PGconn *m_conn = nullptr;
    bool m_owned = false;
    bool m_inTransaction = false;
    bool m_resetTried = false;
    QStringList m_params;
    std::unique_ptr<Database> m_autonomous;
    std::vector<Query *> m_queries;
};

// Starts a transaction unless one is open; rolls back in the destructor
// unless committed. Only the Transaction that started it commits it.
class Transaction {
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    bool owns() const { return m_owns; }

private:
    Database *m_db;
    bool m_owns = false;
    bool m_done = false;
};

} // namespace db
