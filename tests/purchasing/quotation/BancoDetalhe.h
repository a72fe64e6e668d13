// The database of the detail screen's suites: a fresh copy of the template
// with the processes of fixture_detalhe.sql, a buyer's session on it (for
// Database1() and the data module), the errors the screens report, and the
// administrator's view of the rows.
#pragma once

#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class BancoDetalhe {
public:
    QStringList erros; // messages of what escaped the screens' handlers

    void abre(const QString &suite, const QString &usuario = QStringLiteral("msilva"))
    {
        const QString banco = testsupport::freshDatabase(suite);
        testsupport::adminScript(banco,
                                 qEnvironmentVariable("VELTA_SOURCE_DIR") +
                                     QStringLiteral("/tests/purchasing/quotation/fixture_detalhe.sql"));
        m_sessao.emplace(banco, HostOptions{.user = usuario});
        m_erros.emplace(erros);
    }

    void fecha()
    {
        m_erros.reset();
        m_sessao.reset();
    }

    void admin(const QString &sql) const { m_sessao->admin(sql); }
    QVariant valor(const QString &sql) const { return m_sessao->value(sql); }
    const testsupport::BuyerSession &sessao() const { return *m_sessao; }
    // The same data module handed over to another demo buyer.
    void entraComo(const QString &usuario) { m_sessao->loginAs(usuario); }
    testsupport::BuyerSession &sessao() { return *m_sessao; }

    // A process of teste_detalhe.processo; the arguments as SQL text.
    void processo(int numero, int empresa, const QString &argumentos) const
    {
        admin(QStringLiteral("SELECT teste_detalhe.processo(%1, %2, %3)")
                  .arg(numero)
                  .arg(empresa)
                  .arg(argumentos));
    }

private:
    std::optional<testsupport::BuyerSession> m_sessao;
    std::optional<testsupport::EscapedErrors> m_erros;
};
