// The report frame of the plain generation: company logo and title on the
// first page, "VELTA - Sistemas Corporativos", "Emissão:" and the page
// number at the foot of every page.
#pragma once

#include "framework/print/RelatorioBase.h"

class TF_Relatorio_Default : public RelatorioBase {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *parent = nullptr);
};
