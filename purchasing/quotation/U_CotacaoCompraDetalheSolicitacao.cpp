/*
 * Lists the approved purchase requests still waiting for a process and adds the ones chosen to a
 * quotation. One master query feeds both tabs, family/group pairs or closed batches, and its
 * current row sets the parameters of the request list below. The first show event keeps the
 * unfiltered texts of both statements, which the filter later starts from. While the master is
 * being reopened, m_abrindo holds its row signals back, and the detail is then read once. Adding
 * goes through functions in the database, whose codes decide whether the walk goes on, and the
 * caller's callback refreshes its own screen afterwards.
 */
#include "purchasing/quotation/U_CotacaoCompraDetalheSolicitacao.h"

#include "framework/filter/C_FiltroGlobal.h"
#include "framework/forms/ToolBar.h"
#include "framework/print/U_Loading.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "library/WaitCursor.h"
#include "purchasing/requests/DetalheSolicitacao.h"
#include "reports/consumption/HistoricoConsumo.h"
#include "ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

// Must stay letter for letter the marker inside kSqlFamiliaGrupo. Being an SQL comment, it lets
// that statement run unfiltered as it stands. It sits in the first branch of the union, where the
// aliases FAMILIA and GRUPO used by the inserted condition exist.
const QString kMarcaFiltro = QStringLiteral("/*@@@FILTRO_Q_SOLICITACAO_PENDENTE@@@*/");

// The permitted companies and "(0) <Todas>", as the company box shows them.
const char *const kSqlEmpresa = R"SQL(SELECT 0 AS codigo_empresa, '(0) <Todas>' AS razao_social
UNION ALL
SELECT E.codigo_empresa, '(' || to_char(E.codigo_empresa, 'FM09') || ') ' || E.razao_social
  FROM velta_fis.empresa E
 WHERE E.codigo_empresa IN (SELECT EP.codigo_empresa FROM velta.empresas_permitidas EP)
 ORDER BY 2)SQL";

// Tab 0: the family/group pairs with pending requests; tab 1: the closed
// batches with a request still to buy. The filter puts its condition at
// the marker of the first branch.
const char *const kSqlFamiliaGrupo = R"SQL(SELECT * FROM (
SELECT FAMILIA.codigo_familia, FAMILIA.nome AS nome_familia, GRUPO.codigo_grupo, GRUPO.nome AS nome_grupo,
       CAST(:EMPRESA AS numeric) AS codigo_empresa, CAST(NULL AS numeric) AS chave,
       CAST(NULL AS numeric) AS ano_solicitacao, CAST(NULL AS numeric) AS numero_solicitacao,
       CAST(NULL AS timestamp) AS data, CAST(NULL AS varchar) AS descricao, FAMILIA.codigo_familia AS ordenacao
  FROM velta_mat.familia FAMILIA
  JOIN velta_mat.grupo GRUPO ON GRUPO.codigo_familia = FAMILIA.codigo_familia
 WHERE CAST(:ABA AS integer) = 0
   AND EXISTS (SELECT 1
                 FROM velta_mat.solicitacao_compra SOL
                 JOIN velta_mat.material M ON M.codigo_material = SOL.codigo_material
                WHERE M.codigo_familia = FAMILIA.codigo_familia AND M.codigo_grupo = GRUPO.codigo_grupo
                  AND SOL.ano_processo IS NULL AND SOL.numero_processo IS NULL
                  AND SOL.forma = 1 AND SOL.aprovado = 'S' AND SOL.data_baixa IS NULL AND SOL.usuario_baixa IS NULL
                  AND (CAST(:EMPRESA AS numeric) = 0 OR SOL.codigo_empresa = CAST(:EMPRESA AS numeric))
                  AND SOL.codigo_empresa IN (SELECT EP.codigo_empresa FROM velta.empresas_permitidas EP)
                  AND ((SOL.tipo = 1 AND CAST(:ESTOQUE AS integer) = 1)
                       OR (SOL.tipo = 2 AND CAST(:APLICACAO_DIRETA AS integer) = 1)))
   /*@@@FILTRO_Q_SOLICITACAO_PENDENTE@@@*/
UNION ALL
SELECT 0, NULL, 0, NULL, L.codigo_empresa, L.id_solicitacao_lote, extract(year FROM L.data_solicitacao),
       L.id_solicitacao_lote, L.data_solicitacao, L.descricao, L.id_solicitacao_lote
  FROM velta_mat.solicitacao_lote L
 WHERE CAST(:ABA AS integer) = 1
   AND L.data_fechamento IS NOT NULL AND L.usuario_fechamento IS NOT NULL
   AND (CAST(:EMPRESA AS numeric) = 0 OR L.codigo_empresa = CAST(:EMPRESA AS numeric))
   AND L.codigo_empresa IN (SELECT EP.codigo_empresa FROM velta.empresas_permitidas EP)
   AND EXISTS (SELECT 1 FROM velta_mat.v_solicitacao_compra_usuario V
                WHERE V.id_solicitacao_lote = L.id_solicitacao_lote
                  AND V.aprovado = 'S' AND V.data_baixa IS NULL AND V.numero_processo IS NULL
                  AND ((V.tipo = 1 AND CAST(:ESTOQUE AS integer) = 1)
                       OR (V.tipo = 2 AND CAST(:APLICACAO_DIRETA AS integer) = 1)))
) X
 ORDER BY ordenacao, codigo_grupo)SQL";

