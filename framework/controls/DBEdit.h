// Single-line edit bound to one field of a query, as the record screens use
// it: it shows the current row's value, puts the query into edit state when
// the user types, and writes the text into the field as it changes, so that
// a save sees what is on the screen without the field being left first.
// OnExit runs when the edit loses the focus; a record screen may also run it
// itself before saving (ExecutaOnExit).
#pragma once

#include "db/query.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);

    void setDataField(db::Query *query, const QString &field);
    db::Query *dataSet() const { return m_notifier ? m_query : nullptr; }
    const QString &dataField() const { return m_field; }
    // The bound field while the query is open; null otherwise.
    db::Field *field() const;

    // The exit handler, called with the edit as sender.
    std::function<void(QObject *sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void mostraCampo();
    void textoDigitado(const QString &texto);
    // Writes the text into the field while the row is being edited.
    void escreveCampo(const QString &texto);
    // The same; false when the text does not convert.
    bool gravaCampo(const QString &texto);

    QPointer<db::QueryNotifier> m_notifier; // null once the query is gone
    db::Query *m_query = nullptr;
    QString m_field;
    bool m_pendente = false; // typed text that the field refused
    bool m_gravando = false;
};
