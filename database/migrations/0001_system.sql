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

---------------------------------------------------------------------------
-- A token of this database session. Backend process ids are recycled, so a
-- new session must not inherit rows that an old one with the same pid left.
CREATE FUNCTION velta.sessao_id() RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text := current_setting('velta.sessao', true);
BEGIN
  IF v IS NULL OR v = '' THEN
    v := gen_random_uuid()::text;
    PERFORM set_config('velta.sessao', v, false);
  END IF;
  RETURN v;
END $$;

-- Session hand-over: rows are visible only to the session that wrote them.
CREATE TABLE velta.velta_session_data (
  pid      integer       NOT NULL DEFAULT pg_backend_pid(),
  sessao   text          NOT NULL DEFAULT velta.sessao_id(),
  name     varchar(200)  NOT NULL,
  c_value  varchar(4000),
  n_value  numeric
);
CREATE INDEX velta_session_data_sessao ON velta.velta_session_data (sessao);
CREATE VIEW velta.velta_session AS
  SELECT name, c_value, n_value FROM velta.velta_session_data WHERE sessao = velta.sessao_id();
-- Inserts through the view are stamped with the writer's backend.
CREATE FUNCTION velta.velta_session_ins() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  INSERT INTO velta.velta_session_data (name, c_value, n_value)
  VALUES (NEW.name, NEW.c_value, NEW.n_value);
  RETURN NEW;
END $$;
CREATE TRIGGER velta_session_ins INSTEAD OF INSERT ON velta.velta_session
  FOR EACH ROW EXECUTE FUNCTION velta.velta_session_ins();
CREATE FUNCTION velta.velta_session_del() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  DELETE FROM velta.velta_session_data WHERE sessao = velta.sessao_id() AND name = OLD.name;
  RETURN OLD;
END $$;
CREATE TRIGGER velta_session_del INSTEAD OF DELETE ON velta.velta_session
  FOR EACH ROW EXECUTE FUNCTION velta.velta_session_del();
GRANT SELECT, INSERT, DELETE ON velta.velta_session TO velta_user;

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
CREATE VIEW velta.clausula_in AS
  SELECT chave, numero, data, caracter FROM velta.clausula_in_data WHERE sessao = velta.sessao_id();
CREATE FUNCTION velta.clausula_in_dml() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO velta.clausula_in_data (chave, numero, data, caracter)
    VALUES (NEW.chave, NEW.numero, NEW.data, NEW.caracter);
    RETURN NEW;
  END IF;
  DELETE FROM velta.clausula_in_data
   WHERE sessao = velta.sessao_id() AND chave = OLD.chave
     AND numero IS NOT DISTINCT FROM OLD.numero AND data IS NOT DISTINCT FROM OLD.data
     AND caracter IS NOT DISTINCT FROM OLD.caracter;
  RETURN OLD;
END $$;
CREATE TRIGGER clausula_in_dml INSTEAD OF INSERT OR DELETE ON velta.clausula_in
  FOR EACH ROW EXECUTE FUNCTION velta.clausula_in_dml();
GRANT SELECT, INSERT, DELETE ON velta.clausula_in TO velta_user;

-- Rows of backends that are gone are never seen again; sweep them now and then.
CREATE FUNCTION velta.limpa_sessoes_encerradas() RETURNS void LANGUAGE sql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
  DELETE FROM velta.clausula_in_data WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
  DELETE FROM velta.velta_session_data WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
$$;
GRANT EXECUTE ON FUNCTION velta.limpa_sessoes_encerradas() TO velta_user;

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
CREATE VIEW velta.empresas_permitidas AS
  SELECT codigo_empresa FROM velta.usuario_empresa WHERE usuario = velta.usuario();

-- Screen permissions: a row denies; no row grants everything.
CREATE TABLE velta.permissao_tela (
  usuario   varchar(30)  NOT NULL,
  tela      varchar(100) NOT NULL,
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (usuario, tela)
);

GRANT SELECT ON velta_fin.pais, velta_fin.cidade, velta_fis.empresa, velta.empresas_permitidas,
                velta.permissao_tela TO velta_user, velta_web;
GRANT SELECT, INSERT, UPDATE ON velta_ven.entidade, velta_ven.entidade_email, velta_rh.funcionario
  TO velta_user;
GRANT SELECT ON velta_ven.entidade, velta_ven.entidade_email, velta_rh.funcionario TO velta_web;
GRANT USAGE ON SEQUENCE velta_ven.sq_entidade TO velta_user;

---------------------------------------------------------------------------
-- Session packages: state lives in session settings (velta.*).
CREATE FUNCTION pkg_velta.set_empresa(p_empresa numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('velta.empresa', p_empresa::text, false);
$$;
CREATE FUNCTION pkg_velta.get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.empresa', true), '')::numeric;
$$;
-- Loads the session user's permissions for one screen.
CREATE FUNCTION pkg_velta.set_tela(p_tela varchar) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r velta.permissao_tela%ROWTYPE;
BEGIN
  SELECT * INTO r FROM velta.permissao_tela WHERE usuario = velta.usuario() AND tela = upper(p_tela);
  PERFORM set_config('velta.tela', upper(p_tela), false);
  PERFORM set_config('velta.no_insert', coalesce(r.no_insert, 0)::text, false);
  PERFORM set_config('velta.no_update', coalesce(r.no_update, 0)::text, false);
  PERFORM set_config('velta.no_delete', coalesce(r.no_delete, 0)::text, false);
END $$;
CREATE FUNCTION pkg_velta.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_insert', true), '')::numeric;
$$;
CREATE FUNCTION pkg_velta.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_update', true), '')::numeric;
$$;
CREATE FUNCTION pkg_velta.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_delete', true), '')::numeric;
$$;

-- National-language settings the screens' SQL expects.
CREATE FUNCTION velta.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('lc_monetary', 'C', false);
  PERFORM set_config('extra_float_digits', '1', false);
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_velta, velta TO velta_user, velta_web;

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
