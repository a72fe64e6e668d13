/*
 * Shows one purchase process and keeps its header, the material comparison grid and the numbered
 * participant columns in step. Much of the work sits in helper objects that the constructor builds
 * and hands the screen itself, so many methods here just pass a call on to one of them. FormShow
 * binds the queries to the process row that is current in MainTable, then loads the participants:
 * count them, ask for their columns, set up the grid, open their rows. That count is cached and
 * shared by later reloads. Closing posts edits still pending, then has the list refresh itself
 * through the Lista interface.
 */
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheFornecedor.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheParticipante.h"
#include "purchasing/quotation/SideDialogs.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheSolicitacao.h"
#include "ui_U_CotacaoCompraDetalhe.h"

#include "framework/forms/ToolBar.h"
#include "framework/print/U_Loading.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparisonGrid.h"
#include "purchasing/quotation/detail/MaterialHint.h"
#include "purchasing/quotation/detail/ParticipantColumns.h"
#include "purchasing/quotation/detail/Participants.h"
#include "purchasing/quotation/detail/ParticipantTerms.h"
#include "purchasing/quotation/detail/PriceEntry.h"
#include "purchasing/quotation/detail/ImportaProposta.h"
#include "purchasing/quotation/detail/ProcessHeader.h"
#include "purchasing/quotation/detail/ProposalSending.h"
#include "purchasing/quotation/detail/Requests.h"
#include "purchasing/quotation/detail/PurchaseClosing.h"
#include "purchasing/quotation/detail/Winners.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Scroll value set by SpeedButton2. QScrollBar clamps a value to its maximum, so where the range
// is shorter, say 400, the button stops at 400.
constexpr int kPosicaoFinalFornecedores = 817;

