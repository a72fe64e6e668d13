/*
 * Builds the exception for a failed statement or connection, its what() holding the message as
 * UTF-8, and looks up user texts for translation.
 */
#include "db/error.h"

#include <QCoreApplication>

namespace db {

Error::Error(const QString &message, QString sqlState, QString statement, QString fullMessage)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(std::move(sqlState))
    , m_statement(std::move(statement))
    , m_fullMessage(std::move(fullMessage))
{}

QString translated(const char *source)
{
    return QCoreApplication::translate("db", source);
}

} // namespace db
