/*
 * Shows one supplier credit with the titles it paid and their net total, then recomputes its
 * pending value on closing. The constructor builds labels that only remember a field name;
 * AbreSomenteLeitura later ties them to the caller's query and shows the record. FormShow then
 * loads the titles and the total for the credit's key. MainTable points to the caller's query
 * throughout, so that query must stay open and alive until the window is closed. Captions are set
 * apart from the widgets, in traduz, which finds most labels by object name.
 */
#include "finance/credit/U_IdentificacaoCreditoPagarDetalhe.h"

#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Accounts are outer joins: payments without additions or discounts still show.
const char *const kSqlTitulo = R"SQL(SELECT PF.ID_PAGAMENTO_FATURA, PF.SEQUENCIAL_TITULO_PAGAR, PF.CODIGO_TIPO_BAIXA, PF.DATA,
       PF.VALOR_BRUTO, PF.VALOR_LIQUIDO, PF.ACRESCIMO1, PF.ACRESCIMO2, PF.DESCONTO1, PF.DESCONTO2,
       PF.CONTA_ACRESCIMO1, PF.CONTA_ACRESCIMO2, PF.CONTA_DESCONTO1, PF.CONTA_DESCONTO2,
       T.NUMERO_TITULO, T.VALOR AS VALOR_TITULO, T.DATA_VENCIMENTO, E.CODIGO_ESPECIE,
       CA1.CONTA AS CONTA_ACRESCIMO1_CONTA, CA1.DESCRICAO AS CONTA_ACRESCIMO1_DESCRICAO,
       CA2.CONTA AS CONTA_ACRESCIMO2_CONTA, CA2.DESCRICAO AS CONTA_ACRESCIMO2_DESCRICAO,
       CD1.CONTA AS CONTA_DESCONTO1_CONTA, CD1.DESCRICAO AS CONTA_DESCONTO1_DESCRICAO,
       CD2.CONTA AS CONTA_DESCONTO2_CONTA, CD2.DESCRICAO AS CONTA_DESCONTO2_DESCRICAO,
       PF.DESCONTO1 + PF.DESCONTO2 AS DESCONTOS, PF.ACRESCIMO1 + PF.ACRESCIMO2 AS ACRESCIMOS
  FROM VELTA_FIN.CREDITO_PAGAR_IDENTIFICADO CI
  JOIN VELTA_FIN.PAGAMENTO_FATURA PF ON PF.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
  JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = PF.CONTA_ACRESCIMO1
  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = PF.CONTA_ACRESCIMO2
  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = PF.CONTA_DESCONTO1
  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = PF.CONTA_DESCONTO2
 WHERE CI.ID_CREDITO_PAGAR = :id_credito_pagar
 ORDER BY PF.SEQUENCIAL_TITULO_PAGAR, PF.ID_PAGAMENTO_FATURA)SQL";

// A sum without GROUP BY returns one row even when the credit has no payments, and VALOR_TOTAL is
// then null. Both readers of this query test for that null.
const char *const kSqlTotal = R"SQL(SELECT sum(PF.VALOR_LIQUIDO) AS VALOR_TOTAL
  FROM VELTA_FIN.CREDITO_PAGAR_IDENTIFICADO CI
  JOIN VELTA_FIN.PAGAMENTO_FATURA PF ON PF.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
 WHERE CI.ID_CREDITO_PAGAR = :id_credito_pagar)SQL";

const QString kMoeda = QStringLiteral(",0.00");

// Two decimals as the screen shows them.
db::Decimal emCentavos(const db::Field &f)
{
    // A null gives a default Decimal, so a credit without payments can still go through the
    // subtraction and the comparison in recalculaPendente.
    return f.isNull() ? db::Decimal() : f.asDecimal().rounded(2);
}

} // namespace

