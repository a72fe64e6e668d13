/*
 * Compares two clocks by signed milliseconds, where exactly three hours (10800000) still counts as
 * agreement, and parses a language number after trimming it.
 */
#include "plugin/LibraryRules.h"

namespace velta {

bool relogioDivergente(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 tresHoras = 3 * 3600 * 1000LL;
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca > tresHoras || diferenca < -tresHoras;
}

int idiomaDosParametros(const QString &valor)
{
    bool ok = false;
    const int idioma = valor.trimmed().toInt(&ok);
    return ok ? idioma : 1;
}

} // namespace velta
