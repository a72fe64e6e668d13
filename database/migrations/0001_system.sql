-- System objects of the ERP that the purchasing workspace relies on:
-- schemas, roles, session hand-over, configuration, audit, key lists,
-- companies, entities, employees and the session packages.

CREATE SCHEMA IF NOT EXISTS velta;
CREATE SCHEMA IF NOT EXISTS velta_mat;
CREATE SCHEMA IF NOT EXISTS velta_fin;
CREATE SCHEMA IF NOT EXISTS velta_fis;
CREATE SCHEMA IF NOT EXISTS velta_ven;
CREATE SCHEMA IF NOT EXISTS velta_rh;
CREATE SCHEMA IF NOT EXISTS velta_ger;
CREATE SCHEMA IF NOT EXISTS pkg_velta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;

-- Roles are cluster-wide: create them only once.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velta_user') THEN
    CREATE ROLE velta_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velta_web') THEN
    CREATE ROLE velta_web LOGIN;
  END IF;
END $$;

GRANT USAGE ON SCHEMA velta, velta_mat, velta_fin, velta_fis, velta_ven, velta_rh, velta_ger,
                      pkg_velta, pkg_erro TO velta_user, velta_web;

-- The ERP's USER: the session user in upper case.
CREATE FUNCTION velta.usuario() RETURNS varchar
  LANGUAGE sql STABLE AS $$ SELECT upper(session_user)::varchar $$;

-- A token of this database session, for rows private to it. It must not
-- depend on a setting: a setting written inside a transaction that later
-- rolls back is undone, and the session would lose sight of its own
-- hand-over rows and key lists. Process id and backend start time name the
-- session for its whole life and are never reused together. Definer's
-- rights: after SET ROLE the session's own start time is hidden from the
-- application role.
CREATE FUNCTION velta.sessao_id() RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT pg_backend_pid()::text || '-' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_get_activity(pg_backend_pid()) a;
$$;

-- Session hand-over: rows are visible only to the session that wrote them.
CREATE TABLE velta.velta_session_data (
  pid      integer       NOT NULL DEFAULT pg_backend_pid(),
  sessao   text          NOT NULL DEFAULT velta.sessao_id(),
  name     varchar(200)  NOT NULL,
  c_value  varchar(4000),
  n_value  numeric
);
CREATE INDEX velta_session_data_sessao ON velta.velta_session_data (sessao);

---------------------------------------------------------------------------
-- Key lists for IN clauses, private to the session (two buyers never mix).
CREATE TABLE velta.clausula_in_data (
  pid      integer      NOT NULL DEFAULT pg_backend_pid(),
  sessao   text         NOT NULL DEFAULT velta.sessao_id(),
  chave    integer      NOT NULL,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000)
);
CREATE INDEX clausula_in_data_key ON velta.clausula_in_data (sessao, chave);

---------------------------------------------------------------------------
CREATE TABLE velta.config_velta (
  ativa_log_auditoria       numeric(1) DEFAULT 0,
  data_solicitacao_compra   numeric(1) DEFAULT 0,
  utiliza_replicacao_dados  numeric(1) DEFAULT 0,
  plano_contas_unificado    numeric(1) DEFAULT 0,
  codigo_pais_empresa       numeric    DEFAULT 1058,
  mascara_cnpj              varchar(30) DEFAULT '99.999.999/9999-99'
);
GRANT SELECT ON velta.config_velta TO velta_user, velta_web;

CREATE TABLE velta.log_velta (
  id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  usuario    varchar(30)  NOT NULL,
  data       timestamp(0) NOT NULL,
  form       varchar(100),
  action     varchar(30),
  observacao varchar(4000)
);
GRANT SELECT, INSERT ON velta.log_velta TO velta_user;

---------------------------------------------------------------------------
CREATE TABLE velta_fin.pais (
  codigo_pais numeric PRIMARY KEY,
  nome        varchar(60) NOT NULL
);
CREATE TABLE velta_fin.cidade (
  codigo_cidade numeric PRIMARY KEY,
  nome          varchar(60) NOT NULL,
  uf            char(2)     NOT NULL,
  codigo_pais   numeric     NOT NULL DEFAULT 1058 REFERENCES velta_fin.pais
);

CREATE TABLE velta_fis.empresa (
  codigo_empresa numeric PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  cnpj           varchar(14)  NOT NULL UNIQUE,
  inscricao_estadual varchar(20),
  endereco       varchar(100),
  bairro         varchar(60),
  cep            varchar(8),
  codigo_cidade  numeric REFERENCES velta_fin.cidade,
  telefone       varchar(20),
  email          varchar(100),
  logotipo       bytea
);

CREATE TABLE velta_ven.entidade (
  id_entidade    numeric PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  tipo_pessoa    char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('J', 'F')),
  cnpj_cpf       varchar(14),
  inscricao_estadual varchar(20),
  endereco       varchar(100),
  numero         varchar(10),
  bairro         varchar(60),
  cep            varchar(8),
  codigo_cidade  numeric REFERENCES velta_fin.cidade,
  telefone       varchar(20),
  contato        varchar(60),
  ativa          numeric(1) NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
CREATE SEQUENCE velta_ven.sq_entidade START 1000;

CREATE TABLE velta_ven.entidade_email (
  id_entidade numeric NOT NULL REFERENCES velta_ven.entidade ON DELETE CASCADE,
  email       varchar(150) NOT NULL,
  padrao      numeric(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_entidade, email)
);

CREATE TABLE velta_rh.funcionario (
  codigo_funcionario numeric PRIMARY KEY,
  id_entidade        numeric REFERENCES velta_ven.entidade,
  nome               varchar(100) NOT NULL,
  username           varchar(30) UNIQUE,
  permite_prorrogar_entr_venc numeric(1) NOT NULL DEFAULT 0
);

-- Companies each user may work with; the view answers for the session user.
CREATE TABLE velta.usuario_empresa (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL REFERENCES velta_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Screen permissions: a row denies; no row grants everything.
CREATE TABLE velta.permissao_tela (
  usuario   varchar(30)  NOT NULL,
  tela      varchar(100) NOT NULL,
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (usuario, tela)
);

GRANT SELECT ON velta_fin.pais, velta_fin.cidade, velta_fis.empresa, velta.permissao_tela TO velta_user, velta_web;
GRANT SELECT, INSERT, UPDATE ON velta_ven.entidade, velta_ven.entidade_email, velta_rh.funcionario
  TO velta_user;
GRANT SELECT ON velta_ven.entidade, velta_ven.entidade_email, velta_rh.funcionario TO velta_web;
GRANT USAGE ON SEQUENCE velta_ven.sq_entidade TO velta_user;

CREATE SEQUENCE velta.sq_notificacao;
GRANT USAGE, SELECT ON SEQUENCE velta.sq_notificacao TO velta_user;

-- Sequences the global routines hand out numbers from.
CREATE SEQUENCE velta_mat.sq_numero_processo_compra;
CREATE SEQUENCE velta_mat.sq_solicitacao_compra_anexos;
CREATE SEQUENCE velta_fin.sq_pagamento_fatura;
CREATE SEQUENCE velta_mat.sq_condicao_pagamento_compra;
CREATE SEQUENCE velta_mat.sq_condicao_pagamento_compra_i;
CREATE SEQUENCE velta_mat.sq_cotacao_compra_fornecedor;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA velta, velta_mat, velta_fin TO velta_user;
