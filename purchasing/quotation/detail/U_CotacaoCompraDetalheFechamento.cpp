/*
 * Shows the orders of a closed purchase, one per tab, and lets the user change instalments, send
 * the orders for approval or undo the closing. preencheOrdens must supply the tabs first: their
 * captions are the keys from which atualizaDados takes year and number, reopens three queries and
 * has mostraOrdem fill the labels. FormShow starts this on display and enables the actions by the
 * situation of the process. Instalment changes are cached, pass a due-date check before posting
 * and are written by a server function. Releasing and undoing each run in a transaction and then
 * write the new situation into the process row shared through the Workbench.
 */
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamento.h"

#include "framework/forms/ToolBar.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamentoCondicao.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace detail {

namespace {

// Captions are only marked where they are listed and are looked up here on each call, so running
// retranslateUi again picks up a changed language.
QString texto(const char *fonte)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", fonte);
}

// Reads one order with its totals. Amounts are rounded per item before they are summed: two items
// with an ICMS of 5.697 each give 5.70 + 5.70 = 11.40, where rounding the sum would give 11.39.
// Items count only with aprovado = 1, and an order without such items gets 0 instead of null. A
// blank or missing delivery method is treated as 'E', and the left join keeps orders whose company
// has no parameter row. The max() in the payment condition holds the subquery to one row.
const char *const kOrdemCompra =
    "SELECT OC.ano_ordem_compra || '/' || OC.numero_ordem_compra AS oc,\n"
    "       OC.ano_processo || ' / ' || OC.numero_processo AS processo,\n"
    "       F.codigo_fornecedor || ' - ' || F.razao_social AS fornecedor, I.descricao,\n"
    "       CASE OC.tipo_frete WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE 'A Retirar' END AS tipo_frete,\n"
    "       OC.data_emissao, OC.prazo_entrega || ' Dia(s)' AS previsao, OC.previsao_entrega AS data_entrega,\n"
    "       CASE COALESCE(NULLIF(btrim(PM.metodo_calc_prazo_entrega_oc), ''), 'E')\n"
    "            WHEN 'E' THEN to_char(OC.previsao_entrega, 'DD/MM/YYYY')\n"
    "            WHEN 'A' THEN OC.prazo_entrega || ' dias a contar da Data Aprovação da O.C.'\n"
    "            WHEN 'V' THEN OC.prazo_entrega || ' dias a contar da Data Envio da O.C.'\n"
    "            ELSE OC.prazo_entrega || 'dias' END AS descricao_previsao_entrega,\n"
    "       OC.observacao, T.subtotal, OC.frete AS valor_frete, OC.desconto, OC.acrescimos,\n"
    "       OC.ipi AS valor_ipi, OC.valor_descontos AS valor_desconto, OC.valor_acrescimos AS valor_acrescimo,\n"
    "       (SELECT left(max(CP.descricao), 100)\n"
    "          FROM velta_mat.cotacao_compra C\n"
    "          JOIN velta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra = C.id_cotacao_compra\n"
    "          JOIN velta_mat.condicao_pagamento_compra CP\n"
    "            ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
    "         WHERE C.ano_processo = OC.ano_processo AND C.numero_processo = OC.numero_processo\n"
    "           AND CF.codigo_fornecedor = OC.codigo_fornecedor) AS condicao_pagamento,\n"
    "       T.total_icms, T.total_st, OC.codigo_fornecedor, OC.codigo_empresa, OC.ano_processo,\n"
    "       OC.numero_processo, OC.ano_ordem_compra, OC.numero_ordem_compra,\n"
    "       pkg_cotacao_compra.total_ordem(OC.ano_ordem_compra, OC.numero_ordem_compra) AS total_ordem\n"
    "  FROM velta_mat.ordem_compra OC\n"
    "  JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = OC.codigo_fornecedor\n"
    "  JOIN velta_fin.indice I ON I.codigo_indice = OC.codigo_indice\n"
    "  LEFT JOIN velta_mat.parametro_materiais PM ON PM.codigo_empresa = OC.codigo_empresa\n"
    " CROSS JOIN LATERAL (\n"
    "       SELECT COALESCE(sum(round(IC.valor_total, 2)), 0) AS subtotal,\n"
    "              COALESCE(sum(round(IC.quantidade * IC.valor_unitario * IC.percentual_icms / 100, 2)), 0)\n"
    "                AS total_icms,\n"
    "              COALESCE(sum(IC.valor_icms_st), 0) AS total_st\n"
    "         FROM velta_mat.item_compra IC\n"
    "        WHERE IC.ano_ordem_compra = OC.ano_ordem_compra AND IC.numero_ordem_compra = OC.numero_ordem_compra\n"
    "          AND IC.aprovado = 1) T\n"
    " WHERE OC.ano_ordem_compra = :ano_ordem_compra AND OC.numero_ordem_compra = :numero_ordem_compra";

