// The sender program run by a test: its login on the suite's database, its
// settings in the environment (or a settings file), its log kept.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace sendertest {

class MailServer;

// Settings for a sender of the mail server: STARTTLS with its certificate,
// its login, and short pauses, lease and time-out so that tests run fast.
// No settings file unless the caller names one.
QProcessEnvironment senderEnvironment(const QString &database, const MailServer &server);

// Lines of a sender's log (past their date and time) that start with text.
int logLines(const QString &log, const QString &text);

class SenderProcess {
public:
    explicit SenderProcess(QProcessEnvironment env);
    ~SenderProcess(); // ends a sender still running (SIGKILL)
    SenderProcess(const SenderProcess &) = delete;
    SenderProcess &operator=(const SenderProcess &) = delete;

    void start();
    void terminate(); // SIGTERM
    void kill();      // SIGKILL
    void pause();     // SIGSTOP: held up as by a busy machine
    void resume();    // SIGCONT
    bool waitForExit(int ms);
    bool running() const;
    int exitCode() const;
    // Everything it logged so far.
    QString log() const;

private:
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_process;
    // A file rather than a pipe: nobody has to read it for the sender to go on.
    QTemporaryFile m_log;
};

} // namespace sendertest
