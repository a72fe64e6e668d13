// Where the sender's settings come from: the installation settings file,
// the environment winning over it, a password only from a private file or
// the environment and never in the log; settings that would be unsafe or
// could not work stop it before it starts.
#include "sendertest/MailServer.h"
#include "sendertest/SenderProcess.h"
#include "sendertest/TestQueue.h"
#include "support/cluster/Cluster.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace sendertest;

// One mail server and one queue, made in initTestCase(), serve all the rows. Each row starts a
// sender process of its own, so rows differ only in the settings file, its mode and the
// environment changes.
class TestSenderSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void delivers_data();
    void delivers();
    void refusesToStart_data();
    void refusesToStart();

private:
    // A sender with the given settings file (mode) and environment changes
    // ("NAME=value" sets, "NAME" removes); {port}, {password}, {certificate}
    // and {user} stand for the server's.
    QProcessEnvironment environment(const QString &ini, QFile::Permissions mode, const QStringList &changes);
    // Applied to the file's text and to the values in the changes, so the test tables can name
    // what the server only gives at run time.
    QString fill(QString text) const;

    QString m_db;
    // Declared before m_server and so destroyed after it: the server's directory is still there
    // while the server is torn down.
    QTemporaryDir m_dir;
    std::unique_ptr<MailServer> m_server;
    std::unique_ptr<TestQueue> m_queue;
};

namespace {
const QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kShared = kPrivate | QFile::ReadGroup | QFile::ReadOther;

// The password stands in double quotes because it holds a comma and a semicolon. One refusal row
// strips exactly the text "{password}" with its quotes, so a change to that line must keep the two
// in step.
const QString kFullFile =
    QStringLiteral("[Smtp]\nservidor=127.0.0.1\nporta={port}\nseguranca=starttls\n"
                   "certificados={certificate}\nusuario={user}\nsenha=\"{password}\"\n");
// Everything the environment would otherwise give.
const QStringList kNoEnvironment{"VELTA_SMTP_SERVIDOR",     "VELTA_SMTP_PORTA",   "VELTA_SMTP_SEGURANCA",
                                 "VELTA_SMTP_CERTIFICADOS", "VELTA_SMTP_USUARIO", "VELTA_SMTP_SENHA"};
} // namespace

// The server has to exist before environment() is called, because fill() reads its port, password,
// certificate and user. The UUID makes the password unique, so finding it in a log cannot be a
// chance match.
void TestSenderSettings::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("sender_settings"));
    m_queue = std::make_unique<TestQueue>(m_db);
    // Commas and semicolons mean something in an INI file.
    m_server =
        std::make_unique<MailServer>(m_dir.filePath("mail"), true, QStringList(),
                                     QStringLiteral("Senha, com; vírgula ") + QUuid::createUuid().toString());
    m_server->start();
}

// Works on its own copy, as replace() changes the string in place. With the server on port 2525,
// "porta={port}" becomes "porta=2525"; text without placeholders comes back unchanged.
QString TestSenderSettings::fill(QString text) const
{
    return text.replace("{port}", QString::number(m_server->port()))
        .replace("{password}", m_server->password())
        .replace("{certificate}", m_server->certificate())
        .replace("{user}", m_server->user());
}

// Starts from the sender's usual environment, then adds the file, then applies the changes, so a
// change has the last word. An empty ini writes no file and leaves mode unused.
QProcessEnvironment TestSenderSettings::environment(const QString &ini, QFile::Permissions mode,
                                                    const QStringList &changes)
{
    QProcessEnvironment env = senderEnvironment(m_db, *m_server);
    if (!ini.isEmpty()) {
        // Numbers the files over all calls (settings1.ini, settings2.ini), so no row inherits the
        // text or the permissions of an earlier one.
        static int files = 0;
        const QString path = m_dir.filePath(QStringLiteral("settings%1.ini").arg(++files));
        QFile f(path);
        // The mode is set explicitly because the one a new file gets depends on the process's
        // umask. The file is closed at the end of this block, before a sender can read it.
        if (!f.open(QIODevice::WriteOnly) || f.write(fill(ini).toUtf8()) < 0 || !f.setPermissions(mode))
            qFatal("cannot write the settings file");
        env.insert("VELTA_SETTINGS", path);
    }
    for (const QString &change : changes) {
        // Only the first "=" separates, so a value may contain more of them. "NAME=" sets an empty
        // value, which is not the same as "NAME", which removes the variable.
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.remove(change);
        else
            env.insert(change.left(eq), fill(change.mid(eq + 1)));
    }
    return env;
}

