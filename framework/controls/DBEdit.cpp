#include "framework/controls/DBEdit.h"

#include "library/ErrorGuard.h"
#include "db/db.h"

#include <QScopedValueRollback>

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    // HabilitaControles makes data-aware edits read-only instead of disabling them.
    setProperty("dataAware", true);
    connect(this, &QLineEdit::textEdited, this,
            velta::guard(this, [this](const QString &texto) { textoDigitado(texto); }));
}

void TDBEdit::setDataField(db::Query *query, const QString &field)
{
    if (m_notifier)
        disconnect(m_notifier, nullptr, this, nullptr);
    m_query = query;
    m_field = field;
    m_notifier = query ? query->notifier() : nullptr;
    if (m_notifier) {
        auto mostra = [this] { mostraCampo(); };
        connect(m_notifier, &db::QueryNotifier::opened, this, mostra);
        connect(m_notifier, &db::QueryNotifier::closed, this, mostra);
        connect(m_notifier, &db::QueryNotifier::rowsReset, this, mostra);
        connect(m_notifier, &db::QueryNotifier::stateChanged, this, mostra);
        connect(m_notifier, &db::QueryNotifier::currentChanged, this, mostra);
        connect(m_notifier, &db::QueryNotifier::rowChanged, this, mostra);
    }
    mostraCampo();
}

db::Field *TDBEdit::field() const
{
    if (!m_notifier || !m_query->active())
        return nullptr;
    return m_query->findField(m_field);
}

void TDBEdit::mostraCampo()
{
    if (m_gravando)
        return;
    m_pendente = false;
    const db::Field *f = field();
    const bool temLinha = f && m_query->recNo() >= 0;
    setText(temLinha ? f->asString() : QString());
}

void TDBEdit::textoDigitado(const QString &texto)
{
    db::Field *f = field();
    if (!f)
        return;
    if (m_query->state() == db::State::Browse) {
        try {
            m_query->edit();
        } catch (...) {
            mostraCampo(); // the row cannot be changed: show it as it is
            throw;
        }
    }
    m_pendente = !gravaCampo(texto);
}

bool TDBEdit::gravaCampo(const QString &texto)
{
    try {
        escreveCampo(texto);
    } catch (const db::Error &) {
        return false;
    }
    return true;
}

void TDBEdit::escreveCampo(const QString &texto)
{
    db::Field *f = field();
    if (!f || (m_query->state() != db::State::Edit && m_query->state() != db::State::Insert))
        return;
    const QScopedValueRollback<bool> gravando(m_gravando, true);
    f->setAsString(texto);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    velta::runGuarded(this, [this] {
        // Text the field refused while typing is reported when the user leaves it.
        if (m_pendente) {
            escreveCampo(text());
            m_pendente = false;
        }
        if (OnExit)
            OnExit(this);
    });
}