// The pending requests of the master row: tab 0 those outside batches of
// the family and group (0: any), tab 1 those of the batch. Ties are broken
// by the request, so that the list and the order of adding are stable.
const char *const kSqlSolicitacaoPendente = R"SQL(SELECT T.*
  FROM velta_mat.v_solicitacao_pendente T
 WHERE (CAST(:EMPRESA AS numeric) = 0 OR T.codigo_empresa = CAST(:EMPRESA AS numeric))
   AND (CAST(:CODIGO_FAMILIA AS numeric) = 0 OR T.codigo_familia = CAST(:CODIGO_FAMILIA AS numeric))
   AND (CAST(:CODIGO_GRUPO AS numeric) = 0 OR T.codigo_grupo = CAST(:CODIGO_GRUPO AS numeric))
   AND ((T.chave IS NULL AND CAST(:CHAVE AS numeric) IS NULL) OR T.chave = CAST(:CHAVE AS numeric))
   AND ((T.tipo = 1 AND CAST(:ESTOQUE AS integer) = 1) OR (T.tipo = 2 AND CAST(:APLICACAO_DIRETA AS integer) = 1))
   AND ((CAST(:COM_CONTRATO AS integer) = 1 AND T.tem_contrato > 0)
        OR (CAST(:SEM_CONTRATO AS integer) = 1 AND T.tem_contrato = 0))
 ORDER BY T.ano_processo, T.numero_processo, T.ano_solicitacao, T.numero_solicitacao)SQL";

// One statement for the whole walk: keys travel as bound arrays.
const char *const kSqlInclui = R"SQL(SELECT r.ano_solicitacao, r.numero_solicitacao, r.codigo, r.mensagem,
       coalesce(cardinality(r.fornecedores_contrato), 0) AS fornecedores, coalesce(r.limite_contrato, false) AS limite
  FROM pkg_solicitacao_compra.inclui_solicitacoes(:ano_processo, :numero_processo, CAST(:anos AS numeric[]),
                                                  CAST(:numeros AS numeric[])) r)SQL";

// Asks about a single request without adding it. A null codigo, or no row at all, is read by
// verifica() as no objection.
const char *const kSqlVerifica = R"SQL(SELECT codigo, mensagem
  FROM pkg_solicitacao_compra.verifica_inclusao(:ano_processo, :numero_processo, :ano_solicitacao,
                                                :numero_solicitacao))SQL";

// The request list's numbers as an array literal: they are values of the
// list, bound as one parameter.
QString arrayNumerico(const QVariantList &valores)
{
    // The years 2023 and 2024 become the text {2023,2024}, and an empty list becomes {}. Each
    // value passes through toLongLong, so the text holds nothing but digits and signs and needs no
    // quoting; a null would turn into 0.
    QStringList partes;
    for (const QVariant &v : valores)
        partes << QString::number(v.toLongLong());
    return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The colour of the caption " Itens Com Contrato", which a request under contract is written in.
const QColor kCorContrato(Qt::blue);

} // namespace

// Opens no query: that waits for showEvent. The statements are set before montaTela, which binds
// the grids to these queries, and traduz comes last because it writes into widgets that montaTela
// creates.
TF_CotacaoCompraDetalheSolicitacao::TF_CotacaoCompraDetalheSolicitacao(const Processo &processo, Acoes acoes,
                                                                       QWidget *parent)
    : TFilter(parent), Q_Empresa(Database1()), Q_Familia_Grupo(Database1()), Q_Solicitacao_Pendente(Database1()),
      m_processo(processo), m_acoes(std::move(acoes))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"));
    Q_Empresa.name = QStringLiteral("Q_Empresa");
    Q_Empresa.setSql(QString::fromUtf8(kSqlEmpresa));
    Q_Familia_Grupo.name = QStringLiteral("Q_Familia_Grupo");
    Q_Familia_Grupo.setSql(QString::fromUtf8(kSqlFamiliaGrupo));
    Q_Solicitacao_Pendente.name = QStringLiteral("Q_Solicitacao_Pendente");
    Q_Solicitacao_Pendente.setSql(QString::fromUtf8(kSqlSolicitacaoPendente));
    montaTela();
    resize(1000, 640);
    traduz();
}

TF_CotacaoCompraDetalheSolicitacao::~TF_CotacaoCompraDetalheSolicitacao() = default;

