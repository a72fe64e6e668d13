/*
 * Passes one field of a query to a display callback on each notifier signal it listens to, and
 * writes the user's choice back with that callback muted.
 */
#include "purchasing/quotation/detail/LigacaoCampo.h"

#include <QScopedValueRollback>

LigacaoCampo::LigacaoCampo(QObject *dono, db::Query &query, QString campo, Mostra mostra)
    : QObject(dono), m_query(query), m_campo(std::move(campo)), m_mostra(std::move(mostra))
{
    db::QueryNotifier *n = query.notifier();
    for (auto sinal : {&db::QueryNotifier::opened, &db::QueryNotifier::closed, &db::QueryNotifier::rowsReset,
                       &db::QueryNotifier::stateChanged})
        connect(n, sinal, this, &LigacaoCampo::atualiza);
    connect(n, &db::QueryNotifier::currentChanged, this, &LigacaoCampo::atualiza);
    connect(n, &db::QueryNotifier::rowChanged, this, &LigacaoCampo::atualiza);
    // Shows the present state at once, as the query may send no signal until it next changes.
    atualiza();
}

db::Field *LigacaoCampo::campo() const
{
    return m_query.active() && m_query.recNo() >= 0 ? m_query.findField(m_campo) : nullptr;
}

void LigacaoCampo::atualiza()
{
    if (!m_gravando)
        m_mostra(campo());
}

void LigacaoCampo::grava(const QVariant &valor)
{
    // With no current row or no such field, the choice is dropped and the query stays out of
    // editing.
    db::Field *f = campo();
    if (!f)
        return;
    // The control already shows what it writes.
    const QScopedValueRollback<bool> gravando(m_gravando, true);
    if (m_query.state() == db::State::Browse)
        m_query.edit();
    f->setValue(valor);
}
