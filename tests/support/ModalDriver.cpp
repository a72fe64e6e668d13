/*
 * A timer looks for the active modal window, and poll() acts when it changes. arrived() hands the
 * window to take() or refuse(), or leaves it waiting until the time-out. Windows taken are
 * remembered until eventFilter() sees them hide, which is how a window that comes back is told
 * from a new one. Steps and refusals run from zero timers, after poll() has returned.
 */
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>

namespace testsupport {

namespace {
constexpr int kPollMs = 10;

// Kept in order of creation: the last is the one that acts, and the one before it takes over when
// that is destroyed.
QList<ModalDriver *> &drivers()
{
    static QList<ModalDriver *> live;
    return live;
}
} // namespace

ModalDriver::ModalDriver(int timeoutMs) : m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start();
    drivers().append(this);
    // Windows already open (the screen a test works in) are not new when
    // they become active again; a busy machine may poll right then, while
    // the screen's action still runs after its question closed.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            returnsTo(window);
}

// The timer already runs here, but it can only fire from an event loop, so the steps are queued
// before the first poll.
ModalDriver::ModalDriver(std::initializer_list<Step> steps, int timeoutMs) : ModalDriver(timeoutMs)
{
    for (const Step &step : steps)
        next(step);
}

ModalDriver::ModalDriver(Step everyWindow, int timeoutMs) : ModalDriver(timeoutMs)
{
    m_everyWindow = std::move(everyWindow);
}

ModalDriver::~ModalDriver()
{
    drivers().removeAll(this);
    for (const QPointer<QWidget> &w : std::as_const(m_taken))
        if (w)
            w->removeEventFilter(this);
}

ModalDriver &ModalDriver::on(const QString &name, Step step)
{
    m_steps.push_back({name, std::move(step)});
    return *this;
}

ModalDriver &ModalDriver::next(Step step)
{
    m_steps.push_back({QString(), std::move(step)});
    return *this;
}

ModalDriver &ModalDriver::returnsTo(QWidget *window)
{
    if (!m_taken.contains(window)) {
        m_taken << window;
        window->installEventFilter(this);
    }
    return *this;
}

int &ModalDriver::problems()
{
    static int count = 0;
    return count;
}

void ModalDriver::poll()
{
    // An older driver keeps quiet while a newer one lives.
    if (drivers().isEmpty() || drivers().constLast() != this)
        return;
    m_taken.removeAll(QPointer<QWidget>());
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_last = nullptr;
        return;
    }
    // Also true when a window is active again after one it opened: going from A to B and back to A
    // calls arrived() for A twice, each time with a fresh wait.
    if (modal != m_last) {
        m_last = modal;
        m_waited = 0;
        if (arrived(modal))
            return;
    }
    // A window whose step is still at work is not kept waiting.
    if (running(modal)) {
        m_waited = 0;
        return;
    }
    // Counts polls, not clock time, so a blocked event loop does not use up the wait. At 10 ms a
    // poll and a limit of 10000, the 1001st counted poll is the first over it.
    m_waited += m_timer.interval();
    if (m_waited > m_timeoutMs) {
        ++timedOut;
        ++problems();
        seen << QStringLiteral("timeout:") + modal->objectName();
        qWarning("ModalDriver: %s left open too long, rejected", qPrintable(modal->objectName()));
        // A window that stays open in spite of the rejection gets another full wait, then counts
        // as a problem again.
        m_waited = 0;
        close(modal, false);
    }
}

bool ModalDriver::arrived(QWidget *window)
{
    const bool back = m_taken.contains(window);
    if (!m_steps.empty()) {
        const Pending &first = m_steps.front();
        // A step without a name takes only a new window; a named one takes its window new or back.
        // While on("A") is first in line, a window "B" is not refused but waits for the time-out.
        if (first.name.isEmpty() ? !back : first.name == window->objectName()) {
            // Moved out before pop_front() destroys the entry. The step leaves the queue before it
            // runs, so finished() can be true while the last step is still to act.
            Step step = std::move(m_steps.front().step);
            m_steps.pop_front();
            take(window, std::move(step));
            return true;
        }
        // Back in a window that opened another one, or not the window the step waits for.
        return false;
    }
    if (back)
        return false;
    if (m_everyWindow) {
        take(window, m_everyWindow);
        return true;
    }
    refuse(window);
    return true;
}

void ModalDriver::remember(QWidget *window)
{
    seen << window->objectName();
    if (auto *box = qobject_cast<QMessageBox *>(window))
        messages << box->text();
    if (!m_taken.contains(window)) {
        m_taken << window;
        // Hidden, it counts as new when it opens again.
        window->installEventFilter(this);
    }
}

void ModalDriver::take(QWidget *window, Step step)
{
    remember(window);
    QPointer<QWidget> target(window);
    // With this as context, the call is dropped if the driver is destroyed first; the QPointer
    // covers a window destroyed meanwhile.
    QTimer::singleShot(0, this, [this, target, step = std::move(step)] {
        if (!target)
            return;
        m_running << target;
        // Takes the window off the list even if the step throws. Nested steps end innermost first,
        // so the last entry is this step's own.
        struct Done {
            QList<QPointer<QWidget>> &running;
            ~Done() { running.removeLast(); }
        } done{m_running};
        step(target);
    });
}

void ModalDriver::refuse(QWidget *window)
{
    ++unexpected;
    ++problems();
    seen << QStringLiteral("unexpected:") + window->objectName();
    qWarning("ModalDriver: no step left for %s, refused", qPrintable(window->objectName()));
    if (auto *box = qobject_cast<QMessageBox *>(window))
        messages << box->text();
    QPointer<QWidget> target(window);
    QTimer::singleShot(0, this, [target] {
        if (target)
            close(target, false);
    });
}

bool ModalDriver::running(QWidget *window) const
{
    // Only the innermost step counts. If A's step opens B, the list is A, B; once B's step has
    // returned, a B still open starts to use up its wait.
    return !m_running.isEmpty() && m_running.constLast() == window;
}

bool ModalDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        window->removeEventFilter(this);
        m_taken.removeAll(QPointer<QWidget>(window));
        // Without this, a window hidden and shown again between two polls would look unchanged and
        // get no step.
        if (m_last == window)
            m_last = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void ModalDriver::close(QWidget *window, bool accepted)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        accepted ? dialog->accept() : dialog->reject();
    else
        window->close();
}

ModalDriver::Step ModalDriver::accept()
{
    return [](QWidget *w) { close(w, true); };
}

ModalDriver::Step ModalDriver::reject()
{
    return [](QWidget *w) { close(w, false); };
}

ModalDriver::Step ModalDriver::enter(const QString &text)
{
    return [text](QWidget *w) {
        if (auto *box = qobject_cast<QInputDialog *>(w))
            box->setTextValue(text);
        close(w, true);
    };
}

ModalDriver::Step ModalDriver::press(QMessageBox::StandardButton button, QString *text)
{
    return [button, text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->button(button))
            return;
        // Read before the click, which may close the box and run whatever waits for its answer.
        if (text)
            *text = box->text();
        box->button(button)->click();
    };
}

} // namespace testsupport
