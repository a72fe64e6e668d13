/*
 * Lists the purchase processes of one company and period, and is the starting point for creating,
 * changing and deleting them and for sending their orders. The filter panel feeds the list in two
 * ways: company and dates are bound as parameters each time the query opens, while the ticked
 * situations are first written to a key list that the statement reads. A refresh therefore writes
 * the key list, reopens the query and looks for the former process again. Moving to another row
 * decides which tool bar buttons and menu items are enabled. Records are edited in one detail
 * screen that works directly on this list's query, whose handlers fill new rows and remove
 * dependent ones.
 */
#include "purchasing/quotation/U_CotacaoCompra.h"

#include "library/Abort.h"
#include "library/ErrorGuard.h"
#include "purchasing/quotation/LinkCotacaoWeb.h"
#include "purchasing/quotation/U_CotacaoCompraHistorico.h"
#include "purchasing/quotation/U_CotacaoCompraEnviarOrdemCompra.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QUrl>

namespace {

// The situation of a process is the server's rule (situacao_processo,
// inlined into this statement). A process that matches no rule gets no
// code: it shows "Baixadas" and no filter selects it. Everything per
// process is read through its own keys, so the cost follows the rows
// shown, not the size of the tables.
const char *const kSqlMaintable = R"SQL(SELECT X.*,
       CASE X.CODIGO_SITUACAO_COMPRA
         WHEN 1 THEN 'Pendente'
         WHEN 2 THEN 'Liberado Aprovação'
         WHEN 3 THEN 'Aprovado'
         WHEN 4 THEN 'Reprovado'
         WHEN 5 THEN 'Aguardando Recebimento'
         WHEN 6 THEN 'Recebimento em Atraso'
         WHEN 7 THEN 'Recebimento Parcial'
         WHEN 8 THEN 'Recebimento Integral'
         ELSE 'Baixadas' END SITUACAO_COMPRA,
       CASE WHEN (X.QTDE_ITENS_COTACAO - X.TEM_CONTRATO) > 0 THEN 0 ELSE 1 END CONTRATO,
       X.PENDENCIAS_OC ORDEM_COMPRA_DESCRICAO,
       replace(X.PENDENCIAS_OC, '; ', chr(13)) ORDEM_COMPRA_ENTER
  FROM (SELECT P.*,
               P.ANO_PROCESSO || '-' || P.NUMERO_PROCESSO DOCUMENTO,
               to_char(P.DATA_ABERTURA, 'MM') MES_ABERTURA,
               to_char(P.DATA_ABERTURA, 'YYYY') ANO_ABERTURA,
               C.ID_COTACAO_COMPRA,
               P.ANO_PROCESSO || '/' || P.NUMERO_PROCESSO PROCESSO_COMPRA,
               L.DESCRICAO_LOCAL,
               P.CODIGO_USUARIO NOME_USUARIO,
               substr(O.ORDENS, 1, 100) ORDEM_COMPRA,
               O.PENDENCIAS_OC,
               O.CODIGO_SITUACAO_COMPRA,
               (SELECT count(*) FROM VELTA_MAT.HIST_ALT_COTACAO_COMPRA H
                 WHERE H.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA) EXISTE_HISTORICO,
               coalesce(F.QTDE_ENCERRADA, 0) QTDE_ENCERRADA,
               F.QTDE_TOTAL,
               coalesce(F.QTDE_ENCERRADA, 0) || '/' || F.QTDE_TOTAL QTDE_GRID,
               CASE WHEN coalesce(F.QTDE_ENCERRADA, 0) = 0 THEN 'vermelho'
                    WHEN F.QTDE_ENCERRADA = F.QTDE_TOTAL THEN 'verde'
                    ELSE 'amarelo' END SITUACAO_COR_GRID,
               I.TEM_CONTRATO,
               I.QTDE_ITENS_COTACAO,
               coalesce(PM.APROVAR_OC_ALCADA, 0) APROVAR_OC_ALCADA
          FROM VELTA_MAT.PROCESSO_COMPRA P
          JOIN VELTA_MAT.COTACAO_COMPRA C
            ON C.ANO_PROCESSO = P.ANO_PROCESSO AND C.NUMERO_PROCESSO = P.NUMERO_PROCESSO
          LEFT JOIN VELTA_MAT.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
          LEFT JOIN VELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = P.CODIGO_EMPRESA
          CROSS JOIN LATERAL (
            SELECT count(*) QTDE_TOTAL, sum(CF.ENCERRADA) QTDE_ENCERRADA
              FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
             WHERE CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA) F
          CROSS JOIN LATERAL (
            SELECT count(*) QTDE_ITENS_COTACAO,
                   count(*) FILTER (WHERE M.ID_CONTRATO_FORNECEDOR_ITEM IS NOT NULL AND EXISTS (
                     SELECT 1
                       FROM VELTA_MAT.CONTRATO_FORNECEDOR_ITEM CI
                       JOIN VELTA_MAT.CONTRATO_FORNECEDOR CT
                         ON CT.ID_CONTRATO_FORNECEDOR = CI.ID_CONTRATO_FORNECEDOR
                      WHERE CI.ID_CONTRATO_FORNECEDOR_ITEM = M.ID_CONTRATO_FORNECEDOR_ITEM
                        AND CT.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND CT.DATA_VALIDADE >= current_date
                        AND CT.SITUACAO = 'A' AND CT.DATA_BAIXA IS NULL)) TEM_CONTRATO
              FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
              JOIN VELTA_MAT.COTACAO_COMPRA_MATERIAL M
                ON M.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR
             WHERE CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA) I
          CROSS JOIN LATERAL PKG_COTACAO_COMPRA.SITUACAO_PROCESSO(P.ANO_PROCESSO, P.NUMERO_PROCESSO,
                                                                  P.SITUACAO) O
         WHERE P.CODIGO_EMPRESA = :codigo_empresa
           AND P.DATA_ABERTURA BETWEEN :data_inicial AND :data_final) X
 WHERE X.CODIGO_SITUACAO_COMPRA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 99)
