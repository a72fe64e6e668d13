/*
 * Keeps one process-wide error handler and passes exceptions to it, logging them when none is set.
 */
#include "ui/Guard.h"

#include <QDebug>

#include <utility>

namespace ui {

namespace {
ErrorHandler &handler()
{
    static ErrorHandler h;
    return h;
}
} // namespace

ErrorHandler setErrorHandler(ErrorHandler h)
{
    return std::exchange(handler(), std::move(h));
}

void reportException(std::exception_ptr error) noexcept
{
    // Also catches what the handler itself throws: leaving a noexcept function would end the
    // process.
    try {
        if (handler()) {
            handler()(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning("Unhandled error: %s", e.what());
    } catch (...) {
        qWarning("Unhandled error of unknown type");
    }
}

} // namespace ui
