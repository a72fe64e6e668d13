-- Average monthly consumption over the three whole months before the date's month.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_codigo_material numeric,
                                                                         p_data timestamp,
                                                                         p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(velta_mat.saidas(p_codigo_material,
                                  date_trunc('month', p_data) - interval '3 months',
                                  date_trunc('month', p_data) - interval '1 second',
                                  p_codigo_empresa) / 3, 4)
  );
END $$;

-- Quantity of the material still requested and not yet ordered: requests
-- awaiting approval or approved, not written off, without an order item, of
-- the company (and of the warehouse when one is given), dated up to the
-- date, leaving out the request being viewed.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(p_codigo_material numeric,
                                                                        p_codigo_almoxarifado numeric,
                                                                        p_codigo_empresa numeric,
                                                                        p_data timestamp,
                                                                        p_ano_solicitacao numeric,
                                                                        p_numero_solicitacao numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    -- QUANTIDADE is in the material's unit already, whatever unit the line is to be bought in
    SELECT coalesce(sum(s.quantidade), 0)
      FROM velta_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material
       AND s.codigo_empresa = p_codigo_empresa
       AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
       AND s.aprovado IN ('P', 'S')
       AND s.data_baixa IS NULL
       AND s.id_item_compra IS NULL
       AND s.data < p_data::date + 1
       AND NOT (s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao)
  );
END $$;

-- Unit price of the latest receipt of the material by the company on or before the date.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_codigo_material numeric,
                                                                     p_data timestamp,
                                                                     p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(i.valor_total / CASE WHEN i.quantidade_conversao = 0 THEN 1 ELSE i.quantidade_conversao END, 5)
      FROM velta_mat.item_entrada i
      JOIN velta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
     WHERE i.codigo_material = p_codigo_material
       AND n.codigo_empresa = p_codigo_empresa
       AND n.data_entrada < p_data::date + 1
     ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC, i.sequencial_item_entrada DESC
     LIMIT 1
  );
END $$;

-- Remarks of the process's requests for the material, distinct, joined by " / ".
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric, p_numero_processo numeric,
                                                            p_codigo_material numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(o, ' / ' ORDER BY o)::varchar
      FROM (SELECT DISTINCT btrim(s.observacao) AS o
              FROM velta_mat.solicitacao_compra s
             WHERE s.ano_processo = p_ano_processo
               AND s.numero_processo = p_numero_processo
               AND s.codigo_material = p_codigo_material
               AND btrim(s.observacao) <> '') x
  );
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_solicitacao_compra TO velta_user;
