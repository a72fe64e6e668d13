// A listing of a grid on the "5" report frame. A plain grid lists every
// column, numbers to the right; a table view every column and a banded view
// its visible ones, with numbers, texts and dates to the right.
#pragma once

#include "framework/print/ListagemGrade.h"
#include "framework/print/U_Relatorio_Default5.h"

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *parent = nullptr);

    report::Band &ColumnHeaderBand1;
    report::Band &DetailBand1;

    void CriaRelatorio(ui::DataGrid *grid);   // plain data grid
    void CriaRelatorio_2(ui::DataGrid *view); // table view
    void CriaRelatorio_3(ui::DataGrid *view); // banded table view

    bool Paisagem() const { return m_grade.paisagem(); }
    QStringList ColunasOmitidas() const { return m_grade.omitidas(); }

private:
    ListagemGrade m_grade;
};