void TestSenderSettings::delivers_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("changes");

    // The file has the same six settings that kNoEnvironment removes, so nothing but the file can
    // supply them.
    QTest::newRow("everything from a private file") << kFullFile << kNoEnvironment;
    // Port, security mode, user and password all differ between file and environment. The mail can
    // arrive only if the environment's port is used instead of port 1.
    QTest::newRow("environment wins over the file")
        << "[Smtp]\nservidor=127.0.0.1\nporta=1\nseguranca=tls\nusuario=outro\nsenha=errada\n"
        << QStringList{"VELTA_SMTP_PORTA={port}", "VELTA_SMTP_SEGURANCA=starttls",
                       "VELTA_SMTP_USUARIO={user}", "VELTA_SMTP_SENHA={password}"};
}

void TestSenderSettings::delivers()
{
    QFETCH(QString, ini);
    QFETCH(QStringList, changes);
    const QString password = m_server->password();
    const QString id = m_queue->add(Row());
    SenderProcess sender(environment(ini, kPrivate, changes));
    sender.start();
    // The sender works in another process, so the row's state is polled, for up to 20 seconds,
    // until it reads "E".
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 20000);
    sender.terminate();
    // Waiting for the exit first means the log checks below also cover what is written while
    // shutting down.
    QVERIFY(sender.waitForExit(20000));
    QCOMPARE(sender.exitCode(), 0);
    QVERIFY2(!sender.log().contains(password), "the password must never be logged");
    QCOMPARE(logLines(sender.log(), "warning"), 0);
}

void TestSenderSettings::refusesToStart_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QFile::Permissions>("mode");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("message");

    // The same file and environment as the row that delivers; only the mode differs, so the
    // permissions alone must cause the refusal.
    QTest::newRow("password in a file others may read")
        << kFullFile << kShared << kNoEnvironment << "chmod 600";
    // The constant is copied before the quotes are taken out. The mode stays private, so the
    // refusal cannot come from the permissions.
    QTest::newRow("password with commas not in quotes")
        << QString(kFullFile).replace("\"{password}\"", "{password}") << kPrivate << kNoEnvironment
        << "double quotes";
    QTest::newRow("login without a password")
        << QString() << kPrivate << QStringList{"VELTA_SMTP_SENHA"} << "no usable password";
    QTest::newRow("password in clear across the network")
        << QString() << kPrivate
        << QStringList{"VELTA_SMTP_SEGURANCA=nenhuma", "VELTA_SMTP_SERVIDOR=mail.example.com"} << "in clear";
    QTest::newRow("unknown security mode")
        << QString() << kPrivate << QStringList{"VELTA_SMTP_SEGURANCA=ssl"} << "starttls, tls or nenhuma";
    // Both are 5, the boundary case: an equal lease is refused too, not just a shorter one.
    QTest::newRow("lease not longer than the time-out")
        << QString() << kPrivate << QStringList{"VELTA_ENVIO_CONCESSAO=5", "VELTA_SMTP_TEMPO_LIMITE=5"}
        << "concessao";
    QTest::newRow("batch beyond what the server takes")
        << QString() << kPrivate << QStringList{"VELTA_ENVIO_LOTE=101"} << "lote";
    // The variable is removed because the environment wins over the file and would hide the bad
    // port.
    QTest::newRow("port not a number") << "[Smtp]\nporta=vinte e cinco\n"
                                       << kPrivate << QStringList{"VELTA_SMTP_PORTA"} << "porta";
}

// Nothing asks this sender to stop: it has to exit by itself with code 2, and one that starts
// normally fails at the wait. The message is checked as well, so that a refusal for another reason
// does not pass.
void TestSenderSettings::refusesToStart()
{
    QFETCH(QString, ini);
    QFETCH(QFile::Permissions, mode);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    SenderProcess sender(environment(ini, mode, changes));
    sender.start();
    QVERIFY(sender.waitForExit(20000));
    QCOMPARE(sender.exitCode(), 2);
    QVERIFY2(sender.log().contains(message), qPrintable(sender.log()));
    QVERIFY(!sender.log().contains(m_server->password()));
}

QTEST_MAIN(TestSenderSettings)
#include "tst_sender_settings.moc"