/* Clausula ORDER BY */
ORDER BY X.ID_COTACAO_COMPRA DESC)SQL";

// The process row as the list holds it. A new process and its single
// quotation are written by one statement, so that neither can exist
// without the other.
const char *const kSqlInsert = R"SQL(WITH P AS (
  INSERT INTO VELTA_MAT.PROCESSO_COMPRA
    (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, SITUACAO, CODIGO_USUARIO,
     CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA, POS_FOR1, POS_FOR2, POS_FOR3, POS_FOR4, POS_FOR5, REDESPACHO)
  VALUES (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, :SITUACAO,
          VELTA.USUARIO(), :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA, :POS_FOR1, :POS_FOR2, :POS_FOR3,
          :POS_FOR4, :POS_FOR5, coalesce(:REDESPACHO, 0))
  RETURNING ANO_PROCESSO, NUMERO_PROCESSO)
INSERT INTO VELTA_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO)
SELECT :ID_COTACAO_COMPRA, P.ANO_PROCESSO, P.NUMERO_PROCESSO FROM P)SQL";

// Finds the row by its old key and writes only what may change after creation; company, opening
// date, SITUACAO and user stay as the insert wrote them. A null REDESPACHO is stored as 0.
const char *const kSqlModify = R"SQL(UPDATE VELTA_MAT.PROCESSO_COMPRA
   SET DESCRICAO = :DESCRICAO,
       SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,
       POS_FOR1 = :POS_FOR1, POS_FOR2 = :POS_FOR2, POS_FOR3 = :POS_FOR3, POS_FOR4 = :POS_FOR4,
       POS_FOR5 = :POS_FOR5,
       REDESPACHO = coalesce(:REDESPACHO, 0)
 WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO)SQL";

// Removes only the process row. Its quotation and the quotation's suppliers are deleted just
// before, by Q_MaintableBeforeDelete().
const char *const kSqlDelete = R"SQL(DELETE FROM VELTA_MAT.PROCESSO_COMPRA
 WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO)SQL";

// ORDER BY 2 sorts by the composed caption, so in effect by the two-digit code: company 7 becomes
// "( 07) ..." and comes before "( 12) ...". The blank is the place to_char keeps for the sign.
const char *const kSqlEmpresa = R"SQL(SELECT E.CODIGO_EMPRESA,
       '(' || to_char(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.SMTP, E.PORTA, E.E_MAIL_COMPRADOR
  FROM VELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS EP)
 ORDER BY 2)SQL";

// The switches come back as 0 when they are null; the two URLs have no such default and may be
// null.
const char *const kSqlParametros =
    R"SQL(SELECT coalesce(PERMITE_VARIOS_VENCEDORES, 0) PERMITE_VARIOS_VENCEDORES,
       ID_PARAMETRO_MATERIAIS,
       coalesce(UTILIZA_PROCESSO_WEB, 0) UTILIZA_PROCESSO_WEB,
       URL_PROCESSO_WEB,
       URL_CRIPTOGRAFIA_COTACAO,
       coalesce(UTILIZA_NORMATIVA_BRC, 0) UTILIZA_NORMATIVA_BRC,
       coalesce(ATIVAR_ALCADAS_COMPRAS, 0) ATIVAR_ALCADAS_COMPRAS,
       coalesce(APROVAR_OC_ALCADA, 0) APROVAR_OC_ALCADA
  FROM VELTA_MAT.PARAMETRO_MATERIAIS
 WHERE CODIGO_EMPRESA = :codigo_empresa)SQL";

// The single message the user sees for any failure while the supplier's token is fetched; the real
// cause goes to the log.
const QString kErroProcessoWeb =
    QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");

// Situation names shown for processes that cannot have orders to send yet.
bool semOrdensParaEnviar(const QString &situacao)
{
    // Compares with the texts produced by the CASE in kSqlMaintable, not with the translated
    // captions. Whoever changes a text there must change it here too, or the send button is
    // enabled for the wrong rows. A situation not named here, "Baixadas" included, counts as one
    // that may have orders.
    return situacao == u"Pendente" || situacao == u"Liberado Aprovação" || situacao == u"Reprovado";
}

// Moves a tool bar piece right before another one of the same row.
void insereAntes(QWidget *novo, QWidget *antes)
{
    // The row that holds `antes` may be nested in other layouts, so the search starts at the
    // parent's layout and goes down level by level. `antes` must already have a parent widget.
    QList<QLayout *> pendentes{antes->parentWidget()->layout()};
    while (!pendentes.isEmpty()) {
        auto *linha = qobject_cast<QBoxLayout *>(pendentes.takeFirst());
        // The cast gives null for a missing layout and for one that is not a box layout; both are
        // skipped, along with whatever they contain.
        if (!linha)
            continue;
        if (linha->indexOf(antes) >= 0) {
            // Removed before the index is asked for, because taking a piece out shifts those
            // behind it. With `novo` at 1 and `antes` at 4, `antes` moves to 3, and inserting at 3
            // puts `novo` directly in front of it.
            linha->removeWidget(novo);
            linha->insertWidget(linha->indexOf(antes), novo);
            return;
        }
        for (int i = 0; i < linha->count(); ++i)
            if (linha->itemAt(i)->layout())
                pendentes << linha->itemAt(i)->layout();
    }
}

