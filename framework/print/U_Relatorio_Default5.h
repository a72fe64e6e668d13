// The report frame of the "5" generation: as TF_Relatorio_Default, with the
// system name after a space and the logo also loaded before the title band
// prints.
#pragma once

#include "framework/print/RelatorioBase.h"

class TF_Relatorio_Default5 : public RelatorioBase {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *parent = nullptr);

protected:
    void QRBand2BeforePrint() override;
};
