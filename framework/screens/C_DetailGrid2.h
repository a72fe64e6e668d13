// Record screens of the plain generation. Novo and Grava are virtual: a
// screen may override them, and the base's own calls (NovoRegistro, the
// toolbar, the close question) reach the override.
#pragma once

#include "framework/screens/DetailGridBase.h"

class TF_DetailGrid2 : public DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

    // Deletes the query's current row after asking.
    void ExcluiRegistro(db::Query &query);

protected:
    NamedMessages namedMessages() const override;
    void retranslateUi() override;

private:
    void traduz();
};
