CREATE OR REPLACE VIEW velta_fin.v_dados_forma_pagamento AS
  SELECT d.codigo_fornecedor, d.sequencial, d.forma_pagamento, d.forma_lancamento, d.codigo_banco,
         d.agencia, d.digito_agencia, d.conta, d.digito_conta, d.tipo_conta, d.tipo_chave,
         CASE d.tipo_chave WHEN '01' THEN 'Telefone' WHEN '02' THEN 'E-mail' WHEN '03' THEN 'CPF/CNPJ'
                           WHEN '04' THEN 'Chave Aleatória' WHEN '05' THEN 'Dados Bancários' END
           AS descricao_tipo_chave,
         d.chave_pix, d.nome_favorecido, d.cpf_cnpj_favorecido, d.tipo_pessoa,
         CASE d.forma_lancamento
           WHEN 'B' THEN 'Boleto'
           WHEN 'P' THEN 'PIX ' || coalesce(d.chave_pix, '')
           ELSE 'Banco ' || coalesce(d.codigo_banco, '') || ' Ag. ' || coalesce(d.agencia, '')
                || coalesce('-' || d.digito_agencia, '') || ' C/C ' || coalesce(d.conta, '')
                || coalesce('-' || d.digito_conta, '')
         END AS dados_pagamentos
    FROM velta_fin.dados_forma_pagamento d;
GRANT SELECT ON velta_fin.v_dados_forma_pagamento TO velta_user;

-- Value of one unit of the currency on the date, in the company currency:
-- 1 for the national currency, else the latest value on or before the date;
-- empty when the currency has no value yet.
CREATE OR REPLACE FUNCTION velta_fin.valor_indice(p_codigo_indice numeric, p_data timestamp) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN i.nacional = 1 THEN 1::numeric
                ELSE (SELECT c.valor FROM velta_fin.cotacao_indice c
                       WHERE c.codigo_indice = i.codigo_indice AND c.data <= p_data::date
                       ORDER BY c.data DESC LIMIT 1) END
      FROM velta_fin.indice i
     WHERE i.codigo_indice = p_codigo_indice
  );
END $$;

GRANT EXECUTE ON FUNCTION velta_fin.valor_indice(numeric, timestamp),
                          velta_mat.f_fator_conversao_compra(numeric, varchar),
                          velta_mat.nome_material(numeric, numeric),
                          pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, varchar)
  TO velta_web;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA velta_fin TO velta_user;

-- Currencies for the portal once its session is bound (velta_mat.sql).
DROP POLICY IF EXISTS compradores ON velta_fin.indice;
CREATE POLICY compradores ON velta_fin.indice TO velta_user USING (true) WITH CHECK (true);
DROP POLICY IF EXISTS portal_le ON velta_fin.indice;
CREATE POLICY portal_le ON velta_fin.indice FOR SELECT TO velta_web USING (velta_mat.participante_web() IS NOT NULL);
DROP POLICY IF EXISTS compradores ON velta_fin.cotacao_indice;
CREATE POLICY compradores ON velta_fin.cotacao_indice TO velta_user USING (true) WITH CHECK (true);
DROP POLICY IF EXISTS portal_le ON velta_fin.cotacao_indice;
CREATE POLICY portal_le ON velta_fin.cotacao_indice FOR SELECT TO velta_web
  USING (velta_mat.participante_web() IS NOT NULL);

-- Supplier credits and the payments identified against them: read by the
-- company of the credit's return invoice (velta_mat.sql), written by finance.
DROP POLICY IF EXISTS compradores ON velta_fin.credito_pagar;
CREATE POLICY compradores ON velta_fin.credito_pagar TO velta_user
  USING (EXISTS (SELECT 1 FROM velta_mat.nota_devolucao d
                  WHERE d.id_nota_devolucao = credito_pagar.id_nota_devolucao)) WITH CHECK (true);
DROP POLICY IF EXISTS compradores ON velta_fin.credito_pagar_identificado;
CREATE POLICY compradores ON velta_fin.credito_pagar_identificado TO velta_user
  USING (EXISTS (SELECT 1 FROM velta_fin.credito_pagar c
                  WHERE c.id_credito_pagar = credito_pagar_identificado.id_credito_pagar)) WITH CHECK (true);
