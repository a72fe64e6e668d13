/*
 * Builds and runs the column of one participant, a frame tied to a fixed position in the
 * comparison. The constructor creates the controls, stacks them, binds them to fields and sets the
 * captions, in that order, since each step uses pointers set by an earlier one. abre loads the row
 * of its position into Q_Fornecedor; field links carry the values to the controls and the user's
 * choices back. The price grid instead reads the material query handed in by the caller, through
 * fields ending in the position number, and is attached only while usaGrade has it on.
 */
#include "purchasing/quotation/detail/ParticipantColumn.h"

#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "db/datalink.h"
#include "framework/controls/DBEdit.h"
#include "library/ErrorGuard.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <numeric>

namespace colunas {

// Adds up the heights of the rows above, as a row may span several lines: row 2 starts at the
// margin plus the lines of rows 0 and 1 times AlturaLinha. The index may go up to Termos.size(),
// which gives the bottom edge of the last row, but not beyond.
int TopoLinha(int linha)
{
    int topo = MargemTermos;
    for (int i = 0; i < linha; ++i)
        topo += Termos[size_t(i)].linhas * AlturaLinha;
    return topo;
}

int AlturaTermos()
{
    // Asking for the row after the last one gives the end of the terms, with the top margin
    // already in it; the bottom margin is added here.
    return TopoLinha(int(Termos.size())) + MargemTermos;
}

int AlturaBotoes()
{
    return LinhasBotoes * AlturaLinha + 2 * MargemTermos;
}

} // namespace colunas

// ---------------------------------------------------------------------------

const std::array<ColunaGrade, 10> kColunasGrade{{
    {"QUANTIDADE", "QUANTIDADE_COMPRA", QT_TRANSLATE_NOOP("ParticipantColumn", "Disp."), 46},
    {"VALOR_UNITARIO", "VALOR_UNITARIO", QT_TRANSLATE_NOOP("ParticipantColumn", "Unitário"), 78},
    {"PERCENTUAL_ICMS", "PERCENTUAL_ICMS", QT_TRANSLATE_NOOP("ParticipantColumn", "%ICMS"), 50},
    {"VALOR_IMPOSTO", "VALOR_IMPOSTO", QT_TRANSLATE_NOOP("ParticipantColumn", "IPI"), 44},
    {"ST", "VALOR_ICMS_ST", QT_TRANSLATE_NOOP("ParticipantColumn", "ST"), 42},
    {"TIPO_IMPOSTO", "TIPO_IMPOSTO", QT_TRANSLATE_NOOP("ParticipantColumn", "Tipo"), 38},
    {"ACRESCIMO", "VALOR_ACRESCIMO", QT_TRANSLATE_NOOP("ParticipantColumn", "Acresc"), 54},
    {"DESCONTO", "VALOR_DESCONTO", QT_TRANSLATE_NOOP("ParticipantColumn", "Desc"), 46},
    {"VALOR_TOTAL", "VALOR_TOTAL", QT_TRANSLATE_NOOP("ParticipantColumn", "Total"), 74},
    {"MARCA", "MARCA", QT_TRANSLATE_NOOP("ParticipantColumn", "Marca"), 76},
}};

namespace {

// Qt paints a plain child widget with its parent's background unless autoFillBackground is on, so
// the palette colour alone might not show.
void pinta(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// A height of zero or less leaves the panel free to be sized by its layout. Returns the same frame
// so that it can wrap a creation call.
QFrame *painel(QFrame *f, int altura)
{
    f->setFrameShape(QFrame::NoFrame);
    if (altura > 0)
        f->setFixedHeight(altura);
    return f;
}

} // namespace

// Neighbouring columns alternate: odd positions are pale cyan, even ones pale yellow. corTitulo
// tests the same parity, so a title has the strong shade of its own column.
QColor ParticipantColumn::corClara(int posicao)
{
    return posicao % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206);
}

QColor ParticipantColumn::corTitulo(int posicao)
{
    return posicao % 2 ? QColor(Qt::cyan) : QColor(Qt::yellow);
}

