-- Accounting inconsistencies: a failed run's findings reach the recorded
-- rows of the same session only, and are cleared again.
SET ROLE velta_user;

-- The accounting registers its findings (committed), then fails.
SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, '2026-03-02', 'NF 1520/1', 'NFE', '1520', 'Conta contábil não informada para o CFOP 1102');
SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, '2026-03-01', 'NF 1519/1', 'NFE', '1519', 'Centro de custo inativo');
DO $$ BEGIN RAISE EXCEPTION 'CTB_ONLINE: documento com inconsistências contábeis'; END $$;

-- Nothing is recorded until the error form asks for it.
SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao;
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM velta_fis.inconsistencia_contabilizacao ORDER BY data, especie;
-- Recording twice does not repeat the rows.
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao;

-- The application role reaches the rows only through the package and the view.
SELECT count(*) FROM velta_fis.inconsistencia_pendente;
SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao_dados;
INSERT INTO velta_fis.inconsistencia_contabilizacao (codigo_empresa) VALUES (1);

-- Another session sees none of them and cannot delete them.
\c
SET ROLE velta_user;
SELECT pkg_inconsistencia_contabil.registra_inconsistencia(2, '2026-03-03', 'NF 88/2', 'NFE', '88', 'Histórico padrão ausente');
SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao;
DELETE FROM velta_fis.inconsistencia_contabilizacao;
RESET ROLE;
SELECT count(*) AS gravadas_outra_sessao FROM velta_fis.inconsistencia_contabilizacao_dados;
SET ROLE velta_user;

-- Clearing: the session's own rows and those of sessions that are gone.
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao;
DO $$ BEGIN PERFORM pkg_inconsistencia_contabil.zera_inconsistencia(); DELETE FROM velta_fis.inconsistencia_contabilizacao; END $$;
RESET ROLE;
SELECT (SELECT count(*) FROM velta_fis.inconsistencia_pendente) AS pendentes,
       (SELECT count(*) FROM velta_fis.inconsistencia_contabilizacao_dados) AS gravadas;
