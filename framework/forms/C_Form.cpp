/*
 * Extends the plain toolbar frame into a sizeable window with an exit button and key preview; it
 * sets no Enter rule, so FormBase's default, EnterPlain, applies.
 */
#include "framework/forms/C_Form.h"

#include "framework/forms/ToolBar.h"

#include <QAction>
#include <QToolButton>

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    setBorder(true, false);
    setKeyPreview(true);
    buildExit();
    // Uses B_Sair and Sair1, so buildExit must come first.
    traduz();
    FormCreate();
}

void TF_Single_Form::FormCreate()
{
    letPendingMessagesRun();
}

void TF_Single_Form::retranslateUi()
{
    TF_Global_Form::retranslateUi();
    traduz();
}

void TF_Single_Form::traduz()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Cerra la pantalla"));
    Sair1->setText(tr("&Salir"));
}
