/*
 * Builds and fills a modal window that shows one purchase request read-only. The constructor
 * creates the widgets and then their captions; MostraSomenteLeitura later binds the coded fields
 * to the caller's query, locks the controls and passes the query to the base class. On showing,
 * FormShow reads the current row of MainTable for what the bound edits do not cover: dates,
 * options, memos, looked-up names, stock figures and the chart. It then opens the attachment query
 * for that row, and an attachment's bytes are read from the database when the user opens it. The
 * read-only flag has to be set before the window is shown, because FormShow and the stock panel
 * both consult it.
 */
#include "purchasing/requests/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "reports/consumption/GraficoConsumo.h"

#include "framework/controls/DBEdit.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/PrivateFiles.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The nine figures of the request's material (always one row).
const char *const kSqlFiguras = R"SQL(SELECT ESTOQUE_ATUAL, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CONSUMO_MES_ATUAL,
       CONSUMO_MES_ANTERIOR, CONSUMO_MEDIO, SOLICITACOES_PENDENTES, ORDENS_PENDENTES, VALOR_ULTIMA_COMPRA
  FROM PKG_SOLICITACAO_COMPRA.FIGURAS_ESTOQUE(:CODIGO_ALMOXARIFADO, :CODIGO_MATERIAL, :DATA, :CODIGO_EMPRESA,
                                              :ANO_SOLICITACAO, :NUMERO_SOLICITACAO))SQL";

// The request's attachments, without their bytes (read when one is opened).
const char *const kSqlAnexos = R"SQL(SELECT ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, OBSERVACAO,
       NOME_ARQUIVO, ENVIAR_FORNECEDOR, USUARIO, DATA
  FROM VELTA_MAT.SOLICITACAO_COMPRA_ANEXOS
 WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO
 ORDER BY ID_SOLICITACAO_COMPRA_ANEXOS)SQL";

// B_VisualizaAnexoClick reads this result by position, the bytes as field 0 and the file name as
// field 1, so the two columns must keep this order.
const char *const kSqlAnexo = R"SQL(SELECT ANEXO, NOME_ARQUIVO FROM VELTA_MAT.SOLICITACAO_COMPRA_ANEXOS
 WHERE ID_SOLICITACAO_COMPRA_ANEXOS = :ID_SOLICITACAO_COMPRA_ANEXOS)SQL";

// The two fixed decimals matter beyond looks: AtualizaPainelEstoque recognises a zero by its text,
// "0,00" or "0.00". Another number of decimals here would make that comparison fail and leave the
// pending requests button visible on zero.
const QString kFormatoFigura = QStringLiteral("###,##0.00");
// Height with the classification box showing. ajustaClassificacao starts from this value too when
// it takes the box's height off, so both uses must agree.
constexpr int kAltura = 660;
constexpr int kLargura = 900;

// QLocale() is the application's default locale at the moment of the call. Text already placed in
// a box keeps its old separators until AtualizaPainelEstoque runs again.
QString figura(double valor)
{
    return ui::formatNumber(valor, kFormatoFigura, QLocale());
}

QLineEdit *caixaFigura(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    e->setMinimumWidth(90);
    return e;
}

// The code's name, blank for a code 0 or empty.
QString nomeDe(const db::Field *codigo, const char *tabela, const char *coluna, const char *chave,
               bool chaveComoTexto = false)
{
    // A missing column, a null and a zero all mean "no code" here, so the lookup is skipped and
    // the name box stays blank. The numeric test also applies to codes that are then sent as text.
    if (!codigo || codigo->isNull() || codigo->asFloat() == 0)
        return {};
    // The key goes to the lookup in the field's own type unless the caller asks for text, as
    // preencheNomes does for the warehouse view. If the lookup yields an invalid or null variant,
    // toString turns it into an empty name.
    const QVariant k = chaveComoTexto ? QVariant(codigo->asString()) : codigo->value();
    return BuscaValor(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave), k).toString();
}

} // namespace

// The order matters. traduz dereferences the widgets made by montaTela and also asks Q_Anexos
// whether it is active, so both must exist before it runs. The attachment query gets its SQL here
// but stays closed, since its two parameters come from the row known in FormShow.
TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *parent)
    : TF_DetailGrid2(parent)
    , Q_Anexos(std::make_unique<db::Query>(Database1()))
{
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra2_Novo"));
    Q_Anexos->name = QStringLiteral("Q_Anexos");
    Q_Anexos->setSql(QString::fromUtf8(kSqlAnexos));
    montaTela();
    resize(kLargura, kAltura);
    traduz();
}

// Defined here and not in the header because the header merely forward-declares db::Query, and
// destroying the unique_ptr that holds one needs the complete type.
TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo() = default;

