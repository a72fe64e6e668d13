// The toolbar frame of the "5" generation: as TF_Global_Form, with a white
// strip under the toolbar buttons.
#pragma once

#include "framework/forms/FormBase.h"

class TF_Global_Form5 : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

protected:
    void retranslateUi() override;

private:
    void traduz();
};
