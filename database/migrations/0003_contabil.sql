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

-- What the screens read and delete: the session's own recorded rows. A simple
-- view, so DELETE through it removes only those.
CREATE VIEW velta_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM velta_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = velta.sessao_id();
GRANT SELECT, DELETE ON velta_fis.inconsistencia_contabilizacao TO velta_user;

-- Called by the accounting for each finding, before it raises CTB_ONLINE.
CREATE FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(
    p_codigo_empresa numeric, p_data timestamp, p_chave varchar, p_especie varchar,
    p_documento varchar, p_descricao_erro varchar)
  RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = velta_fis, pg_temp AS $$
  INSERT INTO velta_fis.inconsistencia_pendente
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

-- Records the findings of the session's failed run, in the order they were found.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia()
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = velta_fis, pg_temp AS $$
DECLARE
  v_sessao text := velta.sessao_id();
BEGIN
  INSERT INTO velta_fis.inconsistencia_contabilizacao_dados
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM velta_fis.inconsistencia_pendente
   WHERE sessao = v_sessao
   ORDER BY id;
  DELETE FROM velta_fis.inconsistencia_pendente WHERE sessao = v_sessao;
END $$;

-- Clears the session's findings, pending or recorded, and whatever sessions
-- that ended without clearing theirs left behind.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia()
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = velta_fis, pg_temp AS $$
DECLARE
  v_sessao text := velta.sessao_id();
BEGIN
  DELETE FROM velta_fis.inconsistencia_pendente
   WHERE sessao = v_sessao OR pid NOT IN (SELECT pid FROM pg_stat_activity);
  DELETE FROM velta_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = v_sessao OR pid NOT IN (SELECT pid FROM pg_stat_activity);
END $$;

REVOKE ALL ON FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(numeric, timestamp, varchar, varchar, varchar, varchar),
                       pkg_inconsistencia_contabil.grava_inconsistencia(),
                       pkg_inconsistencia_contabil.zera_inconsistencia() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(numeric, timestamp, varchar, varchar, varchar, varchar),
                          pkg_inconsistencia_contabil.grava_inconsistencia(),
                          pkg_inconsistencia_contabil.zera_inconsistencia() TO velta_user;
