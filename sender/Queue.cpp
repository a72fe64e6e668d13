#include "sender/Queue.h"

#include <libpq-fe.h>

namespace sender {

namespace {

// The subquery locks one candidate and skips rows another sender is taking
// at this very moment; the lease keeps the row once this statement commits.
// The row comes with its attachments, one result row per file, in binary
// form: the files' bytes as they are, the other columns as text.
const char *const kTake = R"(
WITH taken AS (
  UPDATE velta.notificacao n
     SET tentativas = n.tentativas + 1,
         tomado_por = $1,
         tomado_ate = clock_timestamp() + make_interval(secs => $2::int)
   WHERE n.id_notificacao = (
          SELECT p.id_notificacao
            FROM velta.notificacao p
           WHERE p.situacao_envio = 'A'
             AND (p.proxima_tentativa IS NULL OR p.proxima_tentativa <= clock_timestamp())
             AND (p.tomado_ate IS NULL OR p.tomado_ate <= clock_timestamp())
           ORDER BY p.id_notificacao
           LIMIT 1
             FOR UPDATE SKIP LOCKED)
  RETURNING n.id_notificacao, n.data_criacao, n.remetente, n.destinatario, n.assunto, n.mensagem, n.tentativas)
SELECT t.id_notificacao::text, extract(epoch FROM t.data_criacao::timestamptz)::bigint::text,
       t.remetente::text, t.destinatario::text, coalesce(t.assunto, '')::text, coalesce(t.mensagem, ''),
       t.tentativas::text, a.nome_arquivo::text, coalesce(a.anexo, '')
  FROM taken t
  LEFT JOIN velta.notificacao_anexo a ON a.id_notificacao = t.id_notificacao
 ORDER BY a.id_notificacao_anexo)";

const char *const kSent = R"(
UPDATE velta.notificacao
   SET enviado = 1, situacao_envio = 'E', data_envio = localtimestamp(0),
       data_ultima_tentativa = localtimestamp(0), resposta_servidor = left($3, 1000),
       motivo_falha = NULL, message_id = $4, proxima_tentativa = NULL, tomado_ate = NULL
 WHERE id_notificacao = $1::numeric AND tomado_por = $2 AND situacao_envio = 'A'
   AND tentativas = $5::int)";

const char *const kRetry = R"(
UPDATE velta.notificacao
   SET data_ultima_tentativa = localtimestamp(0), motivo_falha = left($3, 2000), message_id = $4,
       proxima_tentativa = clock_timestamp() + make_interval(secs => $6::int), tomado_ate = NULL
 WHERE id_notificacao = $1::numeric AND tomado_por = $2 AND situacao_envio = 'A'
   AND tentativas = $5::int)";

const char *const kFailed = R"(
UPDATE velta.notificacao
   SET situacao_envio = 'F', data_ultima_tentativa = localtimestamp(0), motivo_falha = left($3, 2000),
       message_id = $4, proxima_tentativa = NULL, tomado_ate = NULL
 WHERE id_notificacao = $1::numeric AND tomado_por = $2 AND situacao_envio = 'A'
   AND tentativas = $5::int)";

// A row taken and never tried goes back as it was.
const char *const kRelease = R"(
UPDATE velta.notificacao
   SET tentativas = tentativas - 1, tomado_ate = NULL
 WHERE id_notificacao = $1::numeric AND tomado_por = $2 AND situacao_envio = 'A'
   AND tentativas = $3::int)";

const char *const kDue = R"(
SELECT extract(epoch FROM min(greatest(coalesce(proxima_tentativa, clock_timestamp()),
                                       coalesce(tomado_ate, clock_timestamp()))) - clock_timestamp())
  FROM velta.notificacao
 WHERE situacao_envio = 'A')";

bool changedOne(const PgResult &r)
{
    return std::string_view(PQcmdTuples(r.get())) == "1";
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
    const int rows = PQntuples(r.get());
    if (rows == 0)
        return std::nullopt;
    Notification n;
    n.id = cell(r, 0, 0);
    n.createdAt = std::stoll(cell(r, 0, 1));
    n.sender = cell(r, 0, 2);
    n.recipients = cell(r, 0, 3);
    n.subject = cell(r, 0, 4);
    n.body = cell(r, 0, 5);
    n.attempt = std::stoi(cell(r, 0, 6));
    for (int row = 0; row < rows && !isNull(r, row, 7); ++row)
        n.attachments.push_back({cell(r, row, 7), std::string_view(PQgetvalue(r.get(), row, 8),
                                                                   size_t(PQgetlength(r.get(), row, 8)))});
    n.rows = std::move(r);
    return n;
}

bool Queue::release(const Notification &n)
{
    return changedOne(m_db.exec(kRelease, {n.id, m_holder, std::to_string(n.attempt)}));
}

bool Queue::markSent(const Notification &n, const std::string &messageId, const std::string &reply)
{
    return changedOne(m_db.exec(kSent, {n.id, m_holder, reply, messageId, std::to_string(n.attempt)}));
}

bool Queue::markRetry(const Notification &n, const std::string &messageId, const std::string &reason,
                      int pauseSeconds)
{
    return changedOne(m_db.exec(kRetry, {n.id, m_holder, reason, messageId, std::to_string(n.attempt),
                                         std::to_string(pauseSeconds)}));
}

bool Queue::markFailed(const Notification &n, const std::string &messageId, const std::string &reason)
{
    return changedOne(m_db.exec(kFailed, {n.id, m_holder, reason, messageId, std::to_string(n.attempt)}));
}

std::optional<double> Queue::secondsUntilDue()
{
    const PgResult r = m_db.exec(kDue);
    if (isNull(r, 0, 0))
        return std::nullopt;
    return std::stod(cell(r, 0, 0));
}

} // namespace sender
