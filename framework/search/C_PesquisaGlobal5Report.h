// The report variant of TF_PesquisaGlobal5: one more shared instance made at
// load. No screen of this library opens it.
#pragma once

#include "framework/search/C_PesquisaGlobal5.h"

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
