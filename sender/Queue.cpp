#include "sender/Queue.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace sender {

namespace {

// The login writes nothing itself: the server's routines take rows (one
// that cannot be taken fails by itself and the others are taken) and record
// outcomes only for the holder and attempt that took them. The first files'
// first pieces come in the same answer, read straight from the table in
// binary form; the other files one by one, each in a result of its own.
const char *const kTake = R"(
SELECT t.*, substring(a.anexo FROM 1 FOR $4::int)
  FROM velta.notificacao_tomar($1, $2::int, $3::int, $4::int) t
  LEFT JOIN LATERAL (SELECT f.anexo FROM velta.notificacao_anexo f
                      WHERE f.id_notificacao_anexo = t.id_anexo::numeric) a ON true
 ORDER BY t.id_notificacao::numeric)";

const char *const kRecord =
    "SELECT velta.notificacao_registrar_lote($1, $2::char[], $3::numeric[], $4::int[], $5::varchar[], "
    "$6::varchar[], $7::int[])::text";

// Outcomes and the question for the next rows in one statement: the
// outcomes first, then the take (which depends on them).
const char *const kRecordAndTake = R"(
WITH r AS MATERIALIZED (
  SELECT velta.notificacao_registrar_lote($1, $5::char[], $6::numeric[], $7::int[], $8::varchar[],
                                          $9::varchar[], $10::int[]) AS ours)
SELECT r.ours::text, t.*, substring(a.anexo FROM 1 FOR $4::int)
  FROM r
  LEFT JOIN LATERAL (SELECT * FROM velta.notificacao_tomar($1, $2::int, $3::int, $4::int)
                      WHERE r.ours IS NOT NULL) t ON true
  LEFT JOIN LATERAL (SELECT f.anexo FROM velta.notificacao_anexo f
                      WHERE f.id_notificacao_anexo = t.id_anexo::numeric) a ON true
 ORDER BY t.id_notificacao::numeric)";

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

const char *const kRelease = "SELECT velta.notificacao_devolver($1::numeric, $2, $3::int)";

const char *const kDue = "SELECT velta.notificacao_espera()";

bool changedOne(const PgResult &r)
{
    return cell(r, 0, 0) == "t";
}

// The file in columns column (its key), column + 1 (name), column + 2 (size)
// and column + 3 (its first piece) of one row of a result that the rows of
// one answer share.
Attachment attachmentOf(const std::shared_ptr<PGresult> &r, int row, int column)
{
    Attachment a;
    a.id = std::string(PQgetvalue(r.get(), row, column), size_t(PQgetlength(r.get(), row, column)));
    a.name = std::string(PQgetvalue(r.get(), row, column + 1), size_t(PQgetlength(r.get(), row, column + 1)));
    a.size = std::stoll("0" + std::string(PQgetvalue(r.get(), row, column + 2)));
    a.bytes = std::string_view(PQgetvalue(r.get(), row, column + 3), size_t(PQgetlength(r.get(), row, column + 3)));
    a.result = r;
    return a;
}

std::shared_ptr<PGresult> shared(PgResult r)
{
    return std::shared_ptr<PGresult>(r.release(), PgResultClear());
}

// A Postgres array literal of the items, each quoted when asked.
std::string arrayOf(const std::vector<std::string> &items, bool quoted)
{
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        if (!quoted) {
            out += items[i];
            continue;
        }
        out += '"';
        for (char c : items[i]) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + '}';
}

// The keys in the text of a numeric[] ("{1,2}").
std::vector<std::string> keysOf(const std::string &array)
{
    std::vector<std::string> out;
    std::string key;
    for (char c : array) {
        if (c == '{' || c == '}' || c == ',') {
            if (!key.empty())
                out.push_back(key);
            key.clear();
        } else {
            key += c;
        }
    }
    return out;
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

void Queue::ask(const std::vector<Record> &outcomes, int count, int leaseSeconds)
{
    m_recording = !outcomes.empty();
    m_taking = count > 0;
    if (!m_recording && !m_taking)
        throw std::logic_error("nothing to ask");
    std::vector<std::string> situacoes, ids, attempts, texts, messageIds, pauses;
    for (const Record &o : outcomes) {
        situacoes.emplace_back(1, o.situacao);
        ids.push_back(o.row->id);
        attempts.push_back(std::to_string(o.row->attempt));
        texts.push_back(o.text);
        messageIds.push_back(o.messageId);
        pauses.push_back(std::to_string(o.pauseSeconds));
    }
    PgParams record{m_holder,
                    arrayOf(situacoes, false),
                    arrayOf(ids, false),
                    arrayOf(attempts, false),
                    arrayOf(texts, true),
                    arrayOf(messageIds, true),
                    arrayOf(pauses, false)};
    const PgParams take{m_holder, std::to_string(leaseSeconds), std::to_string(count), std::to_string(kPieceBytes)};
    if (!m_taking) {
        m_db.send(kRecord, record, ResultFormat::Binary);
        return;
    }
    if (!m_recording) {
        m_db.send(kTake, take, ResultFormat::Binary);
        return;
    }
    PgParams both = take;
    both.insert(both.end(), record.begin() + 1, record.end());
    m_db.send(kRecordAndTake, both, ResultFormat::Binary);
}

Queue::Answer Queue::answer()
{
    const std::shared_ptr<PGresult> r = shared(m_db.receive());
    Answer out;
    const int rows = PQntuples(r.get());
    if (m_recording && rows > 0)
        out.recorded = keysOf(PQgetvalue(r.get(), 0, 0));
    if (!m_taking)
        return out;
    const int c = m_recording ? 1 : 0;
    for (int i = 0; i < rows; ++i) {
        if (PQgetisnull(r.get(), i, c))
            continue;
        const auto text = [&](int column) {
            return std::string(PQgetvalue(r.get(), i, c + column), size_t(PQgetlength(r.get(), i, c + column)));
        };
        Notification n;
        n.id = text(0);
        n.sender = text(2);
        n.recipients = text(3);
        n.subject = text(4);
        n.body = text(5);
        try {
            n.attempt = int(number(text(6), "attempt"));
            n.createdAt = number(text(1), "creation time");
            n.attachments = int(number(text(7), "number of attachments"));
        } catch (const std::invalid_argument &e) {
            n.unusable = e.what();
        }
        if (!PQgetisnull(r.get(), i, c + 8) && !PQgetisnull(r.get(), i, c + 11))
            n.first = withPieces(attachmentOf(r, i, c + 8));
        out.rows.push_back(std::move(n));
    }
    return out;
}

std::optional<Attachment> Queue::nextAttachment(const Notification &n, std::string &afterId)
{
    PgResult r = m_db.exec(kAttachment, {n.id, afterId, std::to_string(kPieceBytes)}, ResultFormat::Binary);
    if (PQntuples(r.get()) == 0)
        return std::nullopt;
    afterId = cell(r, 0, 0);
    return withPieces(attachmentOf(shared(std::move(r)), 0, 0));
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

std::optional<double> Queue::secondsUntilDue()
{
    const PgResult r = m_db.exec(kDue);
    if (isNull(r, 0, 0))
        return std::nullopt;
    return std::stod(cell(r, 0, 0));
}

} // namespace sender
