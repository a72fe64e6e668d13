/*
 * Gives the base window 70-pixel buttons, the extra strip requested by passing true, and a
 * placeholder title.
 */
#include "framework/forms/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    buildToolBar(70, true);
    traduz();
}

void TF_Global_Form5::retranslateUi()
{
    FormBase::retranslateUi();
    traduz();
}

void TF_Global_Form5::traduz()
{
    setWindowTitle(tr("<Inserir um Título>"));
}
