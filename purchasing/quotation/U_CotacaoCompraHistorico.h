// "Histórico de Alterações Efetuadas": the recorded extensions of a
// process's quotation (delivery time and payment condition changed on a
// closed proposal), newest first, read-only.
#pragma once

#include "db/db.h"
#include "framework/forms/C_Form5.h"

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraHistorico : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraHistorico(QWidget *parent = nullptr);

    // Opens Q_Historico for the quotation.
    void abre(const QVariant &idCotacaoCompra);

    db::Query Q_Historico;
    ui::DataGrid *DBGrid1;

protected:
    void retranslateUi() override;

private:
    void traduz();
};
