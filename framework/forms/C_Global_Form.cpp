/*
 * Gives the base window a toolbar of 70-pixel buttons and a placeholder title, set again on a
 * language change.
 */
#include "framework/forms/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    buildToolBar(70, false);
    traduz();
}

void TF_Global_Form::retranslateUi()
{
    FormBase::retranslateUi();
    traduz();
}

void TF_Global_Form::traduz()
{
    setWindowTitle(tr("<Inserir um Título>"));
}