// Builds the widgets without texts, which traduz supplies, and connects the signals at the end,
// when the tabs and check boxes already have their starting state. The handlers run through
// velta::guard.
void TF_CotacaoCompraDetalheSolicitacao::montaTela()
{
    BtnDetalhe = ToolBar1->addButton(QStringLiteral("BtnDetalhe"));
    b_UltimaCompra = ToolBar1->addButton(QStringLiteral("b_UltimaCompra"));
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"));
    BtnDetalhe->setFixedSize(120, 25);
    b_UltimaCompra->setFixedSize(110, 25);
    B_Filtro->setFixedSize(67, 25);
    // Both buttons depend on a callback given by the caller. Without one the button stays
    // disabled, and its click method tests the callback again.
    BtnDetalhe->setEnabled(bool(m_acoes.detalhe));
    b_UltimaCompra->setEnabled(bool(m_acoes.ultimasCompras));
    connect(BtnDetalhe, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { BtnDetalheClick(); }));
    connect(b_UltimaCompra, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { b_UltimaCompraClick(); }));
    connect(B_Filtro, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_FiltroClick(); }));

    auto *pilha = new QVBoxLayout(clientArea());
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(clientArea());
    rotulo->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new QComboBox(clientArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    // The label's mnemonic, set in traduz, moves the focus to the company box through this link.
    rotulo->setBuddy(DBLookupComboBox1);
    cbEstoque = new QCheckBox(clientArea());
    cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
    cbAplicacaoDireta = new QCheckBox(clientArea());
    cbAplicacaoDireta->setObjectName(QStringLiteral("cbAplicacaoDireta"));
    topo->addWidget(rotulo);
    topo->addWidget(DBLookupComboBox1);
    topo->addSpacing(16);
    topo->addWidget(cbEstoque);
    topo->addWidget(cbAplicacaoDireta);
    topo->addStretch(1);
    pilha->addLayout(topo);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The loop runs over the addresses of the two grid members, so comparing g with &DBGrid3 tells
    // which one is being built. The order matters: DBGrid3 gets tab 0 and DBGrid2 tab 1, and the
    // tab index is sent to the master statement as :ABA.
    for (ui::DataGrid **g : {&DBGrid3, &DBGrid2}) {
        auto *aba = new QWidget(PageControl1);
        auto *l = new QVBoxLayout(aba);
        l->setContentsMargins(2, 2, 2, 2);
        *g = new ui::DataGrid(aba);
        (*g)->setObjectName(g == &DBGrid3 ? QStringLiteral("DBGrid3") : QStringLiteral("DBGrid2"));
        (*g)->setReadOnly(true);
        (*g)->setSelectionBehavior(QAbstractItemView::SelectRows);
        (*g)->setSelectionMode(QAbstractItemView::SingleSelection);
        l->addWidget(*g);
        aba->setObjectName(g == &DBGrid3 ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
        PageControl1->addTab(aba, QString());
    }
    // The height limit leaves the rest of the window to the request list, which is added with a
    // stretch of 1.
    PageControl1->setMaximumHeight(200);
    pilha->addWidget(PageControl1);

    auto *contrato = new QHBoxLayout;
    cbItensSemContrato = new QCheckBox(clientArea());
    cbItensSemContrato->setObjectName(QStringLiteral("cbItensSemContrato"));
    cbItensComContrato = new QCheckBox(clientArea());
    cbItensComContrato->setObjectName(QStringLiteral("cbItensComContrato"));
    QPalette azul = cbItensComContrato->palette();
    azul.setColor(QPalette::WindowText, kCorContrato);
    azul.setColor(QPalette::ButtonText, kCorContrato);
    cbItensComContrato->setPalette(azul);
    contrato->addWidget(cbItensSemContrato);
    contrato->addWidget(cbItensComContrato);
    contrato->addStretch(1);
    pilha->addLayout(contrato);

    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several requests may be added in one go, unlike the master grids, where a single row leads
    // the list below.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pilha->addWidget(DBGrid1, 1);
    // Needs all three grids to exist. traduz calls it again for the translated captions.
    colunas();

    // Priority wins over the contract colour; selected rows keep the grid's own colours.
    DBGrid1->dataModel()->cellColors = [this](int row, int) {
        ui::CellColors c;
        db::Query &q = Q_Solicitacao_Pendente;
        if (!q.active())
            return c;
        // Looked up with findField, which allows for a column the statement does not have: the row
        // then keeps its normal colour. A row with PRIORIDADE 1 and CONTRATO 1 comes out red, one
        // with CONTRATO 1 alone blue.
        const db::Field *prioridade = q.findField(QStringLiteral("PRIORIDADE"));
        const db::Field *contrato = q.findField(QStringLiteral("CONTRATO"));
        if (prioridade && q.valueAt(row, prioridade->index()).toInt() == 1)
            c.foreground = Qt::red;
        else if (contrato && q.valueAt(row, contrato->index()).toInt() == 1)
            c.foreground = kCorContrato;
        return c;
    };

    // Everything is listed at first. The boxes work in pairs joined by OR in the statements, so
    // clearing both boxes of a pair leaves the request list empty.
    for (QCheckBox *c : {cbEstoque, cbAplicacaoDireta, cbItensSemContrato, cbItensComContrato})
        c->setChecked(true);
    // activated is sent for a choice made by the user, not for an index set by code, so filling
    // the box in FormShow does not reopen the lists through here.
    connect(DBLookupComboBox1, &QComboBox::activated, this, velta::guard(this, [this](auto &&...) { reabreTudo(); }));
    for (QCheckBox *c : {cbEstoque, cbAplicacaoDireta})
        connect(c, &QCheckBox::clicked, this, velta::guard(this, [this](auto &&...) { reabreTudo(); }));
    // The contract boxes have their own handler, which returns to the same family and group after
    // the master is reopened.
    for (QCheckBox *c : {cbItensSemContrato, cbItensComContrato})
        connect(c, &QCheckBox::clicked, this, velta::guard(this, [this](auto &&...) { contratoClick(); }));
    // Both tabs share one query, so changing tab means reading it again with the other :ABA.
    // Before the first opening there is nothing to replace, and FormShow does the reading.
    connect(PageControl1, &QTabWidget::currentChanged, this, velta::guard(this, [this](auto &&...) {
                if (Q_Familia_Grupo.active())
                    reabreMaster();
            }));
    // The requests follow the master row.
    connect(Q_Familia_Grupo.notifier(), &db::QueryNotifier::currentChanged, this,
            velta::guard(this, [this](auto &&...) { reabreDetalhe(); }));
    // Reopening the master can raise this signal and the one above. Both end in reabreDetalhe,
    // which returns at once while m_abrindo is set, so the methods that reopen the master call it
    // themselves when they are done.
    connect(Q_Familia_Grupo.notifier(), &db::QueryNotifier::rowsReset, this,
            velta::guard(this, [this](auto &&...) { reabreDetalhe(); }));
    // The grid pointer is captured by value, as the loop variable is gone by the time a title is
    // clicked. DBGrid2 is not connected, so clicking a batch title sorts nothing.
    for (ui::DataGrid *g : {DBGrid1, DBGrid3})
        connect(g, &ui::DataGrid::titleClicked, this, velta::guard(this, [g](int, const QString &campo) {
                    if (g->query() && g->query()->active())
                        OrdenaPorColuna(*g->query(), campo);
                }));
}

// Binds the grids to their queries and sets the captions, which tr() translates at the moment of
// the call. That is why it runs again on a change of language.
void TF_CotacaoCompraDetalheSolicitacao::colunas()
{
    using ui::Column;
    DBGrid3->setDataSet(&Q_Familia_Grupo, {{.field = QStringLiteral("CODIGO_FAMILIA"), .caption = tr("Família"), .width = 60},
                                           {.field = QStringLiteral("NOME_FAMILIA"), .caption = tr("Nome"), .width = 260},
                                           {.field = QStringLiteral("CODIGO_GRUPO"), .caption = tr("Grupo"), .width = 60},
                                           {.field = QStringLiteral("NOME_GRUPO"), .caption = tr("Nome"), .width = 260}});
    // The same query as DBGrid3 with other columns. The batch branch of the union fills the key,
    // year, number, date and description, which the family branch returns as null.
    DBGrid2->setDataSet(&Q_Familia_Grupo,
                        {{.field = QStringLiteral("CODIGO_EMPRESA"), .caption = tr("Empresa"), .width = 60},
                         {.field = QStringLiteral("CHAVE"), .caption = tr("Chave"), .width = 60},
                         {.field = QStringLiteral("ANO_SOLICITACAO"), .caption = tr("Ano"), .width = 50},
                         {.field = QStringLiteral("NUMERO_SOLICITACAO"), .caption = tr("No Solicitação"), .width = 90},
                         {.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 80, .displayFormat = QStringLiteral("dd/mm/yyyy")},
                         {.field = QStringLiteral("DESCRICAO"), .caption = tr("Descrição"), .width = 360}});
    DBGrid1->setDataSet(
        &Q_Solicitacao_Pendente,
        {{.field = QStringLiteral("CODIGO_EMPRESA"), .caption = tr("Empresa"), .width = 60},
         {.field = QStringLiteral("SOLICITACAO"), .caption = tr("Solicitação"), .width = 105},
         {.field = QStringLiteral("ORIGEM"), .caption = tr("Origem"), .width = 55},
         {.field = QStringLiteral("CHAVE"), .caption = tr("Chave"), .width = 45},
         {.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 75, .displayFormat = QStringLiteral("dd/mm/yyyy")},
         {.field = QStringLiteral("CODIGO_MATERIAL"), .caption = tr("Material"), .width = 60},
         {.field = QStringLiteral("NOME_MATERIAL"), .caption = tr("Nome Material"), .width = 220},
         {.field = QStringLiteral("CODIGO_UNIDADE_MEDIDA"), .caption = tr("Und"), .width = 35},
         {.field = QStringLiteral("QUANTIDADE"), .caption = tr("Quantidade"), .width = 80},
         {.field = QStringLiteral("APLICAO_DIRETA"), .caption = tr("Aplicação Direta"), .width = 105, .alignment = Qt::AlignCenter},
         {.field = QStringLiteral("PRIORIDADE"), .caption = tr("Prioridade"), .width = 70},
         {.field = QStringLiteral("MARCA"), .caption = tr("Marca"), .width = 90},
         {.field = QStringLiteral("CODIGO_FUNCIONARIO"), .caption = tr("Funcionário"), .width = 80},
         {.field = QStringLiteral("NOME_FUNCIONARIO"), .caption = tr("Nome Funcionário"), .width = 160},
         {.field = QStringLiteral("USO_INTERNO"), .caption = tr("Uso Interno"), .width = 200}});
}

// ---------------------------------------------------------------------------
// Opening and the lists

void TF_CotacaoCompraDetalheSolicitacao::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    // An open company query means that FormShow has already run. Show events come again when the
    // window is hidden and shown, and without this test the chosen company and tab would be reset
    // each time.
    if (Q_Empresa.active())
        return;
    velta::runGuarded(this, [this] { FormShow(); });
}

