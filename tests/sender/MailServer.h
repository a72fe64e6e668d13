// The loopback mail server the sender's tests and benchmark talk to:
// smtp_server.py (aiosmtpd) in a child process, with STARTTLS on a
// certificate made for the run and AUTH with a password made for the run.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace sendertest {

class MailServer {
public:
    // folder receives the messages; secure: STARTTLS and AUTH required, with
    // the password given or else one made up.
    MailServer(const QString &folder, bool secure, QStringList options = {}, QString password = {});
    ~MailServer();
    MailServer(const MailServer &) = delete;
    MailServer &operator=(const MailServer &) = delete;

    // Listens on port (0: any free one) once this returns; throws when it cannot.
    void start(int port = 0);
    void stop();
    int port() const { return m_port; }

    QString user() const { return QStringLiteral("compras.sender"); }
    QString password() const { return m_password; }
    QString certificate() const; // the certificate to trust

    // Only counts the messages instead of keeping them (for timing).
    void discardMessages() { m_keep = false; }

    // Accepted messages as smtp_server.py describes them, in arrival order.
    QList<QJsonObject> received() const;
    QList<QJsonObject> receivedWithId(const QString &messageId) const;
    QByteArray file(const QString &name) const;
    bool has(const QString &name) const;

private:
    QString m_folder;
    bool m_secure;
    bool m_keep = true;
    QStringList m_options;
    QString m_password;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace sendertest
