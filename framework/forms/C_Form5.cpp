/*
 * Extends the "5" toolbar frame into a sizeable window with an exit button, key preview and the
 * EnterForm5 rule.
 */
#include "framework/forms/C_Form5.h"

#include "framework/forms/ToolBar.h"

#include <QAction>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setBorder(true, false);
    setKeyPreview(true);
    setEnterRule(EnterForm5);
    buildExit();
    traduz();
    // Runs before the body of a derived constructor, so events handled here meet only what the
    // bases built.
    FormCreate();
}

void TF_Single_Form5::FormCreate()
{
    letPendingMessagesRun();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    traduz();
}

void TF_Single_Form5::traduz()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}