// Wide enough for its caption in the active language.
void ajustaLargura(QToolButton *botao, int minima)
{
    // The ampersand only marks the shortcut letter and is not drawn, so "&Localiza" is measured as
    // "Localiza". The extra 16 pixels leave room around the text.
    QString texto = botao->text();
    texto.remove(QLatin1Char('&'));
    botao->setFixedWidth(std::max(minima, botao->fontMetrics().horizontalAdvance(texto) + 16));
}

// Makes a menu item that stands for a tool bar button: choosing it clicks the button, so the
// action itself is connected in one place only. The item has no text yet; traduz() sets it.
QAction *itemDeMenu(QWidget *tela, QMenu *menu, QAction *antes, const char *nome, QToolButton *botao,
                    const QKeySequence &atalho)
{
    auto *item = new QAction(tela);
    item->setObjectName(QLatin1String(nome));
    item->setShortcut(atalho);
    item->setShortcutContext(Qt::WindowShortcut);
    menu->insertAction(antes, item);
    // Also added to the screen itself, so that the shortcut belongs to the window and not only to
    // the popup menu.
    tela->addAction(item);
    // The item acts only while its button may.
    QObject::connect(item, &QAction::triggered, botao, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
    return item;
}

} // namespace

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent)
    : TF_EntryGrid2(parent), Q_Maintable(Database1()), Upd_Maintable(Database1()), Q_Empresa(Database1()),
      Q_Parametros(Database1())
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    setBorder(true, true);
    // The order matters: the grid is bound to the query prepared here, and traduz() sets texts on
    // widgets of the filter, the grid and the tool bar, so it can run only after all of them
    // exist.
    montaConsultas();
    montaFiltro();
    montaGrade();
    montaBarra();
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_Filtro);
    layout->addWidget(DTVMaintable, 1);
    traduz();
    resize(1180, 640);

    // The record screen of a process, reused for every process.
    F_CotacaoCompraDetalhe = new TF_CotacaoCompraDetalhe(*this, this);
}

TF_CotacaoCompra::~TF_CotacaoCompra()
{
    // The grid and the record screen hold the queries: they go first.
    delete F_CotacaoCompraDetalhe;
    F_CotacaoCompraDetalhe = nullptr;
    delete DTVMaintable;
    DTVMaintable = nullptr;
    // The queries are members of this class and are destroyed before the base class destructor
    // runs, so no pointer to them may be left behind for it.
    MainTable = nullptr;
    MainTableFiltro = nullptr;
}

void TF_CotacaoCompra::montaConsultas()
{
    Q_Maintable.name = QStringLiteral("Q_Maintable");
    Q_Maintable.setSql(QString::fromUtf8(kSqlMaintable));
    // The select joins tables and computes columns, so its rows cannot be written back as they
    // are. Changes go through the insert, modify and delete statements of Upd_Maintable instead.
    Q_Maintable.cachedUpdates = true;
    Q_Maintable.setUpdateObject(&Upd_Maintable);
    Upd_Maintable.insertSql = QString::fromUtf8(kSqlInsert);
    Upd_Maintable.modifySql = QString::fromUtf8(kSqlModify);
    Upd_Maintable.deleteSql = QString::fromUtf8(kSqlDelete);
    // Binding the filter in beforeOpen means that any open, whoever starts it, uses the company
    // and dates the panel shows at that moment.
    Q_Maintable.beforeOpen = [this](db::Query &q) { Q_MaintableBeforeOpen(q); };
    Q_Maintable.afterInsert = [this](db::Query &q) { Q_MaintableAfterInsert(q); };
    Q_Maintable.beforePost = [this](db::Query &q) { Q_MaintableBeforePost(q); };
    Q_Maintable.beforeDelete = [this](db::Query &q) { Q_MaintableBeforeDelete(q); };
    Q_Maintable.afterScroll = [this](db::Query &q) { Q_MaintableAfterScroll(q); };
    MainTable = &Q_Maintable;

    Q_Empresa.name = QStringLiteral("Q_Empresa");
    Q_Empresa.setSql(QString::fromUtf8(kSqlEmpresa));
    Q_Parametros.name = QStringLiteral("Q_Parametros");
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
}

