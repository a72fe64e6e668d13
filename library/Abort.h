// Exceptions with a meaning of their own to the error guard.
#pragma once

#include <QString>
#include <stdexcept>

namespace velta {

// Ends an action after the user has been told why; never shown.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortAction() { throw Abort(); }

// A program error with a message meant for the user (Portuguese text).
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The message of whatever escaped, as the user or the server would see it.
QString messageOf(const std::exception &e);

} // namespace velta