// Insert counts as well as Edit, because a row not yet posted holds typed values in both states.
// The posting methods below use this test to leave alone a dataset with nothing pending.
bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(Lista &lista, QWidget *parent)
    : TF_DetailGrid2(parent), Upd_Material(Database1()), Q_Material(Database1()),
      Q_VerificaConversao(Database1()), Q_Parametros(Database1()), Q_TotalFornecedores(Database1()),
      Q_ExisteOrdemCompra(Database1()), Q_ExisteVencedor(Database1()), Q_Dados_Empresa(Database1()),
      Q_PrazoPagamento(Database1()), m_lista(lista), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalhe>())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setBorder(true, true);
    resize(1024, 700);

    Q_Material.name = QStringLiteral("Q_Material");
    // Rows are written only by explicit statements, never by the dataset.
    Q_Material.cachedUpdates = true;
    Q_Material.setUpdateObject(&Upd_Material);
    Q_VerificaConversao.name = QStringLiteral("Q_VerificaConversao");
    // Yields 'N' when the participants share exactly one currency, otherwise 'S'. Currencies 1, 1,
    // 1 give a distinct count of 1 and so 'N'; 1, 2 give 'S'. A process without participants
    // counts 0 and also gets 'S'. count(DISTINCT) skips a NULL currency, so 1 and NULL still give
    // 'N'.
    Q_VerificaConversao.setSql(QStringLiteral(
        "SELECT CASE WHEN count(DISTINCT CF.codigo_moeda) = 1 THEN 'N' ELSE 'S' END AS converter\n"
        "  FROM velta_mat.cotacao_compra_fornecedor CF\n"
        " WHERE CF.id_cotacao_compra = :id_cotacao_compra"));
    Q_Parametros.name = QStringLiteral("Q_Parametros");
    // A NULL or blank metodo_calc_prazo_entrega_oc is read as 'E': btrim empties it, NULLIF turns
    // it into NULL and COALESCE supplies the default. A code other than E, A or V leaves the bare
    // word 'dias'. The flags under COALESCE come back as 0 when NULL, whereas the columns selected
    // directly can still be NULL.
    Q_Parametros.setSql(QStringLiteral(
        "SELECT PM.permite_varios_vencedores, PM.id_parametro_materiais, PM.utiliza_processo_web,\n"
        "       PM.url_processo_web, PM.tipo_tolerancia_prazo_pagto, PM.valor_tolerancia_prazo_pagto,\n"
        "       CASE COALESCE(NULLIF(btrim(PM.metodo_calc_prazo_entrega_oc), ''), 'E')\n"
        "            WHEN 'E' THEN 'dias a contar da Data Emissão da O.C.'\n"
        "            WHEN 'A' THEN 'dias a contar da Data Aprovação da O.C.'\n"
        "            WHEN 'V' THEN 'dias a contar da Data Envio da O.C.'\n"
        "            ELSE 'dias' END AS descricao_prazo_entrega,\n"
        "       PM.utiliza_normativa_brc,\n"
        "       COALESCE(PM.ativa_validacao_pagamento_oc, 0) AS ativa_validacao_pagamento_oc,\n"
        "       COALESCE(PM.ativar_alcadas_compras, 0) AS ativar_alcadas_compras,\n"
        "       COALESCE(PM.aprovar_oc_alcada, 0) AS aprovar_oc_alcada,\n"
        "       COALESCE(PM.utiliza_alcada_minimo, 0) AS utiliza_alcada_minimo\n"
        "  FROM velta_mat.parametro_materiais PM\n"
        " WHERE PM.codigo_empresa = :codigo_empresa"));
    Q_TotalFornecedores.name = QStringLiteral("Q_TotalFornecedores");
    // Goes by process year and number, so participants of every cotacao_compra row with that pair
    // are counted. The currency and winner queries go by id_cotacao_compra instead; keep the
    // difference in mind when changing one of them.
    Q_TotalFornecedores.setSql(
        QStringLiteral("SELECT count(*) AS total\n"
                       "  FROM velta_mat.cotacao_compra_fornecedor CF\n"
                       "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
                       " WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo"));
    Q_ExisteOrdemCompra.name = QStringLiteral("Q_ExisteOrdemCompra");
    Q_ExisteOrdemCompra.setSql(
        QStringLiteral("SELECT OC.ano_ordem_compra, OC.numero_ordem_compra,\n"
                       "       OC.ano_ordem_compra || '/' || OC.numero_ordem_compra AS ordem_compra\n"
                       "  FROM velta_mat.ordem_compra OC\n"
                       " WHERE OC.ano_processo = :ano_processo AND OC.numero_processo = :numero_processo\n"
                       " ORDER BY OC.numero_ordem_compra"));
    Q_ExisteVencedor.name = QStringLiteral("Q_ExisteVencedor");
    // The outer SELECT has no FROM clause, so it returns one row whether or not a winner exists.
    // existeVencedor relies on this when it reads the first field without testing for an empty
    // result.
    Q_ExisteVencedor.setSql(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1\n"
        "                           FROM velta_mat.cotacao_compra_material CM\n"
        "                           JOIN velta_mat.cotacao_compra_fornecedor CF\n"
        "                             ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
        "                          WHERE CF.id_cotacao_compra = :id_cotacao_compra AND CM.vencedor = 1)\n"
        "            THEN 1 ELSE 0 END AS existe"));
    // Empty when the connected user is not an employee.
    Q_Dados_Empresa.name = QStringLiteral("Q_Dados_Empresa");
    // The inner joins need a parameter row for the company as well as an entity for the employee;
    // if one is missing, the result is empty. The automatic texts are left joins, so a text that
    // is not configured gives NULL columns and keeps the row. btrim removes the joining space left
    // over when the address or the number is absent.
    Q_Dados_Empresa.setSql(QStringLiteral(
        "SELECT E.smtp AS host_smtp, E.porta AS porta_smtp, E.e_mail, E.pop3 AS host_pop3, E.porta_pop3,\n"
        "       E.possui_conexao_segura_ssl, E.utiliza_autenticacao_servidor, E.gravar_senha_autenticacao,\n"
        "       E.fone AS fone_empresa, E.razao_social AS razao_social_empresa,\n"
        "       btrim(COALESCE(E.endereco, '') || ' ' || COALESCE(E.numero, '')) AS endereco_empresa,\n"
        "       E.e_mail_comprador, EN.id_entidade, COALESCE(EN.nome, EN.razao_social) AS nome_comprador,\n"
        "       PM.formato_assunto_mail, PM.formato_mensagem_mail, PM.formato_assunto_web,\n"
        "       PM.formato_mensagem_web, PM.assunto_mail_ordem_compra, PM.mensagem_mail_ordem_compra,\n"
        "       PM.link_cotacao_web, PM.id_auto_texto_cotacao,\n"
        "       AC.nome AS nome_at_cotacao, AC.assunto AS assunto_at_cotacao, AC.mensagem AS "
        "mensagem_at_cotacao,\n"
        "       AO.nome AS nome_at_ordem_compra, AO.assunto AS assunto_at_ordem_compra,\n"
        "       AO.mensagem AS mensagem_at_ordem_compra,\n"
        "       AW.nome AS nome_at_processo_web, AW.assunto AS assunto_at_processo_web,\n"
        "       AW.mensagem AS mensagem_at_processo_web\n"
        "  FROM velta_fis.empresa E\n"
        "  JOIN velta_mat.parametro_materiais PM ON PM.codigo_empresa = E.codigo_empresa\n"
        "  JOIN velta_rh.funcionario F ON F.username = velta.usuario()\n"
        "  JOIN velta_ven.entidade EN ON EN.id_entidade = F.id_entidade\n"
        "  LEFT JOIN velta.auto_texto AC ON AC.id_auto_texto = PM.id_auto_texto_cotacao\n"
        "  LEFT JOIN velta.auto_texto AO ON AO.id_auto_texto = PM.id_auto_texto_ordem_compra\n"
        "  LEFT JOIN velta.auto_texto AW ON AW.id_auto_texto = PM.id_auto_texto_processo_web\n"
        " WHERE E.codigo_empresa = :CODIGO_EMPRESA"));
    // Just the name is set here; the query itself is handed to ParticipantColumns further down.
    Q_PrazoPagamento.name = QStringLiteral("Q_PrazoPagamento");

    // The toolbar buttons and the form's widgets must both exist before the helpers below are
    // created, because their pointers are passed to the helpers' constructors by value.
    montaBarra();
    m_ui->setupUi(clientArea());
    // The bands beside the participant area take the columns' heights above and below their grids.
    for (QWidget *topo : {m_ui->pnlLabelsTopo, m_ui->pnlFornecedorTotalTopo})
        topo->setFixedHeight(colunas::AlturaAcimaGrade());
    m_ui->pnlFornecedorTotalRodape->setFixedHeight(colunas::AlturaAbaixoGrade());
    QPalette valorIdeal = m_ui->pnlFornecedorTotal->palette();
    valorIdeal.setColor(QPalette::Window, QColor(225, 255, 225));
    m_ui->pnlFornecedorTotal->setPalette(valorIdeal);

    m_cabecalho = new detail::ProcessHeader(*this, {m_ui->DBText2, m_ui->DBText1, m_ui->DBText3,
                                                    m_ui->lblDestino, m_ui->DBT_Destino, m_ui->DBEdit2,
                                                    m_ui->DBEdit3, m_ui->b_Local, m_ui->DBCkB_Redespacho,
                                                    m_ui->DBCkB_Contrato, m_ui->mmOrdensCompra});
    m_comparacao = new detail::ComparisonGrid(*this, m_ui->cxGridDBTableView5, m_ui->cxGrid5DBTableView1,
                                              m_ui->imgBRCFOOD);
    m_colunas = new detail::ParticipantColumns(*this, Q_PrazoPagamento, m_ui->ScrollBox1, m_ui->pnlRotulos,
                                               {m_ui->pnlLabelsMargem, m_ui->pnlFornecedorTotalMargem});
    m_hint = new detail::MaterialHint(*this, m_ui->cxGridDBTableView5);
    // The callbacks capture the screen and read m_participantes when they run, not when they are
    // created. That is why the first one can use the very pointer this statement is still
    // assigning.
    m_participantes = new detail::Participants(
        *this, m_ui->btnAdicionaFornecedor,
        [this] {
            // The process keys, the BRC flag and the tracked-items value are read once, when the
            // dialog is built. A missing BRC parameter converts to 0 and so counts as not used.
            // exec blocks until the dialog closes, so the local object outlives the insert
            // callbacks it makes meanwhile.
            TF_CotacaoCompraDetalheParticipante selecao(
                {campoProcesso("ANO_PROCESSO"), campoProcesso("NUMERO_PROCESSO"), campoProcesso("ID_COTACAO_COMPRA"),
                 parametro("UTILIZA_NORMATIVA_BRC").toInt() == 1, m_campos.FItensRastreados},
                [this](const QVariant &fornecedor) {
                    // The contract looked up is the one for the material the grid stands on.
                    const bool item = Q_Material.active() && !Q_Material.isEmpty();
                    // With the material query closed or empty, a null material is passed instead
                    // of reading a field from a row that is not there.
                    m_participantes->InsereFornecedor(
                        fornecedor, item ? Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value() : QVariant());
                },
                this);
            selecao.exec();
        },
        [this](const QVariant &fornecedor) {
            TF_CotacaoCompraDetalheFornecedor dados(this);
            dados.abre(fornecedor);
            dados.AlteraRegistro(dados.Q_Fornecedor);
        });
    m_envio = new detail::ProposalSending(*this, b_EnviarConvite);
    m_condicoes = new detail::ParticipantTerms(*this);
    m_precos = new detail::PriceEntry(*this);
    m_importaProposta = new ImportaProposta(*this);
    m_laterais = new SideDialogs(*this, m_ui->cxGridDBTableView5);
    m_solicitacoes = new detail::Requests(
        *this, m_ui->b_AdicionaSolicitacao, m_ui->b_ExcluiSolicitacao,
        [this] {
            // atualizaTela goes back through m_solicitacoes, so this screen can be refreshed while
            // the modal dialog is still open.
            TF_CotacaoCompraDetalheSolicitacao selecao(
                {campoProcesso("ANO_PROCESSO"), campoProcesso("NUMERO_PROCESSO"), campoProcesso("CODIGO_EMPRESA")},
                {.atualizaTela = [this] { m_solicitacoes->AtualizaTela(); },
                 .detalhe = TF_CotacaoCompraDetalheSolicitacao::MostraDetalhe,
                 .ultimasCompras = TF_CotacaoCompraDetalheSolicitacao::UltimasCompras},
                this);
            selecao.exec();
        },
        [this] { m_lista.AtualizaLista(); });
    m_fechamento = new detail::PurchaseClosing(*this, b_FecharCotacao);
    // These widgets are shared: b_vencedor and the two request buttons are also switched by
    // HabilitaDesabilitaBotaoVencedor, so whichever of the two runs last decides whether they are
    // enabled.
    m_vencedores = new detail::Winners(
        *this, {b_vencedor, b_FecharCotacao, b_EnviarConvite, m_ui->btnAdicionaFornecedor, m_ui->b_AdicionaSolicitacao,
                m_ui->b_ExcluiSolicitacao, m_ui->DBCkB_Redespacho, m_ui->gbOrdensCompras, m_ui->pnlLabelsTopo});

    connect(m_ui->SpeedButton3, &QToolButton::clicked, this,
            [this] { m_ui->ScrollBox1->horizontalScrollBar()->setValue(0); });
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this,
            [this] { m_ui->ScrollBox1->horizontalScrollBar()->setValue(kPosicaoFinalFornecedores); });
    connect(m_ui->SpeedButton13, &QToolButton::clicked, this, [this] {
        // The panel's width is read at each click, so the distance follows its current size: a
        // panel 200 wide gives 210.
        m_colunas->moveColuna(m_ui->pnlFornecedorTotal, m_ui->pnlFornecedorTotal->width() + 10);
    });
    // Has to stay last, because traduz calls into the winners, comparison, column and sending
    // helpers, which must all have been created by then.
    traduz();
}