void TF_CotacaoCompra::montaFiltro()
{
    Panel_Filtro = new QFrame(clientArea());
    Panel_Filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    auto *grade = new QGridLayout(Panel_Filtro);
    grade->setContentsMargins(8, 6, 8, 6);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(6);

    // Labels get a name but no text here. traduz() looks up lblEmpresa and lblPeriodo by these
    // names and uses the result unchecked, so a renamed label must be renamed there as well.
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(Panel_Filtro);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    DBLookupComboBox1 = new QComboBox(Panel_Filtro);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(380);
    // Changing a date does not refresh the list by itself here; the new period counts from the
    // next time the query is opened, for example by B_Localiza.
    cxDateEdit1 = new QDateEdit(Panel_Filtro);
    cxDateEdit2 = new QDateEdit(Panel_Filtro);
    int n = 1;
    // The counter follows the order of the list, which gives the names cxDateEdit1 for the start
    // and cxDateEdit2 for the end of the period.
    for (QDateEdit *d : {cxDateEdit1, cxDateEdit2}) {
        d->setObjectName(QStringLiteral("cxDateEdit%1").arg(n++));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    QLabel *lblEmpresa = rotulo("lblEmpresa");
    QLabel *lblPeriodo = rotulo("lblPeriodo");
    lblEmpresa->setBuddy(DBLookupComboBox1);
    lblPeriodo->setBuddy(cxDateEdit1);
    grade->addWidget(lblEmpresa, 0, 0);
    grade->addWidget(DBLookupComboBox1, 0, 1);
    grade->addWidget(lblPeriodo, 0, 2);
    auto *datas = new QHBoxLayout;
    datas->setSpacing(4);
    datas->addWidget(cxDateEdit1);
    datas->addWidget(cxDateEdit2);
    grade->addLayout(datas, 0, 3);
    grade->setColumnStretch(4, 1);

    auto *caixas = new QHBoxLayout;
    caixas->setSpacing(14);
    // Since toggled fires for setChecked() too, code that sets several boxes raises m_mostrando
    // first and refreshes once at the end. Setting a box to the state it already has emits nothing
    // and so refreshes nothing.
    auto caixa = [&](const char *nome) {
        auto *c = new QCheckBox(Panel_Filtro);
        c->setObjectName(QLatin1String(nome));
        caixas->addWidget(c);
        // A box set by the program refreshes the list as a click does.
        connect(c, &QCheckBox::toggled, this, velta::guard(this, [this](bool) {
                    if (!m_mostrando)
                        B_LocalizaClick();
                }));
        return c;
    };
    ckbPendente = caixa("ckbPendente");
    ckbLiberadoAprovacao = caixa("ckbLiberadoAprovacao");
    ckbAprovado = caixa("ckbAprovado");
    ckbReprovado = caixa("ckbReprovado");
    ckbAguardandoRecebimento = caixa("ckbAguardandoRecebimento");
    ckbRecebidas = caixa("ckbRecebidas");
    ckbBaixadas = caixa("ckbBaixadas");
    caixas->addStretch(1);
    grade->addLayout(caixas, 1, 1, 1, 4);

    // activated comes only from a choice of the user, not from setCurrentIndex(), so filling the
    // combo does not reopen the list. The situation key list is still valid here, because no box
    // has changed.
    connect(DBLookupComboBox1, &QComboBox::activated, this, velta::guard(this, [this](int indice) {
                selecionaEmpresa(indice);
                reabre();
            }));
}

// Built anew on every call, because tr() gives the captions in the language active at that moment.
// traduz() relies on this when it hands the columns to the grid again.
std::vector<ui::Column> TF_CotacaoCompra::colunas() const
{
    return {
        {.field = QStringLiteral("ANO_ABERTURA"), .caption = tr("Ano"), .width = 42},
        {.field = QStringLiteral("MES_ABERTURA"), .caption = tr("Mês"), .width = 46},
        {.field = QStringLiteral("PROCESSO_COMPRA"), .caption = tr("Processo"), .width = 78},
        {.field = QStringLiteral("DESCRICAO"), .caption = tr("Descrição"), .width = 250},
        {.field = QStringLiteral("REDESPACHO"), .caption = tr("Redespacho"), .width = 76, .checkBox = true},
        {.field = QStringLiteral("CONTRATO"), .caption = tr("Contrato"), .width = 62, .checkBox = true},
        {.field = QStringLiteral("DATA_ABERTURA"),
         .caption = tr("Abertura"),
         .width = 76,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("QTDE_GRID"),
         .caption = tr("Cotações"),
         .width = 76,
         .alignment = Qt::AlignCenter},
        {.field = QStringLiteral("NOME_USUARIO"), .caption = tr("Usuário"), .width = 72},
        {.field = QStringLiteral("SITUACAO_COMPRA"),
         .caption = tr("Situação"),
         .width = 150,
         .footer = ui::Footer::Count,
         .footerFormat = QStringLiteral("Total: ,0")},
        {.field = QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), .caption = tr("Local Entrega"), .width = 100},
        {.field = QStringLiteral("DESCRICAO_LOCAL"), .caption = tr("Descrição"), .width = 160},
        {.field = QStringLiteral("ORDEM_COMPRA_DESCRICAO"), .caption = tr("Orden(s) Compra"), .width = 150},
        {.field = QStringLiteral("SITUACAO_COR_GRID"), .visible = false},
    };
}

void TF_CotacaoCompra::montaGrade()
{
    DTVMaintable = new ui::DataGrid(clientArea());
    DTVMaintable->setObjectName(QStringLiteral("DTVMaintable"));
    DTVMaintable->setFrameShape(QFrame::NoFrame);
    DTVMaintable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DTVMaintable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is typed into the grid; changes to a process are made in the detail screen.
    DTVMaintable->dataModel()->setReadOnly(true);
    DTVMaintable->setDataSet(&Q_Maintable, colunas());
    // "Cotações" in red while nobody closed, green when everybody did, yellow between.
    DTVMaintable->dataModel()->cellColors = [this](int row, int column) {
        ui::CellColors cores;
        const ui::DataSetModel *m = DTVMaintable->dataModel();
        // Cells of the other columns return with no colour set and keep the grid's own.
        if (m->column(column).field != QLatin1String("QTDE_GRID"))
            return cores;
        const db::Field *cor = Q_Maintable.findField(QStringLiteral("SITUACAO_COR_GRID"));
        if (!cor)
            return cores;
        // Reads the row being painted, which need not be the current one. With 3 suppliers, 0
        // closed gives "vermelho", 3 closed "verde" and 1 closed "amarelo". A quotation without
        // suppliers shows 0/0 and is red, since the statement tests for zero closed first. A row
        // with no value yet, such as one just being inserted, falls to the last branch and is
        // yellow.
        const QString valor = Q_Maintable.valueAt(row, cor->index()).toString();
        if (valor == QLatin1String("vermelho"))
            cores.foreground = QColor(Qt::red);
        else if (valor == QLatin1String("verde"))
            cores.foreground = QColor(0, 150, 0);
        else
            cores.foreground = QColor(215, 170, 0);
        return cores;
    };
    // A double click goes through B_Altera, so it does nothing while that button is disabled.
    connect(DTVMaintable, &QAbstractItemView::doubleClicked, this,
            velta::guard(this, [this](const QModelIndex &) {
                if (B_Altera->isEnabled())
                    B_Altera->click();
            }));
    connect(
        DTVMaintable, &ui::DataGrid::titleClicked, this,
        velta::guard(this, [this](int coluna, const QString &) { OnCliqueTitulo(DTVMaintable, coluna); }));
}

