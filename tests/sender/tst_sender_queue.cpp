// The queue under a real mail server that goes away, answers "try later",
// is shared by two senders, or loses its sender in the middle of a message;
// and the sender's stop and wake-ups.
#include "sendertest/MailServer.h"
#include "sendertest/SenderProcess.h"
#include "sendertest/TestQueue.h"
#include "support/cluster/Cluster.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace sendertest;

namespace {

// What the log says of one row, in order: "retry N s", "sent" or "failed".
QStringList eventsOf(const QString &log, const QString &id)
{
    const QRegularExpression event(
        QStringLiteral("^\\S+ \\S+ (?:retry %1 in (\\d+) s|(sent) %1 |(failed) %1,)")
            .arg(QRegularExpression::escape(id)));
    QStringList out;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = event.match(line);
        if (m.hasMatch())
            out << (m.captured(1).isEmpty() ? m.captured(2) + m.captured(3)
                                            : "retry " + m.captured(1) + " s");
    }
    return out;
}

} // namespace

class TestSenderQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void temporaryFailures_data();
    void temporaryFailures();
    void twoSendersShareTheQueue();
    void batchesDoNotMeet();
    void failingRowInABatch_data();
    void failingRowInABatch();
    void leaseEndsMidBatch();
    void killedMidSend_data();
    void killedMidSend();
    void stopsAfterTheMessageInFlight();
    void pollsWithoutWakeUp();
    void wakeUpDuringAQuery();

private:
    QString m_db;
    std::unique_ptr<TestQueue> m_queue;
    QTemporaryDir m_dir;
    int m_servers = 0;
    QString newFolder() { return m_dir.filePath(QString::number(++m_servers)); }
};

void TestSenderQueue::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("sender_queue"));
    m_queue = std::make_unique<TestQueue>(m_db);
}

void TestSenderQueue::cleanup()
{
    // Rows a test leaves waiting must not reach the next test's senders.
    m_queue->value("DELETE FROM velta.notificacao WHERE situacao_envio = 'A'");
}

void TestSenderQueue::temporaryFailures_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<bool>("downAtStart");
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("events");

    // Pauses start at 1 s and double up to 2 s.
    QTest::newRow("server down, then up") << QStringList() << true << true << 10 << "E"
                                          << "" << QStringList{"retry 1 s", "retry 2 s", "sent"};
    QTest::newRow("server says try later twice")
        << QStringList{"--tempfail", "2"} << false << false << 10 << "E"
        << "" << QStringList{"retry 1 s", "retry 2 s", "sent"};
    QTest::newRow("server down for good")
        << QStringList() << true << false << 3 << "F"
        << "gave up after 3 attempts" << QStringList{"retry 1 s", "retry 2 s", "failed"};
}

void TestSenderQueue::temporaryFailures()
{
    QFETCH(QStringList, serverOptions);
    QFETCH(bool, downAtStart);
    QFETCH(bool, comesBack);
    QFETCH(int, attempts);
    QFETCH(QString, situacao);
    QFETCH(QString, reason);
    QFETCH(QStringList, events);

    MailServer server(newFolder(), true, serverOptions);
    server.start();
    const int port = server.port();
    if (downAtStart)
        server.stop();
    QProcessEnvironment env = senderEnvironment(m_db, server);
    env.insert("VELTA_ENVIO_TENTATIVAS", QString::number(attempts));
    const QString id = m_queue->add(Row());
    SenderProcess sender(env);
    sender.start();

    if (comesBack) {
        QTRY_VERIFY_WITH_TIMEOUT(m_queue->state(id)["tentativas"].toInt() >= 2, 20000);
        const QVariantMap waiting = m_queue->state(id);
        QCOMPARE(waiting["situacao_envio"].toString(), QString("A"));
        QVERIFY2(waiting["motivo_falha"].toString().contains("connect"),
                 qPrintable(waiting["motivo_falha"].toString()));
        server.start(port);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), situacao, 30000);
    const QVariantMap state = m_queue->state(id);
    QVERIFY2(state["motivo_falha"].toString().contains(reason), qPrintable(state["motivo_falha"].toString()));
    QCOMPARE(server.receivedWithId(state["message_id"].toString()).size(), situacao == "E" ? 1 : 0);

    QTRY_COMPARE(eventsOf(sender.log(), id).size() >= events.size(), true);
    const QStringList seen = eventsOf(sender.log(), id);
    if (comesBack) // how many tries fall before the server is back is up to timing
        QCOMPARE((QStringList{seen[0], seen[1], seen.last()}), events);
    else
        QCOMPARE(seen, events);
    if (!comesBack)
        QCOMPARE(state["tentativas"].toInt(), events.size());
}