// Runs once, before any filter. The order counts: the statement texts have to be kept while they
// are still unfiltered, and the company box must be filled before reabreMaster reads its current
// entry as a parameter.
void TF_CotacaoCompraDetalheSolicitacao::FormShow()
{
    // The filter works on the request statement unless another query was set as its target
    // beforehand.
    if (!MainTableFiltro)
        SetMaintableFiltro(&Q_Solicitacao_Pendente);
    // Handed to the filter dialog each time as its starting text, so a new filter is not built on
    // top of the one before.
    SQL_INICIAL_Filtro = MainTableFiltro->sqlText();

    Q_Empresa.close();
    Q_Empresa.open();
    {
        const QSignalBlocker bloqueio(DBLookupComboBox1);
        DBLookupComboBox1->clear();
        const int codigo = Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).index();
        const int nome = Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).index();
        for (int r = 0; r < Q_Empresa.recordCount(); ++r)
            DBLookupComboBox1->addItem(Q_Empresa.valueAt(r, nome).toString(), Q_Empresa.valueAt(r, codigo));
        // findData returns -1 when the company of the process is not among the permitted ones. max
        // turns that into 0, the first entry, so that the box has a current value.
        const int atual = DBLookupComboBox1->findData(m_processo.empresa.toLongLong());
        DBLookupComboBox1->setCurrentIndex(std::max(atual, 0));
    }
    {
        const QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    // Kept with the marker still in it. Each filter is put into a fresh use of this text, because
    // a statement already filtered no longer has the marker to replace.
    FSQLFamiliaGrupo = Q_Familia_Grupo.sqlText();
    reabreMaster();
}

