#include "sender/Queue.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace sender {

namespace {

// The login writes nothing itself: the server's routines take a row (one
// that cannot be taken fails by itself and the next is taken) and record
// outcomes only for the holder and attempt that took it. The files come one
// by one, each in a result of its own, its bytes in binary form.
const char *const kTake = "SELECT * FROM velta.notificacao_tomar($1, $2::int, $3::int)";

// A file's key, name, size and first piece; then its other pieces.
const char *const kAttachment = R"(
SELECT a.id_notificacao_anexo::text, a.nome_arquivo::text, octet_length(a.anexo)::text,
       substring(coalesce(a.anexo, '') FROM 1 FOR $3::int)
  FROM velta.notificacao_anexo a
 WHERE a.id_notificacao = $1::numeric AND a.id_notificacao_anexo > $2::numeric
 ORDER BY a.id_notificacao_anexo
 LIMIT 1)";
const char *const kPiece = R"(
SELECT substring(a.anexo FROM $2::int + 1 FOR $3::int)
  FROM velta.notificacao_anexo a WHERE a.id_notificacao_anexo = $1::numeric)";

// Pieces of a few megabytes: a large file never passes through libpq whole.
constexpr int kPieceBytes = 4 * 1024 * 1024;

const char *const kRecord = "SELECT velta.notificacao_registrar($1, $2::numeric, $3, $4::int, $5, $6, $7::int)";

// An outcome and the question for the next row in one statement: the
// outcome first, then the take (which depends on it).
const char *const kRecordAndTake = R"(
WITH r AS MATERIALIZED (
  SELECT velta.notificacao_registrar($3, $4::numeric, $1, $5::int, $6, $7, $8::int) AS ours)
SELECT r.ours::text, t.*
  FROM r LEFT JOIN LATERAL (SELECT * FROM velta.notificacao_tomar($1, $2::int, $9::int)
                             WHERE r.ours IS NOT NULL) t ON true)";

const char *const kRelease = "SELECT velta.notificacao_devolver($1::numeric, $2, $3::int)";

const char *const kDue = "SELECT velta.notificacao_espera()";

bool changedOne(const PgResult &r)
{
    return cell(r, 0, 0) == "t";
}

// The file in columns column (its key), column + 1 (name), column + 2 (size)
// and column + 3 (its first piece).
Attachment attachmentOf(PgResult r, int column)
{
    Attachment a;
    a.id = cell(r, 0, column);
    a.name = cell(r, 0, column + 1);
    a.size = std::stoll("0" + cell(r, 0, column + 2));
    a.bytes = std::string_view(PQgetvalue(r.get(), 0, column + 3), size_t(PQgetlength(r.get(), 0, column + 3)));
    a.result = std::move(r);
    return a;
}

// A number the server gave; the row cannot be sent when it is not one.
long long number(const std::string &text, const char *what)
{
    try {
        size_t end = 0;
        const long long v = std::stoll(text, &end);
        if (end == text.size())
            return v;
    } catch (const std::exception &) {
    }
    throw std::invalid_argument(std::string("unreadable ") + what + " \"" + text + "\"");
}

} // namespace

void Queue::listen()
{
    m_db.exec("LISTEN velta_notificacao");
}

std::optional<Notification> Queue::takeNext()
{
    askNext(0);
    return answer();
}

void Queue::askNext(int extraSeconds, const Record *recordFirst)
{
    const std::string lease = std::to_string(m_leaseSeconds + extraSeconds);
    m_firstColumn = recordFirst ? 1 : 0;
    if (!recordFirst) {
        m_db.send(kTake, {m_holder, lease, std::to_string(kPieceBytes)}, ResultFormat::Binary);
        return;
    }
    const Record &o = *recordFirst;
    m_db.send(kRecordAndTake,
              {m_holder, lease, std::string(1, o.situacao), o.row->id, std::to_string(o.row->attempt), o.text,
               o.messageId, std::to_string(o.pauseSeconds), std::to_string(kPieceBytes)},
              ResultFormat::Binary);
}

std::optional<Notification> Queue::answer(bool *recorded)
{
    PgResult r = m_db.receive();
    const int c = m_firstColumn;
    if (recorded)
        *recorded = c == 1 && PQntuples(r.get()) == 1 && cell(r, 0, 0) == "t";
    if (PQntuples(r.get()) == 0 || isNull(r, 0, c))
        return std::nullopt;
    Notification n;
    n.id = cell(r, 0, c);
    n.sender = cell(r, 0, c + 2);
    n.recipients = cell(r, 0, c + 3);
    n.subject = cell(r, 0, c + 4);
    n.body = cell(r, 0, c + 5);
    try {
        n.attempt = int(number(cell(r, 0, c + 6), "attempt"));
        n.createdAt = number(cell(r, 0, c + 1), "creation time");
        n.attachments = int(number(cell(r, 0, c + 7), "number of attachments"));
    } catch (const std::invalid_argument &e) {
        n.unusable = e.what();
    }
    if (!isNull(r, 0, c + 8))
        n.first = withPieces(attachmentOf(std::move(r), c + 8));
    return n;
}

std::optional<Attachment> Queue::nextAttachment(const Notification &n, std::string &afterId)
{
    PgResult r = m_db.exec(kAttachment, {n.id, afterId, std::to_string(kPieceBytes)}, ResultFormat::Binary);
    if (PQntuples(r.get()) == 0)
        return std::nullopt;
    afterId = cell(r, 0, 0);
    return withPieces(attachmentOf(std::move(r), 0));
}

Attachment Queue::withPieces(Attachment a)
{
    a.rest = [this, id = a.id](long long offset, PgResult &piece) {
        piece = m_db.exec(kPiece, {id, std::to_string(offset), std::to_string(kPieceBytes)}, ResultFormat::Binary);
        if (PQntuples(piece.get()) == 0 || isNull(piece, 0, 0))
            return std::string_view();
        return std::string_view(PQgetvalue(piece.get(), 0, 0), size_t(PQgetlength(piece.get(), 0, 0)));
    };
    return a;
}

bool Queue::release(const Notification &n)
{
    return changedOne(m_db.exec(kRelease, {n.id, m_holder, std::to_string(n.attempt)}));
}

bool Queue::record(const Record &o)
{
    return changedOne(m_db.exec(kRecord, {std::string(1, o.situacao), o.row->id, m_holder,
                                          std::to_string(o.row->attempt), o.text, o.messageId,
                                          std::to_string(o.pauseSeconds)}));
}

std::optional<double> Queue::secondsUntilDue()
{
    const PgResult r = m_db.exec(kDue);
    if (isNull(r, 0, 0))
        return std::nullopt;
    return std::stod(cell(r, 0, 0));
}

} // namespace sender