// The line value adds IPI, ICMS and ST to valor_total. With 10 units at 5.00, a valor_total of
// 50.00, 5% IPI, 18% ICMS and 1.00 of ST it is 50.00 + 2.50 + 9.00 + 1.00 = 62.50. A null in one
// of the parts makes the whole value null. The supplier's name for the material is preferred, and
// the material's own name is used when there is none.
const char *const kMateriais =
    "SELECT IC.codigo_material,\n"
    "       left(COALESCE(velta_mat.nome_material(IC.codigo_material, OC.codigo_fornecedor), M.nome), 100)\n"
    "         AS material,\n"
    "       IC.marca, IC.quantidade, IC.codigo_unidade_medida AS unidade_medida, IC.valor_unitario,\n"
    "       IC.percentual_icms, IC.percentual_ipi, IC.valor_icms_st,\n"
    "       IC.valor_total + round(IC.quantidade * IC.valor_unitario * IC.percentual_ipi / 100, 2)\n"
    "         + round(IC.quantidade * IC.valor_unitario * IC.percentual_icms / 100, 2) + IC.valor_icms_st AS valor\n"
    "  FROM velta_mat.item_compra IC\n"
    "  JOIN velta_mat.ordem_compra OC ON OC.ano_ordem_compra = IC.ano_ordem_compra\n"
    "                                AND OC.numero_ordem_compra = IC.numero_ordem_compra\n"
    "  JOIN velta_mat.material M ON M.codigo_material = IC.codigo_material\n"
    " WHERE IC.numero_ordem_compra = :numero_ordem_compra AND IC.ano_ordem_compra = :ano\n"
    "   AND IC.aprovado = 1\n"
    " ORDER BY IC.codigo_material";

// SEQUENCIAL_PAGAMENTO is the supplier's payment data chosen in the editor:
// empty keeps the stored ones, 0 clears them.
const char *const kCondicaoPagamento =
    "SELECT PC.ano_processo, PC.numero_processo, PC.codigo_fornecedor, PC.codigo_forma_pagamento,\n"
    "       PC.data_vencimento, PC.valor_parcela, PC.forma_pagamento, PC.dados_pagamento,\n"
    "       COALESCE(F.dias, 0) AS dias, avg(COALESCE(F.dias, 0)) OVER () AS media,\n"
    "       (SELECT max(CP.descricao)\n"
    "          FROM velta_mat.cotacao_compra C\n"
    "          JOIN velta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra = C.id_cotacao_compra\n"
    "          JOIN velta_mat.condicao_pagamento_compra CP\n"
    "            ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
    "         WHERE C.ano_processo = PC.ano_processo AND C.numero_processo = PC.numero_processo)\n"
    "         AS descricao_pagamento,\n"
    "       CAST(NULL AS numeric) AS sequencial_pagamento\n"
    "  FROM velta_mat.pagamento_compra PC\n"
    "  JOIN velta_mat.ordem_compra OC ON OC.ano_processo = PC.ano_processo\n"
    "                                AND OC.numero_processo = PC.numero_processo\n"
    "                                AND OC.codigo_fornecedor = PC.codigo_fornecedor\n"
    "  LEFT JOIN velta_mat.forma_pagamento F ON F.codigo_forma_pagamento = PC.codigo_forma_pagamento\n"
    " WHERE OC.ano_ordem_compra = :ano AND OC.numero_ordem_compra = :numero_ordem_compra\n"
    " ORDER BY PC.data_vencimento, PC.codigo_forma_pagamento";

// The OLD_ parameters stand for the values the row was read with and identify the instalment,
// while the other three carry what was edited. The function is called through a SELECT in place of
// a plain UPDATE.
const char *const kAlteraParcela =
    "SELECT pkg_ordem_compra.alterar_parcela(:OLD_ano_processo, :OLD_numero_processo, :OLD_codigo_fornecedor,\n"
    "           :OLD_codigo_forma_pagamento, :data_vencimento, :valor_parcela, :sequencial_pagamento)";

// Adds up the instalments by process and supplier, not by order number. With no rows the sum is
// null, not 0, which is why the caller tests for null.
const char *const kValidaTotalOC =
    "SELECT round(SUM(PC.valor_parcela), 2) AS total\n"
    "  FROM velta_mat.pagamento_compra PC\n"
    " WHERE PC.numero_processo = :NUMERO_PROCESSO AND PC.ano_processo = :ANO_PROCESSO\n"
    "   AND PC.codigo_fornecedor = :CODIGO_FORNECEDOR";

