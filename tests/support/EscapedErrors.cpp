/*
 * Appends each exception's message to the caller's list, held by reference, so the list must
 * outlive the object.
 */
#include "support/EscapedErrors.h"

#include "library/Abort.h"
#include "library/ErrorGuard.h"

namespace testsupport {

EscapedErrors::EscapedErrors(QStringList &into)
{
    velta::setExceptionHandler([&into](QObject *, const std::exception &e) { into << velta::messageOf(e); });
}

EscapedErrors::~EscapedErrors()
{
    velta::setExceptionHandler({});
}

} // namespace testsupport
