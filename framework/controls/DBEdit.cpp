#include "framework/controls/DBEdit.h"

#include "library/ErrorGuard.h"
#include "db/db.h"

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent), m_link(new db::FieldLink(this))
{
    // HabilitaControles makes data-aware edits read-only instead of disabling them.
    setProperty("dataAware", true);
    connect(m_link, &db::FieldLink::fieldChanged, this,
            [this](const db::Field *f) { setText(f ? f->asString() : QString()); });
    // Text the field refuses is kept by the link and reported on leaving.
    connect(this, &QLineEdit::textEdited, this,
            velta::guard(this, [this](const QString &texto) { m_link->writeText(texto); }));
}

void TDBEdit::setDataField(db::Query *query, const QString &field)
{
    m_link->setField(query, field);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    velta::runGuarded(this, [this] {
        m_link->updateRecord();
        if (OnExit)
            OnExit(this);
    });
}