// An aggregate without GROUP BY returns one row even when no order exists, with ordens null and
// quantas 0. The undo relies on this, as it reads the fields without testing for an empty result.
// Two orders give "2024/15; 2024/16" and 2.
const char *const kOrdensDoProcesso =
    "SELECT string_agg(OC.ano_ordem_compra || '/' || OC.numero_ordem_compra, '; '\n"
    "                  ORDER BY OC.numero_ordem_compra) AS ordens, count(*) AS quantas\n"
    "  FROM velta_mat.ordem_compra OC\n"
    " WHERE OC.ano_processo = :ano_processo AND OC.numero_processo = :numero_processo";

// A null amount is shown as blank, so it can be told from a real 0,00.
QString dinheiro(const db::Field &f)
{
    return f.isNull() ? QString() : ui::NumberFormat(QStringLiteral(",0.00")).format(f.asFloat());
}

// Key of the process for the server functions, copied from the process row so that later changes
// to that row do not alter it.
db::Params doProcesso(Workbench &tela)
{
    db::Params p;
    p[QStringLiteral("ano_processo")].setValue(tela.campoProcesso("ANO_PROCESSO"));
    p[QStringLiteral("numero_processo")].setValue(tela.campoProcesso("NUMERO_PROCESSO"));
    return p;
}

} // namespace

