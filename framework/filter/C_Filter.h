// The frame of small OK/Cancel dialogs: both buttons only close the window,
// and each dialog derived from it gives B_OK its meaning. Enter moves to the
// next control, except in a plain grid (next column) and in a memo.
#pragma once

#include "framework/forms/FormBase.h"

class QAbstractButton;

class TFilter : public FormBase {
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);

    QToolButton *B_OK;
    QToolButton *B_Cancela;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

    // Esc anywhere in the window presses `cancela`.
    static void EscPressiona(QWidget *janela, QAbstractButton *cancela);
};
