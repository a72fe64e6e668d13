-- The notification queue is written only through its routines
-- (routines/velta_notificacao.sql): buyers queue with
-- velta.enfileira_notificacao and velta.anexa_notificacao, the sender takes
-- rows and records outcomes with its own. Nobody else writes the tables.

-- Rows that no sender could ever take again: attempts beyond any sender's
-- limit, leases or pauses far in the future.
UPDATE velta.notificacao
   SET situacao_envio = 'F', enviado = 0, tentativas = 1000, tomado_ate = NULL, proxima_tentativa = NULL,
       motivo_falha = 'attempts out of range: ' || tentativas
 WHERE tentativas NOT BETWEEN 0 AND 1000;
UPDATE velta.notificacao SET tomado_ate = NULL WHERE tomado_ate > now() + interval '3 days';
UPDATE velta.notificacao SET proxima_tentativa = now() WHERE proxima_tentativa > now() + interval '8 days';

-- The sender's own limit on attempts is at most 1000.
ALTER TABLE velta.notificacao
  ADD CONSTRAINT notificacao_tentativas_ck CHECK (tentativas BETWEEN 0 AND 1000);

-- The transaction that queued the row: attachments are added only by that
-- transaction, before any sender can see the row.
ALTER TABLE velta.notificacao ADD COLUMN xid_criacao xid8;
COMMENT ON COLUMN velta.notificacao.xid_criacao IS
  'transaction that queued the row (velta.enfileira_notificacao); only it may attach files';

REVOKE INSERT, UPDATE, DELETE ON velta.notificacao, velta.notificacao_anexo FROM velta_user, PUBLIC;
REVOKE USAGE, SELECT ON SEQUENCE velta.sq_notificacao_anexo FROM velta_user;
REVOKE UPDATE ON velta.notificacao FROM velta_sender;
REVOKE UPDATE (enviado, situacao_envio, tentativas, proxima_tentativa, data_ultima_tentativa, data_envio,
               resposta_servidor, motivo_falha, message_id, tomado_por, tomado_ate)
  ON velta.notificacao FROM velta_sender;

-- Buyers read the rows of their companies and the rows they queued; the
-- sender reads every row (policies in routines/velta_notificacao.sql).
ALTER TABLE velta.notificacao ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta.notificacao_anexo ENABLE ROW LEVEL SECURITY;