// Statements are set once here and their parameters for each order in atualizaDados. The widgets
// have to exist before retranslateUi, which writes to them without checks.
TF_CotacaoCompraDetalheFechamento::TF_CotacaoCompraDetalheFechamento(Workbench &tela)
    : TF_Single_Form5(tela.janela()), Q_OrdemCompra(Database1()), Q_Materiais(Database1()),
      Q_CondicaoPagamento(Database1()), Q_ValidaTotalOC(Database1()), updCondicaoPagamento(Database1()),
      m_tela(tela)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamento"));
    setBorder(true, true);
    Q_OrdemCompra.name = QStringLiteral("Q_OrdemCompra");
    Q_OrdemCompra.setSql(QString::fromUtf8(kOrdemCompra));
    Q_Materiais.name = QStringLiteral("Q_Materiais");
    Q_Materiais.setSql(QString::fromUtf8(kMateriais));
    Q_CondicaoPagamento.name = QStringLiteral("Q_CondicaoPagamento");
    Q_CondicaoPagamento.setSql(QString::fromUtf8(kCondicaoPagamento));
    // With cached updates a posted instalment is held locally until it is applied through the
    // update object, so B_AlteraServicoClick can still drop it. Only a modify statement is given,
    // as instalments are changed here but not added or deleted.
    Q_CondicaoPagamento.cachedUpdates = true;
    updCondicaoPagamento.modifySql = QString::fromUtf8(kAlteraParcela);
    Q_CondicaoPagamento.setUpdateObject(&updCondicaoPagamento);
    // Runs ahead of each post on this query, so a due date cannot enter the cache without passing
    // the check.
    Q_CondicaoPagamento.beforePost = [this](db::Query &q) { Q_CondicaoPagamentoBeforePost(q); };
    Q_ValidaTotalOC.name = QStringLiteral("Q_ValidaTotalOC");
    Q_ValidaTotalOC.setSql(QString::fromUtf8(kValidaTotalOC));

    // "&Desfazer Fechamento", "&Enviar Aprovação", then "&Sair".
    btnDesfazerFechamento = ToolBar1->addButton(QStringLiteral("btnDesfazerFechamento"));
    btnEnviarParaAprovacao = ToolBar1->addButton(QStringLiteral("btnEnviarParaAprovacao"));
    for (QToolButton *b : {btnDesfazerFechamento, btnEnviarParaAprovacao})
        b->setFixedWidth(130);
    // The exit button comes from the base form, so the layout that holds it is searched for;
    // indexOf gives -1 in the others. It is removed before the target position is computed: from
    // exit, undo, send, the send button moves to index 1 and exit goes in at 2.
    for (QHBoxLayout *linha : ToolBar1->findChildren<QHBoxLayout *>())
        if (linha->indexOf(B_Sair) >= 0) {
            linha->removeWidget(B_Sair);
            linha->insertWidget(linha->indexOf(btnEnviarParaAprovacao) + 1, B_Sair);
        }
    connect(btnDesfazerFechamento, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { btnDesfazerFechamentoClick(); }));
    connect(btnEnviarParaAprovacao, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { btnEnviarParaAprovacaoClick(); }));

    auto *layout = new QVBoxLayout(clientArea());
    tabOC = new QTabBar(clientArea());
    tabOC->setObjectName(QStringLiteral("tabOC"));
    tabOC->setShape(QTabBar::RoundedNorth);
    tabOC->setDrawBase(false);
    tabOC->setExpanding(false);
    layout->addWidget(tabOC);
    // Tab changes load data only while the dialog is visible. Before that FormShow does the
    // loading, and code that moves the tabs itself blocks this signal.
    connect(tabOC, &QTabBar::currentChanged, this, velta::guard(this, [this](int) {
                if (isVisible())
                    atualizaDados();
            }));

    auto *cabecalho = new QGridLayout;
    // Eight title and value pairs in two columns of pairs: number 5 lands in row 2, with its title
    // in column 2 and its value in column 3. The same index is used by the titles in retranslateUi
    // and the values in mostraOrdem.
    for (int i = 0; i < 8; ++i) {
        m_titulos[i] = new QLabel(clientArea());
        m_valores[i] = new QLabel(clientArea());
        m_valores[i]->setObjectName(QStringLiteral("txtCabecalho%1").arg(i));
        m_valores[i]->setFrameShape(QFrame::StyledPanel);
        m_valores[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cabecalho->addWidget(m_titulos[i], i / 2, (i % 2) * 2);
        cabecalho->addWidget(m_valores[i], i / 2, (i % 2) * 2 + 1);
    }
    cabecalho->setColumnStretch(1, 1);
    cabecalho->setColumnStretch(3, 1);
    layout->addLayout(cabecalho);

    m_lblObservacao = new QLabel(clientArea());
    mmObservacao = new QPlainTextEdit(clientArea());
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->setReadOnly(true);
    mmObservacao->setMaximumHeight(54);
    layout->addWidget(m_lblObservacao);
    layout->addWidget(mmObservacao);

    auto *meio = new QHBoxLayout;
    auto *pagamento = new QVBoxLayout;
    m_lblCondicao = new QLabel(clientArea());
    m_condicao = new QLabel(clientArea());
    m_condicao->setObjectName(QStringLiteral("txtCondicaoPagamento"));
    gridParcelas = new ui::DataGrid(clientArea());
    gridParcelas->setObjectName(QStringLiteral("gridParcelas"));
    // The grid only displays; dates and amounts are changed through the editor, where the post and
    // its check take place.
    gridParcelas->setReadOnly(true);
    gridParcelas->setMinimumWidth(260);
    B_AlteraServico = new QToolButton(clientArea());
    B_AlteraServico->setObjectName(QStringLiteral("B_AlteraServico"));
    connect(B_AlteraServico, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_AlteraServicoClick(); }));
    // Disabling the button does not stop a double click on the grid, so the same condition is
    // tested here; otherwise instalments could be opened for editing after the release.
    connect(gridParcelas, &QAbstractItemView::doubleClicked, this, velta::guard(this, [this](auto &&...) {
                if (B_AlteraServico->isEnabled())
                    B_AlteraServicoClick();
            }));
    auto *linhaCondicao = new QHBoxLayout;
    linhaCondicao->addWidget(m_condicao, 1);
    linhaCondicao->addWidget(B_AlteraServico);
    pagamento->addWidget(m_lblCondicao);
    pagamento->addLayout(linhaCondicao);
    pagamento->addWidget(gridParcelas, 1);
    meio->addLayout(pagamento);

    auto *itens = new QVBoxLayout;
    m_lblItens = new QLabel(clientArea());
    gridItens = new ui::DataGrid(clientArea());
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setReadOnly(true);
    itens->addWidget(m_lblItens);
    itens->addWidget(gridItens, 1);
    meio->addLayout(itens, 1);
    layout->addLayout(meio, 1);

    auto *totais = new QHBoxLayout;
    // Eight totals, again tied by index to the titles and field names further down. The last one,
    // 7, is the order total and is set in bold below.
    for (int i = 0; i < 8; ++i) {
        m_totalTitulos[i] = new QLabel(clientArea());
        m_totais[i] = new QLabel(clientArea());
        m_totais[i]->setObjectName(QStringLiteral("txtTotal%1").arg(i));
        m_totais[i]->setFrameShape(QFrame::StyledPanel);
        m_totais[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totais[i]->setMinimumWidth(80);
        auto *coluna = new QVBoxLayout;
        coluna->addWidget(m_totalTitulos[i]);
        coluna->addWidget(m_totais[i]);
        totais->addLayout(coluna);
    }
    QFont negrito = m_totais[7]->font();
    negrito.setBold(true);
    m_totais[7]->setFont(negrito);
    layout->addLayout(totais);

    F_Condicao = new TF_CotacaoCompraDetalheFechamentoCondicao(*this, m_tela);
    resize(980, 640);
    retranslateUi();
    // Comes after retranslateUi, which gives the grid its columns, among them the one that carries
    // the sum shown in the footer.
    gridParcelas->setFooterVisible(true);
}

TF_CotacaoCompraDetalheFechamento::~TF_CotacaoCompraDetalheFechamento() = default;