// Finds the participant at one position of one process. The supplier and the currency are inner
// joins, so a row lacking either does not come back and the position counts as vacant; payment
// condition and delivery place are optional. The discount and surcharge types are also given as
// symbols, '%' for 'P' and '$' for anything else, null included, which are the very texts the two
// type combos offer.
QString ParticipantColumn::sqlFornecedor()
{
    return QStringLiteral(
        R"(SELECT CF.id_cotacao_compra_fornecedor, CF.id_cotacao_compra, CF.codigo_fornecedor, CF.ordem,
       CF.codigo_moeda, CF.tipo_frete, CF.valor_frete, CF.desconto, CF.tipo_desconto, CF.acrescimo,
       CF.tipo_acrescimo, CF.prazo_entrega, CF.valor_total, CF.encerrada, CF.encerrada_web, CF.data_validade,
       CF.observacao, CF.observacao_fornecedor, CF.enviou_proposta, CF.sequencial_local_entrega,
       CF.id_condicao_pagamento_compra, CF.nome_anexo, CF.formato_envio,
       I.descricao AS descricao_moeda, I.cifra AS cifra_moeda,
       CP.descricao AS descricao_condicao_pagamento,
       COALESCE(NULLIF(btrim(F.nome_fantasia), ''), F.razao_social) AS razao_social_fornecedor,
       F.e_mail AS e_mail_fornecedor,
       (SELECT count(*) FROM velta_fin.credito_pagar CR
         WHERE CR.codigo_fornecedor = CF.codigo_fornecedor AND CR.data_identificacao IS NULL) AS tem_credito,
       CASE WHEN NULLIF(btrim(F.nome_vendedor), '') IS NULL THEN COALESCE(F.fone, '')
            ELSE F.nome_vendedor || ' - ' || COALESCE(F.fone, '') END AS vendedor,
       F.nome_vendedor, COALESCE(CF.formato_envio, 'W') AS tipo_envio_proposta,
       LE.descricao_local, 0 AS ordem_compra, F.id_entidade,
       CASE WHEN CF.tipo_desconto = 'P' THEN '%' ELSE '$' END AS descricao_tipo_desconto,
       CASE WHEN CF.tipo_acrescimo = 'P' THEN '%' ELSE '$' END AS descricao_tipo_acrescimo,
       COALESCE(velta_mat.homologacao_brc_vigente(CF.codigo_fornecedor), 0) AS homologacao_brc
  FROM velta_mat.cotacao_compra_fornecedor CF
  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra
  JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor
  JOIN velta_fin.indice I ON I.codigo_indice = CF.codigo_moeda
  LEFT JOIN velta_mat.condicao_pagamento_compra CP
    ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra
  LEFT JOIN velta_mat.local_entrega LE ON LE.sequencial_local_entrega = CF.sequencial_local_entrega
 WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo AND CF.ordem = :ordem)");
}

// Lists the general conditions, which have no supplier, with those of any participant in the
// process, so one result serves several columns. preenchePrazosPagamento picks out its share and
// reads by position: 0 is the ID, 1 the description and 3 the supplier. Keep that order when
// changing the SELECT.
QString ParticipantColumn::sqlPrazosPagamento()
{
    return QStringLiteral(
        "SELECT P.id_condicao_pagamento_compra, P.descricao, P.desconto, P.codigo_fornecedor\n"
        "  FROM velta_mat.condicao_pagamento_compra P\n"
        " WHERE P.codigo_fornecedor IS NULL\n"
        "    OR P.codigo_fornecedor IN (\n"
        "         SELECT CF.codigo_fornecedor\n"
        "           FROM velta_mat.cotacao_compra_fornecedor CF\n"
        "           JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
        "          WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo)\n"
        " ORDER BY P.descricao, P.id_condicao_pagamento_compra");
}

ParticipantColumn::ParticipantColumn(int posicao, db::Database &database, db::Query &material,
                                     QWidget *parent)
    : QFrame(parent), Upd_Fornecedor(database), Q_Fornecedor(database), m_posicao(posicao),
      m_material(&material)
{
    setObjectName(QStringLiteral("pnlFornecedor") + sufixo());
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setFixedWidth(colunas::Largura);
    pinta(this, corClara(posicao));
    hide();

    // The row is read from a join, so the statements that store it are spelled out and touch only
    // the participant table. The update finds the row by the old ID and leaves supplier and
    // position as they are; a field added to the screen must be added here to be saved.
    Upd_Fornecedor.modifySql = QStringLiteral(
        "UPDATE velta_mat.cotacao_compra_fornecedor SET codigo_moeda = :codigo_moeda, tipo_frete = "
        ":tipo_frete,"
        " valor_frete = :valor_frete, desconto = :desconto, acrescimo = :acrescimo,"
        " tipo_acrescimo = :tipo_acrescimo, prazo_entrega = :prazo_entrega, valor_total = :valor_total,"
        " encerrada = :encerrada, tipo_desconto = :tipo_desconto, data_validade = :data_validade,"
        " observacao = :observacao, enviou_proposta = :enviou_proposta,"
        " sequencial_local_entrega = :sequencial_local_entrega,"
        " id_condicao_pagamento_compra = :id_condicao_pagamento_compra, nome_anexo = :nome_anexo,"
        " formato_envio = :formato_envio, observacao_fornecedor = :observacao_fornecedor"
        " WHERE id_cotacao_compra_fornecedor = :OLD_id_cotacao_compra_fornecedor");
    // The supplier and the position are part of a participant row.
    Upd_Fornecedor.insertSql = QStringLiteral(
        "INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,"
        " codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, prazo_entrega, "
        "valor_total,"
        " tipo_desconto, data_validade, enviou_proposta, sequencial_local_entrega, "
        "id_condicao_pagamento_compra,"
        " acrescimo, tipo_acrescimo, nome_anexo, observacao_fornecedor)"
        " VALUES (:id_cotacao_compra_fornecedor, :id_cotacao_compra, :codigo_fornecedor, :ordem, "
        ":codigo_moeda,"
        " :tipo_frete, :valor_frete, :desconto, :prazo_entrega, :valor_total, :tipo_desconto, :data_validade,"
        " :enviou_proposta, :sequencial_local_entrega, :id_condicao_pagamento_compra, :acrescimo,"
        " :tipo_acrescimo, :nome_anexo, :observacao_fornecedor)");
    Upd_Fornecedor.deleteSql =
        QStringLiteral("DELETE FROM velta_mat.cotacao_compra_fornecedor"
                       " WHERE id_cotacao_compra_fornecedor = :OLD_id_cotacao_compra_fornecedor");

    Q_Fornecedor.name = QStringLiteral("Q_Fornecedor") + sufixo();
    Q_Fornecedor.setSql(sqlFornecedor());
    Q_Fornecedor.cachedUpdates = true;
    Q_Fornecedor.setUpdateObject(&Upd_Fornecedor);

    // The five parts stacked from the top, in tab order.
    auto *pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    // These calls only create the parts and set their pointers; the loop below puts them in the
    // layout. The list in the loop, not the order of these calls, decides the stacking.
    montaMovimentacao();
    montaTitulo();
    montaGrade(material);
    montaTermos();
    montaBotoes();
    QWidget *anterior = nullptr;
    for (QWidget *parte : std::initializer_list<QWidget *>{pnlMovimentacao, PanelFornecedor, cxGrid,
                                                           PanelFornecedorCotacao, PanelFornecedorBotoes}) {
        // The grid alone has a stretch factor, so it takes the height left over by the other four,
        // whose heights are fixed.
        pilha->addWidget(parte, parte == cxGrid ? 1 : 0);
        if (anterior)
            QWidget::setTabOrder(anterior, parte);
        anterior = parte;
    }
    // Binding needs the controls to exist, and the captions come last because retranslateUi
    // refreshes the attachment link created here.
    ligaCampos();
    retranslateUi();
}

