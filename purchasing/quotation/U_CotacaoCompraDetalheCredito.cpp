/*
 * Lists the credits of one supplier that have no identification date yet, each with what is left
 * of it, and opens the selected one in the credit identification screen. The constructor prepares
 * Q_Credito and the grid but reads nothing; abre supplies the supplier and runs the query, so it
 * has to be called before there is anything to show. The button and a double-click both end in
 * b_detalhesClick, which works on the query's current row.
 */
#include "purchasing/quotation/U_CotacaoCompraDetalheCredito.h"

#include "finance/credit/U_IdentificacaoCreditoPagar.h"
#include "framework/forms/ToolBar.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Credits not yet identified; pending = the credit less the payments made with it.
const char *const kSqlCredito = R"SQL(SELECT C.ID_CREDITO_PAGAR, C.CODIGO_FORNECEDOR, C.DATA, C.VALOR, C.CODIGO_TIPO_BAIXA,
       C.ID_NOTA_DEVOLUCAO, C.DATA_IDENTIFICACAO, C.USUARIO_IDENTIFICACAO,
       F.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR, NS.NUMERO_NOTA_SAIDA AS DOCUMENTO,
       I.CODIGO_INDICE, I.CIFRA AS CIFRA_INDICE,
       C.VALOR - COALESCE((SELECT sum(PF.VALOR_LIQUIDO)
                             FROM VELTA_FIN.CREDITO_PAGAR_IDENTIFICADO CI
                             JOIN VELTA_FIN.PAGAMENTO_FATURA PF ON PF.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
                            WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR), 0) AS VALOR_PENDENTE,
       NS.CODIGO_EMPRESA
  FROM VELTA_FIN.CREDITO_PAGAR C
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
  JOIN VELTA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
  JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = NS.CODIGO_INDICE
 WHERE C.CODIGO_FORNECEDOR = :codigo_fornecedor AND C.DATA_IDENTIFICACAO IS NULL
 ORDER BY C.CODIGO_FORNECEDOR, C.DATA, NS.NUMERO_NOTA_SAIDA)SQL";

} // namespace

TF_CotacaoCompraDetalheCredito::TF_CotacaoCompraDetalheCredito(QWidget *parent)
    : TF_Single_Form5(parent), Q_Credito(Database1())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheCredito"));
    resize(620, 320);
    Q_Credito.name = QStringLiteral("Q_Credito");
    // VALOR_PENDENTE is worked out by the statement: a credit of 1000.00 with payments of 300.00
    // and 200.00 comes back with 500.00, and one with no payment keeps its 1000.00 because
    // COALESCE turns the null sum into 0. The inner joins leave out a credit that has no return
    // note or outgoing invoice.
    Q_Credito.setSql(QString::fromUtf8(kSqlCredito));
    Q_Credito.afterOpen = [](db::Query &q) {
        for (const char *c : {"VALOR", "VALOR_PENDENTE"})
            q.field(QLatin1String(c)).displayFormat = QStringLiteral(",0.00");
    };

    ToolBar1->addDivider();
    b_detalhes = ToolBar1->addButton(QStringLiteral("b_detalhes"));
    connect(b_detalhes, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { b_detalhesClick(); }));

    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            velta::guard(this, [this](auto &&...) { b_detalhesClick(); }));
    // Comes last because it writes to b_detalhes and DBGrid1, which must exist by then.
    traduz();
}

void TF_CotacaoCompraDetalheCredito::abre(const QVariant &codigoFornecedor)
{
    // Closed first so that open runs the statement again with the new supplier; the same window
    // can thus serve one supplier after another.
    Q_Credito.close();
    Q_Credito.param(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    Q_Credito.open();
    traduz();
}

void TF_CotacaoCompraDetalheCredito::b_detalhesClick()
{
    // With no row there is no credit to pass on, so a click on an empty list does nothing.
    if (!Q_Credito.active() || Q_Credito.isEmpty())
        return;
    TF_IdentificacaoCreditoPagar::ConsultaCredito(this, Q_Credito.field(QStringLiteral("CODIGO_FORNECEDOR")).value(),
                                                  Q_Credito.field(QStringLiteral("DATA")).value().toDateTime(),
                                                  Q_Credito.field(QStringLiteral("ID_CREDITO_PAGAR")).value());
}

void TF_CotacaoCompraDetalheCredito::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    traduz();
}

void TF_CotacaoCompraDetalheCredito::traduz()
{
    setWindowTitle(tr("Detalhes Créditos"));
    b_detalhes->setText(tr("&Detalhes"));
    b_detalhes->setToolTip(tr("Exibir detalhes do titulo"));
    // Captions travel with the column definitions, so changing the language means binding the grid
    // to Q_Credito again.
    DBGrid1->setDataSet(&Q_Credito, {{.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 90,
                                      .displayFormat = QStringLiteral("dd/mm/yyyy")},
                                     {.field = QStringLiteral("DOCUMENTO"), .caption = tr("Documento"), .width = 100},
                                     {.field = QStringLiteral("CIFRA_INDICE"), .caption = tr("Moeda"), .width = 60},
                                     {.field = QStringLiteral("VALOR"), .caption = tr("Valor"), .width = 120},
                                     {.field = QStringLiteral("VALOR_PENDENTE"), .caption = tr("Pendente"), .width = 120}});
}
