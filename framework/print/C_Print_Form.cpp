/*
 * Builds the toolbar, menu actions and print dialog of a parameter screen and sends both buttons
 * through executaUmaVez, which lets one handler run at a time. The derived screen supplies the
 * handlers; menu entries and shortcuts reach them by clicking the buttons. The print permission is
 * applied when the form is shown.
 */
#include "framework/print/C_Print_Form.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setBorder(false, false);
    setKeyPreview(true);
    buildToolBar(87, false);
    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"));
    ToolBar1->addDivider();
    buildExit();

    Visualiza1 = new QAction(this);
    Visualiza1->setObjectName(QStringLiteral("Visualiza1"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = new QAction(this);
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *a : {Visualiza1, Imprime1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu3->insertAction(Sair1, a);
        addAction(a);
    }
    // Clicking the button instead of calling the handler keeps the permission in force: click()
    // does nothing on a button that showEvent disabled.
    connect(Visualiza1, &QAction::triggered, B_Visualiza, &QToolButton::click);
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);

    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);

    traduz();
    FormCreate();
}

void TF_Print_Form::FormCreate()
{
    letPendingMessagesRun();
    // The lambda reads the handler at the moment of the click, so a derived screen may assign it
    // after this constructor has run.
    connect(B_Visualiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { executaUmaVez(EventoVisualizaFilho); }));
    connect(B_Imprime, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { executaUmaVez(EventoImprimeFilho); }));
    BotaoClicado = false;
}

void TF_Print_Form::executaUmaVez(const std::function<void()> &evento)
{
    // Losing focus makes the field being edited finish its input before the handler reads it. This
    // precedes the test below, so an ignored click ends the edit too.
    if (QWidget *ativo = QApplication::focusWidget(); ativo && ativo->window() == this)
        ativo->clearFocus();
    if (BotaoClicado)
        return;
    // A copy: the handler may replace the screen's handlers while it runs.
    const std::function<void()> executa = evento;
    BotaoClicado = true;
    // The destructor frees the buttons even when the handler throws; otherwise both would ignore
    // clicks from then on. It writes to a member, so the form must outlive the handler.
    struct Libera {
        bool &clicado;
        ~Libera() { clicado = false; }
    } libera{BotaoClicado};
    if (executa)
        executa();
}

void TF_Print_Form::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // The permission is looked up under the objectName held at this moment, so a screen with its
    // own name must set it before being shown.
    B_Visualiza->setEnabled(PermiteAcao(QStringLiteral("print"), objectName()));
    B_Imprime->setEnabled(PermiteAcao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::retranslateUi()
{
    FormBase::retranslateUi();
    traduz();
}

void TF_Print_Form::traduz()
{
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibe o relatório no vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprime o relatório"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fecha a tela"));
    Visualiza1->setText(tr("&Visualiza"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}
