/*
 * Turns clicks on the detail screen into its side dialogs. The material grid is connected once, in
 * the constructor, while a supplier column has to be passed to adota() before its label and button
 * react. The credit label is watched through eventFilter(), which finds the column it belongs to.
 * The handlers then check that a supplier or a material is there before they open anything.
 */
#include "purchasing/quotation/SideDialogs.h"

#include "db/db.h"
#include "library/ErrorGuard.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheCredito.h"
#include "purchasing/quotation/U_CotacaoCompraObservacao.h"
#include "purchasing/quotation/U_CotacaoCompraUltimasCompras.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The material band's column painted as the "..." button.
constexpr int kColunaDetalhes = 3;

} // namespace

SideDialogs::SideDialogs(detail::Workbench &tela, ui::DataGrid *materiais)
    : QObject(tela.janela()), m_tela(tela), m_observacao(new TF_CotacaoCompraObservacao(tela.janela()))
{
    connect(materiais, &QAbstractItemView::clicked, this,
            velta::guard(tela.janela(), [this](const QModelIndex &indice) {
                if (indice.column() == kColunaDetalhes)
                    AbreUltimasCompras();
            }));
}

SideDialogs::~SideDialogs() = default;

void SideDialogs::adota(ParticipantColumn &coluna)
{
    coluna.lblCreditoFornecedor->installEventFilter(this);
    coluna.btnObservacao->setEnabled(true);
    // The lambda keeps the column by reference, so the column must live as long as its button can
    // be clicked.
    connect(coluna.btnObservacao, &QToolButton::clicked, this,
            velta::guard(m_tela.janela(), [this, &coluna](auto &&...) { AlterarObservacao(coluna); }));
}

bool SideDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    // Walks up from the watched object to the column that holds it, so one filter serves all the
    // adopted columns.
    for (QObject *o = watched; o; o = o->parent())
        if (auto *coluna = qobject_cast<ParticipantColumn *>(o)) {
            if (watched == coluna->lblCreditoFornecedor && coluna->lblCreditoFornecedor->isVisible())
                velta::runGuarded(m_tela.janela(), [this, coluna] { AbreCreditos(*coluna); });
            // The release is consumed here even when it opened no dialog, for instance because the
            // credit label is hidden.
            return true;
        }
    return false;
}

void SideDialogs::AbreCreditos(ParticipantColumn &coluna)
{
    if (!coluna.temParticipante())
        return;
    TF_CotacaoCompraDetalheCredito creditos(m_tela.janela());
    creditos.abre(coluna.Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
    creditos.exec();
}

void SideDialogs::AlterarObservacao(ParticipantColumn &coluna)
{
    m_tela.AtualizaDadosMateriais();
    if (!coluna.temParticipante())
        return;
    m_observacao->AlterarObservacao(coluna.Q_Fornecedor, m_tela.campoProcesso("PROCESSO_COMPRA").toString());
}

void SideDialogs::AbreUltimasCompras()
{
    db::Query &material = m_tela.material();
    if (!material.active() || material.isEmpty())
        return;
    TF_CotacaoCompraUltimasCompras ultimas(m_tela);
    ultimas.exec();
}
