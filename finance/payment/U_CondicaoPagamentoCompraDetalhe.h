// "Detalhes Condição Pagamento": one purchase payment condition, its name,
// discount and supplier (empty: a global condition), and its instalments,
// each with a payment form, a share of the total, a fixed date when the form
// asks for one and the advance-payment flag. Instalments are written one by
// one as they are posted; the window closes only when they add up to
// exactly 100 % (or there are none).
#pragma once

#include "db/db.h"
#include "framework/screens/C_DetailGrid5.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class TDBEdit;

namespace ui {
class DataGrid;
}

class TF_CondicaoPagamentoCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CondicaoPagamentoCompraDetalhe(QWidget *parent = nullptr);
    ~TF_CondicaoPagamentoCompraDetalhe() override;

    TDBEdit *DBEdit_Codigo, *DBEdit_Descricao, *DBEdit_Desconto, *DBEdit_Fornecedor;
    QToolButton *SpB_Fornecedor, *SpB_FormaPagamento;
    QLabel *txtRazaoSocial;
    ui::DataGrid *DBGrid_Parcelas;
    QPushButton *btnIncluiItem, *btnExcluiItem;

    // The instalments of the condition being edited.
    db::Query Q_Itens;
    db::UpdateSql Upd_Itens;

    void SpB_FornecedorClick();
    void SaidaFornecedor();
    void btnIncluiItemClick();
    void btnExcluiItemClick();
    void SpB_FormaPagamentoClick();
    // Sum of the stored instalments' percentages is exactly 100 (or there are none).
    bool percentuaisCompletos();

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void abreItens();
    void validaForma(db::Query &q);
    void aplicaItens();
    void ligaCabecalho(db::Query &q);
    void traduz();

    QLabel *m_lblCodigo, *m_lblDescricao, *m_lblDesconto, *m_lblFornecedor, *m_lblParcelas;
    db::Query *m_ligado = nullptr;
    bool m_postando = false; // the advance-payment tick is being posted
};
