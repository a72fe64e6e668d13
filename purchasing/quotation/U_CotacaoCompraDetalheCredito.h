// "Detalhes Créditos": the open credits the company holds against a
// participant's supplier (credits born from returned goods), with what is
// still pending of each; "&Detalhes" shows one of them read-only.
#pragma once

#include "db/db.h"
#include "framework/forms/C_Form5.h"

class QToolButton;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraDetalheCredito : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheCredito(QWidget *parent = nullptr);

    // Opens Q_Credito for the supplier.
    void abre(const QVariant &codigoFornecedor);

    db::Query Q_Credito;
    QToolButton *b_detalhes;
    ui::DataGrid *DBGrid1;

    void b_detalhesClick();

protected:
    void retranslateUi() override;

private:
    void traduz();
};
