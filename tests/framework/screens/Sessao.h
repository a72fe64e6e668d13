// The database of the screen suites: a fresh copy of the template with the
// permissions of the screens the tests switch between, the buyer's session
// on the delivery places' screen, the errors the screens report, and the
// administrator's view of the rows.
#pragma once

#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class Sessao {
public:
    QStringList erros; // messages of what escaped the screens' handlers

    void abre(const QString &suite)
    {
        const QString banco = testsupport::freshDatabase(suite);
        // No row grants everything. Buyers only read delivery places; the
        // sample screen of these suites writes them, so this copy lets it.
        testsupport::adminExec(
            banco, "INSERT INTO velta.permissao_tela (usuario, tela, no_insert, no_update, no_delete)"
                   " VALUES ('MSILVA', 'F_SEM_DIREITOS', 1, 1, 1),"
                   "        ('MSILVA', 'F_SO_LEITURA', 0, 1, 0),"
                   "        ('MSILVA', 'F_SEM_EXCLUSAO', 0, 0, 1);"
                   "GRANT INSERT, UPDATE, DELETE ON velta_mat.local_entrega TO velta_user");
        m_sessao.emplace(banco, HostOptions{.screen = QStringLiteral("F_LOCALENTREGA")});
        m_erros.emplace(erros);
    }

    void fecha()
    {
        m_erros.reset();
        m_sessao.reset();
    }

    void tela(const QString &nome) { m_sessao->screen(nome); }

    QVariant valor(const QString &sql) const { return m_sessao->value(sql); }
    int conta(const QString &where) const
    {
        return valor(QStringLiteral("SELECT count(*) FROM velta_mat.local_entrega WHERE ") + where).toInt();
    }
    void admin(const QString &sql) const { m_sessao->admin(sql); }

private:
    std::optional<testsupport::BuyerSession> m_sessao;
    std::optional<testsupport::EscapedErrors> m_erros;
};
