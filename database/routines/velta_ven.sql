CREATE OR REPLACE VIEW velta_ven.v_entidade AS
  SELECT id_entidade, coalesce(nome, razao_social) AS nome, coalesce(fantasia, nome_fantasia) AS fantasia,
         tipo_pessoa, cnpj_cpf, fone, fax, e_mail, codigo_cidade, ativa
    FROM velta_ven.entidade;
GRANT SELECT ON velta_ven.v_entidade TO velta_user;

-- The notification screen registers the addresses a buyer sends to: a
-- buyer who may change processes or their participants.
CREATE OR REPLACE FUNCTION velta_ven.entidade_email_guarda_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NOT velta.escrita_servidor()
     AND NOT (velta.papel_sessao() = 'C' AND pkg_velta.tem_direito('F_COTACAOCOMPRA', 'U')) THEN
    PERFORM pkg_cotacao_compra.exigir_direito('F_COTACAOCOMPRADETALHE', 'U');
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER guarda_telas BEFORE INSERT OR UPDATE OR DELETE ON velta_ven.entidade_email
  FOR EACH STATEMENT EXECUTE FUNCTION velta_ven.entidade_email_guarda_trg();
