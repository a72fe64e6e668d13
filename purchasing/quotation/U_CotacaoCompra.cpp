#include "U_CotacaoCompra.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(QWidget *parent, QHBoxLayout *bar, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setMinimumSize(70, 26);
    b->setEnabled(false);
    bar->addWidget(b);
    return b;
}
} // namespace

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1024, 640);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; border-bottom: 1px solid #a0a0a0; }"));
    auto *bar = new QHBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    B_Novo = toolButton(Panel_ToolBar, bar, "B_Novo");
    B_Altera = toolButton(Panel_ToolBar, bar, "B_Altera");
    B_Exclui = toolButton(Panel_ToolBar, bar, "B_Exclui");
    B_Filtro = toolButton(Panel_ToolBar, bar, "B_Filtro");
    B_Localiza = toolButton(Panel_ToolBar, bar, "B_Localiza");
    b_EnviarOrdemCompra = toolButton(Panel_ToolBar, bar, "b_EnviarOrdemCompra");
    b_HistoricoProrrogacao = toolButton(Panel_ToolBar, bar, "b_HistoricoProrrogacao");
    bar->addStretch();
    B_Sair = toolButton(Panel_ToolBar, bar, "B_Sair");
    B_Sair->setEnabled(true);
    B_Sair->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);

    auto *area = new QFrame(this);
    area->setObjectName(QStringLiteral("Panel_Lista"));
    area->setFrameShape(QFrame::StyledPanel);
    area->setStyleSheet(QStringLiteral("#Panel_Lista { background: white; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(area, 1);
    retranslateUi();
}

void TF_CotacaoCompra::retranslateUi()
{
    setWindowTitle(tr("Compra de Suprimentos"));
    B_Novo->setText(tr("&Novo"));
    B_Altera->setText(tr("&Altera"));
    B_Exclui->setText(tr("&Exclui"));
    B_Filtro->setText(tr("&Filtro"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_EnviarOrdemCompra->setText(tr("En&viar O.C."));
    b_EnviarOrdemCompra->setToolTip(tr("Enviar a(s) orden(s) de compra do processo selecionado"));
    b_HistoricoProrrogacao->setText(tr("Histórico Prorrogação"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
}

void TF_CotacaoCompra::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
