-- Accounting inconsistencies: what an on-line accounting run found wrong with
-- a document, shown to the user instead of the run's error.
--
-- How the findings travel. PostgreSQL undoes every write of a failing
-- statement, so a run cannot leave its findings behind in the statement that
-- raises. The accounting therefore registers each finding with
-- pkg_inconsistencia_contabil.registra_inconsistencia in a step that commits,
-- and only then fails with an error whose text contains "CTB_ONLINE". The
-- findings wait in velta_fis.inconsistencia_pendente, private to the database
-- session (velta.sessao_id()). The error form then calls grava_inconsistencia,
-- which moves the session's pending findings into the recorded
-- inconsistencies, shows those, and clears everything again with
-- zera_inconsistencia and a DELETE on velta_fis.inconsistencia_contabilizacao.
--
-- Both tables are session-private: two buyers failing at the same time never
-- see, nor delete, each other's rows.

CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
GRANT USAGE ON SCHEMA pkg_inconsistencia_contabil TO velta_user;

CREATE TABLE velta_fis.inconsistencia_pendente (
  id             bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  pid            integer NOT NULL DEFAULT pg_backend_pid(),
  sessao         text    NOT NULL DEFAULT velta.sessao_id(),
  codigo_empresa numeric,
  data           timestamp(0),
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_pendente_sessao ON velta_fis.inconsistencia_pendente (sessao);

CREATE TABLE velta_fis.inconsistencia_contabilizacao_dados (
  id             bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  pid            integer NOT NULL DEFAULT pg_backend_pid(),
  sessao         text    NOT NULL DEFAULT velta.sessao_id(),
  codigo_empresa numeric,
  data           timestamp(0),
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON velta_fis.inconsistencia_contabilizacao_dados (sessao);