void TF_CotacaoCompraDetalheFechamento::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Fechamento Cotação de Compra"));
    btnDesfazerFechamento->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "&Desfazer Fechamento"));
    btnDesfazerFechamento->setToolTip(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Desfazer Fechamento"));
    btnEnviarParaAprovacao->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "&Enviar Aprovação"));
    btnEnviarParaAprovacao->setToolTip(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Enviar para Aprovação"));
    // The order must match the cabecalho array in mostraOrdem, since title and value meet only
    // through their index; an entry moved in one list would label the wrong value.
    const char *const titulos[8] = {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Processo"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "OC"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Fornecedor"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Moeda"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Tipo Frete"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Prazo Entrega"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Data Emissão OC"),
                                    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Previsão Entrega")};
    for (int i = 0; i < 8; ++i)
        m_titulos[i]->setText(texto(titulos[i]));
    // Same order as the field names in the totais array of mostraOrdem. The signs in the captions
    // describe how each amount enters the total, but nothing is added up here.
    const char *const totais[8] = {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "SubTotal"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Valor Frete (+)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Desconto (-)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Acréscimo (+)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "IPI (+)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "ST (+)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "ICMS (+)"),
                                   QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Total Compra")};
    for (int i = 0; i < 8; ++i)
        m_totalTitulos[i]->setText(texto(totais[i]));
    m_lblObservacao->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Observação"));
    m_lblCondicao->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Condição Pagamento"));
    m_lblItens->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Itens Comprados"));
    B_AlteraServico->setText(QStringLiteral("..."));
    B_AlteraServico->setToolTip(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Alterar Vencimentos"));
    // Builds one grid column; the caption is translated at this point, and an empty format leaves
    // the value without a display format.
    const auto coluna = [](const char *campo, const char *titulo, int largura, const char *formato = "") {
        ui::Column c;
        c.field = QLatin1String(campo);
        c.caption = texto(titulo);
        c.width = largura;
        c.displayFormat = QLatin1String(formato);
        return c;
    };
    ui::Column valorParcela = coluna("VALOR_PARCELA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento",
                                                                         "Valor Parcela"), 120, ",0.00");
    // The footer adds up the instalments on display, so the user can compare it with the order
    // total that btnEnviarParaAprovacaoClick checks against.
    valorParcela.footer = ui::Footer::Sum;
    valorParcela.footerFormat = QStringLiteral("##,###,##0.00");
    // Captions are part of the column definitions, so a language change hands over the whole
    // column list again, here and for the items below.
    gridParcelas->setDataSet(
        &Q_CondicaoPagamento,
        {coluna("DATA_VENCIMENTO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Data Pagamento"), 110),
         valorParcela});
    // Unit prices are shown with five decimals and the other amounts with two, so quantity times
    // the displayed price can be followed for very small prices as well.
    gridItens->setDataSet(
        &Q_Materiais,
        {coluna("CODIGO_MATERIAL", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Material"), 60),
         coluna("MATERIAL", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Descrição"), 190),
         coluna("MARCA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Marca"), 70),
         coluna("QUANTIDADE", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Qtde"), 70, ",0.00"),
         coluna("UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Und"), 40),
         coluna("VALOR_UNITARIO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Vlr. Unit."), 90,
                ",0.00000"),
         coluna("PERCENTUAL_ICMS", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "%ICMS"), 55, ",0.00"),
         coluna("PERCENTUAL_IPI", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "%IPI"), 55, ",0.00"),
         coluna("VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "ST"), 60, ",0.00"),
         coluna("VALOR", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamento", "Valor Total"), 100, ",0.00")});
}

// Replaces the tabs with one per order. The captions are data as well as labels: atualizaDados
// cuts year and number out of them, so each must have the form "2024/17".
void TF_CotacaoCompraDetalheFechamento::preencheOrdens(const QStringList &ordens)
{
    // Adding and removing tabs changes the current index; without the blocker each change could
    // start a reload for a tab that is about to go.
    const QSignalBlocker quieto(tabOC);
    while (tabOC->count() > 0)
        tabOC->removeTab(0);
    for (const QString &oc : ordens)
        tabOC->addTab(oc);
    // With an empty list there is no tab 0, the current index stays at -1 and atualizaDados
    // returns at once.
    tabOC->setCurrentIndex(0);
}

// The tabs are the only place where the order list is kept, so it is read back from their
// captions, in tab order.
QStringList TF_CotacaoCompraDetalheFechamento::ordens() const
{
    QStringList r;
    for (int i = 0; i < tabOC->count(); ++i)
        r << tabOC->tabText(i);
    return r;
}

void TF_CotacaoCompraDetalheFechamento::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not throw the user back to the first order. The guard deals with loading
    // errors here, within the event handler.
    if (!event->spontaneous())
        velta::runGuarded(this, [this] { FormShow(); });
}

