// Drives the modal windows a test opens: each new modal window is handed to
// the next step, which must close it (or leave it for a later check and close
// it itself). A window still open after the time-out, or one that no step
// expected, is rejected so that a wrong expectation fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

class Modais : public QObject {
public:
    using Passo = std::function<void(QWidget *)>;

    explicit Modais(std::initializer_list<Passo> passos, int limiteMs = 10000)
        : m_passos(passos), m_limiteMs(limiteMs)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &Modais::verifica);
        m_timer.start();
        pilha().append(this);
    }
    ~Modais() override { pilha().removeAll(this); }

    QStringList vistos;    // objectName of each modal window, in order
    QStringList mensagens; // text of each message box
    int inesperados = 0;   // windows no step expected, or left open too long

    bool terminou() const { return m_passos.empty(); }

    // Unexpected or timed-out windows of every driver so far; a test's
    // cleanup checks it and starts again from zero.
    static int &problemas()
    {
        static int n = 0;
        return n;
    }

    // Common steps
    static Passo aceita()
    {
        return [](QWidget *w) { fecha(w, true); };
    }
    static Passo rejeita()
    {
        return [](QWidget *w) { fecha(w, false); };
    }
    // Answers an input box.
    static Passo responde(const QString &texto)
    {
        return [texto](QWidget *w) {
            if (auto *caixa = qobject_cast<QInputDialog *>(w))
                caixa->setTextValue(texto);
            fecha(w, true);
        };
    }

private:
    static void fecha(QWidget *w, bool ok)
    {
        if (auto *d = qobject_cast<QDialog *>(w))
            ok ? d->accept() : d->reject();
        else
            w->close();
    }

    // Only the newest driver acts: an older one in the same test keeps quiet.
    static QList<Modais *> &pilha()
    {
        static QList<Modais *> lista;
        return lista;
    }

    void verifica()
    {
        if (pilha().isEmpty() || pilha().last() != this)
            return;
        // A window closed since counts as new when it opens again.
        m_tratados.removeIf([](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            m_atual = nullptr;
            return;
        }
        if (modal != m_atual) {
            m_atual = modal;
            m_tempo = 0;
        }
        // Back in a window that opened a nested one: not a new window.
        if (!m_tratados.contains(modal)) {
            m_tratados << modal;
            m_tempo = 0;
            vistos << modal->objectName();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                mensagens << box->text();
            if (m_passos.empty()) {
                ++inesperados;
                ++problemas();
                QTimer::singleShot(0, modal, [modal] { fecha(modal, false); });
                return;
            }
            Passo passo = std::move(m_passos.front());
            m_passos.pop_front();
            // Run outside this timer's slot: the step may open a modal window of its own.
            QPointer<QWidget> alvo(modal);
            QTimer::singleShot(0, this, [alvo, passo] {
                if (alvo)
                    passo(alvo);
            });
            return;
        }
        m_tempo += m_timer.interval();
        if (m_tempo > m_limiteMs) {
            ++inesperados;
            ++problemas();
            m_tempo = 0;
            fecha(modal, false);
        }
    }

    std::deque<Passo> m_passos;
    int m_limiteMs;
    int m_tempo = 0;
    QPointer<QWidget> m_atual;
    QList<QPointer<QWidget>> m_tratados;
    QTimer m_timer;
};
