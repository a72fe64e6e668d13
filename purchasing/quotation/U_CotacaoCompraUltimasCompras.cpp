/*
 * Builds a three-tab window over four queries: the constructor gives each its SQL, and the
 * parameters are set only when the data is wanted. Each showing by the program runs FormShow,
 * which takes the current material from the workbench m_tela and reopens the receipts, the stock
 * and the adjusted quantities. Q_Fornecedor feeds no grid; btnAlterarClick uses it to find the
 * participant before it opens the justification dialog, then reads the adjusted quantities again.
 * The workbench is held by reference and read at each step, so it must outlive the window.
 */
#include "purchasing/quotation/U_CotacaoCompraUltimasCompras.h"

#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ten latest receipts: the limit applies after the ordering. A line
// received with no converted quantity shows its total as the unit value.
const char *const kSqlUltimasCompras = R"SQL(SELECT IE.SEQUENCIAL_ITEM_ENTRADA, F.RAZAO_SOCIAL AS FORNECEDOR_ULTIMA_COMPRA,
       IE.VALOR_TOTAL / CASE WHEN IE.QUANTIDADE_CONVERSAO = 0 THEN 1 ELSE IE.QUANTIDADE_CONVERSAO END
         AS VALOR_ULTIMA_COMPRA,
       NE.DATA_EMISSAO AS DATA, NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA, IE.QUANTIDADE_CONVERSAO,
       COALESCE(IE.CODIGO_UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA) AS CODIGO_UNIDADE_MEDIDA
  FROM VELTA_MAT.ITEM_ENTRADA IE
  JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL
 WHERE IE.CODIGO_MATERIAL = :codigo_material
 ORDER BY NE.DATA_EMISSAO DESC, NE.NOTA_ENTRADA, IE.SEQUENCIAL_ITEM_ENTRADA
 LIMIT 10)SQL";

// Each warehouse's stock counted once, however many stock rows (addresses)
// the material has there.
const char *const kSqlEstoque = R"SQL(SELECT A.CODIGO_EMPRESA, A.CODIGO_ALMOXARIFADO, A.NOME, U.CODIGO_UNIDADE_MEDIDA AS DESCRICAO,
       VELTA_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(E.CODIGO_MATERIAL, A.CODIGO_ALMOXARIFADO, localtimestamp(0))
         AS QUANTIDADE_ATUAL
  FROM (SELECT DISTINCT E.CODIGO_MATERIAL, E.CODIGO_ALMOXARIFADO
          FROM VELTA_MAT.ESTOQUE E
          LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
          LEFT JOIN VELTA_MAT.IDENTIFICACAO ID ON ID.ID_IDENTIFICACAO = E.ID_IDENTIFICACAO
         WHERE E.CODIGO_MATERIAL = :MATERIAL) E
  JOIN VELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL
  JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA
 ORDER BY A.CODIGO_EMPRESA, A.CODIGO_ALMOXARIFADO)SQL";

// Lists the proposal items of one material in one process whose QUANTIDADE differs from
// QUANTIDADE_COMPRA: 10 against 8 is listed, 10 against 10 is not. A null on either side also
// keeps the row out, since <> then yields null. A trade name that is null or only spaces gives way
// to RAZAO_SOCIAL. The fixed order by supplier code lets btnAlterarClick go back to a row by its
// number.
const char *const kSqlQtdeAjustada = R"SQL(SELECT CF.ID_COTACAO_COMPRA_FORNECEDOR, CF.CODIGO_FORNECEDOR,
       COALESCE(NULLIF(btrim(F.NOME_FANTASIA), ''), F.RAZAO_SOCIAL) AS RAZAO_SOCIAL,
       CM.QUANTIDADE AS QUANTIDADE_AJUSTADA, CM.CODIGO_UNIDADE_MEDIDA, CM.JUSTIFICATIVA_QUANTIDADE
  FROM VELTA_MAT.COTACAO_COMPRA C
  JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA
  JOIN VELTA_MAT.COTACAO_COMPRA_MATERIAL CM ON CM.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
 WHERE C.ANO_PROCESSO = :ano_processo AND C.NUMERO_PROCESSO = :numero_processo
   AND CM.CODIGO_MATERIAL = :codigo_material
   AND CM.QUANTIDADE <> CM.QUANTIDADE_COMPRA
 ORDER BY CF.CODIGO_FORNECEDOR)SQL";

// Shared by the query fields and the requested quantity label, so that quantities read alike in
// the grids and above them.
const QString kNumero = QStringLiteral(",0.00");