ParticipantColumn::~ParticipantColumn() = default;

// Position 3 gives "_3". Ending each object name this way keeps the controls of several columns
// apart, and the hint code reads the number back from the grid's name.
QString ParticipantColumn::sufixo() const
{
    return QLatin1Char('_') + QString::number(m_posicao);
}

// An open query without rows means that nobody holds this position; a closed one counts the same.
bool ParticipantColumn::temParticipante() const
{
    return Q_Fornecedor.active() && !Q_Fornecedor.isEmpty();
}

// The parent given here owns the widget and deletes it. The template body is visible only in this
// source, so new uses belong here too.
template <class W> W *ParticipantColumn::cria(const char *nome, QWidget *pai)
{
    auto *w = new W(pai);
    w->setObjectName(QLatin1String(nome) + sufixo());
    return w;
}

void ParticipantColumn::montaMovimentacao()
{
    pnlMovimentacao = painel(cria<QFrame>("pnlMovimentacao", this), colunas::AlturaMovimentacao);
    btnVolta = cria<QToolButton>("btnVolta", pnlMovimentacao);
    btnAvanca = cria<QToolButton>("btnAvanca", pnlMovimentacao);
    // Both start hidden, though the panel keeps its fixed height, so the parts below do not shift
    // when they are shown.
    btnVolta->hide();
    btnAvanca->hide();
}

void ParticipantColumn::montaTitulo()
{
    PanelFornecedor = painel(cria<QFrame>("PanelFornecedor", this), colunas::AlturaTitulo);
    PanelFornecedor->setFrameShape(QFrame::StyledPanel);
    pinta(PanelFornecedor, corTitulo(m_posicao));
    txtRazaoFornecedor = cria<QLabel>("txtRazaoFornecedor", PanelFornecedor);
    txtVendedorFornecedor = cria<QLabel>("txtVendedorFornecedor", PanelFornecedor);
    txtRazaoFornecedor->setCursor(Qt::PointingHandCursor);
    QFont negrito = txtRazaoFornecedor->font();
    negrito.setBold(true);
    txtRazaoFornecedor->setFont(negrito);
    pnlBotoesFornecedor = cria<QFrame>("pnlBotoesFornecedor", PanelFornecedor);
    imgFornecedor = cria<QLabel>("imgFornecedor", pnlBotoesFornecedor);
    btnExcluiFornecedor = cria<QPushButton>("btnExcluiFornecedor", pnlBotoesFornecedor);

    // Laid out from the right: the button block takes the last 150 pixels. The labels start at 4
    // and are w - 158 wide, so they end at w - 154, leaving 4 pixels before the block.
    const int w = colunas::Largura - 4;
    const int botoes = 150;
    txtRazaoFornecedor->setGeometry(4, 2, w - botoes - 8, 18);
    txtVendedorFornecedor->setGeometry(4, 20, w - botoes - 8, 16);
    pnlBotoesFornecedor->setGeometry(w - botoes, 2, botoes, colunas::AlturaTitulo - 4);
    imgFornecedor->setGeometry(0, 4, 28, 28);
    imgFornecedor->setAlignment(Qt::AlignCenter);
    btnExcluiFornecedor->setGeometry(32, 6, botoes - 34, 24);
}

