// Read-only consultation screens: the "5" single window with a maximise
// button, find, details, print and chart buttons, and the title-click
// re-sort of a plain grid.
#pragma once

#include "framework/forms/C_Form5.h"

class QPrintDialog;

namespace ui {
class DataGrid;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;   // the screen assigns its handler
    QToolButton *b_imprime;   // the screen assigns its handler
    QToolButton *b_grafico;   // hidden
    QPrintDialog *PrintDialog1;

    // Takes the focus from the active control, so that a pending edit ends.
    virtual void B_LocalizaClick();
    // Re-sorts the query behind a plain grid by the column, ascending.
    void CliqueTitulo(ui::DataGrid *grid, int column);

protected:
    void retranslateUi() override;

private:
    void traduz();
};