void TestSenderQueue::twoSendersShareTheQueue()
{
    // Slow enough replies that both senders get their share.
    MailServer server(newFolder(), true, {"--delay-ms", "40"});
    server.start();
    SenderProcess first(senderEnvironment(m_db, server)), second(senderEnvironment(m_db, server));
    first.start();
    second.start();
    QTRY_VERIFY_WITH_TIMEOUT(first.log().contains("connected") && second.log().contains("connected"), 20000);

    QStringList ids;
    for (int i = 0; i < 40; ++i) {
        Row row;
        row.subject = QStringLiteral("Convite nº %1").arg(i);
        ids << m_queue->add(row);
    }
    const QString inList = "id_notificacao IN (" + ids.join(',') + ")";
    QTRY_COMPARE_WITH_TIMEOUT(
        m_queue->value("SELECT count(*) FROM velta.notificacao WHERE enviado = 1 AND " + inList),
        QString::number(ids.size()), 60000);
    QCOMPARE(m_queue->value("SELECT count(*) FROM velta.notificacao WHERE tentativas <> 1 AND " + inList),
             QString("0"));
    QCOMPARE(m_queue->value("SELECT count(DISTINCT tomado_por) FROM velta.notificacao WHERE " + inList),
             QString("2"));

    QSet<QString> received;
    for (const QString &id : ids) {
        const QString messageId = m_queue->state(id)["message_id"].toString();
        QCOMPARE(server.receivedWithId(messageId).size(), 1);
        received << messageId;
    }
    QCOMPARE(received.size(), ids.size());
    QCOMPARE(server.received().size(), ids.size());
}

void TestSenderQueue::batchesDoNotMeet()
{
    QStringList ids;
    for (int i = 0; i < 6; ++i)
        ids << m_queue->add(Row());
    testsupport::Connection first(QStringLiteral("velta_sender"), m_db),
        second(QStringLiteral("velta_sender"), m_db);
    // The first sender's batch is still being taken (its transaction open):
    // the second neither waits for it nor takes any of its rows.
    second.exec("SET statement_timeout = '10s'");
    first.exec("BEGIN");
    const QList<QStringList> firstRows =
        first.rows("SELECT id_notificacao, tentativas FROM velta.notificacao_tomar('s1', 60, 4)");
    const QList<QStringList> secondRows =
        second.rows("SELECT id_notificacao, tentativas FROM velta.notificacao_tomar('s2', 60, 4)");
    first.exec("COMMIT");
    // Held by their leases now, taken by nobody else.
    QCOMPARE(second.rows("SELECT id_notificacao FROM velta.notificacao_tomar('s2', 60, 4)").size(), 0);

    QStringList taken;
    for (const QList<QStringList> &rows : {firstRows, secondRows})
        for (const QStringList &row : rows) {
            QCOMPARE(row[1], QString("1"));
            taken << row[0];
        }
    QCOMPARE(taken, ids); // oldest first, each once
    QCOMPARE(firstRows.size(), 4);
    const QString inList = "id_notificacao IN (" + ids.join(',') + ")";
    QCOMPARE(m_queue->value("SELECT string_agg(tomado_por || ':' || tentativas, ',' ORDER BY id_notificacao)"
                            "  FROM velta.notificacao WHERE " + inList),
             QString("s1:1,s1:1,s1:1,s1:1,s2:1,s2:1"));
}

