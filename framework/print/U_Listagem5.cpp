/*
 * Three entry points feed the same ListagemGrade and differ only in the columns and the alignment
 * rule they ask for.
 */
#include "framework/print/U_Listagem5.h"

TF_Listagem5::TF_Listagem5(QObject *parent)
    : TF_Relatorio_Default5(parent), ColumnHeaderBand1(Relatorio.columnHeader()),
      DetailBand1(Relatorio.data().detail()), m_grade(*this)
{
    setObjectName(QStringLiteral("F_Listagem5"));
}

void TF_Listagem5::CriaRelatorio(ui::DataGrid *grid)
{
    m_grade.cria(grid, ListagemGrade::Colunas::Todas, ListagemGrade::Alinhamento::NumerosADireita);
}

void TF_Listagem5::CriaRelatorio_2(ui::DataGrid *view)
{
    // Asks for all columns, where CriaRelatorio_3 asks for the visible ones under the same
    // alignment rule.
    m_grade.cria(view, ListagemGrade::Colunas::Todas, ListagemGrade::Alinhamento::Visao);
}

void TF_Listagem5::CriaRelatorio_3(ui::DataGrid *view)
{
    m_grade.cria(view, ListagemGrade::Colunas::Visiveis, ListagemGrade::Alinhamento::Visao);
}