void TF_CotacaoCompra::montaBarra()
{
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    b_EnviarOrdemCompra = ToolBar1->addButton(QStringLiteral("b_EnviarOrdemCompra"));
    b_HistoricoProrrogacao = ToolBar1->addButton(QStringLiteral("b_HistoricoProrrogacao"));
    // The pieces were created through addButton() and get their place only now. The divider must
    // be moved in front of B_Sair before the two buttons are moved in front of the divider; the
    // result is send, history, divider, exit.
    insereAntes(B_Localiza, B_Filtro);
    QFrame *divisor = ToolBar1->addDivider();
    insereAntes(divisor, B_Sair);
    insereAntes(b_EnviarOrdemCompra, divisor);
    insereAntes(b_HistoricoProrrogacao, divisor);
    // Both stay off until Q_MaintableAfterScroll() finds a current row that allows them.
    b_EnviarOrdemCompra->setEnabled(false);
    b_HistoricoProrrogacao->setEnabled(false);
    // This screen prints nothing of its own.
    B_Print->setVisible(false);
    Imprime1->setVisible(false);

    // Each item is inserted before Sair1, so the order of these calls is the order in the menu,
    // with the separator last, just above Sair1.
    Localiza1 = itemDeMenu(this, PopupMenu1, Sair1, "Localiza1", B_Localiza, QKeySequence(Qt::Key_F9));
    EnviarOC1 = itemDeMenu(this, PopupMenu1, Sair1, "EnviarOC1", b_EnviarOrdemCompra,
                           QKeySequence(Qt::CTRL | Qt::Key_O));
    HistricoProrrogao1 = itemDeMenu(this, PopupMenu1, Sair1, "HistricoProrrogao1", b_HistoricoProrrogacao,
                                    QKeySequence(Qt::CTRL | Qt::Key_H));
    PopupMenu1->insertSeparator(Sair1);
    // The items start in the same state as their buttons; Q_MaintableAfterScroll() keeps the two
    // in step afterwards.
    EnviarOC1->setEnabled(false);
    HistricoProrrogao1->setEnabled(false);
    // Q_MaintableAfterScroll() enables the button only when this flag and the row's own condition
    // both hold, so with the flag off it would stay disabled on all rows.
    m_historicoDisponivel = true;
    connect(b_HistoricoProrrogacao, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { b_HistoricoProrrogacaoClick(); }));

    connect(B_Novo, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_NovoClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));

    // The sending dialog for the current process; the list is refreshed
    // afterwards, also when the dialog fails.
    m_envioOrdemCompraDisponivel = true;
    connect(b_EnviarOrdemCompra, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) {
                if (!Q_Maintable.active() || Q_Maintable.recNo() < 0)
                    return;
                const auto campo = [this](const char *nome) { return Q_Maintable.field(QLatin1String(nome)).value(); };
                // Declared before `envio` and therefore destroyed after it, so the dialog is
                // already gone when the list is reopened. The early return above comes before it
                // and causes no refresh.
                struct Atualiza {
                    TF_CotacaoCompra *lista;
                    ~Atualiza() { lista->B_LocalizaClick(); }
                } atualiza{this};
                TF_CotacaoCompraEnviarOrdemCompra envio(
                    {campo("ANO_PROCESSO"), campo("NUMERO_PROCESSO"), campo("PROCESSO_COMPRA"), campo("CODIGO_EMPRESA")},
                    F_CotacaoCompraDetalhe->Q_Dados_Empresa, this);
                // The suppliers are loaded before exec(), which returns only when the dialog is
                // closed.
                envio.AbreFornecedores();
                envio.exec();
            }));
}

void TF_CotacaoCompra::FormShow()
{
    {
        // Filling the panel must not refresh the list box by box.
        const QScopedValueRollback<bool> mostrando(m_mostrando, true);
        b_HistoricoProrrogacao->setToolTip(tr("Histórico de Prorrogação do processo selecionado"));
        // The period ends on the server's date, so a wrong workstation clock does not shift it.
        // Thirty days back from 31 March is 1 March, and both ends belong to the period.
        const QDate hoje = DataHoraServidor().date();
        cxDateEdit2->setDate(hoje);
        cxDateEdit1->setDate(hoje.addDays(-30));

        preencheEmpresas();

        // Only this box is set; the others keep the state they had, which matters when the screen
        // is shown again.
        ckbPendente->setChecked(true);
    }
    // The key list is ready before the inherited show opens the list, so it
    // is read once.
    preencheSituacoes();
    TF_EntryGrid2::FormShow();
}

// The permitted companies in the lookup, the session's company chosen.
void TF_CotacaoCompra::preencheEmpresas()
{
    // Reopened on each show, so a change in the permitted companies is picked up.
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    const int codigo = Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).index();
    const int nome = Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).index();
    const QVariant atual = EmpresaAtual();
    // Stays -1 when the session's company is missing or not permitted; the combo then shows no
    // choice.
    int escolhida = -1;
    for (int r = 0; r < Q_Empresa.recordCount(); ++r) {
        const QVariant empresa = Q_Empresa.valueAt(r, codigo);
        // Items are added in the query's row order, so the combo's index is also the row number in
        // Q_Empresa; selecionaEmpresa() depends on that. The company code travels as the item's
        // data.
        DBLookupComboBox1->addItem(Q_Empresa.valueAt(r, nome).toString(), empresa);
        // The null check keeps a missing company from being read as 0 and matching a company 0.
        // Comparing as numbers works even if the two values have different numeric types.
        if (!atual.isNull() && empresa.toDouble() == atual.toDouble())
            escolhida = r;
    }
    DBLookupComboBox1->setCurrentIndex(escolhida);
    // Called by hand because setCurrentIndex() does not emit activated, so the connected handler
    // does not run.
    selecionaEmpresa(escolhida);
}

