// Decisions of the entry points, kept apart so that they can be checked
// without loading the library.
#pragma once

#include <QDateTime>
#include <QString>

namespace velta {

// Dates the library converts to or from text.
inline const QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");

// True when the clocks differ by more than three hours (0.125 day).
bool relogioDivergente(const QDateTime &servidor, const QDateTime &local);

// Language number from a hand-over value: 1 when missing or not a number.
int idiomaDosParametros(const QString &valor);

} // namespace velta