void TestSenderQueue::failingRowInABatch_data()
{
    QTest::addColumn<bool>("takeable");
    QTest::addColumn<QString>("reason");
    QTest::newRow("row that cannot be composed") << true << "invalid recipient address";
    QTest::newRow("row that cannot be taken") << false << "not taken: ";
}

// One bad row in the middle of the rows taken together fails by itself;
// those before and after it go out once each.
void TestSenderQueue::failingRowInABatch()
{
    QFETCH(bool, takeable);
    QFETCH(QString, reason);
    MailServer server(newFolder(), true);
    server.start();
    const QString before = m_queue->add(Row());
    Row unusable;
    unusable.recipients = QStringLiteral("vendas.alfa.com.br");
    const QString bad =
        takeable ? m_queue->add(unusable)
                 : m_queue->value("INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente,"
                                  " destinatario, tentativas) VALUES (nextval('velta.sq_notificacao'), 'ADMIN',"
                                  " 'compras@velta.com.br', 'vendas@alfa.com.br', 1000) RETURNING id_notificacao");
    const QString after = m_queue->add(Row());
    // Started once all three wait: they come in one batch.
    SenderProcess sender(senderEnvironment(m_db, server));
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(after), QString("E"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(bad), QString("F"), 20000);
    const QVariantMap failed = m_queue->state(bad);
    QVERIFY2(failed["motivo_falha"].toString().contains(reason), qPrintable(failed["motivo_falha"].toString()));
    QCOMPARE(failed["tomado"].toString(), QString());
    for (const QString &id : {before, after}) {
        const QVariantMap state = m_queue->state(id);
        QCOMPARE(state["situacao_envio"].toString(), QString("E"));
        QCOMPARE(state["tentativas"].toString(), QString("1"));
        QCOMPARE(state["tomado_por"], m_queue->state(after)["tomado_por"]);
        QCOMPARE(server.receivedWithId(state["message_id"].toString()).size(), 1);
    }
    QCOMPARE(server.received().size(), 2);
    QVERIFY(sender.running());
}

// A sender held up (here stopped) in the middle of its batch past the
// lease: another sender takes and sends the rest, and the first, when it
// goes on, sends none of them again.
void TestSenderQueue::leaseEndsMidBatch()
{
    MailServer server(newFolder(), true, {"--stall", "LENTO", "--stall-seconds", "2"});
    server.start();
    Row slow;
    slow.subject = QStringLiteral("Convite LENTO");
    const QString first = m_queue->add(slow);
    const QStringList rest{m_queue->add(Row()), m_queue->add(Row())};

    SenderProcess held(senderEnvironment(m_db, server));
    held.start();
    QTRY_VERIFY_WITH_TIMEOUT(server.has("stalled"), 20000);
    held.pause();
    for (const QString &id : rest) {
        QCOMPARE(m_queue->state(id)["tentativas"].toString(), QString("1"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_queue->value("SELECT tomado_ate < clock_timestamp() FROM velta.notificacao WHERE id_notificacao = " + id),
            QString("t"), 20000);
    }

    SenderProcess next(senderEnvironment(m_db, server));
    next.start();
    for (const QString &id : rest)
        QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(first), QString("E"), 20000);
    held.resume();
    QTRY_VERIFY_WITH_TIMEOUT(held.log().contains("gave back " + rest[0] + " and the 1 rows after it untried"), 20000);
    // Whatever it did with the first row, the held sender is done with its batch.
    QTRY_VERIFY_WITH_TIMEOUT(held.log().contains("not recorded " + first), 20000);

    for (const QString &id : rest) {
        const QVariantMap state = m_queue->state(id);
        QCOMPARE(state["tentativas"].toString(), QString("2"));
        QCOMPARE(state["situacao_envio"].toString(), QString("E"));
        QCOMPARE(server.receivedWithId(state["message_id"].toString()).size(), 1);
    }
    QVERIFY(held.running());
}