// Hooks the number format to the query's afterOpen, so it is applied again at every reopening and
// not just the first. This assigns the handler, so a second call for the same query would replace
// the first one's fields; pass all the fields together.
void formata(db::Query &q, std::initializer_list<const char *> campos)
{
    // The names are copied into a vector owned by the handler, because the array behind an
    // initializer_list is gone once the call ends. Only the pointers are copied, so the names must
    // be string literals or live as long as the query.
    q.afterOpen = [campos = std::vector<const char *>(campos)](db::Query &aberta) {
        for (const char *c : campos)
            aberta.field(QLatin1String(c)).displayFormat = kNumero;
    };
}

// The grids only show data; the one change offered here goes through btnAlterar. The parent passed
// in owns the grid.
ui::DataGrid *grade(QWidget *pai, const char *nome)
{
    auto *g = new ui::DataGrid(pai);
    g->setObjectName(QLatin1String(nome));
    g->setReadOnly(true);
    return g;
}

} // namespace

// Opens no query: it prepares the SQL, builds the widgets and leaves the loading to FormShow. All
// four queries share the connection from Database1().
TF_CotacaoCompraUltimasCompras::TF_CotacaoCompraUltimasCompras(detail::Workbench &tela)
    : TF_Single_Form5(tela.janela()), Q_UltimasCompras(Database1()), Q_Estoque(Database1()),
      Q_QtdeAjustada(Database1()), Q_Fornecedor(Database1()), m_tela(tela)
{
    setObjectName(QStringLiteral("F_CotacaoCompraUltimasCompras"));
    setBorder(true, true);
    resize(820, 420);
    Q_UltimasCompras.name = QStringLiteral("Q_UltimasCompras");
    Q_UltimasCompras.setSql(QString::fromUtf8(kSqlUltimasCompras));
    formata(Q_UltimasCompras, {"VALOR_ULTIMA_COMPRA", "QUANTIDADE_CONVERSAO"});
    Q_Estoque.name = QStringLiteral("Q_Estoque");
    Q_Estoque.setSql(QString::fromUtf8(kSqlEstoque));
    formata(Q_Estoque, {"QUANTIDADE_ATUAL"});
    Q_QtdeAjustada.name = QStringLiteral("Q_QtdeAjustada");
    Q_QtdeAjustada.setSql(QString::fromUtf8(kSqlQtdeAjustada));
    formata(Q_QtdeAjustada, {"QUANTIDADE_AJUSTADA"});
    Q_Fornecedor.name = QStringLiteral("Q_Fornecedor");
    // Reuses the participant SQL of the detail screen but finds the row by supplier code instead
    // of by position. The replacement needs the exact text "CF.ordem = :ordem", letter case
    // included; if sqlFornecedor() words its filter otherwise, nothing is replaced and
    // :codigo_fornecedor, which btnAlterarClick sets, is not in the SQL.
    QString participante = ParticipantColumn::sqlFornecedor();
    participante.replace(QStringLiteral("CF.ordem = :ordem"), QStringLiteral("CF.codigo_fornecedor = :codigo_fornecedor"));
    Q_Fornecedor.setSql(participante);

    auto *raiz = new QVBoxLayout(clientArea());
    auto *topo = new QGridLayout;
    raiz->addLayout(topo);
    // Captions go in row 0 and get no text here. They are not kept in members: traduz finds them
    // again by object name, so a name changed here must be changed there too.
    auto rotulo = [this, topo](const char *nome, int coluna) {
        auto *l = new QLabel(clientArea());
        l->setObjectName(QLatin1String(nome));
        topo->addWidget(l, 0, coluna);
        return l;
    };
    // Values go in row 1, framed, under the caption of the same column. FormShow fills them.
    auto valor = [this, topo](const char *nome, int coluna) {
        auto *l = new QLabel(clientArea());
        l->setObjectName(QLatin1String(nome));
        l->setFrameShape(QFrame::StyledPanel);
        topo->addWidget(l, 1, coluna);
        return l;
    };
    rotulo("lblMaterial", 0);
    rotulo("lblDescricao", 1);
    rotulo("lblRotuloQtdeSolicitada", 2);
    DBTMaterial = valor("DBTMaterial", 0);
    DBTDescricao = valor("DBTDescricao", 1);
    lblQtdeSolicitada = valor("lblQtdeSolicitada", 2);
    // The description takes the spare width; the code and the quantity keep to what they need.
    topo->setColumnStretch(1, 1);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    DBGridUltimasCompras = grade(PageControl1, "DBGridUltimasCompras");
    DBGridEstoque = grade(PageControl1, "DBGridEstoque");
    auto *ajustadas = new QWidget(PageControl1);
    ajustadas->setObjectName(QStringLiteral("tsQtdeAjustada"));
    auto *colunaAjustadas = new QVBoxLayout(ajustadas);
    DBGridQtdeAjustada = grade(ajustadas, "DBGridQtdeAjustada");
    // The whole justification, which the column shows cut.
    DBGridQtdeAjustada->hintFor = [this](int linha, int coluna) {
        // The column is looked up by field name at each hint, so it is still found after traduz
        // sets the columns again or if their order changes. Other columns give an empty text.
        const int j = DBGridQtdeAjustada->dataModel()->columnOf(QStringLiteral("JUSTIFICATIVA_QUANTIDADE"));
        return coluna == j ? DBGridQtdeAjustada->dataModel()->value(linha, coluna).toString() : QString();
    };
    btnAlterar = new QToolButton(ajustadas);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setText(QStringLiteral("..."));
    colunaAjustadas->addWidget(DBGridQtdeAjustada, 1);
    colunaAjustadas->addWidget(btnAlterar, 0, Qt::AlignRight);
    // The order of these calls fixes the tab indexes: traduz sets the titles by 0, 1 and 2, and
    // FormShow selects 0. A tab put in between shifts both.
    PageControl1->addTab(DBGridUltimasCompras, QString());
    PageControl1->addTab(DBGridEstoque, QString());
    PageControl1->addTab(ajustadas, QString());
    // The handler takes any arguments and drops them, since clicked passes a checked flag that
    // btnAlterarClick has no use for.
    connect(btnAlterar, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { btnAlterarClick(); }));
    // Must come last, as it uses the labels, tabs, grids and button created above.
    traduz();
}

