/*
 * Builds the shared frame of small OK/Cancel dialogs and wires its buttons to virtual handlers, so
 * a derived dialog changes what they do by overriding them. Esc clicks the cancel button instead
 * of closing the window itself, so key and mouse take the same path.
 */
#include "framework/filter/C_Filter.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"

#include <QAction>
#include <QToolButton>

TFilter::TFilter(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    setKeyPreview(true);
    setEnterRule(EnterRecord);
    buildToolBar(67, false);
    // Must come before the lines below, which use both buttons.
    buildOkCancel(B_OK, B_Cancela);
    for (QToolButton *b : {B_OK, B_Cancela})
        b->setFixedSize(67, 25);
    connect(B_OK, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_CancelaClick(); }));
    EscPressiona(this, B_Cancela);
}

void TFilter::EscPressiona(QWidget *janela, QAbstractButton *cancela)
{
    // A shortcut of the window: it comes before the key reaches any control.
    auto *esc = new QAction(janela);
    esc->setObjectName(QStringLiteral("Esc"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    janela->addAction(esc);
    // click() does nothing on a disabled button, so Esc is then without effect too.
    QObject::connect(esc, &QAction::triggered, cancela, &QAbstractButton::click);
}

void TFilter::B_OKClick()
{
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}
