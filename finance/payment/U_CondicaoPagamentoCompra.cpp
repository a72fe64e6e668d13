/*
 * Shows purchase payment conditions one group at a time, where the group is a supplier code and 0
 * stands for conditions without one. A choice in the combo runs selecionaGrupo, which reopens
 * MainTable with the new parameter. New, change and delete hand that same MainTable to F_Detalhe,
 * so the list and the record window work on one record set. m_grupo remembers the group, so
 * preencheGrupos can select it again after refilling the combo.
 */
#include "finance/payment/U_CondicaoPagamentoCompra.h"
#include "finance/payment/U_CondicaoPagamentoCompraDetalhe.h"

#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// COALESCE lets one equality serve both cases: a null supplier becomes 0 and matches group 0,
// supplier 37 matches group 37. The LEFT JOIN keeps conditions that have no supplier row.
const char *const kCondicoes =
    "SELECT C.id_condicao_pagamento_compra, C.descricao, C.desconto, C.codigo_fornecedor,\n"
    "       F.razao_social AS razao_social_fornecedor\n"
    "  FROM velta_mat.condicao_pagamento_compra C\n"
    "  LEFT JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = C.codigo_fornecedor\n"
    " WHERE COALESCE(C.codigo_fornecedor, 0) = :codigo_grupo\n"
    " ORDER BY C.id_condicao_pagamento_compra";

// The suppliers that own a condition, after the global group.
const char *const kGrupos =
    "SELECT DISTINCT C.codigo_fornecedor, F.razao_social\n"
    "  FROM velta_mat.condicao_pagamento_compra C\n"
    "  JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = C.codigo_fornecedor\n"
    " ORDER BY F.razao_social, C.codigo_fornecedor";

} // namespace

TF_CondicaoPagamentoCompra::TF_CondicaoPagamentoCompra(QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompra"));
    MainTable.name = QStringLiteral("Q_Condicao");
    MainTable.setSql(QString::fromUtf8(kCondicoes));
    MainTable.param(QStringLiteral("codigo_grupo")).setAsFloat(0);
    // razao_social_fornecedor comes from the join, so neither the insert nor the update writes it.
    UPD_MainTable.insertSql = QStringLiteral(
        "INSERT INTO velta_mat.condicao_pagamento_compra\n"
        "  (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor)\n"
        "VALUES (:id_condicao_pagamento_compra, :descricao, :desconto, :codigo_fornecedor)");
    UPD_MainTable.modifySql = QStringLiteral(
        "UPDATE velta_mat.condicao_pagamento_compra\n"
        "   SET descricao = :descricao, desconto = :desconto, codigo_fornecedor = :codigo_fornecedor\n"
        " WHERE id_condicao_pagamento_compra = :OLD_id_condicao_pagamento_compra");
    // The instalments go with their condition (the foreign key cascades).
    UPD_MainTable.deleteSql = QStringLiteral(
        "DELETE FROM velta_mat.condicao_pagamento_compra\n"
        " WHERE id_condicao_pagamento_compra = :OLD_id_condicao_pagamento_compra");
    // The key is set as soon as the record is created, because the record window copies it into
    // the instalments.
    MainTable.onNewRecord = [](db::Query &q) {
        q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
            .setValue(ProximoSequencial(QStringLiteral("velta_mat.sq_condicao_pagamento_compra")));
        q.field(QStringLiteral("DESCONTO")).setAsInteger(0);
    };

    auto *layout = new QVBoxLayout(clientArea());
    auto *grupo = new QHBoxLayout;
    m_lblGrupo = new QLabel(clientArea());
    cbGrupo = new QComboBox(clientArea());
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->setMinimumWidth(320);
    grupo->addWidget(m_lblGrupo);
    grupo->addWidget(cbGrupo);
    grupo->addStretch(1);
    layout->addLayout(grupo);
    // activated fires on a user's choice, not on setCurrentIndex, so refilling the combo does not
    // reload the list.
    connect(cbGrupo, &QComboBox::activated, this, velta::guard(this, [this](int i) {
                selecionaGrupo(cbGrupo->itemData(i).toDouble());
            }));

    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    cxGridTV = DBGrid1;
    layout->addWidget(DBGrid1, 1);
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            velta::guard(this, [this](int coluna, const QString &) { CliqueTituloCxGrid(DBGrid1, coluna); }));
    // A double click follows the state of the change button, so it cannot open a record while that
    // button is disabled.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, velta::guard(this, [this](auto &&...) {
                if (B_Altera->isEnabled())
                    B_AlteraClick();
            }));

    F_Detalhe = new TF_CondicaoPagamentoCompraDetalhe(this);
    // The header declares B_NovoClick without override, unlike the other button methods, so its
    // button is connected here.
    connect(B_Novo, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_NovoClick(); }));
    resize(640, 420);
    traduz();
}

