/*
 * Adds, removes and corrects the participants of a purchase process from clicks on the detail
 * screen. Each change first saves the process row where its state calls for it, then goes to the
 * server, and the columns are loaded again from what is stored. The supplier dialogs come in as
 * callbacks: the selection runs between setting and clearing FInserindoFornecedor and calls back
 * into InsereFornecedor for each supplier chosen. Handlers run through the guard functions, so an
 * error ends in a message on the window instead of passing through Qt's event loop.
 */
#include "purchasing/quotation/detail/Participants.h"

#include "db/db.h"
#include "framework/print/U_Loading.h"
#include "framework/screens/DetailGridBase.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <exception>

namespace detail {

namespace {

// A row being inserted counts as edited too; a null query counts as not edited.
bool editando(const db::Query *q)
{
    return q && (q->state() == db::State::Edit || q->state() == db::State::Insert);
}

} // namespace

Participants::Participants(Workbench &tela, QAbstractButton *btnAdicionaFornecedor, Selecao selecao,
                           DadosFornecedor dadosFornecedor)
    : QObject(tela.janela()), m_tela(tela), m_selecao(std::move(selecao)),
      m_dadosFornecedor(std::move(dadosFornecedor))
{
    connect(btnAdicionaFornecedor, &QAbstractButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { IncluiParticipante(); }));
}

void Participants::adota(ParticipantColumn &coluna)
{
    // The handler keeps the column's address, so the column has to live as long as its button.
    connect(coluna.btnExcluiFornecedor, &QPushButton::clicked, this,
            velta::guard(m_tela.janela(), [this, c = &coluna](auto &&...) { ExcluiParticipante(*c); }));
    coluna.txtRazaoFornecedor->installEventFilter(this);
}

bool Participants::eventFilter(QObject *watched, QEvent *event)
{
    // On the press: a label does not take the mouse, so the release would go elsewhere.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    // The name label sits inside its column.
    QObject *dono = watched->parent();
    // The label may sit in nested panels, so the climb goes on until a column is met or the
    // parents run out.
    while (dono && !qobject_cast<ParticipantColumn *>(dono))
        dono = dono->parent();
    if (auto *coluna = qobject_cast<ParticipantColumn *>(dono)) {
        // Called by Qt and not through a guarded connection, so the guard is applied here: an
        // exception must not leave an event filter.
        velta::runGuarded(m_tela.janela(), [this, coluna] { AlteraParticipante(*coluna); });
        return true;
    }
    return false;
}

// With soInserindo only a process still being inserted is saved, which is enough before a removal;
// without it pending edits are saved too. A row in any other state is left alone.
void Participants::gravaProcesso(bool soInserindo)
{
    db::Query *processo = m_tela.processo();
    if (!processo || !(soInserindo ? processo->state() == db::State::Insert : editando(processo)))
        return;
    if (auto *tela = qobject_cast<DetailGridBase *>(m_tela.janela()))
        tela->Grava();
    // Saving ends the editing state; the user goes on with the process row open for changes.
    processo->edit();
}

void Participants::recarrega()
{
    m_tela.RecarregaParticipantes();
    // Participants are only added and removed while prices are collected.
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n)
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n)) {
            // A process still collecting prices has no winner to choose or change, so both buttons
            // go off while closing and the document panel stay available.
            c->btnAlteraVencedor->setEnabled(false);
            c->btnVencedor->setEnabled(false);
            // The document buttons keep the look the column took from its row (closed: disabled).
            c->btnEncerrarCotacao->setEnabled(true);
            c->PanelFornecedorBotoes->setEnabled(true);
        }
}

void Participants::IncluiParticipante()
{
    // The process row has to be stored before participants are added, since they are included
    // under its ID_COTACAO_COMPRA.
    gravaProcesso(false);
    Campos &campos = m_tela.campos();
    campos.FInserindoFornecedor = true;
    std::exception_ptr erro;
    try {
        m_selecao();
    } catch (...) {
        erro = std::current_exception();
    }
    // Cleared whether the selection returned or threw; the caught error is held back so that this
    // line is reached on both paths.
    campos.FInserindoFornecedor = false;
    // The screen shows what is there now, whatever the selection did; each
    // error is reported in its turn (a reload's error must not end in a destructor).
    if (erro)
        velta::handleException(m_tela.janela(), erro);
    recarrega();
}

QVariant Participants::InsereFornecedor(const QVariant &codigoFornecedor, const QVariant &codigoMaterial)
{
    db::Params p;
    p[QStringLiteral("id_cotacao_compra")].setValue(m_tela.campoProcesso("ID_COTACAO_COMPRA"));
    p[QStringLiteral("codigo_fornecedor")].setValue(codigoFornecedor);
    p[QStringLiteral("codigo_material")].setValue(codigoMaterial);
    // Position, terms, payment forms and items are the server's, in one step.
    const QVariant id = Database1().scalar(
        QStringLiteral("SELECT /*PRG #7128*/ pkg_cotacao_compra_fornecedor.insere_fornecedor("
                       ":id_cotacao_compra, :codigo_fornecedor, :codigo_material)"),
        p);
    // Runs after the insert succeeded, so a supplier the server refuses leaves the process row as
    // it was. The ID was read before and is returned unchanged by this save.
    gravaProcesso(false);
    return id;
}

void Participants::ExcluiParticipante(ParticipantColumn &coluna)
{
    gravaProcesso(true);
    if (!coluna.temParticipante())
        return;
    db::Query &q = coluna.Q_Fornecedor;
    if (!velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja excluir o participante ") +
                            q.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() + QStringLiteral(" ?"),
                        m_tela.janela()))
        return;
    TF_Loading loading;
    loading.ExecutaLoading(m_tela.janela(), QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Excluindo participante. Por favor aguarde..."), 170, Qt::black);
    {
        // Only the delete is inside the transaction. The query's cached change is settled by
        // commitUpdates() after the commit, so a failed delete is not marked as done on the
        // screen's side.
        db::Transaction tx{Database1()};
        q.deleteRecord();
        q.applyUpdates();
        tx.commit();
    }
    q.commitUpdates();
    db::Params p;
    p[QStringLiteral("id_cotacao_compra")].setValue(m_tela.campoProcesso("ID_COTACAO_COMPRA"));
    // Needs the delete to be committed first: with positions 1, 2, 3 and the second one removed,
    // the server closes the gap so that the columns count up without a hole.
    Database1().scalar(
        QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(:id_cotacao_compra)"), p);
    recarrega();
}

void Participants::AlteraParticipante(ParticipantColumn &coluna)
{
    m_tela.AtualizaDadosMateriais();
    if (!coluna.temParticipante())
        return;
    // Modal: the lines after it run when the contact data is closed, and read the row again
    // because the dialog may have changed the name or the seller.
    m_dadosFornecedor(coluna.Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
    coluna.abre(m_tela.campoProcesso("ANO_PROCESSO"), m_tela.campoProcesso("NUMERO_PROCESSO"));
    // Asked again because the row was reopened and may be gone by now; the labels are then emptied
    // instead of keeping the old supplier's name.
    const bool tem = coluna.temParticipante();
    coluna.txtRazaoFornecedor->setText(
        tem ? coluna.Q_Fornecedor.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() : QString());
    coluna.txtVendedorFornecedor->setText(
        tem ? coluna.Q_Fornecedor.field(QStringLiteral("VENDEDOR")).asString() : QString());
}

} // namespace detail