void ParticipantColumn::montaGrade(db::Query &material)
{
    cxGrid = cria<QFrame>("cxGrid", this);
    auto *layout = new QVBoxLayout(cxGrid);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGridFor = cria<ui::DataGrid>("cxGridFor", cxGrid);
    layout->addWidget(cxGridFor);
    cxGridFor->setEnterKey(ui::DataGrid::EnterKey::NextCell);
    // The bands beside it scroll the rows; the columns always fit the width.
    cxGridFor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGridFor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGridFor->verticalHeader()->setDefaultSectionSize(colunas::AlturaLinhaGrade);
    cxGridFor->horizontalHeader()->setFixedHeight(colunas::AlturaCabecalhoGrade);
    cxGridFor->horizontalHeader()->setSectionsMovable(false);
    cxGridFor->setFooterVisible(true);
    // The viewport is watched because its width is what the columns have to share; eventFilter
    // refits them on each resize.
    cxGridFor->viewport()->installEventFilter(this);
    // Only remembered here: the grid gets the query in ligaGrade, and then only while it is in
    // use.
    m_material = &material;
}

void ParticipantColumn::montaTermos()
{
    using namespace colunas;
    PanelFornecedorCotacao = painel(cria<QFrame>("PanelFornecedorCotacao", this), AlturaTermos());
    PanelFornecedorDados = cria<QFrame>("PanelFornecedorDados", PanelFornecedorCotacao);
    PanelFornecedorDados->setGeometry(0, 0, Largura, AlturaTermos());
    QWidget *p = PanelFornecedorDados;
    // x0 and w bound the usable width inside the margins, and b is the width of the small buttons.
    // The offsets below are relative to x0.
    const int x0 = MargemTermos, w = Largura - 2 * MargemTermos - 4, b = 20;
    // Puts a control in a row of the terms, one pixel below its top and two pixels shorter, so one
    // pixel stays free above and below. A row of three lines gives a control of 3 * AlturaLinha -
    // 2. The row numbers used below are indexes into Termos, so inserting a term there means
    // renumbering them.
    auto caixa = [&](QWidget *c, int linha, int x, int largura) {
        const int altura = Termos[size_t(linha)].linhas * AlturaLinha - 2;
        c->setGeometry(x0 + x, TopoLinha(linha) + 1, largura, altura);
    };

    edtLocalEntrega = cria<TDBEdit>("edtLocalEntrega", p);
    btnLocalEntrega = cria<QToolButton>("btnLocalEntrega", p);
    txtLocalEntrega = cria<QLabel>("txtLocalEntrega", p);
    caixa(edtLocalEntrega, 0, 0, 70);
    caixa(btnLocalEntrega, 0, 72, b);
    caixa(txtLocalEntrega, 0, 96, w - 96);

    edtPrazoEntrega = cria<TDBEdit>("edtPrazoEntrega", p);
    txtPrazoEntrega = cria<QLabel>("txtPrazoEntrega", p);
    caixa(edtPrazoEntrega, 1, 0, 70);
    caixa(txtPrazoEntrega, 1, 76, w - 76);

    edtValidade = cria<TDBEdit>("edtValidade", p);
    // Takes digits only, with the slashes fixed and an underscore in each place still blank.
    edtValidade->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa(edtValidade, 2, 0, 90);

    cmbPrazoPagamento = cria<QComboBox>("cmbPrazoPagamento", p);
    btnCadastroPrazoPagamento = cria<QToolButton>("btnCadastroPrazoPagamento", p);
    caixa(cmbPrazoPagamento, 3, 0, w - b - 2);
    caixa(btnCadastroPrazoPagamento, 3, w - b, b);

    edtMoeda = cria<TDBEdit>("edtMoeda", p);
    btnMoeda = cria<QToolButton>("btnMoeda", p);
    txtMoeda = cria<QLabel>("txtMoeda", p);
    caixa(edtMoeda, 4, 0, 70);
    caixa(btnMoeda, 4, 72, b);
    caixa(txtMoeda, 4, 96, w - 96);

    rdgFretePorConta = cria<QFrame>("rdgFretePorConta", p);
    caixa(rdgFretePorConta, 5, 0, w);
    grupoFrete = new QButtonGroup(rdgFretePorConta);
    // The button's ID, 0 to 2, is its only link to the freight code and to the caption, which are
    // looked up by the same index in ligaCampos and retranslateUi. The three orders must stay
    // equal.
    for (int i = 0; i < 3; ++i) {
        auto *opcao = new QRadioButton(rdgFretePorConta);
        opcao->setObjectName(QStringLiteral("rdgFretePorConta%1").arg(i) + sufixo());
        opcao->setGeometry(i * (w / 3), 0, w / 3, AlturaLinha - 2);
        grupoFrete->addButton(opcao, i);
    }

    edtValorFrete = cria<TDBEdit>("edtValorFrete", p);
    caixa(edtValorFrete, 6, 0, 110);

    edtObservacao = cria<QPlainTextEdit>("edtObservacao", p);
    btnObservacao = cria<QToolButton>("btnObservacao", p);
    caixa(edtObservacao, 7, 0, w - b - 2);
    caixa(btnObservacao, 7, w - b, b);
    // caixa gave the button the height of the whole row; this brings it back to one line beside a
    // taller text box.
    btnObservacao->setFixedHeight(AlturaLinha - 2);

    txtCifraMoeda = cria<QLabel>("txtCifraMoeda", p);
    txtValorTotal = cria<QLabel>("txtValorTotal", p);
    caixa(txtCifraMoeda, 8, 0, 34);
    caixa(txtValorTotal, 8, 36, 140);
    QFont negrito = txtValorTotal->font();
    negrito.setBold(true);
    txtValorTotal->setFont(negrito);
    txtCifraMoeda->setFont(negrito);

    edtDesconto = cria<TDBEdit>("edtDesconto", p);
    edtTipoDesconto = cria<QComboBox>("edtTipoDesconto", p);
    edtAcrescimo = cria<TDBEdit>("edtAcrescimo", p);
    edtTipoAcrescimo = cria<QComboBox>("edtTipoAcrescimo", p);
    caixa(edtDesconto, 9, 0, 90);
    caixa(edtTipoDesconto, 9, 92, 48);
    caixa(edtAcrescimo, 10, 0, 90);
    caixa(edtTipoAcrescimo, 10, 92, 48);
    // The field is matched to these items by text, so they must stay the same symbols that
    // sqlFornecedor returns.
    for (QComboBox *tipo : {edtTipoDesconto, edtTipoAcrescimo})
        tipo->addItems({QStringLiteral("%"), QStringLiteral("$")});

    pnlAnexoFornecedor = cria<QFrame>("pnlAnexoFornecedor", p);
    caixa(pnlAnexoFornecedor, 11, 0, w);
    lblAnexo = cria<QLabel>("lblAnexo", pnlAnexoFornecedor);
    btnAdicDocumento = cria<QToolButton>("btnAdicDocumento", pnlAnexoFornecedor);
    btnExcDocumento = cria<QToolButton>("btnExcDocumento", pnlAnexoFornecedor);
    txtAnexo = cria<QLabel>("txtAnexo", pnlAnexoFornecedor);
    // Wide enough for the caption in every language ("Attachment").
    lblAnexo->setGeometry(0, 0, 72, AlturaLinha - 2);
    btnAdicDocumento->setGeometry(74, 0, b, AlturaLinha - 2);
    btnExcDocumento->setGeometry(96, 0, b, AlturaLinha - 2);
    txtAnexo->setGeometry(122, 0, w - 122, AlturaLinha - 2);
    txtAnexo->setCursor(Qt::PointingHandCursor);
}