// Gives a null value when nothing is chosen; Q_MaintableBeforeOpen() and Q_MaintableAfterInsert()
// both pass that null on.
QVariant TF_CotacaoCompra::EmpresaSelecionada() const
{
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? v : QVariant();
}

// Moves Q_Empresa to the chosen company, so that its mail settings and address are those of the
// company shown. An index outside the rows, such as -1 for no choice, leaves the query where it
// was.
void TF_CotacaoCompra::selecionaEmpresa(int indice)
{
    if (Q_Empresa.active() && indice >= 0 && indice < Q_Empresa.recordCount())
        Q_Empresa.setRecNo(indice);
}

QString TF_CotacaoCompra::RazaoSocialEmpresa() const
{
    return DBLookupComboBox1->currentText();
}

QList<int> TF_CotacaoCompra::SituacoesMarcadas() const
{
    // The codes are those of the CASE in kSqlMaintable. ckbRecebidas covers three of them, so
    // ticking it together with ckbPendente gives 1, 6, 7, 8.
    const struct {
        const QCheckBox *caixa;
        QList<int> codigos;
    } caixas[] = {
        {ckbPendente, {1}},  {ckbLiberadoAprovacao, {2}},     {ckbAprovado, {3}},
        {ckbReprovado, {4}}, {ckbAguardandoRecebimento, {5}}, {ckbRecebidas, {6, 7, 8}},
        {ckbBaixadas, {9}},
    };
    QList<int> codigos;
    for (const auto &c : caixas)
        if (c.caixa->isChecked())
            codigos << c.codigos;
    return codigos;
}

// The list is emptied first, or situations unticked since the last time would still be selected.
// With no box ticked it stays empty, and the statement's IN then returns no process.
void TF_CotacaoCompra::preencheSituacoes()
{
    LimpaClausulaIn(ChaveSituacoes);
    for (const int codigo : SituacoesMarcadas())
        InsereClausulaIn(ChaveSituacoes, codigo);
}

void TF_CotacaoCompra::b_HistoricoProrrogacaoClick()
{
    if (!Q_Maintable.active() || Q_Maintable.isEmpty())
        return;
    TF_CotacaoCompraHistorico historico(this);
    // The history belongs to the quotation, so its key is passed rather than the year and number
    // of the process.
    historico.abre(Q_Maintable.field(QStringLiteral("ID_COTACAO_COMPRA")).value());
    historico.exec();
}

void TF_CotacaoCompra::B_LocalizaClick()
{
    // The process is remembered by its key and not by its row number, because the reopened list
    // may hold other rows or another order.
    QVariant ano, numero;
    if (Q_Maintable.active() && Q_Maintable.recNo() >= 0) {
        ano = Q_Maintable.field(QStringLiteral("ANO_PROCESSO")).value();
        numero = Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).value();
    }
    // Must come before reabre(): the statement reads the key list while it is being opened.
    preencheSituacoes();
    reabre();
    // No process was current before, so there is nothing to look for and the list stays where the
    // open left it.
    if (numero.isNull())
        return;
    try {
        const int cAno = Q_Maintable.field(QStringLiteral("ANO_PROCESSO")).index();
        const int cNumero = Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).index();
        for (int r = 0; r < Q_Maintable.recordCount(); ++r) {
            // Year and number identify a process only together, so both must match. If the new
            // filter no longer includes the process, the loop ends without moving the current row.
            if (Q_Maintable.valueAt(r, cNumero).toDouble() == numero.toDouble() &&
                Q_Maintable.valueAt(r, cAno).toDouble() == ano.toDouble()) {
                Q_Maintable.setRecNo(r);
                break;
            }
        }
    } catch (const std::exception &) {
        // Not finding the process again is no error: the first row stays current.
    }
}

// After the detail screen closed a purchase: its situations ticked without a
// refresh each, the list read again, and the process, found again, back in
// editing, since the detail screen goes on with that row.
void TF_CotacaoCompra::MostraCompraFechada(bool aprovado)
{
    {
        const QScopedValueRollback<bool> mostrando(m_mostrando, true);
        // The first box is ticked in any case, while ckbAprovado follows the argument and is also
        // unticked when `aprovado` is false.
        ckbLiberadoAprovacao->setChecked(true);
        ckbAprovado->setChecked(aprovado);
    }
    // Kept here as well, because B_LocalizaClick() does not report whether it found the process
    // again.
    QVariant ano, numero;
    if (Q_Maintable.active() && Q_Maintable.recNo() >= 0) {
        ano = Q_Maintable.field(QStringLiteral("ANO_PROCESSO")).value();
        numero = Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).value();
    }
    B_LocalizaClick();
    // The key is compared once more before editing. When the process is not in the refreshed list
    // another row is current, and edit() would put the wrong process into editing.
    if (!numero.isNull() && Q_Maintable.active() && Q_Maintable.recNo() >= 0 &&
        Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).value().toDouble() == numero.toDouble() &&
        Q_Maintable.field(QStringLiteral("ANO_PROCESSO")).value().toDouble() == ano.toDouble())
        Q_Maintable.edit();
}

// Closing first makes the query run again with the panel's present values. The key list is used as
// it stands, so a caller that changed the boxes runs preencheSituacoes() beforehand.
void TF_CotacaoCompra::reabre()
{
    Q_Maintable.close();
    Q_Maintable.open();
}

