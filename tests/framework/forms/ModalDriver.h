// Drives modal windows from inside their own event loop: every modal window
// that opens while the driver is armed is handed to the callback, which must
// close it. A window still open after the time-out is rejected, so that a
// wrong expectation fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(QWidget *)> onModal, int timeoutMs = 10000)
        : m_onModal(std::move(onModal)), m_timeoutMs(timeoutMs)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start();
    }

    // objectNames of the modal windows seen, in order.
    QStringList seen;
    int timedOut = 0;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            m_current = nullptr;
            return;
        }
        if (modal != m_current) {
            m_current = modal;
            m_elapsed = 0;
            seen << modal->objectName();
            m_onModal(modal);
            return;
        }
        m_elapsed += m_timer.interval();
        if (m_elapsed > m_timeoutMs) {
            ++timedOut;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    std::function<void(QWidget *)> m_onModal;
    int m_timeoutMs;
    int m_elapsed = 0;
    QPointer<QWidget> m_current;
    QTimer m_timer;
};
