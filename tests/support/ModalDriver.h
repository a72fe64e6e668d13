// Drives the modal windows a test opens, from inside their own event loops.
// Each modal window that becomes active is handed to the next step, which
// acts on it and should close it. A step runs from a timer of its own, so a
// step whose action opens the next window (a click that asks a question)
// does not hold up the driver.
//
//   - on(name, step): the next window of that objectName, whether it is new
//     or active again after a window it opened closed;
//   - next(step), or the steps given to the constructor: the next new window,
//     whatever its name;
//   - the one-callback constructor: every new window, as many as come.
//
// A new window once every step has run is refused at once; a window that
// waits longer than the time-out (for a step of its name, or for its step
// to close it, not counting the step's own run) is rejected. Both count as
// problems, so a wrong expectation fails the test instead of hanging it.
// Only the newest live driver acts.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace testsupport {

class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget *)>;
    static constexpr int kTimeoutMs = 10000;

    explicit ModalDriver(int timeoutMs = kTimeoutMs);
    ModalDriver(std::initializer_list<Step> steps, int timeoutMs = kTimeoutMs);
    explicit ModalDriver(Step everyWindow, int timeoutMs = kTimeoutMs);
    ~ModalDriver() override;

    ModalDriver &on(const QString &name, Step step);
    ModalDriver &next(Step step);
    // A window that comes back after the steps' windows close is not new.
    // Windows shown when the driver is made count as such by themselves.
    ModalDriver &returnsTo(QWidget *window);

    bool finished() const { return m_steps.empty(); }

    QStringList seen;     // objectName of each window taken; "unexpected:" or "timeout:" before it otherwise
    QStringList messages; // text of each message box among them
    int unexpected = 0;   // new windows after every step had run
    int timedOut = 0;

    // Unexpected and timed-out windows of every driver so far; a suite's
    // cleanup checks it and sets it back to zero.
    static int &problems();

    // Common steps.
    static Step accept();
    static Step reject();
    // Types the text into an input box and accepts it.
    static Step enter(const QString &text);
    // Clicks a button of a message box, keeping its text when asked.
    // Any other window is left for the time-out.
    static Step press(QMessageBox::StandardButton button, QString *text = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending {
        QString name; // empty: any new window
        Step step;
    };

    void poll();
    // A window that became the active modal one; false when it is left to wait.
    bool arrived(QWidget *window);
    void take(QWidget *window, Step step);
    void refuse(QWidget *window);
    void remember(QWidget *window);
    bool running(QWidget *window) const;
    static void close(QWidget *window, bool accepted);

    std::deque<Pending> m_steps;
    Step m_everyWindow;
    int m_timeoutMs;
    int m_waited = 0;
    QPointer<QWidget> m_last;           // the active modal window of the last poll
    QList<QPointer<QWidget>> m_taken;   // windows taken and still shown
    QList<QPointer<QWidget>> m_running; // windows whose step is running, innermost last
    QTimer m_timer;
};

} // namespace testsupport
