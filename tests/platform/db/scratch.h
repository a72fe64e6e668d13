// A database of its own for one suite, created on the cluster that the PG*
// environment names and dropped at the end. Checks run through plain libpq
// so that they do not rely on the layer under test.
#pragma once

#include <QString>
#include <QStringList>

typedef struct pg_conn PGconn;

class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString &suite);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const QString &name() const { return m_name; }
    // Connection parameters for db::Database.
    QStringList params() const { return {QStringLiteral("dbname=") + m_name}; }

    // Runs statements as the administrator on the scratch database; throws on failure.
    void exec(const QString &sql);
    // First column of the first row as text; "<null>" for Null, "<none>" without rows.
    QString value(const QString &sql);
    // A new connection to the scratch database; the caller finishes it.
    PGconn *connect(const QString &extra = {}) const;

private:
    QString m_name;
    PGconn *m_admin = nullptr;
};
