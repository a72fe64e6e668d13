/*
 * Manages the participant columns of the quotation detail screen, which are held by position in
 * m_colunas: it creates them, loads their rows, places them side by side and derives their
 * colours, texts and enabled state from each row's flags. A column enters through cria, which
 * closes the material query and leaves its rebuilding to the caller. abre then reads the payment
 * conditions once and reopens each row in use; the row's afterOpen leads to aposAbrir, and
 * posiciona lays out the result. The m_abrindo flag links the two steps, telling aposAbrir whether
 * the shared list of conditions is already current.
 */
#include "purchasing/quotation/detail/ParticipantColumns.h"

#include "db/db.h"
#include "framework/controls/DBEdit.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/ProposalSending.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QToolButton>

namespace detail {

namespace {

// A picture of the screen's resources, named after the component that held it.
QPixmap figura(const char *nome)
{
    return QPixmap(QStringLiteral(":/detalhe/figuras/%1.png").arg(QLatin1String(nome)));
}

// The colour an edit field is filled with, in every state.
void corDeFundo(QWidget *w, const QColor &cor)
{
    // A disabled field paints from its own colour group, so with Active alone a closed quotation's
    // fields would not show the participant's colour.
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, cor);
    w->setPalette(p);
}

// Taken from the application's palette, not the field's, because corDeFundo may already have
// replaced the field's own base colour.
QColor corJanela()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor corMenu()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

ParticipantColumns::ParticipantColumns(Workbench &tela, db::Query &prazos, QScrollArea *area,
                                       QWidget *rotulos, std::vector<QWidget *> margens)
    : QObject(tela.janela()), m_tela(tela), m_prazos(prazos), m_area(area), m_rotulos(rotulos),
      m_margens(std::move(margens))
{
    // The statement is set once; abre and aposAbrir only fill its parameters and reopen it.
    m_prazos.setSql(ParticipantColumn::sqlPrazosPagamento());
    // The viewport is watched, not the area, because its height also changes when the horizontal
    // scroll bar comes or goes, and posiciona sizes the columns by that height.
    area->viewport()->installEventFilter(this);
    montaRotulos();
}

ParticipantColumns::~ParticipantColumns() = default;

// The captions of the participants' term rows, at the rows' heights.
void ParticipantColumns::montaRotulos()
{
    using namespace colunas;
    m_rotulos->setFixedHeight(AlturaAbaixoGrade());
    // Relies on the parent having a maximum width set. With a maximum of 200 a caption is 188 wide
    // and, starting at 4, ends 8 pixels before the edge.
    const int largura = m_rotulos->parentWidget()->maximumWidth() - 12;
    auto rotulo = [&](const QString &nome, int topo) {
        auto *l = new QLabel(m_rotulos);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The caption starts 4 pixels into its row and ends with it: 4 + 18 = 22. For the two-row
        // "Observações" it stands beside the first row.
        l->setGeometry(4, topo + 4, largura, AlturaLinha - 4);
    };
    // The index in Termos becomes part of the label's name, and retranslateUi finds the label
    // again by the same index. The attachment row, index 11, has no caption and so gets no label.
    // The labels stay empty until retranslateUi sets their texts.
    for (size_t i = 0; i < Termos.size(); ++i)
        if (Termos[i].rotulo)
            rotulo(QStringLiteral("lblTermo%1").arg(i), TopoLinha(int(i)));
    rotulo(QStringLiteral("lblFormatoEnvio"), AlturaTermos() + MargemTermos);
}

ParticipantColumn *ParticipantColumns::coluna(int n) const
{
    // find is used because operator[] would insert a null column for an unknown position, which
    // the loops over m_colunas would then dereference.
    const auto i = m_colunas.find(n);
    return i == m_colunas.end() ? nullptr : i->second;
}

// Returns null when the position already has a column, not the existing one; coluna gives that.
ParticipantColumn *ParticipantColumns::cria(int n)
{
    if (m_colunas.count(n))
        return nullptr;
    // Its grid joins the material query, which is rebuilt by the caller.
    m_tela.material().close();
    // The scroll area's contents widget is the Qt parent and deletes the column; m_colunas only
    // keeps a plain pointer to it.
    auto *c = new ParticipantColumn(n, Database1(), m_tela.material(), m_area->widget());
    m_colunas[n] = c;
    // Hooked to the query itself, so the controls are refreshed both when abre loads all rows and
    // when one row is reopened alone.
    c->Q_Fornecedor.afterOpen = [this, c](db::Query &) { aposAbrir(*c); };
    connect(c->grupoFrete, &QButtonGroup::idClicked, this,
            velta::guard(m_tela.janela(), [this, c](int) { rdgFretePorContaClick(*c); }));
    connect(c->btnVolta, &QToolButton::clicked, this, [this, c] { moveColuna(c, -(c->width() + 5)); });
    connect(c->btnAvanca, &QToolButton::clicked, this, [this, c] { moveColuna(c, c->width() + 10); });
    return c;
}

void ParticipantColumns::preencheEnvio(ParticipantColumn &c)
{
    const bool web = m_tela.parametro("UTILIZA_PROCESSO_WEB").toDouble() != 0;
    // Clearing and refilling changes the current index; the blocker keeps handlers from taking
    // that for a choice by the user.
    const QSignalBlocker quieto(c.ComboProposta);
    c.ComboProposta->clear();
    c.ComboProposta->addItems({QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Impresso"),
                               QCoreApplication::translate("TF_CotacaoCompraDetalhe", "E-Mail")});
    // Added last, so that the positions of the other two entries are the same with and without it.
    if (web)
        c.ComboProposta->addItem(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Web"));
}

// participantes is the highest position in use. With 5 columns and 3 participants, positions 1 to
// 3 are reopened, while 4 and 5 are closed and passed over.
void ParticipantColumns::abre(int participantes)
{
    const QVariant ano = m_tela.campoProcesso("ANO_PROCESSO"),
                   numero = m_tela.campoProcesso("NUMERO_PROCESSO");
    // Must be set before the first row opens, otherwise aposAbrir would read the conditions again
    // for each participant. The rollback restores it even if an opening throws.
    const QScopedValueRollback<bool> abrindo(m_abrindo, true);
    // The payment conditions of every participant in one reading.
    m_prazos.close();
    if (participantes > 0) {
        m_prazos.param(QStringLiteral("ano_processo")).setValue(ano);
        m_prazos.param(QStringLiteral("numero_processo")).setValue(numero);
        m_prazos.open();
    }
    const bool variosVencedores = m_tela.parametro("PERMITE_VARIOS_VENCEDORES").toDouble() != 0;
    for (auto &[n, coluna] : m_colunas) {
        ParticipantColumn &c = *coluna;
        if (n > participantes) {
            // Rows of an earlier process must not count for this one.
            c.Q_Fornecedor.close();
            continue;
        }
        // Reopening the row runs aposAbrir, which fills the payment conditions from m_prazos, so
        // that list has to be open by now.
        c.abre(ano, numero);
        const bool tem = c.temParticipante();
        // An empty text replaces the name left from an earlier process when the row did not load.
        c.txtRazaoFornecedor->setText(
            tem ? c.Q_Fornecedor.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() : QString());
        c.txtVendedorFornecedor->setText(tem ? c.Q_Fornecedor.field(QStringLiteral("VENDEDOR")).asString()
                                             : QString());
        c.PanelFornecedorBotoes->setVisible(tem);
        c.PanelFornecedorCotacao->setVisible(tem);
        c.imgFornecedor->setVisible(tem);
        if (tem) {
            ProposalSending::ExibeTipoEnvioFornecedor(
                c.Q_Fornecedor.field(QStringLiteral("TIPO_ENVIO_PROPOSTA")).asString(), c,
                m_tela.parametro("UTILIZA_PROCESSO_WEB").toDouble() == 1);
            c.btnAlteraVencedor->setVisible(variosVencedores);
        }
    }
    // Comes after the loop because the placing depends on which rows were loaded.
    posiciona();
}

// The columns of the loaded participants, left to right in position order,
// as high as the participant area.
void ParticipantColumns::posiciona()
{
    const int altura = m_area->viewport()->height();
    int esquerda = 0;
    for (auto &[n, coluna] : m_colunas) {
        // A participant whose row did not load (its currency is unknown) stays hidden.
        if (!coluna->temParticipante()) {
            // A hidden column takes no width. With three columns of 560 and the second not loaded,
            // the others stand at 0 and 560 and the contents are 1120 wide.
            coluna->hide();
            continue;
        }
        coluna->setGeometry(esquerda, 0, coluna->width(), altura);
        coluna->show();
        esquerda += coluna->width();
    }
    m_area->widget()->resize(std::max(esquerda, 1), altura);
    // The bands beside the participant area end at the same line as the columns.
    const int margem = std::max(m_area->height() - altura, 0);
    for (QWidget *w : m_margens)
        w->setFixedHeight(margem);
}

bool ParticipantColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_area->viewport())
        posiciona();
    // The event is not consumed, so the viewport still handles its own resize.
    return false;
}

