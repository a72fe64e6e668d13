// 1,000 queued notifications with a 200 KB PDF each, delivered by the sender
// to Postfix's smtp-sink on loopback, beside the same messages sent by a bare
// libcurl loop (one connection, libcurl's own MIME builder) to the same sink.
// Prints "BENCH sender_1000 <msgs/s> msg/s ratio=<ours / bare loop>", the best
// of two runs each. A compiled sink costs little, so the figure is the
// sender's; plain SMTP without login: the cost of TLS would be the same on
// both sides and only hide ours.
#include "sendertest/SenderProcess.h"
#include "sendertest/TestQueue.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

#include <curl/curl.h>
#include <libpq-fe.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Rows queued, passes of the bare loop and the count that ends the wait for the sender, so both
// rates divide the same number.
constexpr int kMessages = 1000;
const QByteArray kFrom = "compras@velta.com.br";
const QByteArray kTo = "fornecedor@alfa.com.br";
const QByteArray kBody =
    "Prezado fornecedor,\nsegue a ordem de compra em anexo.\n\nAtenciosamente,\nCompras\n";
const QByteArray kFileName = "Ordem de Compra 2026-42.pdf";

// smtp-sink on a loopback port of its own, answering every message with 250
// and keeping nothing.
class SmtpSink {
public:
    // Returns only once the sink has greeted a client. If it throws, the destructor below does not
    // run, but m_process is still destroyed, and QProcess kills its child then.
    SmtpSink()
    {
        const QString program = QStringLiteral("/usr/sbin/smtp-sink");
        if (::access(program.toLocal8Bit().constData(), X_OK) != 0)
            throw std::runtime_error("smtp-sink not found: install Debian's postfix package (tools/setup)");
        // A port the system just gave out and took back.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("no free loopback port");
        // Must be read before close(), after which the server reports port 0.
        m_port = probe.serverPort();
        probe.close();
        QStringList args;
        if (::geteuid() == 0)
            args << QStringLiteral("-u") << QStringLiteral("nobody"); // it will not run as root
        args << QStringLiteral("127.0.0.1:%1").arg(m_port) << QStringLiteral("256");
        // Only the sink's stderr is passed through, so its complaints are visible while stdout
        // keeps just the BENCH line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
        // This proves the program was launched, not that it listens yet; the loop below waits for
        // that.
        if (!m_process.waitForStarted())
            throw std::runtime_error("smtp-sink did not start");
        // Ready once it answers.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            // 220 is the SMTP greeting. A refused connection fails at once, so the pause between
            // tries, 100 times 50 ms, gives the sink about five seconds to open its port.
            if (s.waitForConnected(1000) && s.waitForReadyRead(1000) && s.readAll().startsWith("220"))
                return;
            // A sink that has already exited, for instance because the port was taken meanwhile,
            // will not answer, so the remaining tries are skipped.
            if (m_process.state() != QProcess::Running)
                break;
            QThread::msleep(50);
        }
        throw std::runtime_error("smtp-sink does not answer on port " + std::to_string(m_port));
    }
    ~SmtpSink()
    {
        // Waiting after the kill reaps the child before the QProcess object goes away.
        m_process.kill();
        m_process.waitForFinished();
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// Must stay the same text as the format() call in queueRows, or the two sides would send different
// subjects.
QByteArray subject(int i)
{
    return QStringLiteral("Ordem de Compra nº %1 – envio").arg(i).toUtf8();
}

struct PgFinish {
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct PgClear {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Connection = std::unique_ptr<PGconn, PgFinish>;
using Result = std::unique_ptr<PGresult, PgClear>;

// Host, user and password come from the PG* environment. libpq hands back a connection object even
// when connecting fails, so the status decides, and the error text is copied before the object is
// closed.
Connection administrator(const QByteArray &database)
{
    Connection c(PQconnectdb(("dbname=" + database).constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

// Sends one statement and throws unless it succeeds. Parameters travel as text except the one at
// the zero-based index binaryParam: text ends at the first zero byte, which would cut a PDF short.
Result run(PGconn *c, const char *sql, const std::vector<QByteArray> &params = {}, int binaryParam = -1)
{
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (size_t i = 0; i < params.size(); ++i) {
        values.push_back(params[i].constData());
        lengths.push_back(int(params[i].size()));
        formats.push_back(int(i) == binaryParam ? 1 : 0);
    }
    // No parameter types are given, so the server infers them, with a cast in the SQL where
    // needed. The final 0 asks for text results, which is why the counts are parsed with stoi.
    Result r(
        PQexecParams(c, sql, int(values.size()), nullptr, values.data(), lengths.data(), formats.data(), 0));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK && PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    return r;
}

// The rows a buyer's workspace would queue: one recipient, one PDF each.
void queueRows(PGconn *c, const QByteArray &pdf)
{
    // One statement inserts both tables: the second insert reads the ids returned by the first, so
    // each message gets exactly one attachment and none is visible without it. The index 4 marks
    // $5, the PDF, as binary.
    run(c, R"(
WITH n AS (
  INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente, destinatario, assunto, mensagem)
  SELECT nextval('velta.sq_notificacao'), 'BENCH', $1, $2,
         format('Ordem de Compra nº %s – envio', g), $3
    FROM generate_series(1, $4::int) g
  RETURNING id_notificacao)
INSERT INTO velta.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
SELECT nextval('velta.sq_notificacao_anexo'), id_notificacao, $5, $6 FROM n)",
        {kFrom, kTo, kBody, QByteArray::number(kMessages), pdf, kFileName}, 4);
}

// Queues the messages, starts the sender as a separate process and polls the table until all are
// marked sent. The sender's startup is part of the measured time.
double oursPerSecond(const QByteArray &database, int port, const QByteArray &pdf)
{
    Connection c = administrator(database);
    // Rows left by an interrupted run would distort the count: with 200 already marked sent, the
    // wait would end after only 800 new ones.
    run(c.get(), "DELETE FROM velta.notificacao WHERE usuario_criacao = 'BENCH'");
    queueRows(c.get(), pdf);
    // VACUUM cannot run inside a transaction block; it works here because run() sends each
    // statement on its own.
    run(c.get(), "VACUUM ANALYZE velta.notificacao");
    // Starts from the current environment, so connection variables not replaced below still reach
    // the sender.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGUSER", "velta_sender");
    env.insert("PGDATABASE", QString::fromUtf8(database));
    env.insert("VELTA_SETTINGS", "/nonexistent/CompraSuprimentos.ini");
    env.insert("VELTA_SMTP_SERVIDOR", "127.0.0.1");
    env.insert("VELTA_SMTP_PORTA", QString::number(port));
    env.insert("VELTA_SMTP_SEGURANCA", "nenhuma");
    env.insert("VELTA_SMTP_TEMPO_LIMITE", "30");
    env.insert("VELTA_ENVIO_CONCESSAO", "60");

    sendertest::SenderProcess sender(env);
    QElapsedTimer timer;
    timer.start();
    sender.start();
    while (true) {
        const Result r =
            run(c.get(),
                "SELECT count(*) FILTER (WHERE enviado = 1), count(*) FILTER (WHERE situacao_envio = 'F')"
                "  FROM velta.notificacao WHERE usuario_criacao = 'BENCH'");
        // Tested before completion: a single row in state 'F' ends the benchmark, and so does a
        // sender that exits by itself, even after its last message.
        if (std::stoi(PQgetvalue(r.get(), 0, 1)) > 0 || !sender.running())
            throw std::runtime_error("the sender failed: " + sender.log().toStdString());
        if (std::stoi(PQgetvalue(r.get(), 0, 0)) == kMessages)
            break;
        // Seldom enough to cost the server nothing, often enough to err by little.
        QThread::msleep(100);
    }
    // Read before the shutdown, so stopping the sender costs nothing here. Polling can add about
    // 100 ms, or 1% of a ten-second run.
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The rows are deleted only after waiting up to 30 seconds for the sender to exit, so that it
    // is not still working on them.
    sender.terminate();
    sender.waitForExit(30000);
    run(c.get(), "DELETE FROM velta.notificacao WHERE usuario_criacao = 'BENCH'");
    return kMessages / seconds;
}

struct CurlCleanup {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct MimeFree {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};
struct SlistFree {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// All messages go through one easy handle, which lets libcurl keep the connection open between
// transfers. Connecting happens in the first transfer and is timed.
double barePerSecond(int port, const QByteArray &pdf)
{
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    CURL *c = curl.get();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(port) + "/bench";
    std::unique_ptr<curl_slist, SlistFree> rcpt(curl_slist_append(nullptr, ("<" + kTo + ">").constData()));
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + kFrom + ">").constData());
    // libcurl copies string options but not this list, so rcpt has to live until the last
    // transfer.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= kMessages; ++i) {
        // The subject contains non-ASCII characters, so it is sent as a base64 encoded word in
        // UTF-8.
        const QByteArray headerSubject = "Subject: =?UTF-8?B?" + subject(i).toBase64() + "?=";
        const QByteArray headerId = "Message-ID: <bench." + QByteArray::number(i) + "@velta.com.br>";
        // Each append returns the head of the list, so ownership is released and taken back
        // without freeing nodes. The first append receives null and starts the list.
        std::unique_ptr<curl_slist, SlistFree> headers;
        for (const QByteArray &h :
             {QByteArray("From: " + kFrom), QByteArray("To: " + kTo), headerSubject, headerId})
            headers.reset(curl_slist_append(headers.release(), h.constData()));
        // The handle refers to this structure and to the headers during the transfer. Both live
        // for one pass, and the next pass sets new ones before it sends.
        std::unique_ptr<curl_mime, MimeFree> mime(curl_mime_init(c));
        curl_mimepart *text = curl_mime_addpart(mime.get());
        curl_mime_data(text, kBody.constData(), size_t(kBody.size()));
        curl_mime_type(text, "text/plain; charset=utf-8");
        curl_mime_encoder(text, "quoted-printable");
        curl_mimepart *file = curl_mime_addpart(mime.get());
        // libcurl copies the data, so every message pays for that copy. The explicit size keeps
        // zero bytes in the PDF from ending it early.
        curl_mime_data(file, pdf.constData(), size_t(pdf.size()));
        curl_mime_filename(file, kFileName.constData());
        curl_mime_type(file, "application/pdf");
        // Base64 turns three bytes into four, so 200 KB of PDF become about 267 KB on the wire,
        // plus line breaks.
        curl_mime_encoder(file, "base64");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
        // Blocks until the sink has answered, so messages go strictly one after another.
        const CURLcode result = curl_easy_perform(c);
        if (result != CURLE_OK)
            throw std::runtime_error(std::string("bare loop: ") + curl_easy_strerror(result));
    }
    return kMessages / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the PDF writer needs fonts
    try {
        // Done before any other libcurl call, because the global setup may not be thread-safe.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const QByteArray database = qgetenv("VELTA_BENCH_DB");
        if (database.isEmpty())
            throw std::runtime_error("VELTA_BENCH_DB names the benchmark database");
        const QByteArray pdf = sendertest::pdf(QStringLiteral("Ordem de Compra 2026/42"), 200);
        // Shared by both sides and all rounds. As it lives inside the try block, its destructor
        // stops the process on an exception too.
        const SmtpSink sink;

        double bare = 0, ours = 0;
        // The two sides alternate, so a slow spell of the machine is less likely to hit only one
        // of them, and each keeps its best round.
        for (int round = 0; round < 2; ++round) {
            bare = std::max(bare, barePerSecond(sink.port(), pdf));
            ours = std::max(ours, oursPerSecond(database, sink.port(), pdf));
        }
        // Above 1 the sender is faster than the bare loop; 150 against 200 messages per second
        // prints 0.75.
        std::printf("BENCH sender_1000 %.1f msg/s ratio=%.2f\n", ours, ours / bare);
        std::fprintf(stderr, "sender_1000: bare libcurl loop %.1f msg/s, PDF %lld bytes\n", bare,
                     static_cast<long long>(pdf.size()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_sender: %s\n", e.what());
        return 1;
    }
    return 0;
}
