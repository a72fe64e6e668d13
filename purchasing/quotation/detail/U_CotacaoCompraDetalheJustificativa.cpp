#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace detail {

namespace {

// Who wrote it and when are stamped by the server as the text changes.
const char *const kGravaJustificativa =
    "UPDATE velta_mat.cotacao_compra_material SET justificativa_quantidade = :justificativa\n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND codigo_material = :codigo_material";

} // namespace

TF_CotacaoCompraDetalheJustificativa::TF_CotacaoCompraDetalheJustificativa(Workbench &tela, Modo modo,
                                                                           Item item)
    : TFilter(tela.janela()), m_tela(tela), m_modo(modo), m_item(std::move(item))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(clientArea());
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Memo1 = new QPlainTextEdit(clientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The column holds at most this many characters.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > TamanhoMaximo)
            Memo1->setPlainText(t.left(TamanhoMaximo));
    });
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    resize(460, 190);
    m_tela.campos().v_informouJustificativa = false;
    retranslateUi();
}

QString TF_CotacaoCompraDetalheJustificativa::justificativa() const
{
    return Memo1->toPlainText();
}

void TF_CotacaoCompraDetalheJustificativa::setJustificativa(const QString &t)
{
    Memo1->setPlainText(t);
}

void TF_CotacaoCompraDetalheJustificativa::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    Memo1->setEnabled(true);
    B_Cancela->show();
    Memo1->setFocus();
}

void TF_CotacaoCompraDetalheJustificativa::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa", "Justificativa"));
    Label1->setText(QCoreApplication::translate(
        "TF_CotacaoCompraDetalheJustificativa",
        "Digite a justificativa para informar quantidade diferente da solicitada"));
}

void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    switch (m_modo) {
    case Modo::AlteracaoJustificativa:
        if (!gravaJustificativaQuantidade())
            return;
        break;
    case Modo::QuantidadeDiferente:
        if (velta::confirm(
                QCoreApplication::translate(
                    "TF_CotacaoCompraDetalheJustificativa",
                    "Deseja realmente informar uma quantidade diferente da solicitada do material ") +
                    m_item.nomeMaterial + QStringLiteral(" ?"),
                this) &&
            !gravaJustificativaQuantidade())
            return;
        break;
    }
    close();
}

bool TF_CotacaoCompraDetalheJustificativa::gravaJustificativaQuantidade()
{
    const QString aparado = Memo1->toPlainText().trimmed();
    if (aparado.isEmpty()) {
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa",
                                                     "É necessário informar a justificativa!"),
                         this);
        Memo1->setFocus();
        return false;
    }
    if (aparado.size() < TamanhoMinimo) {
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa",
                                                     "A justificativa deve ter no mínimo 15 caracteres"),
                         this);
        Memo1->setFocus();
        return false;
    }
    db::Params p;
    // Blanks around the text do not count, but they are kept.
    p[QStringLiteral("justificativa")].setAsString(Memo1->toPlainText());
    p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(m_item.idCotacaoCompraFornecedor);
    p[QStringLiteral("codigo_material")].setValue(m_item.codigoMaterial);
    Database1().exec(QLatin1String(kGravaJustificativa), p);
    m_tela.campos().v_informouJustificativa = true;
    return true;
}

} // namespace detail
