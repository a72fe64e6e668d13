/*
 * Passes the system name to RelatorioBase and sets the object name.
 */
#include "framework/print/U_Relatorio_Default.h"

TF_Relatorio_Default::TF_Relatorio_Default(QObject *parent)
    : RelatorioBase(QStringLiteral("VELTA - Sistemas Corporativos"), parent)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
}
