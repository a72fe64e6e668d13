/*
 * Shows the recorded changes of one quotation in a read-only grid that fills the window. The
 * constructor prepares the query and the grid without reading anything; abre then binds the
 * quotation's id and runs the query. Column captions are set apart from the data, in traduz, so
 * the constructor, each opening and a change of language all go through the same list.
 */
#include "purchasing/quotation/U_CotacaoCompraHistorico.h"

#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QVBoxLayout>

namespace {

// The values are numbers kept as text: a blank one shows as 0, and text
// that is no number shows as empty rather than failing the whole list.
const char *const kSqlHistorico = R"SQL(SELECT H.DATA_ALTERACAO,
       CASE WHEN H.USUARIO = 'VELTA_WEB' THEN 'Fornecedor' ELSE H.USUARIO END AS USUARIO, H.NOME_CAMPO,
       CASE WHEN COALESCE(NULLIF(btrim(H.VALOR_ANTERIOR), ''), '0') ~ '^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)$'
            THEN CAST(COALESCE(NULLIF(btrim(H.VALOR_ANTERIOR), ''), '0') AS numeric) END AS VALOR_ANTERIOR,
       CASE WHEN COALESCE(NULLIF(btrim(H.VALOR_ATUAL), ''), '0') ~ '^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)$'
            THEN CAST(COALESCE(NULLIF(btrim(H.VALOR_ATUAL), ''), '0') AS numeric) END AS VALOR_ATUAL,
       H.ID_COTACAO_COMPRA
  FROM VELTA_MAT.HIST_ALT_COTACAO_COMPRA H
 WHERE H.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA
 ORDER BY H.DATA_ALTERACAO DESC, H.ID_HIST_ALT_COTACAO_COMPRA DESC)SQL";

} // namespace

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *parent)
    : TF_Single_Form5(parent), Q_Historico(Database1())
{
    setObjectName(QStringLiteral("F_CotacaoCompraHistorico"));
    resize(640, 360);
    Q_Historico.name = QStringLiteral("Q_Historico");
    Q_Historico.setSql(QString::fromUtf8(kSqlHistorico));
    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setPlainGrid(true);
    DBGrid1->setReadOnly(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    traduz();
}

void TF_CotacaoCompraHistorico::abre(const QVariant &idCotacaoCompra)
{
    // Closed first so that the same window can be pointed at another quotation: the new id takes
    // effect when the query is opened again.
    Q_Historico.close();
    Q_Historico.param(QStringLiteral("ID_COTACAO_COMPRA")).setValue(idCotacaoCompra);
    Q_Historico.open();
    traduz();
}

void TF_CotacaoCompraHistorico::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    traduz();
}

// The captions are part of the column list, so new texts mean handing the grid the whole list
// again.
void TF_CotacaoCompraHistorico::traduz()
{
    setWindowTitle(tr("Histórico de Alterações Efetuadas"));
    // In the date format mm is the month and nn the minutes: 5 March 2024, 14:07:09 shows as
    // 05/03/2024 14:07:09. ID_COTACAO_COMPRA is selected but gets no column.
    DBGrid1->setDataSet(&Q_Historico,
                        {{.field = QStringLiteral("DATA_ALTERACAO"), .caption = tr("Data"), .width = 130,
                          .displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss")},
                         {.field = QStringLiteral("USUARIO"), .caption = tr("Usuário"), .width = 100},
                         {.field = QStringLiteral("NOME_CAMPO"), .caption = tr("Campo"), .width = 200},
                         {.field = QStringLiteral("VALOR_ANTERIOR"), .caption = tr("Valor Anterior"), .width = 100,
                          .alignment = Qt::AlignHCenter | Qt::AlignVCenter},
                         {.field = QStringLiteral("VALOR_ATUAL"), .caption = tr("Valor Novo"), .width = 100,
                          .alignment = Qt::AlignHCenter | Qt::AlignVCenter}});
}
