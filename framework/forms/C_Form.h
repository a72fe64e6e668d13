// Dialogs and simple screens on plain data grids: a sizeable window with
// the exit button, Esc through it, and Enter moving on.
#pragma once

#include "framework/forms/C_Global_Form.h"

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);

protected:
    void FormCreate();
    void retranslateUi() override;

private:
    void traduz();
};