// Defined here, where the generated ui header is included, because the unique_ptr holding the form
// needs the complete Ui type to delete it.
TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe() = default;

void TF_CotacaoCompraDetalhe::montaBarra()
{
    // The click of B_Localiza is connected here. The other three buttons are only created; the
    // constructor passes them to the helpers for sending, closing and winners.
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    b_EnviarConvite = ToolBar1->addButton(QStringLiteral("b_EnviarConvite"));
    b_vencedor = ToolBar1->addButton(QStringLiteral("b_vencedor"));
    b_FecharCotacao = ToolBar1->addButton(QStringLiteral("b_FecharCotacao"));
    // Their captions are longer than the standard button.
    b_EnviarConvite->setFixedWidth(100);
    b_vencedor->setFixedWidth(110);
    b_FecharCotacao->setFixedWidth(150);
    connect(B_Localiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));
}

// ---------------------------------------------------------------------------
// Loading a process

void TF_CotacaoCompraDetalhe::FormShow(QObject *sender)
{
    // Adding the flag to the current state keeps the other window state bits as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Set ahead of the base FormShow, so the base handler already finds this screen's first field.
    FirstTabField = m_ui->DBEdit2;
    TF_DetailGrid2::FormShow(sender);

    TF_Loading loading;
    loading.ExecutaLoading(this, tr("Carregando dados. Por favor aguarde..."), 170, Qt::black);
    m_cabecalho->liga();
    m_ui->DBT_Destino->setText(m_lista.RazaoSocialEmpresa());
    // The screen object is reused from one process to the next, so values left by the previous
    // process are reset before anything is loaded. The -1 is what the participant dialog receives
    // until another value is stored.
    m_campos.FInserindoFornecedor = false;
    m_campos.FItensRastreados = -1;

    db::Params usuario;
    usuario[QStringLiteral("usuario")].setAsString(UsuarioAtual());
    // Looked up at every show for the connected user, so a permission changed in the meantime
    // counts from the next time the screen is shown.
    m_campos.v_permiteAlterar =
        Database1()
            .scalar(QStringLiteral("SELECT permite_prorrogar_entr_venc FROM velta_rh.funcionario"
                                   " WHERE username = :usuario"),
                    usuario)
            .toInt();

    Q_VerificaConversao.close();
    Q_VerificaConversao.param(QStringLiteral("id_cotacao_compra"))
        .setValue(campoProcesso("ID_COTACAO_COMPRA"));
    Q_VerificaConversao.open();
    m_campos.FConverter =
        Q_VerificaConversao.isEmpty() ? QStringLiteral("S") : Q_VerificaConversao.field(0).asString();
    // A new process starts from its own flag, not from the last one's.
    if (db::Param *p = Q_Material.params().find(QStringLiteral("converter")))
        p->clear();
    // The close is essential: parametro() opens this query only when it is inactive, so without it
    // the screen would go on answering with the previous process's company. It also comes before
    // the participants are loaded, so whatever asks for a parameter during loading gets the right
    // row.
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("codigo_empresa")).setValue(campoProcesso("CODIGO_EMPRESA"));
    Q_Parametros.open();

    carregaParticipantes();
    // The column map may hold more entries than this process has participants, for instance after
    // a larger process was shown. With 3 participants, columns 1 to 3 are brought up to date and a
    // column 4 is passed over.
    for (auto &[n, coluna] : m_colunas->colunas())
        if (n <= m_totalFornecedores)
            m_colunas->rdgFretePorContaClick(*coluna);
    m_vencedores->aplicaEstadoProcesso();

    Q_Dados_Empresa.close();
    Q_Dados_Empresa.param(QStringLiteral("CODIGO_EMPRESA")).setValue(campoProcesso("CODIGO_EMPRESA"));
    Q_Dados_Empresa.open();
    AtualizaGrades();
    m_ui->ScrollBox1->horizontalScrollBar()->setValue(0);
}