void TestSenderQueue::killedMidSend_data()
{
    QTest::addColumn<bool>("serverKeepsIt");
    QTest::addColumn<int>("copies");
    // The server had not accepted the message when its sender died.
    QTest::newRow("message not yet accepted") << false << 1;
    // The server had it but its reply never reached the sender: the receiver
    // gets it twice, with one Message-ID.
    QTest::newRow("reply lost") << true << 2;
}

void TestSenderQueue::killedMidSend()
{
    QFETCH(bool, serverKeepsIt);
    QFETCH(int, copies);
    QStringList options{"--stall", "LENTO", "--stall-seconds", "30"};
    if (serverKeepsIt)
        options << "--stall-keep";
    MailServer server(newFolder(), true, options);
    server.start();
    QProcessEnvironment env = senderEnvironment(m_db, server);
    env.insert("VELTA_SMTP_TEMPO_LIMITE", "4");
    env.insert("VELTA_ENVIO_CONCESSAO", "6");

    Row slow;
    slow.subject = QStringLiteral("Ordem de Compra LENTO 2026/7");
    slow.files = {{QStringLiteral("Ordem 2026-7.pdf"), pdf("Ordem 2026/7", 100)}};
    const QString a = m_queue->add(slow);
    // Taken ahead by the same sender while it mails the first.
    const QString b = m_queue->add(Row());

    SenderProcess dying(env);
    dying.start();
    QTRY_VERIFY_WITH_TIMEOUT(server.has("stalled"), 20000);
    dying.kill();
    const QVariantMap held = m_queue->state(a);
    QCOMPARE(held["situacao_envio"].toString(), QString("A"));
    QCOMPARE(held["tomado"].toString(), QString("t"));

    SenderProcess next(env);
    next.start();
    const QString c = m_queue->add(Row());
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(c), QString("E"), 20000);
    // Until its lease runs out the row stays with the dead sender.
    QCOMPARE(m_queue->state(a)["situacao_envio"].toString(), QString("A"));
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(a), QString("E"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(b), QString("E"), 30000);

    const QVariantMap state = m_queue->state(a);
    QCOMPARE(state["tentativas"].toString(), QString("2"));
    QVERIFY(state["tomado_por"] != held["tomado_por"]);
    const QList<QJsonObject> received = server.receivedWithId(state["message_id"].toString());
    QCOMPARE(received.size(), copies);
    for (const QJsonObject &copy : received) {
        QCOMPARE(copy["date"], received.first()["date"]);
        QCOMPARE(server.file(copy["attachments"].toArray()[0].toObject()["file"].toString()),
                 slow.files[0].bytes);
    }
    for (const QString &other : {b, c})
        QCOMPARE(server.receivedWithId(m_queue->state(other)["message_id"].toString()).size(), 1);
}

void TestSenderQueue::stopsAfterTheMessageInFlight()
{
    MailServer server(newFolder(), true, {"--stall", "LENTO", "--stall-seconds", "2"});
    server.start();
    Row slow;
    slow.subject = QStringLiteral("Convite LENTO");
    const QString inFlight = m_queue->add(slow);
    const QString after = m_queue->add(Row());

    SenderProcess sender(senderEnvironment(m_db, server));
    sender.start();
    QTRY_VERIFY_WITH_TIMEOUT(server.has("stalled"), 20000);
    sender.terminate();
    QVERIFY(sender.waitForExit(20000));
    QCOMPARE(sender.exitCode(), 0);

    QCOMPARE(m_queue->situacao(inFlight), QString("E"));
    QCOMPARE(server.receivedWithId(m_queue->state(inFlight)["message_id"].toString()).size(), 1);
    // Taken ahead meanwhile, it is given back as it was.
    const QVariantMap untouched = m_queue->state(after);
    QCOMPARE(untouched["situacao_envio"].toString(), QString("A"));
    QCOMPARE(untouched["tentativas"].toString(), QString("0"));
    QCOMPARE(untouched["tomado"].toString(), QString());
    QVERIFY(sender.log().trimmed().endsWith("stopped"));
}

