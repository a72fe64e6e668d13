// "Fechamento Cotação de Compra": the purchase orders the closing of a
// process generated, one tab per order, with header, items, totals and
// instalments. From here the buyer moves instalments' due dates and payment
// data (TF_CotacaoCompraDetalheFechamentoCondicao), releases every order of
// the process for approval, or undoes the closing (the orders are deleted
// and the quotation goes back to its winners).
//
// The detail screen creates the dialog once and fills its tabs before each
// showing; the orders exist and are committed by then, and every action
// here runs in a transaction of its own.
#pragma once

#include "db/db.h"
#include "framework/forms/C_Form5.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTabBar;
class QToolButton;

namespace ui {
class DataGrid;
}

namespace detail {

class Workbench;
class TF_CotacaoCompraDetalheFechamentoCondicao;

class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFechamento(Workbench &tela);
    ~TF_CotacaoCompraDetalheFechamento() override;

    // One tab per order ("AAAA/N"), in order-number order.
    void preencheOrdens(const QStringList &ordens);
    QStringList ordens() const;

    // The current tab's order read again.
    void atualizaDados();

    void B_AlteraServicoClick();
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();

    // The installment editor's due date when it was opened.
    QDateTime vDataOld;

    db::Query Q_OrdemCompra, Q_Materiais, Q_CondicaoPagamento, Q_ValidaTotalOC;
    db::UpdateSql updCondicaoPagamento;

    QTabBar *tabOC;
    QToolButton *btnDesfazerFechamento, *btnEnviarParaAprovacao, *B_AlteraServico;
    ui::DataGrid *gridParcelas, *gridItens;
    QPlainTextEdit *mmObservacao;
    TF_CotacaoCompraDetalheFechamentoCondicao *F_Condicao;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    void FormShow();
    void mostraOrdem();
    void Q_CondicaoPagamentoBeforePost(db::Query &q);
    // The process row's displayed fields, as the list shows them.
    void mostraNoProcesso(const QString &situacao, const QString &ordensEnter);

    Workbench &m_tela;
    QLabel *m_titulos[8] = {};
    QLabel *m_valores[8] = {};
    QLabel *m_condicao, *m_lblCondicao;
    QLabel *m_lblItens, *m_lblObservacao;
    QLabel *m_totalTitulos[8] = {};
    QLabel *m_totais[8] = {};
};

} // namespace detail