// The participants are counted once; the columns the count asks for are
// built, then the grid and the participants' rows are read.
void TF_CotacaoCompraDetalhe::carregaParticipantes()
{
    // Forces a new count, which also refreshes the cached value that MontarAbrirQueryMaterial and
    // OpenQueryFornecedor use later. Columns are numbered from 1 up to this total.
    const int total = TotalFornecedores(true);
    for (int n = 1; n <= total; ++n) {
        CriaColunaFornecedor(n);
        // Runs on every load, for columns that already existed too, and dereferences the column
        // directly. The call before it must therefore leave column n in place.
        m_colunas->preencheEnvio(*ColunaFornecedor(n));
    }
    m_comparacao->monta(total);
    m_colunas->abre(total);
}

// Called for every participant number on each load, so it has to cope with a column that is
// already there. When cria returns null nothing is attached and the counter stays as it was;
// otherwise the new column is handed to each helper that works on single columns. A new helper of
// that kind needs its call here, or it will never learn of the columns.
void TF_CotacaoCompraDetalhe::CriaColunaFornecedor(int n)
{
    ParticipantColumn *coluna = m_colunas->cria(n);
    if (!coluna)
        return;
    m_comparacao->adota(*coluna);
    m_hint->observa(coluna->cxGridFor);
    m_participantes->adota(*coluna);
    m_envio->liga(*coluna);
    m_condicoes->adota(*coluna);
    m_importaProposta->adota(*coluna);
    m_laterais->adota(*coluna);
    m_vencedores->adota(*coluna);
    ++m_campos.FUltimoIndiceFornecedorCriado;
    letPendingMessagesRun();
}

