// A plain libpq session for the benchmarks' own set-up and baseline
// statements (the data the screens read goes through our layer).
// Connects with the PG* environment of bench/run to VELTA_BENCH_DB.
#pragma once

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

namespace bench {

struct Conexao {
    PGconn *c;
    explicit Conexao(const QString &usuario)
        : c(PQconnectdb(QStringLiteral("user=%1 dbname=%2")
                            .arg(usuario, qEnvironmentVariable("VELTA_BENCH_DB"))
                            .toUtf8()
                            .constData()))
    {
        if (PQstatus(c) != CONNECTION_OK) {
            const std::string erro = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error(erro);
        }
    }
    ~Conexao() { PQfinish(c); }
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    // First column of the first row ("" without rows); throws on failure.
    QString valor(const QByteArray &sql) const
    {
        PGresult *r = PQexec(c, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString v = ok && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        const std::string erro = ok ? std::string() : PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(erro);
        return v;
    }
};

} // namespace bench
