// Dialogs and simple screens on DevExpress-style grids: as TF_Single_Form,
// except that Enter is left to a memo or such a grid.
#pragma once

#include "framework/forms/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

protected:
    void FormCreate();
    void retranslateUi() override;

private:
    void traduz();
};
