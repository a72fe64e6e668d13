-- Renumbers the participants' positions 1..n keeping their order.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  -- Two passes keep the positions unique at every moment.
  UPDATE velta_mat.cotacao_compra_fornecedor SET ordem = -ordem WHERE id_cotacao_compra = p_id_cotacao_compra;
  UPDATE velta_mat.cotacao_compra_fornecedor cf
     SET ordem = n.nova
    FROM (SELECT id_cotacao_compra_fornecedor,
                 row_number() OVER (ORDER BY -ordem, id_cotacao_compra_fornecedor) AS nova
            FROM velta_mat.cotacao_compra_fornecedor
           WHERE id_cotacao_compra = p_id_cotacao_compra) n
   WHERE cf.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor;
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_fornecedor TO velta_user;
