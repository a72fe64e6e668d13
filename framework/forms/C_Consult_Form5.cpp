/*
 * Builds the consultation window on top of the "5" single window and re-sorts a grid's query by a
 * column. The base constructors have already created ToolBar1 and B_Sair, so this one adds its own
 * buttons and then sets their texts. A language change reaches the same texts through
 * retranslateUi.
 */
#include "framework/forms/C_Consult_Form5.h"

#include "library/Reordenacao.h"
#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QPrintDialog>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setBorder(true, true);
    ToolBar1->addDivider();
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    b_detalhe = ToolBar1->addButton(QStringLiteral("b_detalhe"));
    b_imprime = ToolBar1->addButton(QStringLiteral("b_imprime"));
    b_grafico = ToolBar1->addButton(QStringLiteral("b_grafico"));
    b_grafico->hide();
    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    connect(B_Localiza, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));
    // Dereferences the four buttons, so it has to follow their creation.
    traduz();
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Toolbar buttons never take the focus, so a click alone would leave an edit open in its
    // control. Focus held by another window is left alone.
    if (QWidget *active = QApplication::focusWidget(); active && active->window() == this)
        active->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid *grid, int column)
{
    // The index is checked before it is used to look up the field: with 4 columns, 0 to 3 pass.
    if (!grid || !grid->query() || column < 0 || column >= grid->dataModel()->columnCount())
        return;
    velta::Reordena(*grid->query(),
                    {velta::FormaReordenacao::MarcadoresOuWhere, grid->dataModel()->column(column).field});
}

void TF_Consult_Form5::retranslateUi()
{
    // The base goes first because traduz replaces the tooltip it gives B_Sair.
    TF_Single_Form5::retranslateUi();
    traduz();
}

void TF_Consult_Form5::traduz()
{
    // A placeholder name, replaced by each screen's own caption.
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}
