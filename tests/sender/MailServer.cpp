/*
 * Runs the test mail server as a Python child process and reads back what it left in its folder.
 * The constructor prepares the folder and, for a secure server, the certificate; start launches
 * the process and waits for it to announce its port. The reading methods look only at files in the
 * folder, never at the process, so they also work after stop.
 */
#include "sendertest/MailServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace sendertest {

namespace {

// Throws with the program's error output on a bad exit code, a crash, a failed start or a run over
// 60 seconds.
void run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (program + QLatin1String(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError()))
                .toStdString());
}

} // namespace

// An empty password counts as none given and is replaced by the 32 hex digits of a new UUID.
MailServer::MailServer(const QString &folder, bool secure, QStringList options, QString password)
    : m_folder(folder), m_secure(secure), m_options(std::move(options)),
      m_password(password.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : password)
{
    QDir().mkpath(m_folder);
    if (m_secure)
        run(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=localhost",
             "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", m_folder + "/key.pem", "-out",
             certificate()});
}

MailServer::~MailServer()
{
    stop();
}

QString MailServer::certificate() const
{
    return m_folder + QStringLiteral("/cert.pem");
}

void MailServer::start(int port)
{
    QStringList args{QStringLiteral(SENDER_TEST_SERVER), "--port", QString::number(port)};
    if (m_keep)
        args << "--out" << m_folder;
    if (m_secure)
        args << "--cert" << certificate() << "--key" << m_folder + "/key.pem"
             << "--user" << user();
    args << m_options;
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Passed in the environment because command line arguments show up in the process list.
    env.insert(QStringLiteral("SMTP_TEST_PASSWORD"), m_password);
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The Debian interpreter: aiosmtpd is a Debian package.
    m_process->start(QStringLiteral("/usr/bin/python3"), args);
    // Output may arrive in pieces, so a partial line means waiting again, up to 15 seconds each
    // time. The first complete line decides: "READY 40123" sets the port to 40123, anything else
    // ends in the exception.
    while (m_process->waitForReadyRead(15000)) {
        if (!m_process->canReadLine())
            continue;
        const QByteArray line = m_process->readLine().trimmed();
        if (!line.startsWith("READY "))
            break;
        m_port = line.mid(6).toInt();
        return;
    }
    throw std::runtime_error("the test mail server did not start");
}

// Does nothing when no process exists, so the destructor may follow an explicit stop. m_port keeps
// its value, which lets start(port()) ask for the same port again.
void MailServer::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(10000))
        m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
}

QList<QJsonObject> MailServer::received() const
{
    QList<QJsonObject> out;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString &name : names)
        out << QJsonDocument::fromJson(file(name)).object();
    // The folder lists names in text order, where 10 comes before 2, so arrival order has to come
    // from seq.
    std::sort(out.begin(), out.end(),
              [](const QJsonObject &a, const QJsonObject &b) { return a["seq"].toInt() < b["seq"].toInt(); });
    return out;
}

// Takes the id without angle brackets: a@b finds "<a@b>". More than one result means the message
// was delivered more than once.
QList<QJsonObject> MailServer::receivedWithId(const QString &messageId) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &m : received())
        if (m["message_id"].toString() == QLatin1Char('<') + messageId + QLatin1Char('>'))
            out << m;
    return out;
}

// A file that cannot be opened gives the same empty result as an empty one; has() tells them
// apart.
QByteArray MailServer::file(const QString &name) const
{
    QFile f(m_folder + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool MailServer::has(const QString &name) const
{
    return QFile::exists(m_folder + QLatin1Char('/') + name);
}

} // namespace sendertest