// Returns the cached count unless the caller forces a new one or the cache is negative, which
// stands for not counted yet. A participant added after the last count shows up only after a
// forced call, as carregaParticipantes makes.
int TF_CotacaoCompraDetalhe::TotalFornecedores(bool AForcaAtualizacao)
{
    if (AForcaAtualizacao || m_totalFornecedores < 0) {
        Q_TotalFornecedores.close();
        Q_TotalFornecedores.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
        Q_TotalFornecedores.param(QStringLiteral("numero_processo"))
            .setValue(campoProcesso("NUMERO_PROCESSO"));
        Q_TotalFornecedores.open();
        m_totalFornecedores =
            Q_TotalFornecedores.isEmpty() ? 0 : int(Q_TotalFornecedores.field(0).asInteger());
    }
    return m_totalFornecedores;
}

// Uses the cached participant count, so it suits a change in the materials. After a change in the
// number of participants use RecarregaParticipantes, which counts again and creates the columns.
void TF_CotacaoCompraDetalhe::MontarAbrirQueryMaterial()
{
    m_comparacao->monta(TotalFornecedores());
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    m_colunas->abre(TotalFornecedores());
}

// Repeats the participant part of FormShow without reading the header, the parameters or the
// company data again. The winner button is worked out last, since that reads the participant rows
// just opened.
void TF_CotacaoCompraDetalhe::RecarregaParticipantes()
{
    carregaParticipantes();
    for (auto &[n, coluna] : m_colunas->colunas())
        if (n <= m_totalFornecedores)
            m_colunas->rdgFretePorContaClick(*coluna);
    HabilitaDesabilitaBotaoVencedor();
}