void ParticipantColumn::montaBotoes()
{
    using namespace colunas;
    PanelFornecedorBotoes = painel(cria<QFrame>("PanelFornecedorBotoes", this), AlturaBotoes());
    QWidget *p = PanelFornecedorBotoes;
    const int x0 = MargemTermos, w = Largura - 2 * MargemTermos - 4, h = AlturaLinha - 2;
    // Unlike the terms, the button rows are one line each, so the top of a row is a plain
    // multiple; the extra pixel matches the one caixa leaves.
    auto linha = [&](int i) { return MargemTermos + i * AlturaLinha + 1; };

    ComboProposta = cria<QComboBox>("ComboProposta", p);
    cmbFormatoAnexo = cria<QComboBox>("cmbFormatoAnexo", p);
    btnEnviarProposta = cria<QPushButton>("btnEnviarProposta", p);
    ComboProposta->setGeometry(x0, linha(0), 110, h);
    cmbFormatoAnexo->setGeometry(x0 + 114, linha(0), 70, h);
    btnEnviarProposta->setGeometry(x0 + 188, linha(0), w - 188, h);

    lblCreditoFornecedor = cria<QLabel>("lblCreditoFornecedor", p);
    btnAlteraVencedor = cria<QPushButton>("btnAlteraVencedor", p);
    btnVencedor = cria<QPushButton>("btnVencedor", p);
    lblCreditoFornecedor->setGeometry(x0, linha(1), 130, h);
    lblCreditoFornecedor->setCursor(Qt::PointingHandCursor);
    QPalette vermelho = lblCreditoFornecedor->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    lblCreditoFornecedor->setPalette(vermelho);
    // What remains after the first 134 pixels is split in two, with a gap of 2 between the halves.
    // For w = 334 the buttons are 98 wide at 134 and 100 wide at 234, ending exactly at w.
    btnAlteraVencedor->setGeometry(x0 + 134, linha(1), (w - 134) / 2 - 2, h);
    btnVencedor->setGeometry(x0 + 134 + (w - 134) / 2, linha(1), (w - 134) / 2, h);

    pnlLinha = cria<QFrame>("pnlLinha", p);
    pnlLinha->setFrameShape(QFrame::HLine);
    pnlLinha->setFrameShadow(QFrame::Sunken);
    // The rule is centred in its row and stops 4 pixels before the closing button, which takes the
    // last 200.
    pnlLinha->setGeometry(x0, linha(2) + h / 2, w - 204, 2);
    btnEncerrarCotacao = cria<QPushButton>("btnEncerrarCotacao", p);
    btnEncerrarCotacao->setGeometry(x0 + w - 200, linha(2), 200, h);
}

