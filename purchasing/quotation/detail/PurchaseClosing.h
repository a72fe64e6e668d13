// Closing the purchase ("&Fechar Compra" / "&Reabrir Compra"): the server
// generates one order per winning supplier, the generation commits, and the
// closing dialog shows the orders; for a closed purchase the button opens
// the dialog, where the closing is undone or the orders released. The
// button's caption is what the screen believes; it is compared with the
// database before anything happens.
#pragma once

#include <QObject>
#include <QStringList>

class QToolButton;

namespace detail {

class Workbench;
class TF_CotacaoCompraDetalheFechamento;

class PurchaseClosing : public QObject {
public:
    PurchaseClosing(Workbench &tela, QToolButton *b_FecharCotacao);

    void b_FecharCotacaoClick();

    // The closing dialog, made with the screen and kept for every process.
    TF_CotacaoCompraDetalheFechamento *fechamento() const { return m_fechamento; }

private:
    // The process's orders ("AAAA/N"), in order-number order.
    QStringList ordensDoProcesso();
    // Whether the process's first order is approved.
    bool primeiraOrdemAprovada();

    Workbench &m_tela;
    QToolButton *m_botao;
    TF_CotacaoCompraDetalheFechamento *m_fechamento;
};

} // namespace detail
