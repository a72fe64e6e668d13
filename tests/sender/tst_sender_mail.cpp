// What arrives: notifications like those the workspace queues, delivered by
// the sender (set up from a private settings file) over STARTTLS and AUTH to
// a real mail server on loopback, decoded there by Python's email package;
// and the rows that can never be delivered.
#include "sendertest/MailServer.h"
#include "sendertest/SenderProcess.h"
#include "sendertest/TestQueue.h"
#include "support/cluster/Cluster.h"

#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace sendertest;

// Follows each notification from end to end: a test puts a row in the queue, polls its delivery
// state until the sender settles it, then compares the row with what the mail server recorded
// under that row's Message-ID. One database, one server and one running sender are made in
// initTestCase and shared by the tests, so rows pile up and the checks look them up by id instead
// of counting totals. The data tables hold whole Row values, which QtTest carries in a QVariant;
// that needs the metatype declared here. When the tests are over, the sender is stopped and its
// log examined.
Q_DECLARE_METATYPE(sendertest::Row)

namespace {

// The same size and seed give the same bytes in each run, so a failing attachment can be
// reproduced.
QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // Only the low 8 bits of each number are kept. The bytes range over 0 to 255, so the content
    // cannot travel unencoded.
    for (char &c : b)
        c = char(random.generate());
    return b;
}