// Fills the parameters that the master and the request statement have in common, so that both
// lists follow the same company and type boxes. Company 0 stands for all the permitted ones, as
// the statements test for it.
void TF_CotacaoCompraDetalheSolicitacao::parametrosMaster(db::Query &q)
{
    const auto marca = [](QCheckBox *c) { return qint64(c->isChecked() ? 1 : 0); };
    q.param(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->currentData().toLongLong());
    q.param(QStringLiteral("ESTOQUE")).setAsInteger(marca(cbEstoque));
    q.param(QStringLiteral("APLICACAO_DIRETA")).setAsInteger(marca(cbAplicacaoDireta));
    // ABA exists in the master statement alone. It is therefore looked up with find, which gives a
    // null pointer for the request statement.
    if (db::Param *aba = q.params().find(QStringLiteral("ABA")))
        aba->setAsInteger(PageControl1->currentIndex());
}

void TF_CotacaoCompraDetalheSolicitacao::reabreTudo()
{
    reabreMaster();
}

// Reads the master with the current state of the boxes and then the requests of its current row.
// The detail is reopened after the inner block on purpose: inside it, m_abrindo would make
// reabreDetalhe return without doing anything.
void TF_CotacaoCompraDetalheSolicitacao::reabreMaster()
{
    velta::WaitCursor cursor;
    {
        // The rollback puts the flag back even if the opening throws. Otherwise the request list
        // would stop following the master row for good.
        const QScopedValueRollback<bool> abrindo(m_abrindo, true);
        Q_Familia_Grupo.close();
        parametrosMaster(Q_Familia_Grupo);
        Q_Familia_Grupo.open();
    }
    reabreDetalhe();
}

// Lists the requests of the current master row. A family row, say family 3 and group 12 with a
// null CHAVE, gives the requests of that pair outside batches. A batch row carries family 0, group
// 0 and a key such as 45, which gives the requests of batch 45 whatever their family.
void TF_CotacaoCompraDetalheSolicitacao::reabreDetalhe()
{
    if (m_abrindo)
        return;
    db::Query &q = Q_Solicitacao_Pendente;
    db::Query &m = Q_Familia_Grupo;
    // Covers a master that is closed, empty or without a current row. In these cases doMestre
    // gives an empty value.
    const bool temMestre = m.active() && m.recNo() >= 0 && !m.isEmpty();
    const auto doMestre = [&](const char *nome) {
        return temMestre ? m.field(QLatin1String(nome)).value() : QVariant();
    };
    q.close();
    parametrosMaster(q);
    const auto marca = [](QCheckBox *c) { return qint64(c->isChecked() ? 1 : 0); };
    // The two contract parameters belong to the request statement and not to the master's own
    // text, so they are set here and not in parametrosMaster.
    q.param(QStringLiteral("COM_CONTRATO")).setAsInteger(marca(cbItensComContrato));
    q.param(QStringLiteral("SEM_CONTRATO")).setAsInteger(marca(cbItensSemContrato));
    // Without a master row nothing is listed.
    db::Param &familia = q.param(QStringLiteral("CODIGO_FAMILIA"));
    familia.setType(db::FieldType::Float);
    // The value for a missing master row is -1 and not 0, because the statement takes 0 as "any
    // family" and would list everything outside batches.
    familia.setValue(temMestre ? doMestre("CODIGO_FAMILIA") : QVariant(-1));
    db::Param &grupo = q.param(QStringLiteral("CODIGO_GRUPO"));
    grupo.setType(db::FieldType::Float);
    grupo.setValue(temMestre ? doMestre("CODIGO_GRUPO") : QVariant(-1));
    db::Param &chave = q.param(QStringLiteral("CHAVE"));
    chave.setType(db::FieldType::Float);
    // A null is meaningful here: the statement compares it with IS NULL and returns the requests
    // that belong to no batch.
    chave.setValue(doMestre("CHAVE"));
    q.open();
}

// Reopens both lists and goes back to the family and group the user was on. If that pair is no
// longer there, the row on which the query opened stays current.
void TF_CotacaoCompraDetalheSolicitacao::contratoClick()
{
    // Read before the query is closed, since the current row is lost with it.
    const QVariant familia = campoAtual("CODIGO_FAMILIA");
    const QVariant grupo = campoAtual("CODIGO_GRUPO");
    // Keeps the grid from showing the jump to another row and back. The guard turns painting on
    // again on every way out, an exception included.
    DBGrid3->setUpdatesEnabled(false);
    const auto volta = qScopeGuard([this] { DBGrid3->setUpdatesEnabled(true); });
    {
        // Without the flag, the opening and then setRecNo would each read the requests again, the
        // first time for the wrong row.
        const QScopedValueRollback<bool> abrindo(m_abrindo, true);
        Q_Familia_Grupo.close();
        parametrosMaster(Q_Familia_Grupo);
        Q_Familia_Grupo.open();
        const db::Field &f = Q_Familia_Grupo.field(QStringLiteral("CODIGO_FAMILIA"));
        const db::Field &g = Q_Familia_Grupo.field(QStringLiteral("CODIGO_GRUPO"));
        for (int r = 0; r < Q_Familia_Grupo.recordCount(); ++r)
            if (Q_Familia_Grupo.valueAt(r, f.index()).toDouble() == familia.toDouble() &&
                Q_Familia_Grupo.valueAt(r, g.index()).toDouble() == grupo.toDouble()) {
                Q_Familia_Grupo.setRecNo(r);
                break;
            }
    }
    reabreDetalhe();
}

// Gives an empty value when the master has no current row, so callers need not test for that
// first.
QVariant TF_CotacaoCompraDetalheSolicitacao::campoAtual(const char *nome)
{
    db::Query &m = Q_Familia_Grupo;
    if (!m.active() || m.recNo() < 0 || m.isEmpty())
        return {};
    return m.field(QLatin1String(nome)).value();
}

