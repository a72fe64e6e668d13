/*
 * Gives RelatorioBase a system name with a leading space.
 */
#include "framework/print/U_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *parent)
    : RelatorioBase(QStringLiteral(" VELTA - Sistemas Corporativos"), parent)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    RelatorioBase::QRBand2BeforePrint();
    // Comes after the base's own handling of the title band.
    CarregaLogotipo();
}