void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    TF_Loading loading;
    loading.ExecutaLoading(this, tr("Carregando dados. Por favor aguarde..."), 170, Qt::black);
    // Participants another user added meanwhile get their columns too.
    carregaParticipantes();
    AtualizaGrades();
}

// ---------------------------------------------------------------------------
// States

bool TF_CotacaoCompraDetalhe::existeVencedor()
{
    // A process without an id has no saved participants to search, so the answer is false and the
    // query is not run.
    const QVariant id = campoProcesso("ID_COTACAO_COMPRA");
    if (id.isNull())
        return false;
    Q_ExisteVencedor.close();
    Q_ExisteVencedor.param(QStringLiteral("id_cotacao_compra")).setValue(id);
    Q_ExisteVencedor.open();
    return Q_ExisteVencedor.field(0).asInteger() > 0;
}

// Runs the query afresh on each call and leaves it open on the orders found, in order number
// sequence, so its rows can be read after a true result.
bool TF_CotacaoCompraDetalhe::existeOrdem()
{
    Q_ExisteOrdemCompra.close();
    Q_ExisteOrdemCompra.param(QStringLiteral("ano_processo")).setValue(campoProcesso("ANO_PROCESSO"));
    Q_ExisteOrdemCompra.param(QStringLiteral("numero_processo")).setValue(campoProcesso("NUMERO_PROCESSO"));
    Q_ExisteOrdemCompra.open();
    return !Q_ExisteOrdemCompra.isEmpty();
}

