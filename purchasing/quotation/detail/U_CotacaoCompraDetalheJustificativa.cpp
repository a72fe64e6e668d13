/*
 * Asks for a written reason and stores it, either while changing a material's winning supplier or
 * for a quantity that differs from the one requested. The mode and item given to the constructor
 * stay fixed and decide the prompt, the look and what OK does. B_OKClick passes the text to
 * mudaVencedor or gravaJustificativaQuantidade, which return false when it is too short, and the
 * dialog then stays open. The screen shares v_informouJustificativa with the workbench: it is
 * cleared on construction and set on the OK path.
 */
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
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

// Takes its own copy of the item, so later movement in the workbench's grid does not change which
// material is written.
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
        // setPlainText fires textChanged again, but by then the text is exactly TamanhoMaximo
        // long, so the second pass does nothing and the recursion ends.
        if (t.size() > TamanhoMaximo)
            Memo1->setPlainText(t.left(TamanhoMaximo));
    });
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    resize(460, 190);
    // Cleared before the dialog is shown, so a value left by an earlier justification cannot be
    // taken for this one.
    m_tela.campos().v_informouJustificativa = false;
    retranslateUi();
}

// Returns the text as typed, with surrounding blanks; trimming is done just for the length checks.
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
    // When changing the winner the memo takes the window's background colour, yet it remains
    // enabled and can be typed in.
    if (m_modo == Modo::Vencedor) {
        QPalette cor = Memo1->palette();
        cor.setColor(QPalette::Base, palette().color(QPalette::Window));
        Memo1->setPalette(cor);
    }
    B_Cancela->show();
    Memo1->setFocus();
}

void TF_CotacaoCompraDetalheJustificativa::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa", "Justificativa"));
    // Depends on m_modo, which the constructor's initialiser list has already set when it makes
    // the first call. The second wording serves both quantity modes.
    Label1->setText(m_modo == Modo::Vencedor
                        ? QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa",
                                                      "Digite a justificativa para mudar o vencedor da proposta de "
                                                      "compra")
                        : QCoreApplication::translate(
                              "TF_CotacaoCompraDetalheJustificativa",
                              "Digite a justificativa para informar quantidade diferente da solicitada"));
}

// A return keeps the dialog open with the text intact for correction; a break leads to close().
void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    switch (m_modo) {
    case Modo::Vencedor:
        // The && makes the save depend on the answer. After "No", mudaVencedor is not called and
        // the code carries on to the refresh; after "Yes" with a refused text, the return leaves
        // the dialog open.
        if (velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa",
                                                       "Deseja mudar o vencedor do material ") +
                               m_item.nomeMaterial + QStringLiteral(" ?"),
                           this) &&
            !mudaVencedor())
            return;
        // Whether or not it changed, the grid shows what is stored.
        m_tela.MontarAbrirQueryMaterial();
        m_tela.AtualizaGrades();
        m_tela.campos().v_informouJustificativa = true;
        break;
    // No question is asked in this mode; the text is checked and written straight away.
    case Modo::AlteracaoJustificativa:
        if (!gravaJustificativaQuantidade())
            return;
        break;
    case Modo::QuantidadeDiferente:
        // Answering "No" closes the dialog without writing, and v_informouJustificativa keeps the
        // false set by the constructor.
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

// Checks the text, has the server change the winner and then logs the change. False means the text
// was refused and nothing was sent.
bool TF_CotacaoCompraDetalheJustificativa::mudaVencedor()
{
    const QString aparado = Memo1->toPlainText().trimmed();
    // Blanks alone trim to an empty text and get the first message; "preço", with 5 characters,
    // gets the second. The 15 is written into the message, so it must be changed along with
    // TamanhoMinimo.
    const char *recusa = aparado.isEmpty() ? QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheJustificativa",
                                                               "É necessário informar a justificativa!")
                         : aparado.size() < TamanhoMinimo
                             ? QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheJustificativa",
                                                 "A justificativa deve ter no minimo 15 caracteres")
                             : nullptr;
    if (recusa) {
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalheJustificativa", recusa), this);
        Memo1->setFocus();
        return false;
    }
    // The previous winner as the grid shows it (the first winning position).
    db::Query &material = m_tela.material();
    // Read before the change, while the grid still holds the old winner, and used just for the
    // log. It stays empty when there is no VENCEDOR field, no matching column or no participant in
    // that column.
    QString anterior;
    if (const db::Field *v = material.findField(QStringLiteral("VENCEDOR")))
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(int(v->asFloat())); c && c->temParticipante())
            anterior = c->Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).asString();
    db::Params p;
    p[QStringLiteral("id_cotacao_compra")].setValue(m_tela.campoProcesso("ID_COTACAO_COMPRA"));
    p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(m_item.idCotacaoCompraFornecedor);
    p[QStringLiteral("codigo_material")].setValue(m_item.codigoMaterial);
    p[QStringLiteral("justificativa")].setAsString(Memo1->toPlainText());
    {
        // The inner block ends the transaction before GravaLog runs, so the log entry is written
        // after the commit and not as part of it.
        db::Transaction tx(Database1());
        Database1().exec(QStringLiteral("SELECT pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra, "
                                        ":id_cotacao_compra_fornecedor, :codigo_material, :justificativa)"),
                         p);
        tx.commit();
    }
    // Records the process, the material and both supplier codes, so the change can be traced from
    // the log alone.
    GravaLog(QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") +
                 m_tela.campoProcesso("PROCESSO_COMPRA").toString() + QStringLiteral(" (Material: ") +
                 m_item.codigoMaterial.toString() + QStringLiteral(" - Vencedor Anterior: ") + anterior +
                 QStringLiteral(" - Vencedor Atual: ") + m_item.codigoFornecedor.toString() + QLatin1Char(')'),
             QStringLiteral("UPDATE"), QLatin1String(FormLog));
    return true;
}

// Serves both quantity modes with the same length rule as mudaVencedor, but writes with a single
// UPDATE on the participant and material pair. It does not refresh the grids.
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
    // The trimmed length counts, so padding a short reason with blanks does not get it through.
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
    // Set after the UPDATE has run, so a refused text leaves the flag as it was.
    m_tela.campos().v_informouJustificativa = true;
    return true;
}

} // namespace detail
