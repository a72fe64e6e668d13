// Controls and views follow a query through a link, never through its
// notifier directly: the link knows which of the query's signals mean what,
// follows another query when told, and lets go when the query is destroyed.
// A field link also writes a control's value back into its field, and keeps
// text the field refuses until the query asks for it before it posts.
#pragma once

#include "db/query.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace db {

class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject *parent = nullptr);
    ~DataLink() override;

    // Follows another query, or none; nothing is emitted for the change itself.
    void setQuery(Query *query);
    // The query, or null once it was destroyed.
    Query *query() const { return m_notifier ? m_query : nullptr; }
    // The query is open and has a current row.
    bool hasCurrentRow() const;

signals:
    // What the current row shows may have changed: the query opened or
    // closed, its rows were read again, its edit state changed, it moved, or
    // the values of a row changed.
    void recordChanged();
    // The rows as a whole: read again, closed, a row inserted or removed
    // (told only once done, so a view starts over).
    void rowsChanged();
    // The values of one row; the current row also when its edit state
    // changes (post and cancel change its values without moving).
    void rowChanged(int row);
    void currentChanged(int row);
    void queryDestroyed();

protected:
    // The query the link follows changes from `old` (null when none or gone).
    virtual void queryChanging(Query *old, Query *next);

private:
    QPointer<QueryNotifier> m_notifier; // null once the query is gone
    Query *m_query = nullptr;
};

// One field of the current row, for a control that shows it and edits it.
// The control shows the field on fieldChanged and writes through write() or
// writeText(). Text the field refuses stays pending in the link while the
// row is being edited (the control keeps showing it), and the query asks
// for it before it posts or leaves the row: the field's conversion error
// then ends the post, so a save never passes over what the user typed.
class FieldLink : public DataLink, public RecordEditor {
    Q_OBJECT
public:
    explicit FieldLink(QObject *parent = nullptr);
    ~FieldLink() override;

    // Follows the field of that name; shows it at once.
    void setField(Query *query, const QString &fieldName);
    const QString &fieldName() const { return m_fieldName; }
    // The field while the query is open; null otherwise.
    Field *field() const;

    // Puts the current row into editing when it is browsed and sets the
    // field. The control already shows what it writes: no fieldChanged.
    void write(const QVariant &value);
    // The same with text a user typed; text the field refuses is kept
    // pending instead. False when it was refused.
    bool writeText(const QString &text);
    bool hasPendingText() const { return m_pending.has_value(); }

    // Hands pending text to the field; throws the field's conversion error
    // (and keeps the text pending) when the field still refuses it.
    void updateRecord() override;

    // Shows the field again (a control whose choices changed, say); pending
    // text stays on the control while the row is edited.
    void refresh();

signals:
    // The field to show; null without an open query, a current row or the field.
    void fieldChanged(const db::Field *field);

protected:
    void queryChanging(Query *old, Query *next) override;

private:
    bool editing() const;
    Field *editableField();

    QString m_fieldName;
    std::optional<QString> m_pending;
    bool m_writing = false;
};

} // namespace db
