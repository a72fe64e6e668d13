// What escapes the library's guarded handlers (the messages the screens
// would show in the error form), collected instead of shown while the
// object lives; the default message box comes back with its end.
#pragma once

#include <QStringList>

namespace testsupport {

class EscapedErrors {
public:
    explicit EscapedErrors(QStringList &into);
    ~EscapedErrors();
    EscapedErrors(const EscapedErrors &) = delete;
    EscapedErrors &operator=(const EscapedErrors &) = delete;
};

} // namespace testsupport
