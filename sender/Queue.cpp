#include "sender/Queue.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace sender {

namespace {

// The login writes nothing itself: the server's routines take a row (one
// that cannot be taken fails by itself and the next is taken) and record
// outcomes only for the holder and attempt that took it. The files come one
// by one, each in a result of its own, its bytes in binary form.
const char *const kTake = "SELECT * FROM velta.notificacao_tomar($1, $2::int)";

const char *const kAttachment = R"(
SELECT a.id_notificacao_anexo::text, a.nome_arquivo::text, coalesce(a.anexo, '')
  FROM velta.notificacao_anexo a
 WHERE a.id_notificacao = $1::numeric AND a.id_notificacao_anexo > $2::numeric
 ORDER BY a.id_notificacao_anexo
 LIMIT 1)";

const char *const kSent = "SELECT velta.notificacao_enviada($1::numeric, $2, $3::int, $4, $5)";
const char *const kRetry = "SELECT velta.notificacao_repetir($1::numeric, $2, $3::int, $4, $5, $6::int)";
const char *const kFailed = "SELECT velta.notificacao_falhou($1::numeric, $2, $3::int, $4, $5)";
const char *const kRelease = "SELECT velta.notificacao_devolver($1::numeric, $2, $3::int)";

const char *const kDue = "SELECT velta.notificacao_espera()";

bool changedOne(const PgResult &r)
{
    return cell(r, 0, 0) == "t";
}

// The file in columns column (its key), column + 1 (name), column + 2 (bytes).
Attachment attachmentOf(PgResult r, int column)
{
    Attachment a;
    a.id = cell(r, 0, column);
    a.name = cell(r, 0, column + 1);
    a.bytes = std::string_view(PQgetvalue(r.get(), 0, column + 2), size_t(PQgetlength(r.get(), 0, column + 2)));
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

void Queue::askNext(int extraSeconds)
{
    m_db.send(kTake, {m_holder, std::to_string(m_leaseSeconds + extraSeconds)}, ResultFormat::Binary);
}

std::optional<Notification> Queue::answer()
{
    PgResult r = m_db.receive();
    if (PQntuples(r.get()) == 0)
        return std::nullopt;
    Notification n;
    n.id = cell(r, 0, 0);
    n.sender = cell(r, 0, 2);
    n.recipients = cell(r, 0, 3);
    n.subject = cell(r, 0, 4);
    n.body = cell(r, 0, 5);
    try {
        n.attempt = int(number(cell(r, 0, 6), "attempt"));
        n.createdAt = number(cell(r, 0, 1), "creation time");
        n.attachments = int(number(cell(r, 0, 7), "number of attachments"));
    } catch (const std::invalid_argument &e) {
        n.unusable = e.what();
    }
    if (!isNull(r, 0, 8))
        n.first = attachmentOf(std::move(r), 8);
    return n;
}

std::optional<Attachment> Queue::nextAttachment(const Notification &n, std::string &afterId)
{
    PgResult r = m_db.exec(kAttachment, {n.id, afterId}, ResultFormat::Binary);
    if (PQntuples(r.get()) == 0)
        return std::nullopt;
    afterId = cell(r, 0, 0);
    return attachmentOf(std::move(r), 0);
}

bool Queue::release(const Notification &n)
{
    return changedOne(m_db.exec(kRelease, {n.id, m_holder, std::to_string(n.attempt)}));
}

bool Queue::markSent(const Notification &n, const std::string &messageId, const std::string &reply)
{
    return changedOne(m_db.exec(kSent, {n.id, m_holder, std::to_string(n.attempt), reply, messageId}));
}

bool Queue::markRetry(const Notification &n, const std::string &messageId, const std::string &reason,
                      int pauseSeconds)
{
    return changedOne(m_db.exec(kRetry, {n.id, m_holder, std::to_string(n.attempt), reason, messageId,
                                         std::to_string(pauseSeconds)}));
}

bool Queue::markFailed(const Notification &n, const std::string &messageId, const std::string &reason)
{
    return changedOne(m_db.exec(kFailed, {n.id, m_holder, std::to_string(n.attempt), reason, messageId}));
}

std::optional<double> Queue::secondsUntilDue()
{
    const PgResult r = m_db.exec(kDue);
    if (isNull(r, 0, 0))
        return std::nullopt;
    return std::stod(cell(r, 0, 0));
}

} // namespace sender
