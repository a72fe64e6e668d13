// "Condição de Pagamento": one instalment of a closed purchase, its due date
// and amount, and the supplier's registered payment data to pay it with
// (shown when the company validates the orders' payment data). A record
// screen over the closing dialog's instalments; the server writes the row
// (pkg_ordem_compra.alterar_parcela) and holds the due-date tolerance.
#pragma once

#include "framework/screens/C_DetailGrid5.h"

class QGroupBox;
class QLabel;
class TDBEdit;

namespace detail {

class Workbench;
class TF_CotacaoCompraDetalheFechamento;

class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_CotacaoCompraDetalheFechamentoCondicao(TF_CotacaoCompraDetalheFechamento &fechamento, Workbench &tela);

    void SpB_FormaPagamentoClick();

    TDBEdit *edtVencimento, *edtValorParcela, *edtFormaPagamento;
    QLabel *txtDescricao, *txtDadosPagamento;
    QToolButton *SpB_FormaPagamento;
    QGroupBox *gbDadosPagamento;

protected:
    void FormShow(QObject *sender) override;
    void retranslateUi() override;

private:
    TF_CotacaoCompraDetalheFechamento &m_fechamento;
    Workbench &m_tela;
    QLabel *m_lblVencimento, *m_lblValor, *m_lblDescricao, *m_lblForma, *m_lblDados;
};

} // namespace detail
