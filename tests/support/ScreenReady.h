// When a screen that loads as it opens is ready for the user: it is the
// active modal window and no loading overlay is showing.
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace testsupport {

// The loading overlay ("F_Loading") showing now, or null.
QWidget *visibleLoadingOverlay();

bool screenReady(const QWidget *screen);

// Runs `open`, which shows the screen modally, and from inside its event
// loop hands the ready screen to `ready` (checked every pollMs); the screen
// is closed when `ready` returns. A screen not ready within timeoutMs is
// rejected. True when `ready` ran.
bool whenReady(QDialog &screen, const std::function<void()> &open, const std::function<void()> &ready,
               int timeoutMs = 20000, int pollMs = 10);

} // namespace testsupport