void TF_CotacaoCompra::Q_MaintableBeforeOpen(db::Query &q)
{
    const QVariant empresa = EmpresaSelecionada();
    db::Param &pEmpresa = q.param(QStringLiteral("codigo_empresa"));
    // A null carries no type of its own, so the parameter is given one before it is cleared.
    // Comparing a company with null is never true in SQL, and the list opens empty.
    if (empresa.isNull()) {
        pEmpresa.setType(db::FieldType::Float);
        pEmpresa.clear();
    } else {
        pEmpresa.setAsFloat(empresa.toDouble());
    }
    // Bound as timestamps, the column's type (midnight, as a date compares):
    // a date compared with a timestamp column leaves the planner without the
    // column's statistics, and it then plans for one row instead of thousands.
    q.param(QStringLiteral("data_inicial")).setAsDateTime(cxDateEdit1->date().startOfDay());
    // BETWEEN includes the last day because Q_MaintableAfterInsert() stores the opening date at
    // midnight: a process opened on 15 March equals a final date of 15 March.
    q.param(QStringLiteral("data_final")).setAsDateTime(cxDateEdit2->date().startOfDay());
}

void TF_CotacaoCompra::Q_MaintableAfterInsert(db::Query &q)
{
    // Date and year are the server's: a workstation's clock may be in another day or year.
    const QDate data = DataHoraServidor().date();
    // Taken when the insert begins, so the process number can be shown before the row is posted.
    const double numero = ProximoSequencial(QStringLiteral("VELTA_MAT.SQ_NUMERO_PROCESSO_COMPRA"));
    q.field(QStringLiteral("NUMERO_PROCESSO")).setValue(numero);
    q.field(QStringLiteral("ANO_PROCESSO")).setValue(data.year());
    // Composed just as the select does it, since the row is shown before it is read back: year
    // 2024 and number 57 give "2024/57" here and "2024-57" in DOCUMENTO. The cast to an integer
    // keeps arg() from writing a large number in exponent form.
    q.field(QStringLiteral("PROCESSO_COMPRA"))
        .setValue(QStringLiteral("%1/%2").arg(data.year()).arg(qlonglong(numero)));
    q.field(QStringLiteral("DOCUMENTO"))
        .setValue(QStringLiteral("%1-%2").arg(data.year()).arg(qlonglong(numero)));

    db::Query local(q.database());
    // Suggests the default delivery place, read through the connection of the query being filled.
    local.setSqlLines(
        {QStringLiteral("SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM VELTA_MAT.Local_Entrega"),
         QStringLiteral("WHERE  Local_Default=1")});
    local.open();
    const bool temLocal = !local.isEmpty();
    // The fields are read by position, so the order of the select list above matters. Without a
    // default place the row gets 0 and an empty description.
    q.field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))
        .setValue(temLocal ? local.field(0).value() : QVariant(0));
    q.field(QStringLiteral("DESCRICAO_LOCAL"))
        .setValue(temLocal ? local.field(1).value() : QVariant(QString()));

    q.field(QStringLiteral("DATA_ABERTURA")).setValue(QDateTime(data, QTime(0, 0)));
    q.field(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaSelecionada());
    q.field(QStringLiteral("NOME_USUARIO")).setValue(UsuarioAtual());
    q.field(QStringLiteral("SITUACAO")).setValue(QStringLiteral("D"));
    // From here on, the fields that the select computes are filled by hand. The insert statement
    // does not write them, but the grid and the button rules read them from the new row.
    q.field(QStringLiteral("MES_ABERTURA")).setValue(data.toString(QStringLiteral("MM")));
    q.field(QStringLiteral("ANO_ABERTURA")).setValue(data.toString(QStringLiteral("yyyy")));
    // The text must be exactly this one, because semOrdensParaEnviar() compares it to keep the
    // send button off for a new process.
    q.field(QStringLiteral("SITUACAO_COMPRA")).setValue(QStringLiteral("Pendente"));
    q.field(QStringLiteral("CODIGO_SITUACAO_COMPRA")).setValue(1);
    q.field(QStringLiteral("REDESPACHO")).setValue(0);
    // Zero keeps the history button off until the server counts an entry.
    q.field(QStringLiteral("EXISTE_HISTORICO")).setValue(0);
}

void TF_CotacaoCompra::Q_MaintableBeforePost(db::Query &q)
{
    // The quotation's key is known before the row is written with it.
    db::Field &id = q.field(QStringLiteral("ID_COTACAO_COMPRA"));
    // A key that is already there is kept, so posting the same new row a second time does not take
    // another number. kSqlInsert writes it into the quotation.
    if (q.state() == db::State::Insert && id.isNull())
        id.setValue(ProximoSequencial(QStringLiteral("VELTA_MAT.SQ_COTACAO_COMPRA")));
}

void TF_CotacaoCompra::Q_MaintableBeforeDelete(db::Query &q)
{
    db::Params p;
    p[QStringLiteral("ano_processo")].setValue(q.field(QStringLiteral("ANO_PROCESSO")).value());
    p[QStringLiteral("numero_processo")].setValue(q.field(QStringLiteral("NUMERO_PROCESSO")).value());
    db::Database &banco = q.database();
    // Inside the delete's transaction when there is one. The quotation's
    // extension history goes with it (its rows are the server's to delete).
    db::Transaction tx(banco);
    // Goes from the bottom up: the quotation's suppliers, then the quotation, and last the process
    // row through kSqlDelete. The suppliers are found through the quotation, so they cannot be
    // selected this way once it is gone.
    banco.exec(QStringLiteral("DELETE FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR"
                              " WHERE ID_COTACAO_COMPRA IN (SELECT C.ID_COTACAO_COMPRA"
                              "                              FROM VELTA_MAT.COTACAO_COMPRA C"
                              "                             WHERE C.ANO_PROCESSO = :ano_processo"
                              "                               AND C.NUMERO_PROCESSO = :numero_processo)"),
               p);
    banco.exec(QStringLiteral("DELETE FROM VELTA_MAT.COTACAO_COMPRA"
                              " WHERE ANO_PROCESSO = :ano_processo AND NUMERO_PROCESSO = :numero_processo"),
               p);
    tx.commit();
}

