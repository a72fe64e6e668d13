// The database of the detail screen's suites: a fresh copy of the template
// with the processes of fixture_detalhe.sql, a buyer's connection adopted by
// the data module as the host hands it over, the errors the screens report,
// and the administrator's view of the rows.
#pragma once

#include "library/Abort.h"
#include "library/ErrorGuard.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/testsupport.h"

#include <QFile>
#include <QStringList>
#include <QVariant>

#include <libpq-fe.h>

#include <stdexcept>

class BancoDetalhe {
public:
    QString banco;
    PGconn *conexao = nullptr;
    QStringList erros; // messages of what escaped the screens' handlers

    void abre(const QString &suite, const QString &usuario = QStringLiteral("msilva"))
    {
        banco = testsupport::freshDatabase(suite);
        QFile fixture(qEnvironmentVariable("VELTA_SOURCE_DIR") +
                      QStringLiteral("/tests/purchasing/quotation/fixture_detalhe.sql"));
        if (!fixture.open(QIODevice::ReadOnly))
            throw std::runtime_error("fixture_detalhe.sql not found");
        admin(QString::fromUtf8(fixture.readAll()));
        conexao = testsupport::connectAs(usuario, banco);
        PQclear(PQexec(conexao, "SET ROLE velta_user; SELECT pkg_velta.set_empresa(1)"));
        DataModule_Library = new TDataModule_Library;
        DataModule_Library->Database1.adopt(conexao);
        velta::setExceptionHandler(
            [this](QObject *, const std::exception &e) { erros << velta::messageOf(e); });
    }

    void fecha()
    {
        velta::setExceptionHandler({});
        delete DataModule_Library;
        DataModule_Library = nullptr;
        PQfinish(conexao);
        conexao = nullptr;
    }

    void admin(const QString &sql) const { testsupport::adminExec(banco, sql); }

    // A value read by the administrator, outside the buyer's session.
    QVariant valor(const QString &sql) const
    {
        PGconn *c = testsupport::connectAs(QStringLiteral("postgres"), banco);
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        QVariant v;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        PQfinish(c);
        return v;
    }

    // A process of teste_detalhe.processo; the arguments as SQL text.
    void processo(int numero, int empresa, const QString &argumentos) const
    {
        admin(QStringLiteral("SELECT teste_detalhe.processo(%1, %2, %3)")
                  .arg(numero)
                  .arg(empresa)
                  .arg(argumentos));
    }
};