void TF_CotacaoCompraDetalheFechamento::FormShow()
{
    // The situation the list shows; a row without it tells by the process's own flag.
    const QVariant situacao = m_tela.campoProcesso("SITUACAO_COMPRA");
    // "Pendente" enables the two actions and another text, such as "Liberado Aprovação", disables
    // them. When the situation is null, the process flag decides: "E" means not pending. The texts
    // are compared untranslated, in the form in which mostraNoProcesso writes them. The undo
    // button is not touched.
    const bool pendente = situacao.isNull()
                              ? m_tela.campoProcesso("SITUACAO").toString() != QStringLiteral("E")
                              : situacao.toString() == QStringLiteral("Pendente");
    btnEnviarParaAprovacao->setEnabled(pendente);
    B_AlteraServico->setEnabled(pendente);
    if (tabOC->count() > 0) {
        // Blocked so that the move to the first tab does not load the order a first time; the call
        // below loads it once, also when the first tab was current already and no signal would
        // come.
        const QSignalBlocker quieto(tabOC);
        tabOC->setCurrentIndex(0);
    }
    atualizaDados();
}

void TF_CotacaoCompraDetalheFechamento::atualizaDados()
{
    if (tabOC->currentIndex() < 0)
        return;
    // The caption is "yyyy/number".
    const QString oc = tabOC->tabText(tabOC->currentIndex());
    // For "2024/17" the first four characters give 2024 and the text from position 5 gives 17, so
    // the year must have four digits.
    const QVariant ano = oc.left(4).toInt();
    const QVariant numero = oc.mid(5).toLongLong();
    // Each query is closed, given the key of the new order and opened again. The year is called
    // ano_ordem_compra in this one and ano in the other two.
    Q_OrdemCompra.close();
    Q_OrdemCompra.param(QStringLiteral("ano_ordem_compra")).setValue(ano);
    Q_OrdemCompra.param(QStringLiteral("numero_ordem_compra")).setValue(numero);
    Q_OrdemCompra.open();
    Q_Materiais.close();
    Q_Materiais.param(QStringLiteral("numero_ordem_compra")).setValue(numero);
    Q_Materiais.param(QStringLiteral("ano")).setValue(ano);
    Q_Materiais.open();
    // Closed and reopened like the others, so the instalments on display belong to the same tab as
    // the header and the items.
    Q_CondicaoPagamento.close();
    Q_CondicaoPagamento.param(QStringLiteral("ano")).setValue(ano);
    Q_CondicaoPagamento.param(QStringLiteral("numero_ordem_compra")).setValue(numero);
    Q_CondicaoPagamento.open();
    // Last, because the labels are filled from the order row that was opened above.
    mostraOrdem();
}

void TF_CotacaoCompraDetalheFechamento::mostraOrdem()
{
    // Without an order row the labels are emptied below, so the values of the tab shown before do
    // not remain on the screen.
    const bool tem = Q_OrdemCompra.active() && !Q_OrdemCompra.isEmpty();
    const auto campo = [&](const char *nome) {
        return tem ? Q_OrdemCompra.field(QLatin1String(nome)).asString() : QString();
    };
    // Null is tested before the conversion, so an order without the date shows a blank. The format
    // is fixed and does not follow the user's locale.
    const auto data = [&](const char *nome) {
        return tem && !Q_OrdemCompra.field(QLatin1String(nome)).isNull()
                   ? Q_OrdemCompra.field(QLatin1String(nome)).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                   : QString();
    };
    const QString cabecalho[8] = {campo("PROCESSO"),   campo("OC"),       campo("FORNECEDOR"), campo("DESCRICAO"),
                                  campo("TIPO_FRETE"), campo("PREVISAO"), data("DATA_EMISSAO"),
                                  campo("DESCRICAO_PREVISAO_ENTREGA")};
    for (int i = 0; i < 8; ++i)
        m_valores[i]->setText(cabecalho[i]);
    mmObservacao->setPlainText(campo("OBSERVACAO"));
    m_condicao->setText(campo("CONDICAO_PAGAMENTO"));
    // Discount and surcharge come from the VALOR_ fields, not from DESCONTO and ACRESCIMOS, which
    // the query returns as well.
    const char *const totais[8] = {"SUBTOTAL",  "VALOR_FRETE", "VALOR_DESCONTO", "VALOR_ACRESCIMO",
                                   "VALOR_IPI", "TOTAL_ST",    "TOTAL_ICMS",     "TOTAL_ORDEM"};
    for (int i = 0; i < 8; ++i)
        m_totais[i]->setText(tem ? dinheiro(Q_OrdemCompra.field(QLatin1String(totais[i]))) : QString());
}

void TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick()
{
    if (!Q_CondicaoPagamento.active() || Q_CondicaoPagamento.isEmpty()) {
        velta::messageDlg(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. "
                                "Por favor, verifique!"),
                          velta::MsgType::Information, QMessageBox::Ok, this);
        return;
    }
    // The editor works on the very query the grid shows, so its state has to be cleaned up when it
    // returns.
    F_Condicao->AlteraRegistro(Q_CondicaoPagamento);
    // A pending edit the editor left is dropped; what was saved is read again.
    if (Q_CondicaoPagamento.state() != db::State::Browse)
        Q_CondicaoPagamento.cancel();
    // Changes still in the cache are discarded before the refresh, so that the grid afterwards
    // shows what the server holds, including a due date it has moved.
    Q_CondicaoPagamento.cancelUpdates();
    // The position is taken before the refresh and put back if that row still exists; with fewer
    // rows, the position after the refresh stays.
    const int linha = Q_CondicaoPagamento.recNo();
    Q_CondicaoPagamento.refresh();
    if (linha >= 0 && linha < Q_CondicaoPagamento.recordCount())
        Q_CondicaoPagamento.setRecNo(linha);
}

// The due-date rule is the server's (pkg_ordem_compra.vencimento_parcela):
// a day outside the company's tolerance is refused with its message and
// the editor stays open; a day within it is moved to a valid due date.
void TF_CotacaoCompraDetalheFechamento::Q_CondicaoPagamentoBeforePost(db::Query &q)
{
    const db::Field &data = q.field(QStringLiteral("DATA_VENCIMENTO"));
    // An empty date or an unchanged day skips the server call, so an edit of the amount alone is
    // not refused for its date. Only the day is compared, not the time. vDataOld must hold the
    // date from before the edit.
    if (data.isNull() || data.asDateTime().date() == vDataOld.date())
        return;
    db::Params p;
    // The old values are sent because they are the key under which the instalment is stored,
    // whatever the edited row contains now.
    for (const char *nome : {"ano_processo", "numero_processo", "codigo_fornecedor", "codigo_forma_pagamento"})
        p[QLatin1String(nome)].setValue(q.field(QLatin1String(nome)).oldValue());
    p[QStringLiteral("data")].setAsDateTime(data.asDateTime());
    QVariant prorrogada;
    try {
        prorrogada = Database1().scalar(
            QStringLiteral("SELECT pkg_ordem_compra.vencimento_parcela(:ano_processo, :numero_processo,"
                           " :codigo_fornecedor, :codigo_forma_pagamento, :data)"),
            p);
    } catch (const db::Error &e) {
        // Only this state is treated as a refused date, shown as a warning and ended by the abort
        // that stops the post. Other database errors are passed on unchanged.
        if (e.sqlState() != QLatin1String("VM452"))
            throw;
        // The message belongs to the editor while that is open and to this dialog otherwise, so it
        // appears over the window the user is working in.
        velta::showWarning(e.message(), F_Condicao->isVisible() ? static_cast<QWidget *>(F_Condicao) : this);
        velta::abortAction();
    }
    // The row has not been posted yet, so replacing the date here makes the post store the day the
    // server returned and not the one typed.
    q.field(QStringLiteral("DATA_VENCIMENTO")).setValue(prorrogada);
}

void TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick()
{
    if (!velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Todas as Ordens de Compra relacionadas a esse processo serão enviados para "
                              "aprovação! Confirma?"),
                        this))
        return;
    // Every order is checked before anything is released. At the first difference the method
    // returns with that order's tab on display and the database untouched.
    for (int i = 0; i < tabOC->count(); ++i) {
        {
            // The signal is blocked because atualizaDados is called right after it; a visible
            // dialog would otherwise load each order twice.
            const QSignalBlocker quieto(tabOC);
            tabOC->setCurrentIndex(i);
        }
        atualizaDados();
        // An order without instalments compares with 0; cents compared exactly.
        db::Decimal parcelas;
        // The key is taken from the first instalment, which is enough as the join ties all of them
        // to the one order's process and supplier. Without instalments the sum keeps its starting
        // value of zero.
        if (!Q_CondicaoPagamento.isEmpty()) {
            Q_CondicaoPagamento.first();
            Q_ValidaTotalOC.close();
            Q_ValidaTotalOC.param(QStringLiteral("NUMERO_PROCESSO"))
                .setValue(Q_CondicaoPagamento.field(QStringLiteral("NUMERO_PROCESSO")).value());
            Q_ValidaTotalOC.param(QStringLiteral("ANO_PROCESSO"))
                .setValue(Q_CondicaoPagamento.field(QStringLiteral("ANO_PROCESSO")).value());
            Q_ValidaTotalOC.param(QStringLiteral("CODIGO_FORNECEDOR"))
                .setValue(Q_CondicaoPagamento.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
            Q_ValidaTotalOC.open();
            if (!Q_ValidaTotalOC.field(0).isNull())
                parcelas = Q_ValidaTotalOC.field(0).asDecimal();
        }
        const db::Field &total = Q_OrdemCompra.field(QStringLiteral("TOTAL_ORDEM"));
        // A null total counts as zero, so an order with neither total nor instalments passes the
        // comparison.
        const db::Decimal totalOrdem = total.isNull() ? db::Decimal() : total.asDecimal();
        // Three instalments of 33.33 add up to 99.99 and do not match a total of 100.00, so the
        // release stops; there is no tolerance. The rounding below serves the message alone.
        if (totalOrdem != parcelas) {
            velta::showWarning(
                QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da compra, "
                      "total das parcelas (%2), total da compra (%3).")
                    .arg(Q_OrdemCompra.field(QStringLiteral("OC")).asString(), parcelas.rounded(2).toString(),
                         totalOrdem.rounded(2).toString()),
                this);
            return;
        }
    }
    db::Params processo = doProcesso(m_tela);
    {
        // The inner block ends the transaction before the pending orders are read, so that query
        // sees the committed release. If the call fails, commit is not reached and the lines after
        // the block do not run.
        db::Transaction transacao(Database1());
        Database1().exec(
            QStringLiteral("SELECT pkg_cotacao_compra.liberar_ordem_compra(:ano_processo, :numero_processo)"),
            processo);
        transacao.commit();
    }
    const QString pendentes =
        Database1()
            .scalar(QStringLiteral("SELECT pkg_cotacao_compra.concatena_pendencias_oc(:ano_processo, :numero_processo)"),
                    processo)
            .toString();
    // The separators become carriage returns, so "2024/15; 2024/16" is stored in the list field
    // with one order per line.
    mostraNoProcesso(QStringLiteral("Liberado Aprovação"),
                     QString(pendentes).replace(QStringLiteral("; "), QStringLiteral("\r")));
    close();
}

void TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick()
{
    if (!velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamento", "Este processo, cancelará as ordens de compra que foram liberadas para aprovação, "
                              "deseja continuar ?"),
                        this))
        return;
    db::Params processo = doProcesso(m_tela);
    // One query serves twice: before the deletion for the numbers that go to the log, and after it
    // to count what is left.
    db::Query ordens(Database1());
    ordens.setSql(QString::fromUtf8(kOrdensDoProcesso));
    ordens.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    ordens.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    QString antes;
    {
        db::Transaction transacao(Database1());
        // Read inside the transaction and ahead of the deletion, because afterwards the numbers
        // can no longer be fetched. With no orders the field is null.
        ordens.open();
        antes = ordens.field(QStringLiteral("ORDENS")).asString();
        Database1().exec(
            QStringLiteral("SELECT pkg_cotacao_compra.excluir_ordem_compra(:ano_processo, :numero_processo)"),
            processo);
        transacao.commit();
    }
    // A fresh open is needed, as the row in memory still shows the count from before the deletion.
    ordens.close();
    ordens.open();
    const int restantes = int(ordens.field(QStringLiteral("QUANTAS")).asInteger());
    // The log entry states that the purchase was reopened and its orders removed, so it is written
    // only if none remains.
    if (restantes == 0)
        GravaLog(QStringLiteral("Reaberto a cotaçao do Processo de Compra: ") +
                     m_tela.campoProcesso("PROCESSO_COMPRA").toString() + QStringLiteral(".\r") +
                     QStringLiteral("Excluída as ordens de compra: ") + antes,
                 QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalhe"));
    // The grid is read again in both cases, before it is decided whether the purchase counts as
    // reopened.
    m_tela.MontarAbrirQueryMaterial();
    // If orders remain, the purchase is still closed: the situation in the process row stays, and
    // so does the dialog. Otherwise the screen is switched to the reopened state first and the row
    // set to "Pendente".
    if (restantes > 0)
        return;
    m_tela.aplicaCompraReaberta();
    mostraNoProcesso(QStringLiteral("Pendente"), QString());
    close();
}

// Writes the situation and the order list into the process row on the screen. Without a current
// row it does nothing, as the database work of the callers is already committed.
void TF_CotacaoCompraDetalheFechamento::mostraNoProcesso(const QString &situacao, const QString &ordensEnter)
{
    db::Query *p = m_tela.processo();
    if (!p || !p->active() || p->recNo() < 0)
        return;
    // A row already in edit or insert is used as it is, so values typed there are kept and posted
    // together with these.
    if (p->state() == db::State::Browse)
        p->edit();
    // Both fields are optional: a process query without one of them just leaves that part out.
    if (db::Field *f = p->findField(QStringLiteral("SITUACAO_COMPRA")))
        f->setValue(situacao);
    // An empty list is stored as null and not as empty text, which is how the undo clears the
    // orders.
    if (db::Field *f = p->findField(QStringLiteral("ORDEM_COMPRA_ENTER")))
        f->setValue(ordensEnter.isEmpty() ? QVariant() : QVariant(ordensEnter));
    p->post();
    // The post ends the change, and the row is opened for editing again, the same state in which
    // Requests::atualizaLista leaves it.
    p->edit();
}

} // namespace detail
