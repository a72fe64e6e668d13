// The white tool bar of the base windows: a row of flat buttons of one size
// (26 pixels high) with dividers between groups. Buttons never take the
// focus, so pressing one leaves the active control where it was.
#pragma once

#include <QFrame>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace velta {

class ToolBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int ButtonHeight = 26;

    ToolBar(int buttonWidth, QWidget *parent = nullptr);

    int buttonWidth() const { return m_buttonWidth; }

    // Appends a button named `name` (its objectName).
    QToolButton *addButton(const QString &name);
    // A vertical line between groups of buttons.
    QFrame *addDivider();
    // A blank gap.
    QWidget *addSeparator();
    // A full-width white strip under the buttons.
    QFrame *addBottomPanel(const QString &name);

private:
    int m_buttonWidth;
    QVBoxLayout *m_outer;
    QHBoxLayout *m_row;
};

} // namespace velta
