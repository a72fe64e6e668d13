// "Condições Pagamento": the purchase payment conditions, global ones
// (group "Globais") or a supplier's, listed by group. New, change and delete
// go through the record window (TF_CondicaoPagamentoCompraDetalhe), made with
// the list and kept for its lifetime. Opened by itself or from the
// participant terms of the detail screen.
#pragma once

#include "framework/screens/C_EntryGrid5.h"

class QComboBox;
class QLabel;

namespace ui {
class DataGrid;
}

class TF_CondicaoPagamentoCompraDetalhe;

class TF_CondicaoPagamentoCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompra(QWidget *parent = nullptr);
    ~TF_CondicaoPagamentoCompra() override;

    ui::DataGrid *DBGrid1;
    QComboBox *cbGrupo;
    TF_CondicaoPagamentoCompraDetalhe *F_Detalhe;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

    // Lists the conditions of the group (0: the global ones, else a supplier's code).
    void selecionaGrupo(double codigo);

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void preencheGrupos();
    void traduz();

    double m_grupo = 0;
    QLabel *m_lblGrupo;
};