void ParticipantColumn::ligaCampos()
{
    // The edits bind themselves through setDataField; the remaining controls need a link of their
    // own, made further down.
    for (auto [edit, campo] :
         {std::pair{edtLocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA"}, std::pair{edtPrazoEntrega, "PRAZO_ENTREGA"},
          std::pair{edtValidade, "DATA_VALIDADE"}, std::pair{edtMoeda, "CODIGO_MOEDA"},
          std::pair{edtValorFrete, "VALOR_FRETE"}, std::pair{edtDesconto, "DESCONTO"},
          std::pair{edtAcrescimo, "ACRESCIMO"}})
        edit->setDataField(&Q_Fornecedor, QLatin1String(campo));

    // A control shown from one field of the participant's row.
    auto liga = [this](QObject *dono, const char *campo, auto mostra) {
        // The link is a child of the control, so it is deleted with it and mostraCampos can find
        // it below this column. The handler is connected before the field is set, so a signal
        // raised by setField would already reach the control.
        auto *link = new db::FieldLink(dono);
        connect(link, &db::FieldLink::fieldChanged, dono, mostra);
        link->setField(&Q_Fornecedor, QLatin1String(campo));
        return link;
    };
    auto texto = [&liga](QLabel *rotulo, const char *campo) {
        // Without a row, or with a null value, the label is emptied so that nothing of the
        // previous participant stays. A field with a display format is shown as a number, any
        // other as its text.
        liga(rotulo, campo, [rotulo](const db::Field *f) {
            if (!f || f->isNull())
                rotulo->clear();
            else if (!f->displayFormat.isEmpty())
                rotulo->setText(ui::formatNumber(f->asFloat(), f->displayFormat));
            else
                rotulo->setText(f->asString());
        });
    };
    texto(txtLocalEntrega, "DESCRICAO_LOCAL");
    texto(txtMoeda, "DESCRICAO_MOEDA");
    texto(txtCifraMoeda, "CIFRA_MOEDA");
    texto(txtValorTotal, "VALOR_TOTAL");
    // "Nenhum" (or nothing) stands for no attachment: shown in the user's language.
    m_anexo = liga(txtAnexo, "NOME_ANEXO", [this](const db::Field *f) {
        const QString nome = f ? f->asString() : QString();
        txtAnexo->setText(nome.isEmpty() || nome == QLatin1String("Nenhum") ? tr("Nenhum") : nome);
    });

    static constexpr const char *kFretes[] = {"C", "F", "R"};
    auto *frete = liga(grupoFrete, "TIPO_FRETE", [this](const db::Field *f) {
        const QString v = f ? f->asString() : QString();
        // An exclusive group refuses to uncheck its checked button. Lifting that for a moment lets
        // a missing row or an unknown code leave all three options clear.
        grupoFrete->setExclusive(false);
        for (int i = 0; i < 3; ++i)
            grupoFrete->button(i)->setChecked(v == QLatin1String(kFretes[i]));
        grupoFrete->setExclusive(true);
    });
    // idClicked comes from a click and not from setChecked, so showing a row does not write it
    // back.
    connect(grupoFrete, &QButtonGroup::idClicked, frete,
            velta::guard(this, [frete](int id) { frete->write(QLatin1String(kFretes[id])); }));

    for (auto [tipo, campo] : {std::pair{edtTipoDesconto, "DESCRICAO_TIPO_DESCONTO"},
                               std::pair{edtTipoAcrescimo, "DESCRICAO_TIPO_ACRESCIMO"}}) {
        auto *ligacao = liga(tipo, campo, [tipo](const db::Field *f) {
            // findText gives -1 for a text not in the list, which leaves the combo blank, as
            // having no row does.
            tipo->setCurrentIndex(f ? tipo->findText(f->asString()) : -1);
        });
        // activated is sent for the user's choice only, so the setCurrentIndex above does not lead
        // to a write.
        connect(tipo, &QComboBox::activated, ligacao,
                velta::guard(this, [ligacao, tipo](int i) { ligacao->write(tipo->itemText(i)); }));
    }

    auto *observacao = liga(edtObservacao, "OBSERVACAO_FORNECEDOR", [this](const db::Field *f) {
        // textChanged, unlike activated, also fires when the code sets the text. Unblocked, merely
        // showing a row would write its note back and put the row into editing.
        const QSignalBlocker quieto(edtObservacao);
        edtObservacao->setPlainText(f ? f->asString() : QString());
    });
    connect(edtObservacao, &QPlainTextEdit::textChanged, observacao,
            velta::guard(this, [this, observacao] { observacao->write(edtObservacao->toPlainText()); }));

    // The payment condition, by ID, among those offered to the participant.
    m_prazo = liga(cmbPrazoPagamento, "ID_CONDICAO_PAGAMENTO_COMPRA",
                   [this](const db::Field *f) { mostraPrazoPagamento(f); });
    // The item's data holds the condition's ID, which is what the field stores; the description is
    // only shown.
    connect(cmbPrazoPagamento, &QComboBox::activated, m_prazo,
            velta::guard(this, [this](int i) { m_prazo->write(cmbPrazoPagamento->itemData(i)); }));
}

void ParticipantColumn::preenchePrazosPagamento(const db::Query &prazos)
{
    // Stays null while the position is vacant, and then only the general conditions are offered.
    const QVariant fornecedor =
        temParticipante() ? Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value() : QVariant();
    {
        const QSignalBlocker quieto(cmbPrazoPagamento);
        cmbPrazoPagamento->clear();
        // Column 3 is read below, so at least four fields are required; a closed or shorter query
        // leaves the list empty.
        if (prazos.active() && prazos.fieldCount() >= 4)
            for (int r = 0; r < prazos.recordCount(); ++r) {
                const QVariant dono = prazos.valueAt(r, 3);
                // A condition without an owner suits everyone. One owned by supplier 50 is added
                // only where the participant is supplier 50.
                if (dono.isNull() || (!fornecedor.isNull() && dono.toDouble() == fornecedor.toDouble()))
                    cmbPrazoPagamento->addItem(prazos.valueAt(r, 1).toString(), prazos.valueAt(r, 0));
            }
    }
    // Clearing the list lost the selection, so the field is shown again to find its ID among the
    // new items. Call this once the participant's row is open, since both the filter and the
    // selection depend on it.
    m_prazo->refresh();
}

// Selects the first item with the field's ID, compared as numbers whatever type each side holds.
// If the condition is not on offer the combo goes blank, but the field keeps its value.
void ParticipantColumn::mostraPrazoPagamento(const db::Field *campo)
{
    const QSignalBlocker quieto(cmbPrazoPagamento);
    int indice = -1;
    if (campo && !campo->isNull()) {
        const double id = campo->asFloat();
        for (int i = 0; i < cmbPrazoPagamento->count() && indice < 0; ++i)
            if (cmbPrazoPagamento->itemData(i).toDouble() == id)
                indice = i;
    }
    cmbPrazoPagamento->setCurrentIndex(indice);
}

// Loads whoever holds this column's position in the process. The old row is closed before the
// parameters change, so reopening really runs the query with the new ones. No match is not an
// error: the query opens empty and temParticipante answers false.
void ParticipantColumn::abre(const QVariant &anoProcesso, const QVariant &numeroProcesso)
{
    Q_Fornecedor.close();
    Q_Fornecedor.param(QStringLiteral("ano_processo")).setValue(anoProcesso);
    Q_Fornecedor.param(QStringLiteral("numero_processo")).setValue(numeroProcesso);
    Q_Fornecedor.param(QStringLiteral("ordem")).setAsInteger(m_posicao);
    Q_Fornecedor.open();
}

// Turns a column's name into its index in the grid, ignoring case, or -1 if there is none. In
// position 3, "cxGridFor_3VALOR_UNITARIO_3" gives 1. It relies on ligaGrade filling the names in
// the same order as the columns.
int ParticipantColumn::colunaGrade(const QString &nome) const
{
    for (size_t i = 0; i < m_nomesColunas.size(); ++i)
        if (m_nomesColunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ParticipantColumn::mostraCampos()
{
    // The search goes through all levels of children, so it reaches links held by controls deep
    // inside the panels.
    for (db::FieldLink *ligacao : findChildren<db::FieldLink *>())
        ligacao->refresh();
}

void ParticipantColumn::usaGrade(bool usa)
{
    // Asking for the present state again returns here, which spares rebuilding the columns.
    if (usa == m_gradeEmUso)
        return;
    // Set first, because ligaGrade reads it to choose between the material query and no data.
    m_gradeEmUso = usa;
    ligaGrade();
}

// The grid's columns with their captions in the active language.
void ParticipantColumn::ligaGrade()
{
    using comparacao::Coluna;
    const QString n = QString::number(m_posicao);
    const QString prefixo = QStringLiteral("cxGridFor") + sufixo();
    std::vector<ui::Column> colunasGrade;
    // Names and columns are rebuilt side by side, one push to each per column, so that an index in
    // one is valid in the other.
    m_nomesColunas.clear();
    for (const ColunaGrade &c : kColunasGrade) {
        ui::Column coluna;
        // The material query holds one set of fields per participant, told apart by the number at
        // the end: in position 3 the first column reads QUANTIDADE_COMPRA_3.
        coluna.field = QLatin1String(c.campo) + QLatin1Char('_') + n;
        coluna.caption = tr(c.legenda);
        coluna.width = c.peso;
        coluna.readOnly = qstrcmp(c.campo, "VALOR_TOTAL") == 0;
        if (qstrcmp(c.campo, "TIPO_IMPOSTO") == 0) {
            coluna.editor = ui::Editor::ComboBox;
            coluna.items = {QStringLiteral("%"), QStringLiteral("$")};
            coluna.alignment = Qt::AlignCenter;
        }
        colunasGrade.push_back(coluna);
        // The name uses the column's radical, which may differ from its field: in position 3,
        // "cxGridFor_3ST_3" is the column that reads VALOR_ICMS_ST_3.
        m_nomesColunas.push_back(prefixo + QLatin1String(c.radical) + QLatin1Char('_') + n);
    }
    for (const QString &campo :
         {QStringLiteral("VENCEDOR"), comparacao::Campo(Coluna::Vencedor, m_posicao)}) {
        // The hidden columns carry the row's winner fields without taking up width. They go last
        // so that indexes 0 to 9 still match kColunasGrade, which ajustaLarguras depends on.
        ui::Column oculta;
        oculta.field = campo;
        oculta.visible = false;
        colunasGrade.push_back(oculta);
        m_nomesColunas.push_back(prefixo + campo);
    }
    // With no data set the grid keeps its columns and captions but has no query to take rows from.
    cxGridFor->setDataSet(m_gradeEmUso ? m_material : nullptr, std::move(colunasGrade));
    // The columns were just replaced with their raw weights as widths, so they are fitted to the
    // grid again.
    ajustaLarguras();
}

void ParticipantColumn::retranslateUi()
{
    // The captions are stored in the columns, so a change of language means building them anew.
    ligaGrade();
    btnVolta->setText(QStringLiteral("<<"));
    btnAvanca->setText(QStringLiteral(">>"));
    btnExcluiFornecedor->setText(tr("Excluir Participante"));
    btnLocalEntrega->setText(QStringLiteral("..."));
    btnMoeda->setText(QStringLiteral("..."));
    btnCadastroPrazoPagamento->setText(QStringLiteral("..."));
    btnCadastroPrazoPagamento->setToolTip(tr("Cadastrar Condições de Pagamento"));
    btnObservacao->setText(QStringLiteral("..."));
    btnObservacao->setToolTip(tr("Alterar Observações"));
    // The strings are only marked for translation here and translated in the loop. Their order
    // follows the codes C, F and R of ligaCampos.
    const char *fretes[] = {QT_TR_NOOP("Emitente"), QT_TR_NOOP("Destinatário"), QT_TR_NOOP("A Retirar")};
    for (int i = 0; i < 3; ++i)
        grupoFrete->button(i)->setText(tr(fretes[i]));
    lblAnexo->setText(tr("Anexo"));
    // The word for "no attachment" is translated when the field is shown, so the link must show it
    // again in the new language.
    if (m_anexo)
        m_anexo->refresh();
    btnAdicDocumento->setText(QStringLiteral("+"));
    btnExcDocumento->setText(QStringLiteral("-"));
    lblCreditoFornecedor->setText(tr("Existem Créditos..."));
    btnAlteraVencedor->setText(tr("Adicionar Vencedor"));
    btnVencedor->setText(tr("Alterar Vencedor"));
    // Clearing the combo loses the choice, so its index is put back afterwards. On the first call
    // it is still empty, the index is -1, and PDF is taken.
    const int formato = cmbFormatoAnexo->currentIndex();
    cmbFormatoAnexo->clear();
    cmbFormatoAnexo->addItems({QStringLiteral("PDF"), QStringLiteral("Excel")});
    cmbFormatoAnexo->setCurrentIndex(formato < 0 ? 0 : formato);
}

bool ParticipantColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridFor->viewport() && event->type() == QEvent::Resize)
        ajustaLarguras();
    // The resize goes on to the grid, as the filter only reacts to it.
    return QFrame::eventFilter(watched, event);
}

// The columns share the grid's width by their weights ("column auto width").
void ParticipantColumn::ajustaLarguras()
{
    const int largura = cxGridFor->viewport()->width();
    // Before it is laid out the viewport may have no width; a later resize brings the call back.
    if (largura <= 0)
        return;
    const int total = std::accumulate(kColunasGrade.begin(), kColunasGrade.end(), 0,
                                      [](int s, const ColunaGrade &c) { return s + c.peso; });
    int usado = 0;
    for (size_t i = 0; i < kColunasGrade.size(); ++i) {
        const bool ultima = i + 1 == kColunasGrade.size();
        // Integer division rounds each share down, and the last column takes what is left so that
        // no strip stays empty. The weights add up to 548: at 600 pixels the first gets 46 * 600 /
        // 548 = 50, the first nine use 513, and the last gets 87 instead of the 83 of its own
        // share.
        const int w = ultima ? largura - usado : kColunasGrade[i].peso * largura / total;
        cxGridFor->setColumnWidth(int(i), w);
        usado += w;
    }
}
