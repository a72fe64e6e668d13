-- Called by the accounting for each finding, before it raises CTB_ONLINE.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(
    p_codigo_empresa numeric, p_data timestamp, p_chave varchar, p_especie varchar,
    p_documento varchar, p_descricao_erro varchar)
  RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = velta_fis, pg_temp AS $$
  INSERT INTO velta_fis.inconsistencia_pendente
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

-- Records the findings of the session's failed run, in the order they were found.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia()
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
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia()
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