TF_CondicaoPagamentoCompra::~TF_CondicaoPagamentoCompra() = default;

void TF_CondicaoPagamentoCompra::FormShow()
{
    // Each showing starts at the global group. The parameter is set before the base class runs,
    // and the table is opened here if it is still closed afterwards.
    m_grupo = 0;
    MainTable.close();
    MainTable.param(QStringLiteral("codigo_grupo")).setAsFloat(0);
    TF_EntryGrid5::FormShow();
    if (!MainTable.active())
        MainTable.open();
    preencheGrupos();
}

void TF_CondicaoPagamentoCompra::preencheGrupos()
{
    const QSignalBlocker quieto(cbGrupo);
    cbGrupo->clear();
    // The global group must stay at index 0: traduz renames that item and preencheGrupos falls
    // back to it. Its data is a double, like m_grupo, so that findData can match.
    cbGrupo->addItem(tr("Globais"), 0.0);
    db::Query q(Database1());
    q.setSql(QString::fromUtf8(kGrupos));
    q.open();
    for (q.first(); !q.eof(); q.next())
        cbGrupo->addItem(q.field(1).asString(), q.field(0).asFloat());
    // findData gives -1 when the supplier has no condition left, and index 0 is then selected.
    const int i = cbGrupo->findData(m_grupo);
    cbGrupo->setCurrentIndex(i < 0 ? 0 : i);
}

void TF_CondicaoPagamentoCompra::selecionaGrupo(double codigo)
{
    m_grupo = codigo;
    // The new parameter takes effect when the query is opened again, hence close, set, open.
    MainTable.close();
    MainTable.param(QStringLiteral("codigo_grupo")).setAsFloat(codigo);
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_CondicaoPagamentoCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    const int i = cbGrupo->currentIndex();
    const double grupo = i < 0 ? 0 : cbGrupo->itemData(i).toDouble();
    m_grupo = grupo;
    // The combo is refilled because a supplier may have gained its first condition or lost its
    // last one; then the rows are read again.
    preencheGrupos();
    selecionaGrupo(m_grupo);
}

void TF_CondicaoPagamentoCompra::B_NovoClick()
{
    F_Detalhe->NovoRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_AlteraClick()
{
    if (MainTable.active() && !MainTable.isEmpty())
        F_Detalhe->AlteraRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_ExcluiClick()
{
    if (MainTable.active() && !MainTable.isEmpty())
        F_Detalhe->ExcluiRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    traduz();
}

void TF_CondicaoPagamentoCompra::traduz()
{
    setWindowTitle(tr("Condições Pagamento"));
    m_lblGrupo->setText(tr("Grupo"));
    // The constructor calls this while the combo is still empty, hence the count test. Supplier
    // names are data and keep their text.
    if (cbGrupo->count() > 0)
        cbGrupo->setItemText(0, tr("Globais"));
    DBGrid1->setDataSet(&MainTable, {{.field = QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"),
                                      .caption = tr("Código"), .width = 70},
                                     {.field = QStringLiteral("DESCRICAO"), .caption = tr("Descrição"), .width = 320},
                                     {.field = QStringLiteral("DESCONTO"), .caption = tr("Desconto(%)"), .width = 90,
                                      .displayFormat = QStringLiteral(",0.00")}});
}
