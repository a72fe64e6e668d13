/*
 * Fills the notification queue through the program's own NotificationQueue and reads the rows back
 * over a separate administrator connection. add() returns the new row's id, which state() takes to
 * show how far the sending has come. The pdf function makes attachments of at least a wanted size.
 */
#include "sendertest/TestQueue.h"

#include "framework/notify/NotifyQueue.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <libpq-fe.h>

#include <cmath>
#include <stdexcept>

namespace sendertest {

namespace {
// The notification process whose default sender the rows use.
const int kProcesso = 90;
} // namespace

// The process row must exist before add() refers to it. ON CONFLICT lets several queues be opened
// on one database.
TestQueue::TestQueue(const QString &database)
    : m_admin(QStringLiteral("postgres"), database)
{
    m_admin.value(QStringLiteral("INSERT INTO velta.processo_notificacao VALUES (%1, 'SENDER', '%2') "
                                 "ON CONFLICT DO NOTHING RETURNING 1")
                      .arg(kProcesso)
                      .arg(Row().sender));
    m_db.params() << QStringLiteral("USER NAME=msilva") << QStringLiteral("DATABASE NAME=") + database;
    m_db.open();
    m_trusted.params() << QStringLiteral("USER NAME=postgres") << QStringLiteral("DATABASE NAME=") + database;
    m_trusted.open();
}

QString TestQueue::add(const Row &row)
{
    notify::Mensagem m;
    m.remetente = row.sender;
    m.destinatario = row.recipients;
    m.assunto = row.subject;
    m.mensagem = row.body;
    m.tabela = QStringLiteral("VELTA_MAT.PROCESSO_COMPRA");
    m.chave = QStringLiteral("1");
    m.idProcesso = kProcesso;
    m.codigoEmpresa = 1;
    // Numbering restarts with each call, so a later message overwrites 1.bin of an earlier one;
    // this relies on enqueue being done with the files when it returns. The recipient's file name
    // travels separately in nomeArquivo.
    int n = 0;
    for (const File &f : row.files) {
        // The workspace attaches files from disk.
        const QString path = m_files.filePath(QString::number(++n) + QStringLiteral(".bin"));
        // Closed and flushed at the end of each round, so the bytes are on disk before enqueue
        // runs.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size())
            throw std::runtime_error("cannot write an attachment");
        TAnexo a;
        a.caminhoArquivo = path;
        a.nomeArquivo = f.name;
        m.anexos << a;
    }
    // Rows from the default sender go in under the msilva login, those from another sender under
    // postgres.
    const notify::NotificationQueue::Outcome outcome = 
        notify::NotificationQueue(row.sender == Row().sender ? m_db : m_trusted).enqueue(m);
    // A failed attachment throws even if the row itself was written, so that row may still be in
    // the queue.
    if (!outcome.written || !outcome.attachmentErrors.isEmpty())
        throw std::runtime_error((outcome.error + outcome.attachmentErrors.join(';')).toStdString());
    return outcome.idNotificacao.toString();
}

// Keys are the column names and aliases, values are PostgreSQL's text: booleans read "t" or "f",
// and NULL becomes an empty string. The map is empty when the id is unknown or the query fails.
QVariantMap TestQueue::state(const QString &id)
{
    const QByteArray sql =
        "SELECT enviado, situacao_envio, tentativas, data_envio, resposta_servidor, motivo_falha,"
        "       message_id, tomado_por, proxima_tentativa > now() AS espera,"
        "       tomado_ate > now() AS tomado"
        "  FROM velta.notificacao WHERE id_notificacao = $1::numeric";
    // Kept in a variable because values only points into it while the query runs.
    const QByteArray key = id.toUtf8();
    const char *values[] = {key.constData()};
    PGresult *r = PQexecParams(m_admin.handle(), sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    QVariantMap out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        for (int c = 0; c < PQnfields(r); ++c)
            out.insert(QString::fromUtf8(PQfname(r, c)), QString::fromUtf8(PQgetvalue(r, 0, c)));
    PQclear(r);
    return out;
}

QString TestQueue::value(const QString &sql)
{
    return m_admin.value(sql).toString();
}

namespace {

QByteArray pdfWithNoise(const QString &text, int side)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(text);
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 400), text);
    QImage noise(side, side, QImage::Format_RGB888);
    // The fixed seed gives the same noise for the same side on each run.
    QRandomGenerator random(42);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            noise.setPixel(x, y, random.generate());
    painter.drawImage(QRectF(200, 800, 3000, 3000), noise);
    // Ending the painter writes the rest of the PDF into bytes; returning earlier would give an
    // incomplete file.
    painter.end();
    return bytes;
}

} // namespace

QByteArray pdf(const QString &text, int kilobytes)
{
    // Noise does not compress much: the image sets the file's size. The
    // writer's own compression is not known in advance, so grow until big enough.
    const qsizetype wanted = qsizetype(kilobytes) * 1024;
    // Three bytes per pixel: 100 KB is 102400 bytes, or about 34133 pixels, which gives a side of
    // 184.
    int side = int(std::sqrt(wanted / 3.0));
    QByteArray bytes = pdfWithNoise(text, side);
    while (bytes.size() < wanted) {
        // Size grows with the square of the side, hence the root. If side 184 gave 51200 of 102400
        // bytes, the next is 184 * 1.414 + 1, cut to 261. The added 1 makes the side grow even
        // when the ratio is close to 1, so the loop cannot stall.
        side = int(side * std::sqrt(double(wanted) / double(bytes.size())) + 1);
        bytes = pdfWithNoise(text, side);
    }
    return bytes;
}

} // namespace sendertest
