// Drives a run of modal windows step by step: each step waits until the
// active modal window has the expected objectName, then acts on it. A step
// runs from a timer of its own, so an action that opens the next modal
// window (a click that asks a question) does not hold up the script. A
// window left waiting longer than the time-out is rejected, so a wrong
// expectation fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

class ModalScript : public QObject {
public:
    using Action = std::function<void(QWidget *)>;

    explicit ModalScript(int timeoutMs = 10000) : m_timeoutMs(timeoutMs)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start();
    }

    // Adds a step for the next modal window named `name`.
    ModalScript &on(const QString &name, Action action)
    {
        m_steps.push_back({name, std::move(action)});
        return *this;
    }

    bool finished() const { return m_next == m_steps.size(); }
    // objectNames of the modal windows acted on or rejected, in order.
    QStringList seen;
    int timedOut = 0;

private:
    struct Step {
        QString name;
        Action action;
    };

    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            m_last = nullptr;
            return;
        }
        // One step per appearance of a window: a window that comes back
        // after another one closed counts as appearing again.
        if (modal != m_last) {
            m_last = modal;
            m_waited = 0;
            if (m_next < m_steps.size() && modal->objectName() == m_steps[m_next].name) {
                seen << modal->objectName();
                Action action = m_steps[m_next++].action;
                QPointer<QWidget> target = modal;
                QTimer::singleShot(0, this, [action, target] {
                    if (target)
                        action(target);
                });
                return;
            }
        }
        m_waited += m_timer.interval();
        if (m_waited > m_timeoutMs) {
            ++timedOut;
            seen << QStringLiteral("timeout:") + modal->objectName();
            m_waited = 0;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_timeoutMs;
    int m_waited = 0;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};