BotoesLinha TF_CotacaoCompra::BotoesDaLinhaCorrente()
{
    db::Query &q = Q_Maintable;
    BotoesLinha b;
    // Without a current row no field is read and the result keeps its initial values.
    if (!q.active() || q.recNo() < 0)
        return b;
    b.enviarOrdemCompra = !semOrdensParaEnviar(q.field(QStringLiteral("SITUACAO_COMPRA")).asString());
    // The field is a count of history entries, not a flag, so any number above zero enables the
    // button.
    b.historicoProrrogacao = q.field(QStringLiteral("EXISTE_HISTORICO")).asFloat() > 0;
    return b;
}

void TF_CotacaoCompra::Q_MaintableAfterScroll(db::Query &)
{
    const BotoesLinha b = BotoesDaLinhaCorrente();
    // The screen's flag and the row's condition must both hold. The menu item then copies the
    // button's state, so it looks as available as the action it stands for.
    b_EnviarOrdemCompra->setEnabled(m_envioOrdemCompraDisponivel && b.enviarOrdemCompra);
    EnviarOC1->setEnabled(b_EnviarOrdemCompra->isEnabled());
    b_HistoricoProrrogacao->setEnabled(m_historicoDisponivel && b.historicoProrrogacao);
    HistricoProrrogao1->setEnabled(b_HistoricoProrrogacao->isEnabled());
}

void TF_CotacaoCompra::B_NovoClick()
{
    // The detail screen receives the list's own query, so the new row passes through the insert
    // and post handlers set up in montaConsultas().
    F_CotacaoCompraDetalhe->NovoRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_AlteraClick()
{
    if (Q_Maintable.active() && Q_Maintable.recNo() >= 0)
        F_CotacaoCompraDetalhe->AlteraRegistro(Q_Maintable);
}

void TF_CotacaoCompra::B_ExcluiClick()
{
    if (Q_Maintable.active() && Q_Maintable.recNo() >= 0)
        F_CotacaoCompraDetalhe->ExcluiRegistro(Q_Maintable);
}

void TF_CotacaoCompra::LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra)
{
    // The results are left in these two members, and both are emptied first so that a failure
    // cannot leave the link of a previously handled supplier in place.
    URLcriptografado.clear();
    TokenCotacaoWeb.clear();
    QVariant empresa = EmpresaSelecionada();
    // The company of the current process takes precedence over the one in the combo, which is used
    // only when no row is current.
    if (Q_Maintable.active() && Q_Maintable.recNo() >= 0)
        empresa = Q_Maintable.field(QStringLiteral("CODIGO_EMPRESA")).value();
    // Read again on each call, so a changed address counts at once. This happens outside the try,
    // so a database error keeps its own message.
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("codigo_empresa")).setAsFloat(empresa.toDouble());
    Q_Parametros.open();
    const QString servico = Q_Parametros.field(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO")).asString();
    const QString portal = Q_Parametros.field(QStringLiteral("URL_PROCESSO_WEB")).asString();
    try {
        const QString token = velta::TokenParticipante(servico, IdCotacaoCompra);
        // The two parts are joined without a separator, so the configured address must end exactly
        // where the token is to begin.
        URLcriptografado = portal + token;
        TokenCotacaoWeb = token;
    } catch (const std::exception &e) {
        // The cause is logged because the error thrown next carries only the general message for
        // the user.
        qWarning("LinkCotacaoWebFornecedor: %s", e.what());
        throw velta::Error(kErroProcessoWeb);
    }
}

void TF_CotacaoCompra::retranslateUi()
{
    TF_EntryGrid2::retranslateUi();
    traduz();
}

// Runs at the end of construction and again whenever the language changes, so it must give the
// same result when repeated.
void TF_CotacaoCompra::traduz()
{
    setWindowTitle(tr("Compra de Suprimentos"));
    Panel_Filtro->findChild<QLabel *>(QStringLiteral("lblEmpresa"))->setText(tr("Empresa"));
    Panel_Filtro->findChild<QLabel *>(QStringLiteral("lblPeriodo"))->setText(tr("Período"));
    ckbPendente->setText(tr("Pendente"));
    ckbLiberadoAprovacao->setText(tr("Liberado Aprovação"));
    ckbAprovado->setText(tr("Aprovado"));
    ckbReprovado->setText(tr("Reprovado"));
    ckbAguardandoRecebimento->setText(tr("Aguardando Recebimento"));
    ckbRecebidas->setText(tr("Recebidas"));
    ckbBaixadas->setText(tr("Baixadas"));

    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    Localiza1->setText(tr("&Localiza"));
    b_EnviarOrdemCompra->setText(tr("En&viar O.C."));
    b_EnviarOrdemCompra->setToolTip(tr("Enviar a(s) orden(s) de compra do processo selecionado"));
    EnviarOC1->setText(tr("Enviar O.C."));
    b_HistoricoProrrogacao->setText(tr("Histórico Prorrogação"));
    HistricoProrrogao1->setText(tr("Histórico Prorrogação"));
    // The tool tip is first set in FormShow(); until then it is empty and is left so.
    if (!b_HistoricoProrrogacao->toolTip().isEmpty())
        b_HistoricoProrrogacao->setToolTip(tr("Histórico de Prorrogação do processo selecionado"));
    // Done after the captions are set, since the width is fixed from the text and a longer
    // translation would otherwise be cut off.
    for (QToolButton *b : {B_Localiza, b_EnviarOrdemCompra, b_HistoricoProrrogacao})
        ajustaLargura(b, ToolBar1->buttonWidth());

    // The captions are part of the column definitions, so the grid gets a new set of columns to
    // show them in the new language.
    DTVMaintable->setDataSet(&Q_Maintable, colunas());
}
