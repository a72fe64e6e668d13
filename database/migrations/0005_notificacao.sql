-- The notification queue: e-mails waiting for the sender outside the
-- library (enviado = 0), with their attached files, and the numbered
-- address book of the entities the recipients come from.

CREATE TABLE velta.notificacao (
  id_notificacao          numeric PRIMARY KEY,
  id_processo_notificacao numeric,
  data_criacao            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_criacao         varchar(30)  NOT NULL,
  tipo                    char(1)      NOT NULL DEFAULT 'E',
  -- A row without sender or recipient could never be delivered.
  remetente               varchar(150) NOT NULL,
  destinatario            varchar(4000) NOT NULL,
  assunto                 varchar(500),
  mensagem                text,
  enviado                 numeric(1)   NOT NULL DEFAULT 0 CHECK (enviado IN (0, 1)),
  tabela                  varchar(100),
  chave                   varchar(100),
  codigo_empresa          numeric REFERENCES velta_fis.empresa
);
-- The sender reads the rows still to send, oldest first.
CREATE INDEX notificacao_pendente_idx ON velta.notificacao (enviado, id_notificacao);
CREATE INDEX notificacao_origem_idx ON velta.notificacao (tabela, chave);

CREATE TABLE velta.notificacao_anexo (
  id_notificacao_anexo numeric PRIMARY KEY,
  id_notificacao       numeric NOT NULL REFERENCES velta.notificacao ON DELETE CASCADE,
  anexo                bytea,
  nome_arquivo         varchar(255) NOT NULL
);
CREATE INDEX notificacao_anexo_notificacao_idx ON velta.notificacao_anexo (id_notificacao);
CREATE SEQUENCE velta.sq_notificacao_anexo;

-- Each address of an entity gets its own number; rows already there are
-- numbered as the column appears.
CREATE SEQUENCE velta_ven.sq_entidade_email;
ALTER TABLE velta_ven.entidade_email
  ADD COLUMN IF NOT EXISTS id_entidade_email numeric NOT NULL DEFAULT nextval('velta_ven.sq_entidade_email');
CREATE UNIQUE INDEX IF NOT EXISTS entidade_email_id_idx ON velta_ven.entidade_email (id_entidade_email);
CREATE INDEX IF NOT EXISTS entidade_email_minusculo_idx ON velta_ven.entidade_email (id_entidade, lower(email));

-- The entity's own code, shown beside its name in the recipient lists.
ALTER TABLE velta_ven.entidade ADD COLUMN IF NOT EXISTS codigo_entidade numeric;

GRANT SELECT, INSERT ON velta.notificacao, velta.notificacao_anexo TO velta_user;
GRANT USAGE, SELECT ON SEQUENCE velta.sq_notificacao_anexo, velta_ven.sq_entidade_email TO velta_user;
