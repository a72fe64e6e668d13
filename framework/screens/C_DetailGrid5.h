// Record screens of the "5" generation. Novo, Altera, Grava and Cancela
// cannot be overridden: the base's own operations always run these. The
// exit handlers run in the toolbar handlers and before the close question;
// the read-only switch leaves the child-grid menu items to the permissions.
#pragma once

#include "framework/screens/DetailGridBase.h"

namespace ui {
class DataGrid;
}

class TF_DetailGrid5 : public DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    // Copies of NO_Insert, NO_Update and NO_Delete for the read-only switch.
    bool SaveObjectsIns = false;
    bool SaveObjectsUpd = false;
    bool SaveObjectsDel = false;

    void Novo() final;
    void Grava() final;

    // Deletes the query's current row: asks when Pergunta is true, else takes
    // Retorno as the answer (6 is Yes).
    void ExcluiRegistro(db::Query &query, bool Pergunta = true, int Retorno = 0);
    // Re-sorts the query behind a plain grid by the column, ascending.
    void CliqueTitulo(ui::DataGrid *grid, int column);

protected:
    void guardaCopiasPermissao() override;
    void limpaCopiasPermissao() override;
    bool itemHabilitadoSomenteLeitura(const QAction *item) const override;
    NamedMessages namedMessages() const override;
    void retranslateUi() override;

private:
    void traduz();
};