// ---------------------------------------------------------------------------
// Adding

std::vector<TF_CotacaoCompraDetalheSolicitacao::Linha> TF_CotacaoCompraDetalheSolicitacao::selecionadas()
{
    db::Query &q = Q_Solicitacao_Pendente;
    std::vector<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    // The selection model gives the rows in no promised order. Sorted, they follow the list, which
    // is the order B_OKClick adds them in.
    std::sort(linhas.begin(), linhas.end());
    const int ano = q.field(QStringLiteral("ANO_SOLICITACAO")).index();
    const int numero = q.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    const int chave = q.field(QStringLiteral("CHAVE")).index();
    const int material = q.field(QStringLiteral("CODIGO_MATERIAL")).index();
    std::vector<Linha> resultado;
    // Rows are read by number, which leaves the current row of the list where it is. The result is
    // a copy of the keys, so it outlives a reopening of the query.
    for (int r : linhas)
        resultado.push_back({q.valueAt(r, ano), q.valueAt(r, numero), q.valueAt(r, chave), q.valueAt(r, material)});
    return resultado;
}

// Shared by verifica and inclui. The number is what follows the first two letters: VM305 gives 305
// and a warning, VM312 gives 312 and an error. A code without a number there gives 0, which is an
// error too.
void TF_CotacaoCompraDetalheSolicitacao::mostraRecusa(const QString &codigo, const QString &mensagem)
{
    // The approval-authority rules warn; the others are errors.
    const int n = codigo.mid(2).toInt();
    if (codigo.startsWith(QLatin1String("VM")) && n >= 305 && n <= 311)
        velta::showWarning(mensagem, this);
    else
        velta::showError(mensagem, this);
}

// Returns true when the request may go on. On a refusal it has already shown the message, so the
// caller has just to stop.
bool TF_CotacaoCompraDetalheSolicitacao::verifica(const Linha &linha)
{
    db::Query q(Database1());
    q.setSql(QString::fromUtf8(kSqlVerifica));
    q.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    q.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    q.param(QStringLiteral("ano_solicitacao")).setValue(linha.ano);
    q.param(QStringLiteral("numero_solicitacao")).setValue(linha.numero);
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return true;
    mostraRecusa(q.field(0).asString(), q.field(1).asString());
    return false;
}

// Sends all the given requests in one statement and reads one result row after the other. Returns
// false at the first refusal, after showing its message. incluiuAlguma is set to true but never
// back to false, so the caller can pass the same flag through several calls.
bool TF_CotacaoCompraDetalheSolicitacao::inclui(const std::vector<Linha> &linhas, bool &incluiuAlguma)
{
    // B_OKClick calls this with an empty stretch when a batch line comes first, when two follow
    // each other or when one ends the list. That counts as success and spares the round trip.
    if (linhas.empty())
        return true;
    // The two lists must stay in step, as each year belongs to the number in the same place:
    // requests 2024/15 and 2024/18 travel as {2024,2024} and {15,18}.
    QVariantList anos, numeros;
    for (const Linha &l : linhas) {
        anos << l.ano;
        numeros << l.numero;
    }
    db::Query q(Database1());
    q.setSql(QString::fromUtf8(kSqlInclui));
    q.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    q.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    q.param(QStringLiteral("anos")).setAsString(arrayNumerico(anos));
    q.param(QStringLiteral("numeros")).setAsString(arrayNumerico(numeros));
    q.open();
    const int codigo = q.field(QStringLiteral("codigo")).index();
    const int mensagem = q.field(QStringLiteral("mensagem")).index();
    const int fornecedores = q.field(QStringLiteral("fornecedores")).index();
    const int limite = q.field(QStringLiteral("limite")).index();
    for (int r = 0; r < q.recordCount(); ++r) {
        // A code marks a refused request. The rows before it have already set incluiuAlguma, so
        // the caller still learns that something was added.
        if (!q.valueAt(r, codigo).isNull()) {
            mostraRecusa(q.valueAt(r, codigo).toString(), q.valueAt(r, mensagem).toString());
            return false;
        }
        incluiuAlguma = true;
        if (q.valueAt(r, limite).toBool())
            velta::showWarning(tr("Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois "
                                  "ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione "
                                  "manualmente!"),
                               this);
        // Independent of the limit message above: a row can bring both, the warning first.
        if (q.valueAt(r, fornecedores).toInt() > 0)
            velta::messageDlg(tr("Existe fornecedor com contrato para esse material. Será incluso automaticamente."),
                              velta::MsgType::Information, QMessageBox::Ok, this);
    }
    return true;
}

