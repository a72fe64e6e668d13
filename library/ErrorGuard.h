// Qt does not carry exceptions through its event loop: every handler the
// library connects runs through guard(), which hands what escapes to the
// installed exception handler (the error form once DBSync ran).
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace velta {

using ExceptionHandler = std::function<void(QObject *sender, const std::exception &)>;

// Installs the handler; an empty one restores the default (a plain message box).
void setExceptionHandler(ExceptionHandler handler);

// Shows the current exception through the handler; Abort is swallowed.
void handleException(QObject *sender, std::exception_ptr error) noexcept;

template <typename F>
auto guard(QObject *sender, F &&f)
{
    return [sender, f = std::forward<F>(f)](auto &&...args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (...) {
            handleException(sender, std::current_exception());
        }
    };
}

// Runs f at once under the guard; true when it completed.
bool runGuarded(QObject *sender, const std::function<void()> &f);

} // namespace velta
