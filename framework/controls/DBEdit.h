// Single-line edit bound to one field of a query, as the record screens use
// it: it shows the current row's value, puts the query into edit state when
// the user types, and writes the text into the field as it changes, so that
// a save sees what is on the screen without the field being left first.
// Text the field refuses stays on the screen and in the field link: leaving
// the edit reports it, and the query refuses to post until it is corrected.
// OnExit runs when the edit loses the focus; a record screen may also run it
// itself before saving (ExecutaOnExit).
#pragma once

#include "db/datalink.h"

#include <QLineEdit>

#include <functional>

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);

    void setDataField(db::Query *query, const QString &field);
    db::Query *dataSet() const { return m_link->query(); }
    const QString &dataField() const { return m_link->fieldName(); }
    // The bound field while the query is open; null otherwise.
    db::Field *field() const { return m_link->field(); }

    // Hands typed text the field refused to it again; throws the field's
    // conversion error while it still refuses it (leaving the edit does this).
    void UpdateRecord() { m_link->updateRecord(); }
    bool hasRefusedText() const { return m_link->hasPendingText(); }

    // The exit handler, called with the edit as sender.
    std::function<void(QObject *sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    db::FieldLink *m_link;
};
