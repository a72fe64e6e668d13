/*
 * Starts the sender binary with a prepared environment, steers it with signals and reads its log.
 * All runs of one SenderProcess append to the same temporary file, so log() and logLines() also
 * cover what came before a restart. Except for running() and log(), the methods need an earlier
 * start().
 */
#include "sendertest/SenderProcess.h"

#include "sendertest/MailServer.h"

#include <QFile>

#include <signal.h>

#include <stdexcept>

namespace sendertest {

// The server must already be started, since its port is copied here and is 0 before that.
QProcessEnvironment senderEnvironment(const QString &database, const MailServer &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGUSER", "velta_sender");
    env.insert("PGDATABASE", database);
    env.insert("VELTA_SETTINGS", "/nonexistent/CompraSuprimentos.ini");
    env.insert("VELTA_SMTP_SERVIDOR", "127.0.0.1");
    env.insert("VELTA_SMTP_PORTA", QString::number(server.port()));
    env.insert("VELTA_SMTP_SEGURANCA", "starttls");
    env.insert("VELTA_SMTP_CERTIFICADOS", server.certificate());
    env.insert("VELTA_SMTP_USUARIO", server.user());
    env.insert("VELTA_SMTP_SENHA", server.password());
    env.insert("VELTA_SMTP_TEMPO_LIMITE", "5");
    env.insert("VELTA_ENVIO_CONCESSAO", "8");
    env.insert("VELTA_ENVIO_TENTATIVAS", "10");
    env.insert("VELTA_ENVIO_PAUSA_INICIAL", "1");
    env.insert("VELTA_ENVIO_PAUSA_MAXIMA", "2");
    // Long: rows must arrive through the wake-up, not the polling.
    env.insert("VELTA_ENVIO_CONSULTA", "60");
    return env;
}

int logLines(const QString &log, const QString &text)
{
    // 10 for the date, 8 for the time and 2 spaces. A line shorter than this counts as empty text.
    const int stamp = 20; // "YYYY-MM-DD HH:MM:SS "
    int n = 0;
    for (const QString &line : log.split(QLatin1Char('\n')))
        n += line.mid(stamp).startsWith(text) ? 1 : 0;
    return n;
}

SenderProcess::SenderProcess(QProcessEnvironment env) : m_env(std::move(env)) {}

SenderProcess::~SenderProcess()
{
    if (running())
        kill();
}

void SenderProcess::start()
{
    // The temporary file gets its name only on opening, and it stays open so that a second start
    // finds the same file.
    if (!m_log.isOpen() && !m_log.open())
        throw std::runtime_error("cannot create the sender's log file");
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_env);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_log.fileName(), QIODevice::Append);
    m_process->start(QStringLiteral(SENDER_BINARY), {});
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error("the sender did not start");
}

void SenderProcess::terminate()
{
    m_process->terminate();
}

// Waits for the end, unlike terminate(), which returns at once and needs waitForExit() after it.
void SenderProcess::kill()
{
    m_process->kill();
    m_process->waitForFinished(10000);
}

// A paused process acts on SIGTERM only after resume(), but SIGKILL ends it even while stopped, so
// the destructor needs no resume. The leading :: reaches the system call, which the member kill()
// would otherwise hide.
void SenderProcess::pause()
{
    ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void SenderProcess::resume()
{
    ::kill(pid_t(m_process->processId()), SIGCONT);
}

// False on time-out, and also when the process was already known to have ended.
bool SenderProcess::waitForExit(int ms)
{
    return m_process->waitForFinished(ms);
}

bool SenderProcess::running() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

// -1 stands for an end by signal, as after kill(). Meaningful only once the process has ended.
int SenderProcess::exitCode() const
{
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

QString SenderProcess::log() const
{
    QFile f(m_log.fileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace sendertest
