/*
 * Turns exceptions into messages for the user and lets none travel on. runGuarded and the guard()
 * wrappers catch, handleException sorts by type, and the handler set with setExceptionHandler, or
 * the plain box when none is set, receives the exception to show.
 */
#include "library/ErrorGuard.h"

#include "library/Abort.h"
#include "db/db.h"

#include <QApplication>
#include <QMessageBox>

namespace velta {

namespace {
ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}

void defaultHandler(QObject *, const std::exception &e)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Erro"), messageOf(e), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // server and file texts are not markup
    box.exec();
}
} // namespace

QString messageOf(const std::exception &e)
{
    // The two Error classes carry their text as a QString; other exceptions have just what(), read
    // as UTF-8.
    if (auto *dbError = dynamic_cast<const db::Error *>(&e))
        return dbError->message();
    if (auto *error = dynamic_cast<const Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

void setExceptionHandler(ExceptionHandler handler)
{
    installed() = std::move(handler);
}

void handleException(QObject *sender, std::exception_ptr error) noexcept
{
    try {
        // Rethrown so that the catch clauses can sort it by type; Abort comes first because it
        // also derives from std::exception.
        std::rethrow_exception(error);
    } catch (const Abort &) {
    } catch (const std::exception &e) {
        try {
            if (installed())
                installed()(sender, e);
            else
                defaultHandler(sender, e);
        } catch (const std::exception &inner) {
            // The handler itself failed (the server is gone, say): the user still sees something.
            try {
                // Shows the handler's own failure, not the exception it was given.
                defaultHandler(sender, inner);
            } catch (...) {
            }
        } catch (...) {
        }
    } catch (...) {
        try {
            defaultHandler(sender, std::runtime_error("Erro desconhecido"));
        } catch (...) {
        }
    }
}

bool runGuarded(QObject *sender, const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (...) {
        // An Abort gives false too, though nothing was shown for it.
        handleException(sender, std::current_exception());
        return false;
    }
}

} // namespace velta
