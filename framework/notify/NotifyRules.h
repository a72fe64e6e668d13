// The rules of the notification form that need no window and no database:
// the e-mail test, address lists, placeholders, size texts and the e-mail
// type of each notification process.
#pragma once

#include "framework/notify/NotifyObjects.h"

#include <QString>
#include <QStringList>

namespace notify {

// True when the address passes the e-mail test. Besides the characters the
// test lists, blanks and control characters are refused: an address is one
// word, and a line break in it would reach the mail headers.
bool EmailValido(const QString &email);

// The parts of a ";"-separated address list, line breaks removed and each
// part trimmed; empty parts stay (a list ending with ";" has one).
QStringList divideEmails(const QString &lista);

// Placeholders replaced in tag order, every occurrence, ignoring letter case.
QString SubstituiVariavelMensagem(const KeyedList<TTag> &tags, QString texto);

// File size as shown in the attachment list ("1.5 Mb").
QString tamanhoFormatado(qint64 bytes);

// E-mail type of a notification process: the addresses a recipient starts
// with, and the type a typed address is registered under.
QString tipoMailLista(int idProcesso);    // "FI", "CP" or "TODOS"
QString tipoMailRegistro(int idProcesso); // "FI", "CP" or "PE"

// A key or id as text: numbers without exponent or trailing ".0".
QString textoChave(const QVariant &valor);

} // namespace notify
