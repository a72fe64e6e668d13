/*
 * Binds a grid listing to this report's own column header and detail bands, leaving column choice
 * and layout to ListagemGrade.
 */
#include "framework/print/U_Listagem.h"

TF_Listagem::TF_Listagem(QObject *parent)
    : TF_Relatorio_Default(parent), ColumnHeaderBand1(Relatorio.columnHeader()),
      DetailBand1(Relatorio.data().detail()), m_grade(*this)
{
    setObjectName(QStringLiteral("F_Listagem"));
}

void TF_Listagem::CriaRelatorio(ui::DataGrid *grid)
{
    m_grade.cria(grid, ListagemGrade::Colunas::Visiveis, ListagemGrade::Alinhamento::DaGrade);
}