// Creates the widgets and layouts without any captions; traduz supplies those. Most labels are not
// kept in members and are found again by object name, so a label renamed here must be renamed in
// the traduz table as well, or it stays blank.
void TF_Detalhe_Solicitacao_Compra2_Novo::montaTela()
{
    QWidget *area = clientArea();
    auto *coluna = new QVBoxLayout(area);
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->setSpacing(4);

    // A width of 0 leaves the edit free to be sized by its layout; a positive one fixes it, as for
    // short codes and numbers.
    auto edit = [](QWidget *pai, const char *nome, int largura = 0) {
        auto *e = new TDBEdit(pai);
        e->setObjectName(QLatin1String(nome));
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    auto nome = [](QWidget *pai, const char *n) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(n));
        e->setReadOnly(true);
        return e;
    };
    auto botao = [](QWidget *pai, const char *n) {
        auto *b = new QToolButton(pai);
        b->setObjectName(QLatin1String(n));
        b->setText(QStringLiteral("..."));
        b->setFixedSize(22, 22);
        return b;
    };
    auto rotulo = [](QWidget *pai, const char *n) {
        auto *l = new QLabel(pai);
        l->setObjectName(QLatin1String(n));
        return l;
    };
    auto data = [](QWidget *pai, const char *n) {
        auto *d = new QDateEdit(pai);
        d->setObjectName(QLatin1String(n));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setFixedWidth(110);
        return d;
    };

    // Header
    auto *cabecalho = new QGridLayout;
    cabecalho->setHorizontalSpacing(6);
    DBDateEdit1 = data(area, "DBDateEdit1");
    DBEdit_Numero = edit(area, "DBEdit_Numero", 80);
    DBEdit_Ano = edit(area, "DBEdit_Ano", 50);
    DBRadioGroup1 = new QGroupBox(area);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    RB_Estoque = new QRadioButton(DBRadioGroup1);
    RB_Estoque->setObjectName(QStringLiteral("RB_Estoque"));
    RB_AplicacaoDireta = new QRadioButton(DBRadioGroup1);
    RB_AplicacaoDireta->setObjectName(QStringLiteral("RB_AplicacaoDireta"));
    auto *tipos = new QHBoxLayout(DBRadioGroup1);
    tipos->setContentsMargins(6, 2, 6, 2);
    tipos->addWidget(RB_Estoque);
    tipos->addWidget(RB_AplicacaoDireta);
    DBEdit_Empresa = edit(area, "DBEdit_Empresa", 50);
    Edit_Empresa = nome(area, "Edit_Empresa");
    SB_Empresa = botao(area, "SB_Empresa");
    auto *lData = rotulo(area, "L_Data");
    auto *lSolicitacao = rotulo(area, "L_Solicitacao");
    auto *lEmpresa = rotulo(area, "L_Empresa");
    cabecalho->addWidget(lData, 0, 0);
    cabecalho->addWidget(DBDateEdit1, 1, 0);
    cabecalho->addWidget(lSolicitacao, 0, 1, 1, 2);
    cabecalho->addWidget(DBEdit_Numero, 1, 1);
    cabecalho->addWidget(DBEdit_Ano, 1, 2);
    cabecalho->addWidget(DBRadioGroup1, 0, 3, 2, 1);
    cabecalho->addWidget(lEmpresa, 0, 4);
    auto *empresa = new QHBoxLayout;
    empresa->addWidget(DBEdit_Empresa);
    empresa->addWidget(Edit_Empresa, 1);
    empresa->addWidget(SB_Empresa);
    cabecalho->addLayout(empresa, 1, 4);
    cabecalho->setColumnStretch(4, 1);
    coluna->addLayout(cabecalho);

    PageControl1 = new QTabWidget(area);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages start without a parent and are adopted by the tab widget in addTab, which then
    // owns them. The order of the two addTab calls fixes the indexes 0 and 1 that traduz uses for
    // the tab titles.
    TS_Geral = new QWidget;
    TS_Geral->setObjectName(QStringLiteral("TS_Geral"));
    TS_Anexos = new QWidget;
    TS_Anexos->setObjectName(QStringLiteral("TS_Anexos"));
    PageControl1->addTab(TS_Geral, QString());
    PageControl1->addTab(TS_Anexos, QString());
    coluna->addWidget(PageControl1, 1);

    // "Geral": the request on the left, the figures and the chart on the right.
    QWidget *g = TS_Geral;
    auto *geral = new QHBoxLayout(g);
    geral->setContentsMargins(6, 6, 6, 6);
    auto *esquerda = new QGridLayout;
    esquerda->setVerticalSpacing(4);
    esquerda->setColumnStretch(1, 1);
    // Next free row of the left-hand grid, shared by reference with linhaCodigo. Each block below
    // that places something must advance it once, or the following block lands on top of it.
    int linha = 0;
    // Lays out one line of label, code, description and button. The description and the button may
    // be null, in which case they are left out; the material line, for instance, has no button.
    auto linhaCodigo = [&](QLabel *l, QWidget *codigo, QWidget *descricao, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(codigo);
        if (descricao)
            h->addWidget(descricao, 1);
        if (b)
            h->addWidget(b);
        esquerda->addWidget(l, linha, 0);
        esquerda->addLayout(h, linha, 1);
        ++linha;
    };
    auto *lMaterial = rotulo(g, "L_Material");
    DBEdit_Material = edit(g, "DBEdit_Material", 70);
    DBEdit_NomeMaterial = edit(g, "DBEdit_NomeMaterial");
    linhaCodigo(lMaterial, DBEdit_Material, DBEdit_NomeMaterial, nullptr);
    auto *lFamilia = rotulo(g, "L_Familia");
    auto *lGrupo = rotulo(g, "L_Grupo");
    DBEdit_Familia = edit(g, "DBEdit_Familia");
    DBEdit_Grupo = edit(g, "DBEdit_Grupo");
    {
        auto *h = new QHBoxLayout;
        h->addWidget(DBEdit_Familia, 1);
        h->addWidget(lGrupo);
        h->addWidget(DBEdit_Grupo, 1);
        esquerda->addWidget(lFamilia, linha, 0);
        // The label was placed on the same row in the statement before, so the increment has to
        // come with this second call. Moving it up would put the label and its fields on different
        // rows.
        esquerda->addLayout(h, linha++, 1);
    }
    auto *lQtde = rotulo(g, "L_Qtde");
    auto *lMarca = rotulo(g, "L_Marca");
    DBEdit_Quantidade = edit(g, "DBEdit_Quantidade", 80);
    DBEdit_Quantidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBEdit_Unidade = edit(g, "DBEdit_Unidade", 90);
    DBEdit_Marca = edit(g, "DBEdit_Marca");
    {
        auto *h = new QHBoxLayout;
        h->addWidget(DBEdit_Quantidade);
        h->addWidget(DBEdit_Unidade);
        h->addWidget(lMarca);
        h->addWidget(DBEdit_Marca, 1);
        esquerda->addWidget(lQtde, linha, 0);
        esquerda->addLayout(h, linha++, 1);
    }
    auto *lPrevisao = rotulo(g, "L_Previsao");
    DBDateEdit_Previsao = data(g, "DBDateEdit_Previsao");
    DBCheckBox_Prioridade = new QCheckBox(g);
    DBCheckBox_Prioridade->setObjectName(QStringLiteral("DBCheckBox_Prioridade"));
    {
        auto *h = new QHBoxLayout;
        h->addWidget(DBDateEdit_Previsao);
        h->addSpacing(12);
        h->addWidget(DBCheckBox_Prioridade);
        h->addStretch(1);
        esquerda->addWidget(lPrevisao, linha, 0);
        esquerda->addLayout(h, linha++, 1);
    }
    auto *lSolicitante = rotulo(g, "L_Solicitante");
    DBEdit_Funcionario = edit(g, "DBEdit_Funcionario", 70);
    Edit_Funcionario = nome(g, "Edit_Funcionario");
    SB_Funcionario = botao(g, "SB_Funcionario");
    linhaCodigo(lSolicitante, DBEdit_Funcionario, Edit_Funcionario, SB_Funcionario);
    auto *lAlmoxarifado = rotulo(g, "L_Almoxarifado");
    DBEdit_Almoxarifado = edit(g, "DBEdit_Almoxarifado", 70);
    Edit_Almoxarifado = nome(g, "Edit_Almoxarifado");
    SB_Almoxarifado = botao(g, "SB_Almoxarifado");
    linhaCodigo(lAlmoxarifado, DBEdit_Almoxarifado, Edit_Almoxarifado, SB_Almoxarifado);

    // The edits and the button are children of this box, so disabling the box in FormShow disables
    // them with it.
    GB_OrdemServico = new QGroupBox(g);
    GB_OrdemServico->setObjectName(QStringLiteral("GB_OrdemServico"));
    DBEdit_OrdemServico = edit(GB_OrdemServico, "DBEdit_OrdemServico", 70);
    Edit_OrdemServico = nome(GB_OrdemServico, "Edit_OrdemServico");
    SB_OrdemServico = botao(GB_OrdemServico, "SB_OrdemServico");
    {
        auto *h = new QHBoxLayout(GB_OrdemServico);
        h->setContentsMargins(6, 2, 6, 4);
        h->addWidget(DBEdit_OrdemServico);
        h->addWidget(Edit_OrdemServico, 1);
        h->addWidget(SB_OrdemServico);
        esquerda->addWidget(GB_OrdemServico, linha++, 0, 1, 2);
    }

    auto *lObservacao = rotulo(g, "L_Observacao");
    auto *lUsoInterno = rotulo(g, "L_UsoInterno");
    DBMemo_Observacao = new QPlainTextEdit(g);
    DBMemo_Observacao->setObjectName(QStringLiteral("DBMemo_Observacao"));
    DBMemo_UsoInterno = new QPlainTextEdit(g);
    DBMemo_UsoInterno->setObjectName(QStringLiteral("DBMemo_UsoInterno"));
    for (QPlainTextEdit *m : {DBMemo_Observacao, DBMemo_UsoInterno}) {
        m->setMinimumHeight(48);
        // Tab moves on to the next control instead of inserting a tab character, which keeps
        // keyboard navigation from getting stuck in a memo.
        m->setTabChangesFocus(true);
    }
    {
        auto *memos = new QGridLayout;
        memos->addWidget(lObservacao, 0, 0);
        memos->addWidget(lUsoInterno, 0, 1);
        memos->addWidget(DBMemo_Observacao, 1, 0);
        memos->addWidget(DBMemo_UsoInterno, 1, 1);
        memos->setColumnStretch(0, 3);
        memos->setColumnStretch(1, 2);
        esquerda->addLayout(memos, linha, 0, 1, 2);
        // This is the one row of the left-hand grid with a stretch factor, so extra window height
        // goes to the memos while the coded lines keep their size.
        esquerda->setRowStretch(linha++, 1);
    }

    GB_Classificacao = new QGroupBox(g);
    GB_Classificacao->setObjectName(QStringLiteral("GB_Classificacao"));
    {
        auto *c = new QGridLayout(GB_Classificacao);
        c->setContentsMargins(6, 2, 6, 4);
        c->setVerticalSpacing(4);
        auto *lObjeto = rotulo(GB_Classificacao, "L_ObjetoCusto");
        DBEdit_ObjetoCusto = edit(GB_Classificacao, "DBEdit_ObjetoCusto", 70);
        Edit_ObjetoCusto = nome(GB_Classificacao, "Edit_ObjetoCusto");
        SB_ObjetoCusto = botao(GB_Classificacao, "SB_ObjetoCusto");
        // Kept in a member, unlike the other labels, because its caption depends on a setting and
        // is chosen outside the traduz table.
        L_Empenho = rotulo(GB_Classificacao, "L_Empenho");
        DBEdit_Empenho = edit(GB_Classificacao, "DBEdit_Empenho", 70);
        Edit_Empenho = nome(GB_Classificacao, "Edit_Empenho");
        SB_Empenho = botao(GB_Classificacao, "SB_Empenho");
        c->addWidget(lObjeto, 0, 0);
        c->addWidget(DBEdit_ObjetoCusto, 0, 1);
        c->addWidget(Edit_ObjetoCusto, 0, 2);
        c->addWidget(SB_ObjetoCusto, 0, 3);
        c->addWidget(L_Empenho, 1, 0);
        c->addWidget(DBEdit_Empenho, 1, 1);
        c->addWidget(Edit_Empenho, 1, 2);
        c->addWidget(SB_Empenho, 1, 3);
        c->setColumnStretch(2, 1);
        esquerda->addWidget(GB_Classificacao, linha++, 0, 1, 2);
    }
    geral->addLayout(esquerda, 5);

    auto *direita = new QVBoxLayout;
    // Builds one titled box of figures in the right-hand column. The caller passes the addresses
    // of the member pointers, and the loop stores the new edits through them, so the members are
    // valid once the call returns. A non-null extra asks for a small button beside the first
    // figure and receives it in the same way.
    auto caixa = [&](const char *n, std::initializer_list<std::pair<const char *, QLineEdit **>> figuras,
                     QToolButton **extra) {
        auto *b = new QGroupBox(g);
        b->setObjectName(QLatin1String(n));
        auto *f = new QGridLayout(b);
        f->setContentsMargins(6, 2, 6, 4);
        f->setVerticalSpacing(2);
        int i = 0;
        for (const auto &[nomeCaixa, destino] : figuras) {
            // The label's name is derived from the edit's by dropping the first two characters:
            // "E_Atual" plus 2 is "Atual", giving "L_Atual", the key in the traduz table. A figure
            // name therefore needs a two-character prefix and a matching entry there.
            const QByteArray rotuloNome = QByteArray("L_") + (nomeCaixa + 2);
            f->addWidget(rotulo(b, rotuloNome.constData()), i, 0);
            *destino = caixaFigura(b, nomeCaixa);
            f->addWidget(*destino, i, 1);
            ++i;
        }
        if (extra) {
            *extra = botao(b, "SB_SolicitacoesPendentes");
            (*extra)->setFixedSize(18, 18);
            f->addWidget(*extra, 0, 2);
        } else {
            // Reserves the 18 pixels that the button takes in the other case, so the value edits
            // line up across the three boxes.
            f->setColumnMinimumWidth(2, 18);
        }
        f->setColumnStretch(1, 1);
        direita->addWidget(b);
        return b;
    };
    GB_Estoque = caixa("GB_Estoque", {{"E_Atual", &E_Atual}, {"E_Minimo", &E_Minimo}, {"E_Maximo", &E_Maximo}},
                       nullptr);
    GB_Consumo = caixa("GB_Consumo",
                       {{"E_MesAtual", &E_MesAtual}, {"E_MesAnterior", &E_MesAnterior},
                        {"E_ConsumoMedio", &E_ConsumoMedio}},
                       nullptr);
    GB_Pendente = caixa("GB_Pendente",
                        {{"E_SolicitacoesPendentes", &E_SolicitacoesPendentes},
                         {"E_OrdensPendentes", &E_OrdensPendentes}, {"E_UltimaCompra", &E_UltimaCompra}},
                        &SB_SolicitacoesPendentes);
    GraficoConsumo1 = new TGraficoConsumo(g);
    GraficoConsumo1->setMinimumHeight(120);
    direita->addWidget(GraficoConsumo1, 1);
    geral->addLayout(direita, 4);

    // "Anexos"
    auto *anexos = new QVBoxLayout(TS_Anexos);
    auto *botoes = new QHBoxLayout;
    auto botaoAnexo = [this](const char *n) {
        auto *b = new QToolButton(TS_Anexos);
        b->setObjectName(QLatin1String(n));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    B_AdicionaAnexo = botaoAnexo("B_AdicionaAnexo");
    B_ExcluiAnexo = botaoAnexo("B_ExcluiAnexo");
    B_VisualizaAnexo = botaoAnexo("B_VisualizaAnexo");
    botoes->addWidget(B_AdicionaAnexo);
    botoes->addWidget(B_ExcluiAnexo);
    botoes->addWidget(B_VisualizaAnexo);
    botoes->addStretch(1);
    anexos->addLayout(botoes);
    DBGrid_Anexos = new ui::DataGrid(TS_Anexos);
    DBGrid_Anexos->setObjectName(QStringLiteral("DBGrid_Anexos"));
    DBGrid_Anexos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Anexos->setSelectionMode(QAbstractItemView::SingleSelection);
    anexos->addWidget(DBGrid_Anexos, 1);
    VisualizaAnexo1 = new QAction(this);
    VisualizaAnexo1->setObjectName(QStringLiteral("VisualizaAnexo1"));
    auto *menuAnexos = new QMenu(DBGrid_Anexos);
    menuAnexos->setObjectName(QStringLiteral("PopupMenu_Anexos"));
    menuAnexos->addAction(VisualizaAnexo1);
    // Qt then emits a signal in place of showing a menu itself. For a scrolling view the reported
    // point is relative to the viewport and not to the outer widget, hence the mapping through
    // viewport(); mapping from the grid would shift the menu by the header and frame.
    DBGrid_Anexos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_Anexos, &QWidget::customContextMenuRequested, menuAnexos,
            [this, menuAnexos](const QPoint &p) { menuAnexos->popup(DBGrid_Anexos->viewport()->mapToGlobal(p)); });
    // The generic lambda accepts and discards the checked flag that clicked sends, since the
    // handler takes no arguments.
    connect(B_VisualizaAnexo, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_VisualizaAnexoClick(); }));
    // The menu entry and the double click below go through the button's own click(), which does
    // nothing while the button is disabled. The button's state thus governs all three ways of
    // opening an attachment, and they share one guarded handler.
    connect(VisualizaAnexo1, &QAction::triggered, B_VisualizaAnexo, &QToolButton::click);
    connect(DBGrid_Anexos, &QAbstractItemView::doubleClicked, B_VisualizaAnexo, &QToolButton::click);
    // Adding and removing attachments belong to the request screens of the ERP.
    B_AdicionaAnexo->setEnabled(false);
    B_ExcluiAnexo->setEnabled(false);

    // Nothing is focused when the window opens.
    FirstTabField = nullptr;
}

