-- What the screens read and delete: the session's own recorded rows. A simple
-- view, so DELETE through it removes only those.
CREATE OR REPLACE VIEW velta_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM velta_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = velta.sessao_id();
GRANT SELECT, DELETE ON velta_fis.inconsistencia_contabilizacao TO velta_user;