void ParticipantColumns::aposAbrir(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    for (const char *campo : {"DESCONTO", "ACRESCIMO", "VALOR_FRETE", "VALOR_TOTAL"})
        q.field(QLatin1String(campo)).displayFormat = QStringLiteral(",0.00");
    // Runs before the check for an empty row, so that controls also drop the values of a
    // participant that is no longer there.
    c.mostraCampos();
    if (q.isEmpty())
        return;
    // A participant read on its own reads the conditions again, as it did with its own list.
    if (!m_abrindo) {
        m_prazos.close();
        m_prazos.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
        m_prazos.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
        m_prazos.open();
    }
    c.preenchePrazosPagamento(m_prazos);

    const int permiteAlterar = m_tela.campos().v_permiteAlterar;
    const QColor clara = ParticipantColumn::corClara(c.posicao());
    const bool encerrada = q.field(QStringLiteral("ENCERRADA")).asFloat() == 1;
    // These are locked as a group when the quotation is closed. Delivery time and payment
    // condition are left out because they follow v_permiteAlterar instead.
    const std::initializer_list<QWidget *> termos{
        c.edtLocalEntrega,     c.btnLocalEntrega,  c.edtMoeda,         c.btnMoeda,      c.edtObservacao,
        c.edtValorFrete,       c.edtValidade,      c.rdgFretePorConta, c.ComboProposta, c.btnEnviarProposta,
        c.btnExcluiFornecedor, c.btnAdicDocumento, c.btnExcDocumento};
    const std::initializer_list<QWidget *> edicoes{c.edtLocalEntrega, c.edtMoeda, c.edtObservacao,
                                                   c.edtValorFrete, c.edtValidade};
    if (encerrada) {
        for (QWidget *w : termos)
            w->setEnabled(false);
        for (QWidget *w : edicoes)
            corDeFundo(w, clara);
        // Users allowed to extend keep delivery time and payment condition.
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento}) {
            w->setEnabled(permiteAlterar != 0);
            corDeFundo(w, permiteAlterar != 0 ? corJanela() : clara);
        }
    } else {
        for (QWidget *w : termos)
            w->setEnabled(true);
        // Has to follow the loop above, which enables the freight value regardless of who pays; it
        // is open for typing only with TIPO_FRETE "F".
        c.edtValorFrete->setEnabled(q.field(QStringLiteral("TIPO_FRETE")).asString() == QLatin1String("F"));
        for (QWidget *w : edicoes)
            corDeFundo(w, corJanela());
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento}) {
            w->setEnabled(true);
            corDeFundo(w, corJanela());
        }
    }
    textoEncerrar(c);
    c.txtPrazoEntrega->setText(textoPrazo(m_tela.parametro("DESCRICAO_PRAZO_ENTREGA").toString()));
    c.lblCreditoFornecedor->setVisible(q.field(QStringLiteral("TEM_CREDITO")).asFloat() > 0);
    c.setProperty("Tag", q.field(QStringLiteral("HOMOLOGACAO_BRC")).asInteger());
}