// Sets the visible texts and may be called repeatedly: from the constructor, from FormShow and on
// a change of language. It also binds the attachment grid, because the column captions are part of
// that binding.
void TF_Detalhe_Solicitacao_Compra2_Novo::traduz()
{
    setWindowTitle(tr("Detalhe Solicitação de Compra"));
    // QT_TR_NOOP just marks the strings for the translation tools and leaves them untranslated in
    // the table. The lookup happens in the loop below with tr, so a new call picks up the current
    // language.
    const std::pair<const char *, const char *> rotulos[] = {
        {"L_Data", QT_TR_NOOP("Data")},
        {"L_Solicitacao", QT_TR_NOOP("Solicitação")},
        {"L_Empresa", QT_TR_NOOP("Empresa")},
        {"L_Material", QT_TR_NOOP("Material")},
        {"L_Familia", QT_TR_NOOP("Familia")},
        {"L_Grupo", QT_TR_NOOP("Grupo")},
        {"L_Qtde", QT_TR_NOOP("Qtde")},
        {"L_Marca", QT_TR_NOOP("Marca")},
        {"L_Previsao", QT_TR_NOOP("Prev. Entrega")},
        {"L_Observacao", QT_TR_NOOP("Observação")},
        {"L_UsoInterno", QT_TR_NOOP("Uso Interno")},
        {"L_Solicitante", QT_TR_NOOP("Solicitante")},
        {"L_Almoxarifado", QT_TR_NOOP("Almoxarifado")},
        {"L_ObjetoCusto", QT_TR_NOOP("Objeto Custo")},
        {"L_Atual", QT_TR_NOOP("Atual")},
        {"L_Minimo", QT_TR_NOOP("Mínimo")},
        {"L_Maximo", QT_TR_NOOP("Máximo")},
        {"L_MesAtual", QT_TR_NOOP("Mês atual")},
        {"L_MesAnterior", QT_TR_NOOP("Mês anterior")},
        {"L_ConsumoMedio", QT_TR_NOOP("Consumo Médio")},
        {"L_SolicitacoesPendentes", QT_TR_NOOP("Solicitações Pendentes")},
        {"L_OrdensPendentes", QT_TR_NOOP("Ordens Pendentes")},
        {"L_UltimaCompra", QT_TR_NOOP("Preço da última compra")},
    };
    // The search descends through nested children, so labels inside the group boxes and on the tab
    // pages are found from the window itself. A name without a label is skipped silently.
    for (const auto &[nome, texto] : rotulos)
        if (auto *l = findChild<QLabel *>(QLatin1String(nome)))
            l->setText(tr(texto));
    DBRadioGroup1->setTitle(tr("Tipo Solicitação"));
    RB_Estoque->setText(tr("Estoque"));
    RB_AplicacaoDireta->setText(tr("Aplicação Direta"));
    PageControl1->setTabText(0, tr("Geral"));
    PageControl1->setTabText(1, tr("Anexos"));
    DBCheckBox_Prioridade->setText(tr("Prioridade Compra?"));
    GB_OrdemServico->setTitle(tr("Ordem Serviço"));
    GB_Classificacao->setTitle(tr("Classificação Consumo"));
    GB_Estoque->setTitle(tr("Estoque"));
    GB_Consumo->setTitle(tr("Consumo"));
    GB_Pendente->setTitle(tr("Pendências"));
    B_AdicionaAnexo->setText(tr("Adiciona Anexo"));
    B_ExcluiAnexo->setText(tr("Exclui Anexo"));
    B_VisualizaAnexo->setText(tr("Visualizar Anexo"));
    VisualizaAnexo1->setText(tr("Visualiza Anexo"));
    // ajustaClassificacao stores the choice as a property of the label, so a change of language
    // can restore the right caption without reading the setting again. Before that the property
    // does not exist, reads as false, and the caption is "Empenho".
    if (!L_Empenho->property("contaContabil").toBool())
        L_Empenho->setText(tr("Empenho"));
    else
        L_Empenho->setText(tr("Conta Contábil"));
    // The query is still closed when the constructor calls this, and remains closed if the window
    // is shown without a row; the grid is then left unbound.
    if (Q_Anexos->active())
        DBGrid_Anexos->setDataSet(Q_Anexos.get(), {
            {.field = QStringLiteral("OBSERVACAO"), .caption = tr("Descrição"), .width = 250},
            {.field = QStringLiteral("NOME_ARQUIVO"), .caption = tr("Nome Arquivo"), .width = 200},
            {.field = QStringLiteral("ENVIAR_FORNECEDOR"), .caption = tr("Envia p/ Fornecedor"), .width = 130,
             .checkBox = true},
            {.field = QStringLiteral("USUARIO"), .caption = tr("Usuário"), .width = 90},
            {.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 120},
        });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    traduz();
}

