// What a connection sends to the server while this lives: libpq's own trace
// of the protocol, read back as text or as the statements sent, to be
// counted by the tests or replayed by the benchmarks.
#pragma once

#include "support/BareStatements.h"

#include <QString>

#include <cstdio>
#include <vector>

typedef struct pg_conn PGconn;

namespace testsupport {

class StatementTrace {
public:
    explicit StatementTrace(PGconn *connection);
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    // Stops tracing; the trace so far.
    const QString &stop();

    // Stops tracing; each Parse with its parameter types and the values of
    // the Bind after it ('...' with non-printable bytes as \xNN, length -1
    // for Null). Throws when a Parse has no Bind.
    std::vector<BareStatement> statements();

private:
    PGconn *m_connection;
    std::FILE *m_file;
    QString m_text;
};

} // namespace testsupport
