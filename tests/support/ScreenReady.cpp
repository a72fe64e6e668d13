/*
 * Runs a callback on a modal screen from a timer inside the screen's own event loop. whenReady()
 * blocks in open() until the screen closes, while each poll asks screenReady().
 */
#include "support/ScreenReady.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

QWidget *visibleLoadingOverlay()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_Loading") && w->isVisible())
            return w;
    return nullptr;
}

bool screenReady(const QWidget *screen)
{
    return screen->isVisible() && QApplication::activeModalWidget() == screen && !visibleLoadingOverlay();
}

bool whenReady(QDialog &screen, const std::function<void()> &open, const std::function<void()> &ready,
               int timeoutMs, int pollMs)
{
    bool done = false;
    QElapsedTimer waiting;
    waiting.start();
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, &screen, [&] {
        if (!screenReady(&screen)) {
            // A screen not yet visible has nothing to reject, so polling goes on.
            if (waiting.elapsed() > timeoutMs && screen.isVisible())
                screen.reject();
            return;
        }
        // Stopped first, since ready() may run an event loop in which another poll would call it
        // again.
        poll.stop();
        done = true;
        ready();
        screen.close();
        // A screen may ignore close(); reject() then ends its loop so open() can return.
        if (screen.isVisible())
            screen.reject();
    });
    poll.start();
    open();
    return done;
}

} // namespace testsupport
