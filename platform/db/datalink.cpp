/*
 * Passes a query's notifier signals on to controls as a few broader ones, and carries a control's
 * value back into a field. setQuery moves the connections from one notifier to the next; FieldLink
 * hangs its refresh on recordChanged and registers itself with the query as a record editor. write
 * and writeText first go through editableField, and m_writing mutes refresh while the link itself
 * causes the signals.
 */
#include "db/datalink.h"

#include <QScopedValueRollback>

namespace db {

DataLink::DataLink(QObject *parent) : QObject(parent) {}

DataLink::~DataLink() = default;

void DataLink::queryChanging(Query *, Query *) {}

void DataLink::setQuery(Query *query)
{
    Query *old = this->query();
    if (old == query && (query || !m_notifier))
        return;
    // Runs before anything is disconnected or reassigned, so an override still sees the old query
    // through query().
    queryChanging(old, query);
    // Also removes the lambda connections made below, because they have this link as their context
    // object.
    if (m_notifier)
        disconnect(m_notifier, nullptr, this, nullptr);
    m_query = query;
    m_notifier = query ? query->notifier() : nullptr;
    if (!m_notifier)
        return;
    QueryNotifier *n = m_notifier.data();
    for (auto signal : {&QueryNotifier::opened, &QueryNotifier::closed, &QueryNotifier::rowsReset,
                        &QueryNotifier::stateChanged})
        connect(n, signal, this, &DataLink::recordChanged);
    // The row number is dropped: a value change in any row, not only the current one, counts as a
    // record change.
    for (auto signal : {&QueryNotifier::currentChanged, &QueryNotifier::rowChanged})
        connect(n, signal, this, [this](int) { emit recordChanged(); });
    for (auto signal : {&QueryNotifier::rowsReset, &QueryNotifier::closed})
        connect(n, signal, this, &DataLink::rowsChanged);
    for (auto signal : {&QueryNotifier::rowInserted, &QueryNotifier::rowRemoved})
        connect(n, signal, this, [this](int) { emit rowsChanged(); });
    connect(n, &QueryNotifier::rowChanged, this, &DataLink::rowChanged);
    connect(n, &QueryNotifier::stateChanged, this, [this] {
        if (m_query->active() && m_query->recNo() >= 0)
            emit rowChanged(m_query->recNo());
    });
    connect(n, &QueryNotifier::currentChanged, this, &DataLink::currentChanged);
    connect(n, &QObject::destroyed, this, [this] {
        m_query = nullptr;
        emit queryDestroyed();
    });
}

bool DataLink::hasCurrentRow() const
{
    const Query *q = query();
    return q && q->active() && q->recNo() >= 0;
}

// ---------------------------------------------------------------------------

FieldLink::FieldLink(QObject *parent) : DataLink(parent)
{
    connect(this, &DataLink::recordChanged, this, &FieldLink::refresh);
    connect(this, &DataLink::queryDestroyed, this, [this] {
        m_pending.reset();
        emit fieldChanged(nullptr);
    });
}

// The query must not keep a pointer to a link that is gone. query() still works here because the
// DataLink part is destroyed later.
FieldLink::~FieldLink()
{
    if (Query *q = query())
        q->removeRecordEditor(this);
}

void FieldLink::queryChanging(Query *old, Query *next)
{
    if (old)
        old->removeRecordEditor(this);
    if (next)
        next->addRecordEditor(this);
}

void FieldLink::setField(Query *query, const QString &fieldName)
{
    m_fieldName = fieldName;
    // Dropped before the switch, so text refused by the old field is not handed to the new one.
    m_pending.reset();
    setQuery(query);
    // setQuery emits nothing and returns early for the same query, so the new field is shown from
    // here.
    refresh();
}

Field *FieldLink::field() const
{
    Query *q = query();
    return q && q->active() ? q->findField(m_fieldName) : nullptr;
}

bool FieldLink::editing() const
{
    const Query *q = query();
    return q && (q->state() == State::Edit || q->state() == State::Insert);
}

void FieldLink::refresh()
{
    if (m_writing)
        return;
    // Text the field refused stays on the control while the row is edited;
    // a cancel, a post or another row drops it.
    if (m_pending && editing())
        return;
    m_pending.reset();
    emit fieldChanged(hasCurrentRow() ? field() : nullptr);
}

Field *FieldLink::editableField()
{
    Field *f = hasCurrentRow() ? field() : nullptr;
    if (!f)
        return nullptr;
    Query *q = query();
    if (q->state() == State::Browse) {
        try {
            // The control shows what it is about to write: entering the edit
            // state must not show the old value over it.
            const QScopedValueRollback<bool> writing(m_writing, true);
            q->edit();
        } catch (...) {
            // Unwinding has already restored m_writing, so this refresh is not muted.
            refresh(); // the row cannot be changed: the control shows it as it is
            throw;
        }
    }
    return f;
}

void FieldLink::write(const QVariant &value)
{
    Field *f = editableField();
    if (!f)
        return;
    const QScopedValueRollback<bool> writing(m_writing, true);
    f->setValue(value);
    m_pending.reset();
}

bool FieldLink::writeText(const QString &text)
{
    Field *f = editableField();
    // With no field to write to, nothing was refused.
    if (!f)
        return true;
    const QScopedValueRollback<bool> writing(m_writing, true);
    try {
        f->setAsString(text);
    } catch (const Error &) {
        m_pending = text;
        return false;
    }
    m_pending.reset();
    return true;
}

void FieldLink::updateRecord()
{
    if (!m_pending)
        return;
    Field *f = editing() ? field() : nullptr;
    // Pending text belongs to a row being edited; outside that state it is dropped without an
    // error.
    if (!f) {
        m_pending.reset();
        return;
    }
    const QScopedValueRollback<bool> writing(m_writing, true);
    f->setAsString(*m_pending);
    m_pending.reset();
}

} // namespace db
