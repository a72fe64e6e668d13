/*
 * Runs one button that either closes a purchase or leads to its reopening. The orders found on the
 * server are compared with the state the screen shows, and a mismatch means another user acted
 * first, so the action is refused. Closing generates the orders in a transaction of its own; both
 * directions then list the orders in the closing dialog, and the grid and the process list are
 * refreshed after it ends.
 */
#include "purchasing/quotation/detail/PurchaseClosing.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamento.h"
#include "purchasing/quotation/detail/Winners.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QCoreApplication>
#include <QToolButton>

namespace detail {

namespace {

// The screen has one set of texts.
QString texto(const char *fonte)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", fonte);
}

const char *const kSaia = QT_TRANSLATE_NOOP(
    "TF_CotacaoCompraDetalhe", "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

// Shared by the order list and the approval check, so both see the orders in the same sequence. An
// order of year 2024 and number 15 reads "2024/15".
const char *const kOrdens =
    "SELECT OC.ano_ordem_compra || '/' || OC.numero_ordem_compra AS ordem_compra, OC.aprovado\n"
    "  FROM velta_mat.ordem_compra OC\n"
    " WHERE OC.ano_processo = :ano_processo AND OC.numero_processo = :numero_processo\n"
    " ORDER BY OC.numero_ordem_compra";

// The checks in the click handler rely on this never returning: they have no return of their own,
// and code after them assumes that they passed.
[[noreturn]] void recusa(const QString &mensagem, QWidget *janela)
{
    velta::showError(mensagem, janela);
    velta::abortAction();
}

} // namespace

PurchaseClosing::PurchaseClosing(Workbench &tela, QToolButton *b_FecharCotacao)
    : QObject(tela.janela()), m_tela(tela), m_botao(b_FecharCotacao),
      m_fechamento(new TF_CotacaoCompraDetalheFechamento(tela))
{
    connect(m_botao, &QToolButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { b_FecharCotacaoClick(); }));
}

QStringList PurchaseClosing::ordensDoProcesso()
{
    db::Query q(Database1());
    q.setSql(QString::fromUtf8(kOrdens));
    q.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    q.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    q.open();
    QStringList ordens;
    for (q.first(); !q.eof(); q.next())
        ordens << q.field(QStringLiteral("ORDEM_COMPRA")).asString();
    return ordens;
}

bool PurchaseClosing::primeiraOrdemAprovada()
{
    db::Query q(Database1());
    q.setSql(QString::fromUtf8(kOrdens));
    q.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    q.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    q.open();
    return !q.isEmpty() && q.field(QStringLiteral("APROVADO")).asString() == QStringLiteral("S");
}

void PurchaseClosing::b_FecharCotacaoClick()
{
    QWidget *janela = m_tela.janela();
    m_tela.gravaProcesso();
    QStringList ordens = ordensDoProcesso();
    const bool vencedor = m_tela.existeVencedor();
    // The caption the screen shows: "&Fechar Compra" until it believes the purchase closed.
    const bool fechar = m_tela.estado() != Estado::CompraFechada;
    // Two combinations survive these three checks: no orders, a winner and a screen still open,
    // which closes; or existing orders and a screen showing closed, which reopens. From here on,
    // ordens.isEmpty() and fechar therefore say the same thing, and the later steps use either
    // one.
    if (ordens.isEmpty() && !vencedor && fechar)
        recusa(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Não é possível Fechar a Compra sem antes Apurar o Vencedor! ") + texto(kSaia), janela);
    if (ordens.isEmpty() && !fechar)
        recusa(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Esta Compra já foi reaberta por outro usuário! ") + texto(kSaia), janela);
    if (!ordens.isEmpty() && fechar)
        recusa(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Esta Compra já foi fechada por outro usuário! ") + texto(kSaia), janela);
    if (!velta::confirm(ordens.isEmpty() ? QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja fechar a compra?") : QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja reabrir a compra?"),
                        janela))
        return;
    Winners::exigeParticipantesEncerrados(m_tela);
    db::Query &material = m_tela.material();
    if (fechar && (!material.active() || material.isEmpty()))
        recusa(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "! Atenção! Não é possível fechar a compra sem os itens informados! "), janela);

    if (ordens.isEmpty()) {
        // The orders are committed before anybody looks at them: the process
        // row stays locked only while the server generates them.
        db::Params p;
        p[QStringLiteral("ano_processo")].setValue(m_tela.campoProcesso("ANO_PROCESSO"));
        p[QStringLiteral("numero_processo")].setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
        db::Transaction transacao(Database1());
        Database1().exec(
            QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(:ano_processo, :numero_processo)"), p);
        transacao.commit();
    }
    // When closing, this picks up the orders just generated. When reopening, it notices orders
    // that disappeared while the question was open; the dialog is then skipped and only the
    // refresh below runs.
    ordens = ordensDoProcesso();
    if (!ordens.isEmpty()) {
        m_fechamento->preencheOrdens(ordens);
        if (db::Query *processo = m_tela.processo(); processo && processo->active() && processo->recNo() >= 0) {
            if (processo->state() == db::State::Browse)
                processo->edit();
            if (db::Field *f = processo->findField(QStringLiteral("ORDEM_COMPRA")))
                f->setValue(ordens.join(QStringLiteral("; ")));
            // The carriage return puts each order on its own line in the header, which converts it
            // to a line break; the other field holds the same orders as "2024/15; 2024/16".
            if (db::Field *f = processo->findField(QStringLiteral("ORDEM_COMPRA_ENTER")))
                f->setValue(ordens.join(QStringLiteral("\r")));
            m_tela.gravaProcesso();
        }
        // Applied before the dialog opens, so the screen behind it already shows the purchase as
        // closed.
        m_tela.aplicaEstado(Estado::CompraFechada);
        m_fechamento->exec();
    }
    // The generation changes nothing the grid shows: it is read again once
    // the buyer is done with the orders (the dialog's undo reads it itself).
    m_tela.MontarAbrirQueryMaterial();
    // The approval is queried after the dialog, not taken from the earlier list. If the orders
    // were undone there, the query is empty and the result is false.
    m_tela.mostraCompraFechadaNaLista(primeiraOrdemAprovada());
}

} // namespace detail
