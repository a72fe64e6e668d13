// Keeps one control in step with one field of a query: shows the current
// row's value whenever the query moves, opens, closes or changes, and
// writes what the user chose back into the field (putting the row into
// editing first).
#pragma once

#include "db/db.h"

#include <QObject>

#include <functional>

class LigacaoCampo : public QObject {
    Q_OBJECT
public:
    using Mostra = std::function<void(const db::Field *campo)>; // null without a row

    LigacaoCampo(QObject *dono, db::Query &query, QString campo, Mostra mostra);

    void grava(const QVariant &valor);
    void atualiza();
    db::Field *campo() const;

private:
    db::Query &m_query;
    QString m_campo;
    Mostra m_mostra;
    bool m_gravando = false;
};
