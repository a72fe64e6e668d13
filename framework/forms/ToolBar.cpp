/*
 * Builds a white bar from two nested layouts: m_outer stacks the button row and the bottom panels,
 * and m_row holds buttons, dividers and gaps from left to right. The constructor ends the row with
 * a stretch, and the add methods for the row rely on it staying last.
 */
#include "framework/forms/ToolBar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta {

namespace {
void paintWhite(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}
} // namespace

ToolBar::ToolBar(int buttonWidth, QWidget *parent) : QFrame(parent), m_buttonWidth(buttonWidth)
{
    paintWhite(this);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(0);
    // Takes up the spare width, which keeps the buttons packed at the left.
    m_row->addStretch(1);
    m_outer->addLayout(m_row);
}

QToolButton *ToolBar::addButton(const QString &name)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(m_buttonWidth, ButtonHeight);
    // Inserts just before the stretch: with two buttons the row counts 3 items, so the third
    // button goes in at index 2.
    m_row->insertWidget(m_row->count() - 1, button);
    return button;
}

QFrame *ToolBar::addDivider()
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, ButtonHeight);
    m_row->insertWidget(m_row->count() - 1, line);
    return line;
}

QWidget *ToolBar::addSeparator()
{
    auto *gap = new QWidget(this);
    gap->setFixedSize(8, ButtonHeight);
    m_row->insertWidget(m_row->count() - 1, gap);
    return gap;
}

QFrame *ToolBar::addBottomPanel(const QString &name)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFixedHeight(2);
    paintWhite(panel);
    // Goes into m_outer and not the row, so it spans the full width; further panels stack below
    // it.
    m_outer->addWidget(panel);
    return panel;
}

} // namespace velta