QStringList addressesOf(const QString &list)
{
    QStringList out;
    for (const QString &a : list.split(QLatin1Char(';')))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty string.
QStringList strings(const QJsonValue &array)
{
    QStringList out;
    for (const QJsonValue &v : array.toArray())
        out << v.toString();
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared here, calling each one once per row of the
// _data slot with the same name.
class TestSenderMail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void workspaceNotifications_data();
    void workspaceNotifications();
    void permanentRefusals_data();
    void permanentRefusals();
    void storedFileNames_data();
    void storedFileNames();
    void rowThatCannotBeTaken();

private:
    // Members are destroyed in reverse order, so the folder, declared first, outlives the server
    // that works inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<MailServer> m_server;
    std::unique_ptr<TestQueue> m_queue;
    std::unique_ptr<SenderProcess> m_sender;
};

void TestSenderMail::initTestCase()
{
    const QString database = testsupport::freshDatabase(QStringLiteral("sender_mail"));
    m_queue = std::make_unique<TestQueue>(database);
    // The address given to --refuse gets a 550 reply from this server; permanentRefusals depends
    // on it.
    m_server = std::make_unique<MailServer>(m_dir.filePath("mail"), true,
                                            QStringList{"--refuse", "ninguem@alfa.com.br"});
    // Started before the settings are written, because they contain its port.
    m_server->start();

    // Everything from the installation settings file, the password too.
    const QString ini = m_dir.filePath("CompraSuprimentos.ini");
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The port is filled in first; the other three go in together in one pass, so a percent sign
    // in a path or password is not taken for a marker. With consulta=60 the sender looks by itself
    // only once a minute, so the 20 s waits below count on its being woken when a row is queued.
    f.write(
        QStringLiteral("[Smtp]\nservidor=127.0.0.1\nporta=%1\nseguranca=starttls\ncertificados=%2\n"
                       "usuario=%3\nsenha=%4\ntempo_limite=5\n"
                       "[Envio]\nconcessao=8\ntentativas=3\npausa_inicial=1\npausa_maxima=2\nconsulta=60\n")
            .arg(m_server->port())
            .arg(m_server->certificate(), m_server->user(), m_server->password())
            .toUtf8());
    // Closing flushes the text to disk before the sender reads it.
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QProcessEnvironment env = senderEnvironment(database, *m_server);
    // Settings with these prefixes are dropped from the environment, so the file is the only place
    // left for them. keys() returns a separate list, so removing entries inside the loop is fine.
    for (const QString &key : env.keys())
        if (key.startsWith("VELTA_SMTP_") || key.startsWith("VELTA_ENVIO_"))
            env.remove(key);
    env.insert("VELTA_SETTINGS", ini);
    m_sender = std::make_unique<SenderProcess>(env);
    m_sender->start();
    // If the sender does not connect in time, this fails and QtTest runs none of the tests.
    QTRY_VERIFY_WITH_TIMEOUT(m_sender->log().contains("connected to the database"), 20000);
}

void TestSenderMail::cleanupTestCase()
{
    // QtTest calls this even when initTestCase failed, possibly before the sender was made.
    if (!m_sender)
        return;
    m_sender->terminate();
    // The exit code has a meaning only once the process has ended, and by then the log covers the
    // whole run.
    QVERIFY(m_sender->waitForExit(20000));
    QCOMPARE(m_sender->exitCode(), 0);
    QVERIFY2(!m_sender->log().contains(m_server->password()), "the password must never be logged");
}

void TestSenderMail::workspaceNotifications_data()
{
    QTest::addColumn<Row>("row");
    // One expected content type per file, in the order of row.files.
    QTest::addColumn<QStringList>("types");

    Row proposal;
    proposal.recipients = QStringLiteral("vendas@alfa.com.br; compras@alfa.com.br");
    proposal.subject = QStringLiteral("Cotação 2026/15 – Proposta da Alfa Embalagens");
    // Has bare line feeds, accents, a line too long for one encoded line, and a line with a single
    // dot, which in SMTP would end the message unless it is escaped.
    proposal.body =
        QStringLiteral("Prezado fornecedor,\n\nsegue a proposta da cotação nº 15, válida até 30/06.\n.\n"
                       "Uma linha bem comprida, com acentuação (ção, ã, é, ü, ñ) e mais de setenta e seis "
                       "caracteres, que a codificação precisa quebrar sem perder nada.\n\nAtenciosamente,\n"
                       "Depto. de Compras");
    proposal.files = {
        {QStringLiteral("Proposta Comercial nº 15 – Alfa.pdf"), pdf("Proposta nº 15 – Alfa", 120)}};
    QTest::newRow("proposal with its PDF") << proposal << QStringList{"application/pdf"};

    Row order;
    order.recipients = QStringLiteral("pedidos@beta.com.ar");
    // Too long, with its accents, for one encoded word, so the header has to be split and joined
    // again without loss.
    order.subject = QStringLiteral("Orden de Compra Nº 2026/42 – Suministro de piezas (año 2026, Sr. Muñoz)");
    order.body = QStringLiteral(
        "Estimado proveedor:\r\nadjuntamos la orden de compra y los anexos de la solicitud.\r\n");
    // Names with accents, one long enough to fold, and one with quotes and a semicolon, which are
    // delimiters in a header parameter. The text file mixes CRLF and LF and must keep both; the
    // empty file must still arrive as an attachment.
    order.files = {
        {QStringLiteral("Ordem de Compra 2026-42.pdf"), pdf("Ordem de Compra 2026/42 – Beta", 200)},
        {QStringLiteral("Especificação técnica da peça.docx"), randomBytes(50000, 7)},
        {QStringLiteral("Planilha de orçamento – revisão final com um nome comprido o bastante para dobrar a "
                        "linha.xlsx"),
         randomBytes(3000, 8)},
        {QStringLiteral("Relatório \"final\"; versão 2.txt"),
         QStringLiteral("linha 1 – ção\r\nlinha 2\n.\n").toUtf8()},
        {QStringLiteral("vazio.txt"), QByteArray()},
    };
    QTest::newRow("order with its PDF and request attachments")
        << order
        << QStringList{"application/pdf",
                       "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "text/plain",
                       "text/plain"};

    // Read from the database in pieces of 4 MB: the last byte must arrive too.
    Row large;
    // 5 MB makes one full piece and a second of 1 MB. The small file behind it shows that the next
    // attachment starts cleanly. The bytes are noise, so the expected PDF type can only come from
    // the name.
    large.files = {{QStringLiteral("Desenho técnico.pdf"), randomBytes(5 * 1024 * 1024, 9)},
                   {QStringLiteral("resumo.txt"), QByteArrayLiteral("resumo\n")}};
    QTest::newRow("file larger than one piece, then another")
        << large << QStringList{"application/pdf", "text/plain"};

    Row injected;
    injected.subject = QStringLiteral("Aviso\r\nBcc: intruso@exemplo.com");
    QTest::newRow("line break in the subject") << injected << QStringList{};
}

void TestSenderMail::workspaceNotifications()
{
    QFETCH(Row, row);
    QFETCH(QStringList, types);
    const QString id = m_queue->add(row);
    // E is the state of a delivered row; F, in the tests below, that of a failed one.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 20000);

    const QVariantMap state = m_queue->state(id);
    QCOMPARE(state["enviado"].toString(), QString("1"));
    QCOMPARE(state["tentativas"].toString(), QString("1"));
    QVERIFY(!state["data_envio"].toString().isEmpty());
    QVERIFY2(state["resposta_servidor"].toString().startsWith("250 "),
             qPrintable(state["resposta_servidor"].toString()));
    QCOMPARE(state["motivo_falha"].toString(), QString());
    // Polled, since the log line may appear after the row's state. The space after the id keeps
    // row 1 from matching row 12.
    QTRY_COMPARE(logLines(m_sender->log(), "sent " + id + " "), 1);

    const QList<QJsonObject> copies = m_server->receivedWithId(state["message_id"].toString());
    QCOMPARE(copies.size(), 1);
    const QJsonObject mail = copies.first();
    const QStringList recipients = addressesOf(row.recipients);
    QCOMPARE(mail["mail_from"].toString(), row.sender);
    // The envelope recipients and the To header are compared separately, as a mail can carry
    // different ones.
    QCOMPARE(strings(mail["rcpt_tos"]), recipients);
    QCOMPARE(mail["from"].toString(), row.sender);
    QCOMPARE(strings(mail["to"]), recipients);
    QVERIFY(!strings(mail["headers"]).contains("bcc"));
    QString subject = row.subject;
    subject.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(mail["subject"].toString(), subject);
    // Mail lines end in CRLF while a row may hold bare LF, so both sides are brought to LF. The
    // replacement works in place, hence the copy of row.body.
    QString body = mail["body"].toString();
    QCOMPARE(body.replace("\r\n", "\n"), QString(row.body).replace("\r\n", "\n"));

    // Standard encodings only: not one raw 8-bit byte on the wire.
    const QByteArray raw = m_server->file(QString::number(mail["seq"].toInt()) + ".eml");
    // Without this an empty file would pass the next check, as all_of is true for no bytes.
    QVERIFY(!raw.isEmpty());
    // Where char is signed, a byte such as 0xC3 is negative and would pass as less than 0x80; the
    // cast prevents that.
    QVERIFY(std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

    const QJsonArray attachments = mail["attachments"].toArray();
    // Checked before the loop, which uses one index for the attachments, the files and the types.
    QCOMPARE(attachments.size(), row.files.size());
    for (int i = 0; i < row.files.size(); ++i) {
        const QJsonObject a = attachments[i].toObject();
        QCOMPARE(a["filename"].toString(), row.files[i].name);
        QCOMPARE(a["content_type"].toString(), types[i]);
        // Not QCOMPARE: a mismatch then reports the file's name.
        QVERIFY2(m_server->file(a["file"].toString()) == row.files[i].bytes, qPrintable(row.files[i].name));
    }
}

void TestSenderMail::permanentRefusals_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("recipients");
    // Part of the text expected in motivo_falha, not the whole of it.
    QTest::addColumn<QString>("reason");

    const QString from = QStringLiteral("compras@velta.com.br");
    QTest::newRow("refused by the server") << from << "ninguem@alfa.com.br"
                                           << "550 5.1.1 <ninguem@alfa.com.br>";
    // One refused recipient stops the whole message: nobody gets a partial send.
    QTest::newRow("one of two refused") << from << "vendas@alfa.com.br;ninguem@alfa.com.br"
                                        << "550 5.1.1";
    QTest::newRow("not an address") << from << "vendas.alfa.com.br"
                                    << "invalid recipient address";
    // Unlike a line break in the subject, which becomes spaces, one in an address makes the row
    // fail.
    QTest::newRow("header in the address") << from << "vendas@alfa.com.br\r\nBcc: intruso@exemplo.com"
                                           << "invalid recipient address";
    // Splits into two blank pieces, which leaves nobody to send to.
    QTest::newRow("no address in the list") << from << " ; "
                                            << "no recipient address";
    QTest::newRow("sender not an address") << "Compras Velta"
                                           << "vendas@alfa.com.br"
                                           << "invalid sender address";
}

void TestSenderMail::permanentRefusals()
{
    QFETCH(QString, sender);
    QFETCH(QString, recipients);
    QFETCH(QString, reason);
    Row bad;
    bad.sender = sender;
    bad.recipients = recipients;
    const QString refused = m_queue->add(bad);
    // The queue goes on after a refusal.
    const QString next = m_queue->add(Row());
    // The refused row was queued first, so once this one is out the other is expected to be
    // settled and its state is read without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(next), QString("E"), 20000);

    const QVariantMap state = m_queue->state(refused);
    QCOMPARE(state["situacao_envio"].toString(), QString("F"));
    QCOMPARE(state["enviado"].toString(), QString("0"));
    // The settings allow three attempts; a single one shows that the refusal was not retried.
    QCOMPARE(state["tentativas"].toString(), QString("1"));
    QVERIFY2(state["motivo_falha"].toString().contains(reason), qPrintable(state["motivo_falha"].toString()));
    QCOMPARE(state["espera"].toString(), QString());
    QCOMPARE(m_server->receivedWithId(state["message_id"].toString()).size(), 0);
    QTRY_COMPARE(logLines(m_sender->log(), "failed " + refused + ","), 1);
}

// Rows an administrator wrote straight into the tables (or written before
// the queue's routines kept names plain): only the base name goes out.
void TestSenderMail::storedFileNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sent");
    QTest::newRow("climbing path") << "../../../etc/cron.d/x.sh" << "x.sh";
    QTest::newRow("absolute path") << "/tmp/boleto.pdf" << "boleto.pdf";
    // Backslashes count as separators too, whatever system the sender runs on.
    QTest::newRow("Windows path") << "C:\\Users\\..\\nota fiscal.pdf" << "nota fiscal.pdf";
    // No file name remains after the last separator, so a fixed one is used.
    QTest::newRow("only a place") << "../.." << "anexo";
}

