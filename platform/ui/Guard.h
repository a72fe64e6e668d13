// Qt cannot carry an exception through its event loop: every handler that
// touches the database runs through guarded(), which hands what escapes to
// the handler the library installs (the error form).
#pragma once

#include <exception>
#include <functional>

namespace ui {

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Replaces the process-wide handler and returns the previous one. Without a
// handler errors are logged with qWarning.
ErrorHandler setErrorHandler(ErrorHandler handler);

void reportException(std::exception_ptr error) noexcept;

// Runs f; returns false when it threw (the error has then been reported).
template <class F> bool guarded(F &&f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

} // namespace ui