void TestSenderQueue::pollsWithoutWakeUp()
{
    MailServer server(newFolder(), true);
    server.start();
    QProcessEnvironment env = senderEnvironment(m_db, server);
    env.insert("VELTA_ENVIO_CONSULTA", "1");
    SenderProcess sender(env);
    sender.start();
    QTRY_VERIFY_WITH_TIMEOUT(sender.log().contains("connected"), 20000);

    // A row that raises no wake-up (queued by something that bypasses the trigger).
    m_queue->value("ALTER TABLE velta.notificacao DISABLE TRIGGER notificacao_avisa_inclusao");
    const QString id = m_queue->add(Row());
    m_queue->value("ALTER TABLE velta.notificacao ENABLE TRIGGER notificacao_avisa_inclusao");
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 10000);
}

void TestSenderQueue::wakeUpDuringAQuery()
{
    MailServer server(newFolder(), true);
    server.start();
    QProcessEnvironment env = senderEnvironment(m_db, server);
    // Only a wake-up brings the row in time: the next look is ten minutes away.
    env.insert("VELTA_ENVIO_CONSULTA", "600");
    SenderProcess sender(env);
    sender.start();
    QTRY_VERIFY_WITH_TIMEOUT(sender.log().contains("connected"), 20000);

    testsupport::Connection first(QStringLiteral("postgres"), m_db), second(QStringLiteral("postgres"), m_db);
    const auto waitingForTheQueue = [&](const QString &who) {
        return !m_queue->value(QStringLiteral(
                                   "SELECT 1 FROM pg_locks l JOIN pg_stat_activity a USING (pid) "
                                   " WHERE NOT l.granted AND l.relation = 'velta.notificacao'::regclass AND %1")
                                   .arg(who))
                    .isEmpty();
    };
    const QString theSender = QStringLiteral("a.usename = 'velta_sender' AND a.datname = current_database()");
    // The sender, woken, waits to take a row behind the first lock; the
    // second lock queues behind the sender's, so that the sender takes
    // nothing and then waits again, now to ask when a row is due.
    first.exec("BEGIN");
    first.exec("LOCK TABLE velta.notificacao IN ACCESS EXCLUSIVE MODE");
    m_queue->value("NOTIFY velta_notificacao");
    QTRY_VERIFY_WITH_TIMEOUT(waitingForTheQueue(theSender), 20000);
    second.send("BEGIN; LOCK TABLE velta.notificacao IN ACCESS EXCLUSIVE MODE");
    QTRY_VERIFY_WITH_TIMEOUT(waitingForTheQueue(QStringLiteral("a.query LIKE 'BEGIN; LOCK%'")), 20000);
    first.exec("COMMIT");
    second.wait();
    QTRY_VERIFY_WITH_TIMEOUT(waitingForTheQueue(theSender + " AND a.query LIKE '%notificacao_espera%'"), 20000);

    // Queued while that question waits: its answer (nothing due) comes
    // after the row's wake-up, in the same reply.
    const QString id = second.value("SELECT velta.enfileira_notificacao(90, 'compras@velta.com.br', "
                                    "'fornecedor@alfa.com.br', 'Acordar', 'Entre duas consultas.', "
                                    "'VELTA_MAT.PROCESSO_COMPRA', '1', 1)")
                           .toString();
    second.exec("COMMIT");
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->situacao(id), QString("E"), 20000);
}

QTEST_MAIN(TestSenderQueue)
#include "tst_sender_queue.moc"