// The delivery-time caption comes from the company's parameters in
// Portuguese; shown in the user's language.
QString ParticipantColumns::textoPrazo(const QString &descricao)
{
    // The match is exact: a description equal to one of these is translated, and any other wording
    // is returned as the parameter holds it.
    static const char *const conhecidos[] = {
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "dias a contar da Data Emissão da O.C."),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "dias a contar da Data Aprovação da O.C."),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "dias a contar da Data Envio da O.C."),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "dias")};
    for (const char *texto : conhecidos)
        if (descricao == QString::fromUtf8(texto))
            return QCoreApplication::translate("TF_CotacaoCompraDetalhe", texto);
    return descricao;
}

// The close button and the status picture follow the participant's flags.
void ParticipantColumns::textoEncerrar(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    // Odd positions take the blue pictures and even ones the yellow, in step with corTitulo:
    // position 3 is blue, 4 is yellow.
    const bool azul = c.posicao() % 2;
    const char *status = nullptr;
    QString dica;
    // The flags are tested from the latest stage back, so the first that holds decides. With
    // ENCERRADA 0 and both ENCERRADA_WEB and ENVIOU_PROPOSTA 1, the picture says that the supplier
    // has finished typing.
    if (q.field(QStringLiteral("ENCERRADA")).asFloat() == 1) {
        c.btnEncerrarCotacao->setIcon(figura("Image2"));
        c.btnEncerrarCotacao->setText(
            QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Desfazer Encerramento Cotação"));
        status = azul ? "ImageEncerradoAzul" : "ImageEncerradoAmarelo";
        dica = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Cotação encerrada");
    } else {
        c.btnEncerrarCotacao->setIcon(figura("Image1"));
        c.btnEncerrarCotacao->setText(
            QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Encerrar Cotação"));
        if (q.field(QStringLiteral("ENCERRADA_WEB")).asFloat() == 1) {
            status = azul ? "ImageEncerradoWebAzul" : "ImageEncerradoWebAmarelo";
            dica = QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Fornecedor finalizou digitação");
        } else if (q.field(QStringLiteral("ENVIOU_PROPOSTA")).asFloat() == 1) {
            status = azul ? "ImageCotacaoAzul" : "ImageCotacaoAmarelo";
            dica =
                QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Liberado para digitação de preços");
        }
    }
    // With no flag set, the empty picture and tip remove those of the previous state.
    c.imgFornecedor->setPixmap(status ? figura(status) : QPixmap());
    c.imgFornecedor->setToolTip(dica);
}

void ParticipantColumns::rdgFretePorContaClick(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    // The choice is read from the row, not from the clicked button, so TIPO_FRETE must already
    // hold the new value when this runs.
    const bool destinatario = q.field(QStringLiteral("TIPO_FRETE")).asString() == QLatin1String("F");
    const bool encerrada = q.field(QStringLiteral("ENCERRADA")).asFloat() == 1;
    if (destinatario) {
        c.edtValorFrete->setEnabled(!encerrada);
        if (!encerrada)
            corDeFundo(c.edtValorFrete, corJanela());
        return;
    }
    // Outside editing, the stored freight value is left alone and the field is only disabled.
    // During editing, a freight of 150 becomes 0 once the type is no longer "F".
    if (editando(q))
        q.field(QStringLiteral("VALOR_FRETE")).setValue(0);
    c.edtValorFrete->setEnabled(false);
    corDeFundo(c.edtValorFrete, corMenu());
}

void ParticipantColumns::moveColuna(QWidget *painel, int deslocamento)
{
    // The shift is temporary: the next posiciona, for instance after a resize, puts the column
    // back in its place.
    painel->move(painel->x() + deslocamento, painel->y());
    m_tela.campos().Painel = painel;
}

void ParticipantColumns::retranslateUi()
{
    for (size_t i = 0; i < colunas::Termos.size(); ++i)
        if (colunas::Termos[i].rotulo)
            if (auto *l = m_rotulos->findChild<QLabel *>(QStringLiteral("lblTermo%1").arg(i)))
                l->setText(QCoreApplication::translate("TF_CotacaoCompraDetalhe", colunas::Termos[i].rotulo));
    if (auto *l = m_rotulos->findChild<QLabel *>(QStringLiteral("lblFormatoEnvio")))
        l->setText(QCoreApplication::translate("TF_CotacaoCompraDetalhe", colunas::RotuloFormatoEnvio));
    for (auto &[n, coluna] : m_colunas) {
        coluna->retranslateUi();
        // preencheEnvio empties the list and with it the selection, so the index is kept here and
        // set again afterwards.
        const int escolha = coluna->ComboProposta->currentIndex();
        preencheEnvio(*coluna);
        coluna->ComboProposta->setCurrentIndex(escolha);
        // The button text and the tip depend on the row's flags as well as on the language, so
        // they are derived again here; a column without a participant is skipped.
        textoEncerrar(*coluna);
        coluna->txtPrazoEntrega->setText(textoPrazo(m_tela.parametro("DESCRICAO_PRAZO_ENTREGA").toString()));
    }
}

} // namespace detail
