// Statements as a screen ran them, replayed on bare libpq: what the
// benchmarks' ratios divide by.
#pragma once

#include <QByteArray>

#include <vector>

typedef struct pg_conn PGconn;

namespace db {
class Query;
}

namespace testsupport {

// One statement: its text with $n and the values bound, as text.
struct BareStatement {
    QByteArray text;
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    std::vector<unsigned int> types; // the parameters' type OIDs; empty lets the server infer them

    void bind(const QByteArray &value);
};

// The statement a query runs with its current parameters.
BareStatement statementOf(db::Query &query);

// Runs them in order on the connection, fetching every row; returns the
// microseconds taken. Throws on the first statement that fails.
qint64 runBare(PGconn *connection, const std::vector<BareStatement> &statements);

} // namespace testsupport