// Adds the selected requests in list order and stops at the first refusal. Two flags keep the
// outcomes apart: concluiu says the walk reached its end, incluiu that at least one request went
// in. With two added and the third refused, the list and selection stay as they are, but the
// caller's screen is refreshed.
void TF_CotacaoCompraDetalheSolicitacao::B_OKClick()
{
    const bool lotes = PageControl1->currentIndex() == 1;
    QItemSelectionModel *selecao = DBGrid1->selectionModel();
    if (!selecao->hasSelection()) {
        if (!lotes) {
            velta::showError(tr("Selecione pelo menos uma Solicitação"), this);
            velta::abortAction();
        }
        // A batch is added by pointing at one of its requests.
        const int atual = Q_Solicitacao_Pendente.active() ? Q_Solicitacao_Pendente.recNo() : -1;
        // On the batch tab a missing selection is not an error: the current request stands in for
        // it, and with an empty list nothing happens.
        if (atual < 0 || Q_Solicitacao_Pendente.isEmpty())
            return;
        // Whole rows have to be selected, because selecionadas asks for selectedRows, which leaves
        // out rows selected in part.
        selecao->select(DBGrid1->model()->index(atual, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The keys are taken once, before the first request is sent, and the walk below works from
    // this copy.
    const std::vector<Linha> linhas = selecionadas();

    bool incluiu = false, concluiu = false;
    {
        // Lives for this block, so the waiting window is gone before the list is read again and
        // the caller is told.
        TF_Loading loading;
        loading.ExecutaLoading(parentWidget() ? parentWidget() : this,
                               tr("Adicionando material(is). Por favor aguarde..."), 170, Qt::black);
        DBGrid1->setUpdatesEnabled(false);
        const auto volta = qScopeGuard([this] { DBGrid1->setUpdatesEnabled(true); });
        // Requests outside batches go to the server together; each batch line
        // is checked and then asked about, in the order of the list.
        std::vector<Linha> trecho;
        // Keys of the batches added in this walk, so that a further selected line of the same
        // batch is not sent again.
        std::set<qint64> lotesIncluidos;
        concluiu = true;
        const auto pergunta = tr("Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas "
                                 "individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão "
                                 "incluídas! Deseja continuar?");
        for (const Linha &l : linhas) {
            if (l.lote.isNull()) {
                trecho.push_back(l);
                continue;
            }
            // The stretch gathered so far goes first, which keeps the list order. For A, B, batch
            // line C and D, the calls are inclui with A and B, verifica with C, the question,
            // inclui with C, and after the loop inclui with D. Checking before asking spares the
            // user a question about a request that is then refused.
            if (!inclui(trecho, incluiu) || !verifica(l)) {
                concluiu = false;
                break;
            }
            // Emptied once it has been added. Otherwise the next call would send the same requests
            // a second time.
            trecho.clear();
            if (!velta::confirm(pergunta, this) || lotesIncluidos.count(l.lote.toLongLong()))
                continue;
            if (!inclui({l}, incluiu)) {
                concluiu = false;
                break;
            }
            lotesIncluidos.insert(l.lote.toLongLong());
        }
        // Sends what was gathered after the last batch line, or the whole selection when it has
        // none. After a refusal it is skipped.
        if (concluiu)
            concluiu = inclui(trecho, incluiu);
    }
    if (concluiu) {
        // Reads the list again after a complete walk. The selection is cleared because its row
        // numbers belonged to the old list.
        reabreDetalhe();
        DBGrid1->clearSelection();
    }
    // What was added before a refusal is in the process too.
    if (incluiu && m_acoes.atualizaTela)
        m_acoes.atualizaTela();
}

// ---------------------------------------------------------------------------
// The request's view, its consumption and the filter

void TF_CotacaoCompraDetalheSolicitacao::BtnDetalheClick()
{
    db::Query &q = Q_Solicitacao_Pendente;
    // Works on the current row, not on the selection, so with several rows selected one request is
    // shown.
    if (!m_acoes.detalhe || !q.active() || q.isEmpty() || q.recNo() < 0)
        return;
    m_acoes.detalhe(q.field(QStringLiteral("CODIGO_EMPRESA")).value(), q.field(QStringLiteral("ANO_SOLICITACAO")).value(),
                    q.field(QStringLiteral("NUMERO_SOLICITACAO")).value(), this);
}

void TF_CotacaoCompraDetalheSolicitacao::b_UltimaCompraClick()
{
    db::Query &q = Q_Solicitacao_Pendente;
    if (!m_acoes.ultimasCompras || !q.active() || q.isEmpty() || q.recNo() < 0)
        return;
    // The date of the request goes along because UltimasCompras ends the period of its message
    // there.
    m_acoes.ultimasCompras(q.field(QStringLiteral("DATA")).value().toDateTime(),
                           q.field(QStringLiteral("ANO_SOLICITACAO")).value(),
                           q.field(QStringLiteral("NUMERO_SOLICITACAO")).value(), this);
}

// Takes its arguments in the order in which BtnDetalheClick passes them to the callback. Each key
// goes through toInt, which makes a null 0.
void TF_CotacaoCompraDetalheSolicitacao::MostraDetalhe(const QVariant &empresa, const QVariant &ano,
                                                        const QVariant &numero, QWidget *parent)
{
    MostraDetalheSolicitacao(empresa.toInt(), ano.toInt(), numero.toInt(), parent);
}

void TF_CotacaoCompraDetalheSolicitacao::UltimasCompras(const QDateTime &data, const QVariant &ano,
                                                         const QVariant &numero, QWidget *parent)
{
    // A result above zero ends the method here. Otherwise the message below tells the user that
    // there were no purchases.
    if (VisualizaHistoricoConsumo({{ano.toInt(), numero.toInt()}}, parent) > 0)
        return;
    const QLocale local;
    // The period named in the message runs from six months before the request to its date.
    // addMonths falls back to the last day of a shorter month: a request of 31/08/2024 gives
    // 29/02/2024 to 31/08/2024.
    const QDate fim = data.date();
    QMessageBox caixa(QMessageBox::Information, tr("Informação"),
                      tr("Não Houve Compras no Período de ") + local.toString(fim.addMonths(-6), QLocale::ShortFormat) +
                          tr(" à ") + local.toString(fim, QLocale::ShortFormat),
                      QMessageBox::Ok, parent);
    caixa.setObjectName(QStringLiteral("MessageDlg"));
    caixa.exec();
}

// Puts the filtered request statement into the master as an EXISTS at the marker, so a
// family/group pair stays when at least one filtered request has that same pair. The batch branch
// has no marker and is not narrowed. A blank filter, or a text without the marker, comes back
// unchanged.
QString TF_CotacaoCompraDetalheSolicitacao::SqlFamiliaGrupoFiltrada(const QString &sqlFamiliaGrupo,
                                                                     const QString &sqlFiltrado)
{
    if (sqlFiltrado.trimmed().isEmpty())
        return sqlFamiliaGrupo;
    QString sql = sqlFamiliaGrupo;
    const qsizetype i = sql.indexOf(kMarcaFiltro);
    if (i < 0)
        return sql;
    // The line breaks keep a comment at the end of the statement from hiding the rest.
    sql.replace(i, kMarcaFiltro.size(),
                QStringLiteral("AND EXISTS (SELECT S.* FROM (\n") + sqlFiltrado +
                    QStringLiteral("\n) S WHERE S.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA"
                                   " AND S.CODIGO_GRUPO = GRUPO.CODIGO_GRUPO)"));
    return sql;
}

// Lets the user edit the criterion and order of the request list, then rebuilds both statements.
// They change together, since the master must offer the families and groups that the filtered
// requests belong to.
void TF_CotacaoCompraDetalheSolicitacao::B_FiltroClick()
{
    // The target is set in FormShow, so before the first show there is nothing to filter.
    if (!MainTableFiltro)
        return;
    db::Query &alvo = *MainTableFiltro;
    QString novo, criterio, ordem;
    QList<ParametroFiltro> valores;
    {
        // The dialog lives in its own block. What it holds is copied out before it is destroyed,
        // and the queries are reopened after it is gone.
        TF_FiltroGlobal dialogo(this);
        dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
        dialogo.CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
        dialogo.SetOrdemSelecionada(ULTIMO_ORDER_BY_Filtro);
        novo = dialogo.Filtro(alvo);
        criterio = dialogo.MemoWhere->toPlainText();
        ordem = dialogo.OrdemSelecionada();
        valores = dialogo.ParametersValues;
    }
    if (novo.compare(alvo.sqlText(), Qt::CaseInsensitive) == 0)
        return;
    // Kept for the next opening of the dialog, which starts with the criterion and order last
    // applied.
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    velta::WaitCursor cursor;
    {
        // Neither query is in a complete state until the end of this block, so the signals of the
        // master must not open the request list in between.
        const QScopedValueRollback<bool> abrindo(m_abrindo, true);
        alvo.close();
        alvo.setSql(novo);
        // Comes after setSql, as the values belong to the parameters of the new text.
        TF_FiltroGlobal::AplicaParametros(alvo, valores);
        db::Query &m = Q_Familia_Grupo;
        m.close();
        // With no criterion, for instance when just the order changed, the master goes back to its
        // original text and shows all the pairs with pending requests.
        if (criterio.trimmed().isEmpty()) {
            m.setSql(FSQLFamiliaGrupo);
        } else {
            // Now the master contains the request statement as well, and with it that statement's
            // parameters. They are filled below from the request query by name, type included.
            m.setSql(SqlFamiliaGrupoFiltrada(FSQLFamiliaGrupo, novo));
            // The master's copy of the request statement looks at every family
            // and group: each master row asks for its own pair.
            for (int i = 0; i < m.params().count(); ++i) {
                db::Param &p = m.params().at(i);
                if (const db::Param *d = alvo.params().find(p.name())) {
                    p.setType(d->type());
                    p.setValue(d->value());
                }
            }
            // Overrides what was copied just above, which may be the pair of an earlier master
            // row. In the request statement 0 means any, and the EXISTS then does the matching by
            // family and group.
            for (const char *nome : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
                if (db::Param *p = m.params().find(QLatin1String(nome))) {
                    p->setType(db::FieldType::Float);
                    p->setValue(0);
                }
            // Null restricts the inner statement to requests outside batches, the same ones that
            // the family tab lists.
            if (db::Param *p = m.params().find(QStringLiteral("CHAVE")))
                p->clear();
        }
        // Follows the copying so that company, stock, direct use and tab come from the boxes as
        // they are now and not from the last reading of the request list.
        parametrosMaster(m);
        m.open();
    }
    // The request query was closed and given its new text above; this is where it is opened again,
    // for the current row of the new master.
    reabreDetalhe();
}

// ---------------------------------------------------------------------------
// Texts

void TF_CotacaoCompraDetalheSolicitacao::retranslateUi()
{
    TFilter::retranslateUi();
    traduz();
}

// Called by the constructor and on a change of language. It needs the widgets of montaTela and
// sets nothing but texts and the columns that carry them.
void TF_CotacaoCompraDetalheSolicitacao::traduz()
{
    setWindowTitle(tr("Adiciona Solicitação na Cotação de Compra"));
    B_OK->setText(tr("&Adicionar"));
    B_Cancela->setText(tr("&Sair"));
    BtnDetalhe->setText(tr("&Detalhe Solicitação"));
    b_UltimaCompra->setText(tr("Últimas &Compras"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    // The label is not kept in a member and is found by its object name. The name has to match the
    // one given in montaTela, because the result is used without a test for null.
    findChild<QLabel *>(QStringLiteral("Label1"))->setText(tr("E&mpresa"));
    cbEstoque->setText(tr(" Estoque"));
    cbAplicacaoDireta->setText(tr(" Aplicação Direta"));
    cbItensSemContrato->setText(tr(" Itens Sem Contrato"));
    cbItensComContrato->setText(tr(" Itens Com Contrato"));
    PageControl1->setTabText(0, tr("Família / Grupo"));
    PageControl1->setTabText(1, tr("Solicitações Agrupadas"));
    // The column captions are set together with the grid's data set, so translating them means
    // defining the columns again.
    colunas();
}
