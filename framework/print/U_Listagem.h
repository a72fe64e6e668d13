// A listing of a plain data grid on the report frame: its visible columns
// with their own alignments, turning landscape and dropping columns as
// ListagemGrade says. The caller sets QRLabel1's text and previews it.
#pragma once

#include "framework/print/ListagemGrade.h"
#include "framework/print/U_Relatorio_Default.h"

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *parent = nullptr);

    report::Band &ColumnHeaderBand1;
    report::Band &DetailBand1;

    void CriaRelatorio(ui::DataGrid *grid);

    bool Paisagem() const { return m_grade.paisagem(); }
    QStringList ColunasOmitidas() const { return m_grade.omitidas(); }

private:
    ListagemGrade m_grade;
};
