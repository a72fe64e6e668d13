// Helpers for suites that run against the throw-away test cluster.
#pragma once

#include <QString>

typedef struct pg_conn PGconn;

namespace testsupport {

// A new database copied from the template (dropped first when it exists),
// named after the suite. The PG* environment names the cluster.
QString freshDatabase(const QString &suite);

// Runs one statement as the administrator on the given database; throws on failure.
void adminExec(const QString &database, const QString &sql);

// Connection string for a login of the cluster (password from PGPASSFILE).
QString connInfo(const QString &user, const QString &database);

// Opens a connection as user on database; the caller owns it (PQfinish).
PGconn *connectAs(const QString &user, const QString &database);

} // namespace testsupport