detail::Estado TF_CotacaoCompraDetalhe::estado() const
{
    return m_vencedores->estado();
}

void TF_CotacaoCompraDetalhe::aplicaEstado(Estado estado)
{
    m_vencedores->aplicaEstado(estado);
}

// Choosing a winner is possible once every participant's quotation is closed, and requests can be
// added or removed only until then. With 3 participants of whom 2 are closed, the winner button is
// off and the request buttons are on; the third closing swaps them. Columns without a participant
// are not counted. The test for more than zero keeps an empty process, where 0 equals 0, from
// passing as fully closed.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int participantes = 0, encerrados = 0;
    for (auto &[n, coluna] : m_colunas->colunas()) {
        if (!coluna->temParticipante())
            continue;
        ++participantes;
        if (coluna->Q_Fornecedor.field(QStringLiteral("ENCERRADA")).asFloat() == 1)
            ++encerrados;
    }
    const bool todosEncerrados = participantes > 0 && encerrados == participantes;
    b_vencedor->setEnabled(todosEncerrados);
    m_ui->b_AdicionaSolicitacao->setEnabled(!todosEncerrados);
    m_ui->b_ExcluiSolicitacao->setEnabled(!todosEncerrados);
}

// ---------------------------------------------------------------------------
// Operations other parts of the screen use

void TF_CotacaoCompraDetalhe::aplicaCompraReaberta()
{
    m_vencedores->aplicaEstadoProcesso();
}

// Does nothing unless the process row is being edited or inserted, so a process that is merely
// being viewed is not put into edit by the final Altera.
void TF_CotacaoCompraDetalhe::gravaProcesso()
{
    if (!MainTable || !editando(*MainTable))
        return;
    Grava();
    Altera();
}

// Gives a null QVariant when there is no table, the table is closed, no row is current or the
// field does not exist. A misspelt field name therefore reads as null instead of raising an error.
QVariant TF_CotacaoCompraDetalhe::campoProcesso(const char *nome) const
{
    if (!MainTable || !MainTable->active() || MainTable->recNo() < 0)
        return {};
    const db::Field *f = MainTable->findField(QLatin1String(nome));
    return f ? f->value() : QVariant();
}

// Opens the query on demand with the company bound last, which FormShow sets. An empty result or
// an unknown name gives null, so a flag tested as toInt() == 1 counts as off.
QVariant TF_CotacaoCompraDetalhe::parametro(const char *nome)
{
    if (!Q_Parametros.active())
        Q_Parametros.open();
    const db::Field *f = Q_Parametros.isEmpty() ? nullptr : Q_Parametros.findField(QLatin1String(nome));
    return f ? f->value() : QVariant();
}

ParticipantColumn *TF_CotacaoCompraDetalhe::ColunaFornecedor(int n) const
{
    return m_colunas->coluna(n);
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &ANome) const
{
    return findChild<QObject *>(ANome);
}

db::Query *TF_CotacaoCompraDetalhe::BuscaQueryFornecedor(const QString &ANome) const
{
    // "Q_Fornecedor_3" has the suffix "_3"; dropping the underscore leaves 3, which picks column
    // 3. The full name is then compared with that column's query, ignoring case, so another name
    // ending in "_3" gives null. "Q_Material" fails earlier, because "Material" is not a number.
    bool ok = false;
    const int n = SufixoNomeComponente(ANome).mid(1).toInt(&ok);
    ParticipantColumn *c = ok ? ColunaFornecedor(n) : nullptr;
    return c && c->Q_Fornecedor.name.compare(ANome, Qt::CaseInsensitive) == 0 ? &c->Q_Fornecedor : nullptr;
}