// Ties the fifteen coded and plain text edits to columns of the query, by its address and not by a
// copy. The dates, type, priority and memos are ordinary Qt widgets and are filled by
// mostraRegistro, while the names beside the codes come from preencheNomes.
void TF_Detalhe_Solicitacao_Compra2_Novo::ligaCampos(db::Query &query)
{
    const std::pair<TDBEdit *, const char *> campos[] = {
        {DBEdit_Numero, "NUMERO_SOLICITACAO"},
        {DBEdit_Ano, "ANO_SOLICITACAO"},
        {DBEdit_Empresa, "CODIGO_EMPRESA"},
        {DBEdit_Material, "CODIGO_MATERIAL"},
        {DBEdit_NomeMaterial, "MATERIAL"},
        {DBEdit_Familia, "FAMILIA"},
        {DBEdit_Grupo, "GRUPO"},
        {DBEdit_Quantidade, "QUANTIDADE"},
        {DBEdit_Unidade, "UNIDADE_MEDIDA"},
        {DBEdit_Marca, "MARCA"},
        {DBEdit_Funcionario, "CODIGO_FUNCIONARIO"},
        {DBEdit_Almoxarifado, "CODIGO_ALMOXARIFADO"},
        {DBEdit_OrdemServico, "SEQUENCIAL_ORDEM_SERVICO"},
        {DBEdit_ObjetoCusto, "CODIGO_OBJETO_CUSTO_ORCAMENTO"},
        {DBEdit_Empenho, "CODIGO_EMPENHO"},
    };
    for (const auto &[edit, campo] : campos)
        edit->setDataField(&query, QLatin1String(campo));
}