void TestSenderMail::storedFileNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, sent);
    // Row and file in one statement: the sender never sees the row without it.
    const QString id = m_queue->value(
        QStringLiteral(
            "WITH n AS (INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente, destinatario,"
            "                                          assunto, mensagem)"
            "           VALUES (nextval('velta.sq_notificacao'), 'ADMIN', 'compras@velta.com.br',"
            "                   'vendas@alfa.com.br', 'Arquivo', 'Segue.') RETURNING id_notificacao)"
            "INSERT INTO velta.notificacao_anexo"
            " SELECT nextval('velta.sq_notificacao_anexo'), id_notificacao, '\\x255044462d', $n$%1$n$ FROM n"
            " RETURNING id_notificacao")
            .arg(stored));
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 20000);
    const QList<QJsonObject> copies = m_server->receivedWithId(m_queue->state(id)["message_id"].toString());
    QCOMPARE(copies.size(), 1);
    const QJsonArray attachments = copies.first()["attachments"].toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments[0].toObject()["filename"].toString(), sent);
}

// A row no sender can take (its attempts at the limit) fails by itself
// with the reason; the row behind it goes out.
void TestSenderMail::rowThatCannotBeTaken()
{
    // A Row has no field for the attempts, so this row is inserted directly with the count already
    // at 1000.
    const QString stuck = m_queue->value(
        "INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente, destinatario, tentativas)"
        " VALUES (nextval('velta.sq_notificacao'), 'ADMIN', 'compras@velta.com.br', 'vendas@alfa.com.br', 1000)"
        " RETURNING id_notificacao");
    const QString next = m_queue->add(Row());
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(next), QString("E"), 20000);
    const QVariantMap state = m_queue->state(stuck);
    QCOMPARE(state["situacao_envio"].toString(), QString("F"));
    QVERIFY2(state["motivo_falha"].toString().startsWith("not taken: "), qPrintable(state["motivo_falha"].toString()));
    // The error raised by the bad row must not bring the sender down.
    QVERIFY(m_sender->running());
}

// Supplies main(). The moc include below is needed because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestSenderMail)
#include "tst_sender_mail.moc"
