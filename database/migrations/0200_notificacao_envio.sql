-- Delivery state of the notification queue, written by the sender
-- (sender/). ENVIADO keeps its meaning for the screens (0 waiting, 1 sent);
-- SITUACAO_ENVIO adds the failed state and always agrees with it.

ALTER TABLE velta.notificacao
  ADD COLUMN situacao_envio        char(1)       NOT NULL DEFAULT 'A',
  ADD COLUMN tentativas            integer       NOT NULL DEFAULT 0,
  ADD COLUMN proxima_tentativa     timestamptz,
  ADD COLUMN data_ultima_tentativa timestamp(0),
  ADD COLUMN data_envio            timestamp(0),
  ADD COLUMN resposta_servidor     varchar(1000),
  ADD COLUMN motivo_falha          varchar(2000),
  ADD COLUMN message_id            varchar(300),
  ADD COLUMN tomado_por            varchar(200),
  ADD COLUMN tomado_ate            timestamptz;

UPDATE velta.notificacao SET situacao_envio = 'E' WHERE enviado = 1;

ALTER TABLE velta.notificacao
  ADD CONSTRAINT notificacao_situacao_envio_ck
      CHECK (situacao_envio IN ('A', 'E', 'F') AND (enviado = 1) = (situacao_envio = 'E'));

COMMENT ON COLUMN velta.notificacao.situacao_envio IS
  'A waiting (also between retries), E sent (enviado = 1), F failed for good';
COMMENT ON COLUMN velta.notificacao.tentativas IS 'delivery attempts started so far';
COMMENT ON COLUMN velta.notificacao.proxima_tentativa IS 'not tried again before this moment (empty: at once)';
COMMENT ON COLUMN velta.notificacao.data_ultima_tentativa IS 'when the last attempt ended';
COMMENT ON COLUMN velta.notificacao.data_envio IS 'when the mail server accepted the message';
COMMENT ON COLUMN velta.notificacao.resposta_servidor IS 'the mail server''s reply to the message';
COMMENT ON COLUMN velta.notificacao.motivo_falha IS 'why the last attempt failed (kept while retrying)';
COMMENT ON COLUMN velta.notificacao.message_id IS 'Message-ID of the e-mail, the same on every attempt';
COMMENT ON COLUMN velta.notificacao.tomado_por IS 'the sender that holds or last held the row';
COMMENT ON COLUMN velta.notificacao.tomado_ate IS 'end of that sender''s lease: afterwards another may take the row';

-- The senders look only at rows still waiting.
CREATE INDEX notificacao_a_enviar_idx ON velta.notificacao (id_notificacao) WHERE situacao_envio = 'A';

-- The sender's own login: reads the queue, writes only the delivery columns.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velta_sender') THEN
    CREATE ROLE velta_sender LOGIN;
  END IF;
END $$;

GRANT USAGE ON SCHEMA velta TO velta_sender;
GRANT SELECT (id_notificacao, data_criacao, remetente, destinatario, assunto, mensagem, enviado,
              situacao_envio, tentativas, proxima_tentativa, message_id, tomado_por, tomado_ate)
  ON velta.notificacao TO velta_sender;
GRANT UPDATE (enviado, situacao_envio, tentativas, proxima_tentativa, data_ultima_tentativa, data_envio,
              resposta_servidor, motivo_falha, message_id, tomado_por, tomado_ate)
  ON velta.notificacao TO velta_sender;
GRANT SELECT ON velta.notificacao_anexo TO velta_sender;