// Reads a field of the workbench's current material row. A closed or empty query, or a field it
// lacks, gives an invalid QVariant, which the labels show as empty text instead of failing.
QVariant TF_CotacaoCompraUltimasCompras::item(const char *campo) const
{
    db::Query &q = m_tela.material();
    if (!q.active() || q.isEmpty())
        return {};
    const db::Field *f = q.findField(QLatin1String(campo));
    return f ? f->value() : QVariant();
}

void TF_CotacaoCompraUltimasCompras::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the queries from running again and the user from being thrown
    // back to the first tab.
    if (!event->spontaneous())
        velta::runGuarded(this, [this] { FormShow(); });
}

// Loads everything for the material that is current at this moment. Each query is closed, given
// its parameter and opened again, so a window shown a second time does not keep the earlier
// material's rows.
void TF_CotacaoCompraUltimasCompras::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    PageControl1->setCurrentIndex(0);
    const QVariant material = item("CODIGO_MATERIAL");
    DBTMaterial->setText(material.toString());
    DBTDescricao->setText(item("NOME_MATERIAL").toString());
    Q_UltimasCompras.close();
    Q_UltimasCompras.param(QStringLiteral("codigo_material")).setValue(material);
    Q_UltimasCompras.open();
    Q_Estoque.close();
    Q_Estoque.param(QStringLiteral("MATERIAL")).setValue(material);
    Q_Estoque.open();
    abreQtdeAjustada();
    const QVariant solicitada = item("QUANTIDADE_SOLICITACAO");
    lblQtdeSolicitada->setText(
        (solicitada.isNull() ? QString() : ui::formatNumber(solicitada.toDouble(), kNumero)) + QLatin1Char(' ') +
        item("CODIGO_UNIDADE_MEDIDA").toString());
    traduz();
}

// Serves both the first load and the refresh after the dialog. It reads the process and the
// material from the workbench each time, so the result follows whatever row is current there.
void TF_CotacaoCompraUltimasCompras::abreQtdeAjustada()
{
    Q_QtdeAjustada.close();
    Q_QtdeAjustada.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    Q_QtdeAjustada.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    Q_QtdeAjustada.param(QStringLiteral("codigo_material")).setValue(item("CODIGO_MATERIAL"));
    Q_QtdeAjustada.open();
}

void TF_CotacaoCompraUltimasCompras::btnAlterarClick()
{
    if (!Q_QtdeAjustada.active() || Q_QtdeAjustada.isEmpty())
        return;
    // The supplier and the row number are taken first, because the reopening at the end loses the
    // current row.
    const QVariant fornecedor = Q_QtdeAjustada.field(QStringLiteral("CODIGO_FORNECEDOR")).value();
    const int linha = Q_QtdeAjustada.recNo();
    Q_Fornecedor.close();
    Q_Fornecedor.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    Q_Fornecedor.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    Q_Fornecedor.param(QStringLiteral("codigo_fornecedor")).setValue(fornecedor);
    Q_Fornecedor.open();
    // Without a participant row there is no proposal id to give the dialog, so the click ends with
    // nothing opened.
    if (Q_Fornecedor.isEmpty())
        return;
    {
        // The inner block destroys the dialog before the list is read again. Its target is the
        // participant's proposal id plus the workbench's material code and name.
        detail::TF_CotacaoCompraDetalheJustificativa justificativa(
            m_tela, detail::TF_CotacaoCompraDetalheJustificativa::Modo::AlteracaoJustificativa,
            {Q_Fornecedor.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value(), item("CODIGO_MATERIAL"),
             item("NOME_MATERIAL").toString()});
        // Hands over the current text before exec(), which blocks until the dialog closes. Its
        // result is not looked at: the list is read again after a cancel too.
        justificativa.setJustificativa(Q_QtdeAjustada.field(QStringLiteral("JUSTIFICATIVA_QUANTIDADE")).asString());
        justificativa.exec();
    }
    abreQtdeAjustada();
    // Returns to the same position, not the same supplier. Row numbers count from 0 here: with row
    // 2 selected and three rows before, a list now down to two fails 2 < 2 and the cursor stays
    // where the opening left it.
    if (linha < Q_QtdeAjustada.recordCount())
        Q_QtdeAjustada.setRecNo(linha);
}