// Entry point for callers. The edits are bound and the controls locked before ConsultaRegistro
// receives the query, so that m_somenteLeitura is already true when FormShow decides on the date
// edit, the grid and the pending requests button.
void TF_Detalhe_Solicitacao_Compra2_Novo::MostraSomenteLeitura(db::Query &query)
{
    ligaCampos(query);
    somenteLeitura();
    ConsultaRegistro(query);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::somenteLeitura()
{
    m_somenteLeitura = true;
    // The blanket lock comes first and the exceptions after it. Calling it later would disable
    // again what the lines below turn back on: leaving, scrolling the memos, and looking at the
    // chart and the attachments.
    HabilitaControles(this, false);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    B_Grava->setVisible(false);
    B_Grava->setEnabled(false);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    B_Sair->setEnabled(true);
    // Long texts can still be scrolled.
    for (QPlainTextEdit *m : {DBMemo_Observacao, DBMemo_UsoInterno}) {
        m->setEnabled(true);
        m->setReadOnly(true);
    }
    DBCheckBox_Prioridade->setEnabled(false);
    B_AdicionaAnexo->setEnabled(false);
    B_ExcluiAnexo->setEnabled(false);
    B_VisualizaAnexo->setEnabled(true);
    DBGrid_Anexos->setEnabled(true);
    // The grid must stay enabled so that a row can be selected and double-clicked; read-only is
    // what keeps its cells, such as the supplier check box, from being changed.
    DBGrid_Anexos->setReadOnly(true);
    VisualizaAnexo1->setEnabled(true);
    // The chart is only looked at.
    GraficoConsumo1->setEnabled(true);
    FirstTabField = nullptr;
}

// The steps depend on each other. The base class goes first, ajustaClassificacao must store its
// property before traduz chooses the caption, and the attachment query must be open before traduz
// can bind the grid. The whole sequence sits in one try block, so a failure in any step closes the
// window.
void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow(QObject *sender)
{
    try {
        TF_DetailGrid2::FormShow(sender);
        PageControl1->setCurrentWidget(TS_Geral);
        mostraRegistro();

        // A setting of 0, or one that does not convert to a number, fixes the request date. The
        // silver background follows this setting alone: in read-only mode with a setting of 1, the
        // date is locked but keeps its normal colour.
        const bool dataFixa = ValorConfig(QStringLiteral("DATA_SOLICITACAO_COMPRA")).toDouble() == 0;
        DBDateEdit1->setReadOnly(dataFixa || m_somenteLeitura);
        DBDateEdit1->setStyleSheet(dataFixa ? QStringLiteral("QDateEdit { background-color: silver; color: black; }")
                                            : QString());
        preencheNomes();
        GB_OrdemServico->setEnabled(false);
        SB_OrdemServico->setEnabled(false);
        GB_OrdemServico->setBackgroundRole(QPalette::Button);
        // A background role has no visible effect on a widget that does not fill its own
        // background, so the two calls belong together.
        GB_OrdemServico->setAutoFillBackground(true);
        DBRadioGroup1->setEnabled(false);
        AtualizaPainelEstoque();
        ajustaClassificacao();

        // Closed first so that showing the window again loads the attachments of the current
        // request. Without a row it simply stays closed, instead of keeping the previous list.
        Q_Anexos->close();
        if (MainTable && MainTable->active() && !MainTable->isEmpty()) {
            Q_Anexos->param(QStringLiteral("ANO_SOLICITACAO")).setValue(MainTable->field(QStringLiteral("ANO_SOLICITACAO")).value());
            Q_Anexos->param(QStringLiteral("NUMERO_SOLICITACAO"))
                .setValue(MainTable->field(QStringLiteral("NUMERO_SOLICITACAO")).value());
            Q_Anexos->open();
        }
        traduz(); // binds the attachment list with its captions
        if (m_somenteLeitura)
            DBGrid_Anexos->setReadOnly(true);
        // No field takes the focus: the tabs do.
        PageControl1->setFocus();
    } catch (...) {
        // A failed opening does not leave the window open.
        QTimer::singleShot(0, this, &QDialog::reject);
        // The rejection was queued with a zero delay, so it runs when control is back in the event
        // loop, after the show in progress has unwound. The exception itself continues to the
        // caller, which can still report it.
        throw;
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::mostraRegistro()
{
    // The helper below returns null both when there is no current row and when the query lacks the
    // column. Each use in this method tests for that, so an incomplete query produces blank or
    // unchecked widgets and no exception.
    const bool temLinha = MainTable && MainTable->active() && !MainTable->isEmpty();
    auto campo = [&](const char *nome) -> db::Field * {
        return temLinha ? MainTable->findField(QLatin1String(nome)) : nullptr;
    };
    // Qt shows the special text in place of the date when the value equals the minimum. A null
    // date therefore sets a single space and the minimum date; an empty string would turn the
    // feature off and display that minimum. A real date clears the text first, so that no leftover
    // blank can hide it.
    auto mostraData = [](QDateEdit *d, const db::Field *f) {
        if (f && !f->isNull()) {
            d->setSpecialValueText(QString());
            d->setDate(f->asDateTime().date());
        } else {
            // An empty date shows blank.
            d->setSpecialValueText(QStringLiteral(" "));
            d->setDate(d->minimumDate());
        }
    };
    mostraData(DBDateEdit1, campo("DATA"));
    mostraData(DBDateEdit_Previsao, campo("PREVISAO_ENTREGA"));
    const db::Field *tipo = campo("TIPO");
    // An exclusive radio button that is checked cannot be unchecked by setChecked(false). With
    // exclusivity off, a row whose TIPO is null or neither 1 nor 2 can clear both buttons, even if
    // the previous row had left one checked. It is restored once both are set.
    RB_Estoque->setAutoExclusive(false);
    RB_AplicacaoDireta->setAutoExclusive(false);
    RB_Estoque->setChecked(tipo && tipo->asInteger() == 1);
    RB_AplicacaoDireta->setChecked(tipo && tipo->asInteger() == 2);
    RB_Estoque->setAutoExclusive(true);
    RB_AplicacaoDireta->setAutoExclusive(true);
    const db::Field *prioridade = campo("PRIORIDADE");
    DBCheckBox_Prioridade->setChecked(prioridade && prioridade->asInteger() == 1);
    const db::Field *observacao = campo("OBSERVACAO");
    DBMemo_Observacao->setPlainText(observacao ? observacao->asString() : QString());
    const db::Field *usoInterno = campo("USO_INTERNO");
    DBMemo_UsoInterno->setPlainText(usoInterno ? usoInterno->asString() : QString());
}

// Fills the description boxes beside the codes, with one lookup per code that is present. It is
// not tied to edits of the code fields, so it has to be called again if the current row changes.
void TF_Detalhe_Solicitacao_Compra2_Novo::preencheNomes()
{
    const bool temLinha = MainTable && MainTable->active() && !MainTable->isEmpty();
    auto campo = [&](const char *nome) -> const db::Field * {
        return temLinha ? MainTable->findField(QLatin1String(nome)) : nullptr;
    };
    Edit_Empresa->setText(nomeDe(campo("CODIGO_EMPRESA"), "VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa"));
    Edit_ObjetoCusto->setText(nomeDe(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), "VELTA_GER.OBJETO_CUSTO", "descricao",
                                     "codigo_objeto_custo"));
    Edit_Empenho->setText(nomeDe(campo("CODIGO_EMPENHO"), "VELTA_GER.EMPENHO", "descricao", "codigo_empenho"));
    Edit_Funcionario->setText(
        nomeDe(campo("CODIGO_FUNCIONARIO"), "VELTA_RH.FUNCIONARIO", "nome", "codigo_funcionario"));
    Edit_Almoxarifado->setText(nomeDe(campo("CODIGO_ALMOXARIFADO"), "VELTA_MAT.V_ALMOXARIFADO", "NOME",
                                      "CODIGO_ALMOXARIFADO", true));
    // The service order's text comes from the row itself and not from a lookup. It is shown when
    // the number is not zero and the description column exists; a description next to a number of
    // 0 is left out.
    const db::Field *os = campo("SEQUENCIAL_ORDEM_SERVICO");
    const db::Field *descricao = campo("DESCRICAO_ORDEM_SERVICO");
    Edit_OrdemServico->setText(os && os->asFloat() != 0 && descricao ? descricao->asString() : QString());
}

// Decides whether the classification box applies. With the setting at 1 and TIPO 1 it is hidden;
// with the setting at 1 and TIPO 2 it is shown under the caption "Conta Contábil"; with any other
// setting it is shown as "Empenho", whatever the type.
void TF_Detalhe_Solicitacao_Compra2_Novo::ajustaClassificacao()
{
    const bool unificado = ValorConfig(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    L_Empenho->setProperty("contaContabil", unificado);
    L_Empenho->setText(unificado ? tr("Conta Contábil") : tr("Empenho"));
    const bool aplicacaoDireta = MainTable && MainTable->active() && !MainTable->isEmpty()
                                 && MainTable->field(QStringLiteral("TIPO")).asInteger() == 2;
    const bool mostra = !unificado || aplicacaoDireta;
    // The window is laid out by now: the box's height is the one on the screen.
    const int alturaCaixa = GB_Classificacao->height();
    GB_Classificacao->setVisible(mostra);
    // The height is computed from the constant and not from the present height, so repeated calls
    // do not keep shrinking the window. A box 90 pixels high, for example, gives 660 - 90 = 570.
    // The current width is kept.
    resize(width(), mostra ? kAltura : kAltura - alturaCaixa);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaPainelEstoque()
{
    // The order must match the column list of kSqlFiguras, because the figures are copied by
    // position: column 0 goes to E_Atual and column 8 to E_UltimaCompra. A column inserted in the
    // SQL has to be inserted here at the same place.
    QLineEdit *const caixas[] = {E_Atual,        E_Minimo,          E_Maximo,
                                 E_MesAtual,     E_MesAnterior,     E_ConsumoMedio,
                                 E_SolicitacoesPendentes, E_OrdensPendentes, E_UltimaCompra};
    // Starting from zeros covers a missing row, a null material and an empty result alike: the
    // boxes show zero figures and do not keep those of an earlier material.
    double valores[9] = {};
    DadosConsumo dados;
    const bool temLinha = MainTable && MainTable->active() && !MainTable->isEmpty();
    const db::Field *material = temLinha ? MainTable->findField(QStringLiteral("CODIGO_MATERIAL")) : nullptr;
    if (material && !material->isNull()) {
        db::Query q(Database1());
        q.setSql(QString::fromUtf8(kSqlFiguras));
        // The warehouse may be null on a request, so a default Decimal is sent in that case and
        // the null field is not converted.
        const db::Field &almox = MainTable->field(QStringLiteral("CODIGO_ALMOXARIFADO"));
        q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsDecimal(almox.isNull() ? db::Decimal() : almox.asDecimal());
        q.param(QStringLiteral("CODIGO_MATERIAL")).setAsDecimal(material->asDecimal());
        q.param(QStringLiteral("DATA")).setAsDate(MainTable->field(QStringLiteral("DATA")).asDateTime().date());
        q.param(QStringLiteral("CODIGO_EMPRESA")).setAsDecimal(MainTable->field(QStringLiteral("CODIGO_EMPRESA")).asDecimal());
        q.param(QStringLiteral("ANO_SOLICITACAO")).setAsDecimal(MainTable->field(QStringLiteral("ANO_SOLICITACAO")).asDecimal());
        q.param(QStringLiteral("NUMERO_SOLICITACAO"))
            .setAsDecimal(MainTable->field(QStringLiteral("NUMERO_SOLICITACAO")).asDecimal());
        q.open();
        if (!q.isEmpty())
            for (int i = 0; i < 9; ++i)
                valores[i] = q.field(i).asFloat();
        // The monthly series is read by material and company, without the warehouse that the
        // figures above also take. The chart's months can therefore cover more than the stock
        // shown beside them.
        dados.meses = DadosConsumo::leMeses(Database1(), material->asFloat(),
                                            MainTable->field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    }
    for (int i = 0; i < 9; ++i)
        caixas[i]->setText(figura(valores[i]));
    // The test is made on the displayed text, so the button follows what the user sees: a value of
    // 0.004 is shown with two decimals as zero and hides it too. Both decimal separators are
    // compared because the locale decides which one appears. In read-only mode the button may be
    // visible but stays disabled.
    const QString pendentes = E_SolicitacoesPendentes->text();
    SB_SolicitacoesPendentes->setVisible(pendentes != QLatin1String("0,00") && pendentes != QLatin1String("0.00"));
    SB_SolicitacoesPendentes->setEnabled(!m_somenteLeitura);
    // Indexes 0 and 1 are ESTOQUE_ATUAL and ESTOQUE_MINIMO in the SELECT. The chart is given new
    // data even without a material, which replaces the months of the one shown before.
    dados.estoqueAtual = valores[0];
    dados.estoqueMinimo = valores[1];
    GraficoConsumo1->setDados(dados, GraficoConsumo::notacaoDaTela());
}

// Works on the current row of the attachment list. With no open list or no rows it returns without
// a message, since there is nothing to open.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick()
{
    if (!Q_Anexos->active() || Q_Anexos->isEmpty())
        return;
    db::Query leitura(Database1());
    leitura.setSql(QString::fromUtf8(kSqlAnexo));
    leitura.param(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))
        .setAsDecimal(Q_Anexos->field(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).asDecimal());
    leitura.open();
    // The list was read when the window opened, so the attachment may have been deleted since; the
    // click then has no effect.
    if (leitura.isEmpty())
        return;
    // Each copy goes into a folder of its own: two attachments of one name never overwrite each other.
    const QString caminho = velta::PrivateFiles::write(leitura.field(1).asString(), leitura.field(0).asBlob());
    // The test is made on the path actually written and comes before the file is handed to the
    // desktop, so a program stored as an attachment is refused with a message instead of being
    // started.
    if (velta::PrivateFiles::isExecutable(caminho)) {
        velta::showError(tr("O anexo \"%1\" é um programa e não será aberto.").arg(QFileInfo(caminho).fileName()),
                         this);
        velta::abortAction();
    }
    // On failure the copy stays on disk and the message gives its full path, so that the user can
    // open it by other means. Both values go into a single arg call, which replaces the markers in
    // one pass; with chained calls, a file name containing "%2" would be taken for a marker.
    if (!velta::PrivateFiles::open(caminho))
        velta::showWarning(tr("Nenhum programa deste computador abriu o anexo \"%1\". Uma cópia dele está em %2")
                               .arg(QFileInfo(caminho).fileName(), QDir::toNativeSeparators(caminho)),
                           this);
}