// The underscore is part of the result: "cxGridFor_12" gives "_12". A name without an underscore
// comes back whole.
QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &ANome)
{
    const qsizetype i = ANome.lastIndexOf(QLatin1Char('_'));
    return i < 0 ? ANome : ANome.mid(i);
}

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    if (Q_Material.active() && editando(Q_Material))
        Q_Material.post();
}

// Index 0 stands for all columns; another value posts just the column with that number. Columns
// whose query is closed or has no pending edit are left out.
void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int AIndiceFornecedor)
{
    for (auto &[n, coluna] : m_colunas->colunas())
        if ((AIndiceFornecedor == 0 || AIndiceFornecedor == n) && coluna->Q_Fornecedor.active() &&
            editando(coluna->Q_Fornecedor))
            coluna->Q_Fornecedor.post();
}

void TF_CotacaoCompraDetalhe::AtualizaGrades()
{
    m_comparacao->redesenha();
}

int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(double codigoFornecedor)
{
    // Without a valid supplier code the database is not asked, and -1 keeps this case apart from
    // the 0 that COALESCE returns when the function gives NULL.
    if (codigoFornecedor <= 0)
        return -1;
    db::Params p;
    p[QStringLiteral("codigo_fornecedor")].setAsFloat(codigoFornecedor);
    return Database1()
        .scalar(QStringLiteral("SELECT COALESCE(velta_mat.homologacao_brc_vigente(:codigo_fornecedor), 0)"),
                p)
        .toInt();
}

// ---------------------------------------------------------------------------
// Closing, keys, texts

void TF_CotacaoCompraDetalhe::closeEvent(QCloseEvent *event)
{
    // The base class may refuse the close; the screen then stays open and its pending edits must
    // be left untouched. Once the close is accepted, the edits are posted before the list is
    // refreshed, so the list reads the values just written.
    TF_DetailGrid2::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_hint->esconde();
    velta::runGuarded(this, [this] { gravaPendentesAoFechar(); });
    velta::runGuarded(this, [this] { m_lista.AtualizaLista(); });
}

// Typed prices and terms are kept unless a winner locks the quotation.
void TF_CotacaoCompraDetalhe::gravaPendentesAoFechar()
{
    // Pending edits are looked for first, so existeVencedor queries the database only when there
    // is something to write. Once a winner exists, the pending edits are not posted.
    const bool materialPendente = Q_Material.active() && editando(Q_Material);
    bool fornecedorPendente = false;
    for (auto &[n, coluna] : m_colunas->colunas())
        fornecedorPendente =
            fornecedorPendente || (coluna->Q_Fornecedor.active() && editando(coluna->Q_Fornecedor));
    if ((!materialPendente && !fornecedorPendente) || existeVencedor())
        return;
    if (materialPendente)
        velta::runGuarded(this, [this] { Q_Material.post(); });
    // Each participant's row is posted under a guard of its own, separate from the material row
    // and from the other columns.
    for (auto &[n, coluna] : m_colunas->colunas()) {
        db::Query &q = coluna->Q_Fornecedor;
        if (q.active() && editando(q))
            velta::runGuarded(this, [&q] { q.post(); });
    }
}

FormBase::EnterAction TF_CotacaoCompraDetalhe::enterAction(ControlKind kind) const
{
    // The comparison grids move to the next cell themselves.
    if (kind == ControlKind::DevExpressGrid)
        return EnterAction::PassThrough;
    return TF_DetailGrid2::enterAction(kind);
}

void TF_CotacaoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    m_ui->retranslateUi(clientArea());
    traduz();
}

// Sets the texts that are assigned in code, apart from those of the generated form. It runs at the
// end of the constructor and again from retranslateUi, so repeated calls must do no harm.
void TF_CotacaoCompraDetalhe::traduz()
{
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    B_Localiza->setText(tr("Localiza"));
    B_Localiza->setToolTip(tr("Atualiza Tela"));
    b_EnviarConvite->setText(tr("Enviar Convites"));
    b_EnviarConvite->setToolTip(tr("Enviar convites da orden de compra "));
    m_vencedores->retranslateUi();
    m_comparacao->retranslateUi();
    m_colunas->retranslateUi();
    m_envio->retranslateUi();
}
