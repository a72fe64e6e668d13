// The database session of the screen suites: a fresh copy of the template,
// a buyer's connection adopted by the data module as the host hands it over,
// the errors the screens report, and the administrator's view of the rows.
#pragma once

#include "library/Abort.h"
#include "library/ErrorGuard.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/testsupport.h"

#include <QStringList>
#include <QVariant>

#include <libpq-fe.h>

class Sessao {
public:
    QString banco;
    PGconn *conexao = nullptr;
    QStringList erros; // messages of what escaped the screens' handlers

    void abre(const QString &suite)
    {
        banco = testsupport::freshDatabase(suite);
        // Screens whose permissions the tests switch between; no row grants everything.
        testsupport::adminExec(
            banco, "INSERT INTO velta.permissao_tela (usuario, tela, no_insert, no_update, no_delete)"
                   " VALUES ('MSILVA', 'F_SEM_DIREITOS', 1, 1, 1),"
                   "        ('MSILVA', 'F_SO_LEITURA', 0, 1, 0),"
                   "        ('MSILVA', 'F_SEM_EXCLUSAO', 0, 0, 1)");
        conexao = testsupport::connectAs(QStringLiteral("msilva"), banco);
        PQclear(PQexec(conexao, "SET ROLE velta_user; SELECT pkg_velta.set_empresa(1)"));
        DataModule_Library = new TDataModule_Library;
        DataModule_Library->Database1.adopt(conexao);
        velta::setExceptionHandler(
            [this](QObject *, const std::exception &e) { erros << velta::messageOf(e); });
        tela(QStringLiteral("F_LOCALENTREGA"));
    }

    void fecha()
    {
        velta::setExceptionHandler({});
        delete DataModule_Library;
        DataModule_Library = nullptr;
        PQfinish(conexao);
    }

    // The host sets the permissions of the screen it opens.
    void tela(const QString &nome)
    {
        db::Params p;
        p[QStringLiteral("tela")].setAsString(nome);
        Database1().exec(QStringLiteral("SELECT pkg_velta.set_tela(:tela)"), p);
    }

    // A value read by the administrator, outside the buyer's session.
    QVariant valor(const QString &sql) const
    {
        PGconn *admin = testsupport::connectAs(QStringLiteral("postgres"), banco);
        PGresult *r = PQexec(admin, sql.toUtf8().constData());
        QVariant v;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        PQfinish(admin);
        return v;
    }
    int conta(const QString &where) const
    {
        return valor(QStringLiteral("SELECT count(*) FROM velta_mat.local_entrega WHERE ") + where).toInt();
    }
    void admin(const QString &sql) const { testsupport::adminExec(banco, sql); }
};
