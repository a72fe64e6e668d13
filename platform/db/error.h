#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failed statement or connection. SQLSTATE and server text are kept apart
// so that the error form can hand the raw text to the server for translation.
class Error : public std::runtime_error {
public:
    Error(const QString &message, QString sqlState = {}, QString statement = {}, QString fullMessage = {});

    // The server's primary message (or the client's, for connection failures).
    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }
    QString statement() const { return m_statement; }
    // Everything libpq reported, with severity, detail and hint lines.
    QString fullMessage() const { return m_fullMessage.isEmpty() ? m_message : m_fullMessage; }
    bool isConnectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }

private:
    QString m_message, m_sqlState, m_statement, m_fullMessage;
};

// A message of this layer in the user's language: Portuguese source texts,
// marked with QT_TRANSLATE_NOOP("db", ...) where they are written.
QString translated(const char *source);

} // namespace db