TF_IdentificacaoCreditoPagarDetalhe::TF_IdentificacaoCreditoPagarDetalhe(QWidget *parent)
    : TF_DetailGrid2(parent), Q_Titulo(Database1()), Q_Total(Database1())
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"));
    Q_Titulo.name = QStringLiteral("Q_Titulo");
    Q_Titulo.setSql(QString::fromUtf8(kSqlTitulo));
    Q_Titulo.afterOpen = [](db::Query &q) {
        for (const char *c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMOS", "DESCONTOS", "VALOR_TITULO"})
            q.field(QLatin1String(c)).displayFormat = kMoeda;
    };
    Q_Total.name = QStringLiteral("Q_Total");
    Q_Total.setSql(QString::fromUtf8(kSqlTotal));

    auto *raiz = new QVBoxLayout(clientArea());
    auto *cabecalho = new QGridLayout;
    // The header grid must be the first item of the root layout, and be there before the calls
    // below, because valor() looks it up as item 0.
    raiz->addLayout(cabecalho);
    valor("DBT_Data", "DATA", 0, 0);
    valor("DBT_CodigoFornecedor", "CODIGO_FORNECEDOR", 1, 0);
    // A captioned value takes two columns, one without caption only its own span. In row 1 the
    // code's caption is in column 0, the code in column 1, and this name covers columns 2 to 4.
    valor("DBT_Fornecedor", "RAZAO_SOCIAL_FORNECEDOR", 1, 2, 3);
    valor("DBT_Documento", "DOCUMENTO", 0, 2);
    valor("DBT_TipoBaixa", "CODIGO_TIPO_BAIXA", 2, 0);
    valor("DBT_DescricaoTipoBaixa", "DESCRICAO_TIPO_BAIXA", 2, 2, 3);
    valor("DBT_Valor", "VALOR", 3, 0);
    valor("DBT_CifraValor", "CIFRA_INDICE", 3, 2);
    valor("DBT_ValorPendente", "VALOR_PENDENTE", 3, 3);
    valor("DBT_CifraPendente", "CIFRA_INDICE", 3, 5);
    // Column 4 takes the spare width: it holds the pending value and the last part of the two wide
    // descriptions.
    cabecalho->setColumnStretch(4, 1);

    gbTitulos = new QGroupBox(clientArea());
    gbTitulos->setObjectName(QStringLiteral("gbTitulos"));
    raiz->addWidget(gbTitulos, 1);
    auto *titulos = new QVBoxLayout(gbTitulos);
    auto *pesquisa = new QHBoxLayout;
    titulos->addLayout(pesquisa);
    auto *lblCriterio = new QLabel(gbTitulos);
    lblCriterio->setObjectName(QStringLiteral("lblCriterio"));
    cbCriterio = new QComboBox(gbTitulos);
    cbCriterio->setObjectName(QStringLiteral("cbCriterio"));
    lblCriterio->setBuddy(cbCriterio);
    edtPesquisa = new QLineEdit(gbTitulos);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    pesquisa->addWidget(lblCriterio);
    pesquisa->addWidget(cbCriterio);
    pesquisa->addWidget(edtPesquisa, 1);
    // Each call adds its button to the right of the previous one, so the order of the calls is the
    // order on screen.
    auto botao = [this, pesquisa](const char *nome) {
        auto *b = new QToolButton(gbTitulos);
        b->setObjectName(QLatin1String(nome));
        pesquisa->addWidget(b);
        return b;
    };
    b_PesquisaTitulo = botao("b_PesquisaTitulo");
    b_PesquisaTitulo->setText(QStringLiteral("..."));
    b_Baixar = botao("b_Baixar");
    b_BaixarDetalhes = botao("b_BaixarDetalhes");
    b_Modifica = botao("b_Modifica");
    b_Exclui = botao("b_Exclui");
    // Identifying payments is finance's work: in this workspace the view only shows them.
    for (QToolButton *b : {b_PesquisaTitulo, b_Baixar, b_BaixarDetalhes, b_Modifica, b_Exclui})
        b->setEnabled(false);
    edtPesquisa->setReadOnly(true);

    DBGrid1 = new ui::DataGrid(gbTitulos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    titulos->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    titulos->addLayout(rodape);
    rodape->addStretch(1);
    auto *lblRotuloTotal = new QLabel(gbTitulos);
    lblRotuloTotal->setObjectName(QStringLiteral("lblRotuloTotal"));
    lblTotal = new QLabel(gbTitulos);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(110);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setFrameShape(QFrame::StyledPanel);
    rodape->addWidget(lblRotuloTotal);
    rodape->addWidget(lblTotal);

    // Nothing is made here.
    B_Novo->hide();
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    resize(760, 480);
    // Comes last because traduz writes to the group box, the combo and the buttons through their
    // pointers, and can only caption labels that already exist. It also fills the combo, which is
    // empty until then.
    traduz();
}

// Adds one bordered value label to the header grid, preceded by a caption where the value needs
// one, and gives it a link that rewrites its text whenever the field changes. No data set is
// attached yet.
QLabel *TF_IdentificacaoCreditoPagarDetalhe::valor(const char *nome, const char *campo, int linha, int coluna,
                                                   int colunas)
{
    auto *grade = static_cast<QGridLayout *>(clientArea()->layout()->itemAt(0)->layout());
    // Currency signs and the two descriptions stand next to the value they belong to, so they get
    // no caption.
    const bool comRotulo = !QByteArray(nome).startsWith("DBT_Cifra") && qstrcmp(nome, "DBT_Fornecedor") != 0 &&
                           qstrcmp(nome, "DBT_DescricaoTipoBaixa") != 0;
    if (comRotulo) {
        auto *rotulo = new QLabel(clientArea());
        // Skipping the four characters of "DBT_" turns "DBT_Data" into "lblData", the name traduz
        // searches for. Renaming a value therefore means changing the table there as well.
        rotulo->setObjectName(QLatin1String("lbl") + QLatin1String(nome + 4));
        grade->addWidget(rotulo, linha, coluna);
        ++coluna;
    }
    auto *texto = new QLabel(clientArea());
    texto->setObjectName(QLatin1String(nome));
    texto->setFrameShape(QFrame::StyledPanel);
    texto->setMinimumWidth(comRotulo ? 100 : 30);
    grade->addWidget(texto, linha, coluna, 1, colunas);
    // The link must be a direct child of its label, since AbreSomenteLeitura searches only that
    // level.
    auto *link = new db::FieldLink(texto);
    // The order of the tests matters: null first, so that no value is read from an empty field,
    // then dates, then formatted numbers, and plain text for the rest.
    connect(link, &db::FieldLink::fieldChanged, texto, [texto](const db::Field *f) {
        if (!f || f->isNull())
            texto->clear();
        else if (f->type() == db::FieldType::DateTime || f->type() == db::FieldType::Date)
            texto->setText(f->value().toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        else if (!f->displayFormat.isEmpty())
            texto->setText(ui::formatNumber(f->asFloat(), f->displayFormat));
        else
            texto->setText(f->asString());
        texto->setAlignment(f && !f->displayFormat.isEmpty() ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    });
    // The field name waits here until AbreSomenteLeitura knows which query to link.
    texto->setProperty("campo", QLatin1String(campo));
    return texto;
}

// Prepares the view for the current row of the given query and shows it. The query is borrowed,
// not owned. MainTable is set first because FormShow, the title queries and the closing step read
// the credit through it.
void TF_IdentificacaoCreditoPagarDetalhe::AbreSomenteLeitura(db::Query &credito)
{
    MainTable = &credito;
    // The search also returns captions and the total label; these have no link and are passed
    // over.
    for (QLabel *l : clientArea()->findChildren<QLabel *>())
        if (auto *link = l->findChild<db::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
            link->setField(&credito, l->property("campo").toString());
    HabilitaControles(clientArea(), false);
    Grava1->setVisible(false);
    Grava1->setEnabled(false);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    // Stays last: the links and the disabled controls have to be in place when the record appears.
    ConsultaRegistro(credito);
}

void TF_IdentificacaoCreditoPagarDetalhe::FormShow(QObject *sender)
{
    FirstTabField = edtPesquisa;
    TF_DetailGrid2::FormShow(sender);
    cbCriterio->setCurrentIndex(0);
    // Reads the key from MainTable, so the window must be opened through AbreSomenteLeitura.
    abreTitulos();
}

// Loads the payments and their total for the same key. Q_Total is left open with its parameter
// set, which recalculaPendente depends on.
void TF_IdentificacaoCreditoPagarDetalhe::abreTitulos()
{
    const QVariant credito = MainTable->field(QStringLiteral("ID_CREDITO_PAGAR")).value();
    Q_Titulo.close();
    Q_Titulo.param(QStringLiteral("id_credito_pagar")).setValue(credito);
    Q_Titulo.open();
    DBGrid1->setDataSet(&Q_Titulo, {{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = tr("Chave"), .width = 70},
                                    {.field = QStringLiteral("NUMERO_TITULO"), .caption = tr("Título"), .width = 130},
                                    {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = tr("Espécie"), .width = 60},
                                    {.field = QStringLiteral("VALOR_BRUTO"), .caption = tr("Bruto"), .width = 100},
                                    {.field = QStringLiteral("ACRESCIMOS"), .caption = tr("Acréscimos"), .width = 100},
                                    {.field = QStringLiteral("DESCONTOS"), .caption = tr("Descontos"), .width = 100},
                                    {.field = QStringLiteral("VALOR_LIQUIDO"), .caption = tr("Líquido"), .width = 100}});
    Q_Total.close();
    Q_Total.param(QStringLiteral("id_credito_pagar")).setValue(credito);
    Q_Total.open();
    mostraTotal();
}

void TF_IdentificacaoCreditoPagarDetalhe::mostraTotal()
{
    const db::Field &total = Q_Total.field(QStringLiteral("VALOR_TOTAL"));
    // Without payments the total stays blank instead of showing 0,00.
    lblTotal->setText(total.isNull() ? QString() : ui::formatNumber(total.asFloat(), kMoeda));
}

// The pending value as the payments now leave it; kept in memory only.
void TF_IdentificacaoCreditoPagarDetalhe::recalculaPendente()
{
    // Closing may come before the credit or the total was opened; there is then nothing to
    // recompute.
    if (!MainTable || !MainTable->active() || MainTable->isEmpty() || !Q_Total.active())
        return;
    // Reopening with the same key picks up payments recorded since the window was shown.
    Q_Total.close();
    Q_Total.open();
    db::Query &credito = *MainTable;
    // Both sides are rounded to cents before they are compared, so a total of 100.004 against a
    // credit of 100.00 gives no warning.
    const db::Decimal total = emCentavos(Q_Total.field(QStringLiteral("VALOR_TOTAL")));
    const db::Decimal valor = emCentavos(credito.field(QStringLiteral("VALOR")));
    credito.edit();
    // The result may be negative: a credit of 1000.00 with payments of 1200.50 leaves -200.50, and
    // the warning below follows.
    credito.field(QStringLiteral("VALOR_PENDENTE")).setAsDecimal(credito.field(QStringLiteral("VALOR")).asDecimal() - total);
    credito.post();
    credito.commitUpdates();
    if (total > valor)
        velta::showError(tr("ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !"), this);
}

void TF_IdentificacaoCreditoPagarDetalhe::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the window may close. If it refuses, the pending value
    // is left alone, and the recalculation waits for the close that is accepted.
    TF_DetailGrid2::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A read-only view is always left; the warning is still given.
    velta::runGuarded(this, [this] { recalculaPendente(); });
}

void TF_IdentificacaoCreditoPagarDetalhe::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    traduz();
}

// Sets every caption of this view and can run again after a language change, so it must leave the
// user's choices as they were.
void TF_IdentificacaoCreditoPagarDetalhe::traduz()
{
    setWindowTitle(tr("Detalhes Crédito Fornecedor"));
    const std::pair<const char *, QString> rotulos[] = {
        {"lblData", tr("Data")},           {"lblCodigoFornecedor", tr("Fornecedor")},
        {"lblDocumento", tr("Documento")}, {"lblTipoBaixa", tr("Tipo Baixa")},
        {"lblValor", tr("Valor")},         {"lblValorPendente", tr("Valor Pendente")},
        {"lblCriterio", tr("&Critério")},  {"lblRotuloTotal", tr("Total")}};
    // The names must match those given by valor() and the constructor; a name without a label is
    // skipped silently.
    for (const auto &[nome, texto] : rotulos)
        if (auto *l = findChild<QLabel *>(QLatin1String(nome)))
            l->setText(texto);
    gbTitulos->setTitle(tr("Títulos"));
    // Clearing the combo loses its selection, so the index is saved first: 2 comes back as 2. On
    // the first run the combo is empty and its index is -1, which becomes 0.
    const int criterio = std::max(0, cbCriterio->currentIndex());
    cbCriterio->clear();
    cbCriterio->addItems({tr("Chave"), tr("Número Título"), tr("Código Barras")});
    cbCriterio->setCurrentIndex(criterio);
    b_Baixar->setText(tr("&Baixar"));
    b_BaixarDetalhes->setText(tr("Baixar(&Detalhes)"));
    b_Modifica->setText(tr("Modifica"));
    b_Exclui->setText(tr("Exclui"));
}
