// The toolbar frame of the plain generation: a white toolbar strip over
// the window's own controls.
#pragma once

#include "framework/forms/FormBase.h"

class TF_Global_Form : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);

protected:
    void retranslateUi() override;

private:
    void traduz();
};