void TF_CotacaoCompraUltimasCompras::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    traduz();
}

// Sets all the language-dependent texts and can be run at any time, since it opens and closes no
// query. Captions travel with the column definitions, so each grid's whole column list is set
// again.
void TF_CotacaoCompraUltimasCompras::traduz()
{
    setWindowTitle(tr("Detalhes"));
    const std::pair<const char *, QString> rotulos[] = {{"lblMaterial", tr("Material")},
                                                        {"lblDescricao", tr("Descrição")},
                                                        {"lblRotuloQtdeSolicitada", tr("Qtde Solicitada")}};
    // Only captions are touched; the values written by FormShow stay. A name with no label is
    // passed over.
    for (const auto &[nome, texto] : rotulos)
        if (auto *l = findChild<QLabel *>(QLatin1String(nome)))
            l->setText(texto);
    PageControl1->setTabText(0, tr("Últimas Compras"));
    PageControl1->setTabText(1, tr("Estoque"));
    PageControl1->setTabText(2, tr("Quantidades Ajustadas"));
    btnAlterar->setToolTip(tr("Alterar Remessa"));
    // Field names must match the column aliases in kSqlUltimasCompras. The date carries its format
    // here, while the two numbers get theirs from formata when the query opens.
    DBGridUltimasCompras->setDataSet(
        &Q_UltimasCompras, {{.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 90,
                             .displayFormat = QStringLiteral("dd/mm/yyyy")},
                            {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = tr("Empresa"), .width = 60},
                            {.field = QStringLiteral("NOTA_ENTRADA"), .caption = tr("Nota Entrada"), .width = 90},
                            {.field = QStringLiteral("QUANTIDADE_CONVERSAO"), .caption = tr("Quantidade"), .width = 90},
                            {.field = QStringLiteral("CODIGO_UNIDADE_MEDIDA"), .caption = tr("Und"), .width = 45},
                            {.field = QStringLiteral("VALOR_ULTIMA_COMPRA"), .caption = tr("Valor"), .width = 100},
                            {.field = QStringLiteral("FORNECEDOR_ULTIMA_COMPRA"), .caption = tr("Fornecedor"), .width = 260}});
    // DESCRICAO holds the unit code, by its alias in kSqlEstoque, hence the "Und" caption and the
    // narrow width.
    DBGridEstoque->setDataSet(
        &Q_Estoque, {{.field = QStringLiteral("CODIGO_EMPRESA"), .caption = tr("Código Empresa"), .width = 100},
                     {.field = QStringLiteral("CODIGO_ALMOXARIFADO"), .caption = tr("Código"), .width = 70},
                     {.field = QStringLiteral("NOME"), .caption = tr("Almoxarifado"), .width = 260},
                     {.field = QStringLiteral("QUANTIDADE_ATUAL"), .caption = tr("Quantidade"), .width = 100},
                     {.field = QStringLiteral("DESCRICAO"), .caption = tr("Und"), .width = 45}});
    // JUSTIFICATIVA_QUANTIDADE must stay among these columns, as the grid's hint looks it up by
    // that name.
    DBGridQtdeAjustada->setDataSet(
        &Q_QtdeAjustada,
        {{.field = QStringLiteral("CODIGO_FORNECEDOR"), .caption = tr("Código"), .width = 70},
         {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = tr("Participante"), .width = 240},
         {.field = QStringLiteral("QUANTIDADE_AJUSTADA"), .caption = tr("Qtde Ajustada"), .width = 100},
         {.field = QStringLiteral("CODIGO_UNIDADE_MEDIDA"), .caption = tr("Und"), .width = 45},
         {.field = QStringLiteral("JUSTIFICATIVA_QUANTIDADE"), .caption = tr("Justiticativa"), .width = 320}});
}
