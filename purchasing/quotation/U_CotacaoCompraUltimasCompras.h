// "Detalhes": background on the detail screen's current material: its last
// ten receipts, its stock per warehouse, and the participants whose quantity
// to buy differs from the quantity offered, with their justifications,
// which "Alterar Remessa" changes through the justification dialog.
#pragma once

#include "db/db.h"
#include "framework/forms/C_Form5.h"

class QLabel;
class QTabWidget;
class QToolButton;

namespace detail {
class Workbench;
}
namespace ui {
class DataGrid;
}

class TF_CotacaoCompraUltimasCompras : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraUltimasCompras(detail::Workbench &tela);

    db::Query Q_UltimasCompras, Q_Estoque, Q_QtdeAjustada, Q_Fornecedor;
    QTabWidget *PageControl1;
    ui::DataGrid *DBGridUltimasCompras, *DBGridEstoque, *DBGridQtdeAjustada;
    QToolButton *btnAlterar;
    QLabel *DBTMaterial, *DBTDescricao, *lblQtdeSolicitada;

    void btnAlterarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    void FormShow();
    void abreQtdeAjustada();
    QVariant item(const char *campo) const;
    void traduz();

    detail::Workbench &m_tela;
};
