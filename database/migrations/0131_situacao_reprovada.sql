-- "Reprovado" needs every order rejected: an order still awaiting approval
-- (approval Null) must count against it, not be skipped by bool_and.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.situacao_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    WITH oc AS (
      SELECT o.*,
             EXISTS (SELECT 1 FROM velta_mat.ordem_compra_entregue e
                      WHERE e.ano_ordem_compra = o.ano_ordem_compra
                        AND e.numero_ordem_compra = o.numero_ordem_compra) AS entregue,
             EXISTS (SELECT 1 FROM velta_mat.item_compra i
                      WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                        AND i.quantidade_recebida = 0) AS item_sem_recebimento,
             EXISTS (SELECT 1 FROM velta_mat.item_compra i
                      WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                        AND i.quantidade_recebida < i.quantidade) AS item_a_receber,
             EXISTS (SELECT 1 FROM velta_mat.item_compra i
                      WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                        AND i.quantidade_recebida <> i.quantidade) AS item_diferente
        FROM velta_mat.ordem_compra o
       WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
    )
    SELECT CASE
             WHEN bool_or(oc.data_baixa IS NOT NULL AND oc.item_sem_recebimento) THEN 9
             WHEN count(oc.*) > 0 AND bool_and(oc.data_baixa IS NOT NULL OR NOT oc.item_diferente) THEN 8
             WHEN bool_or(oc.data_baixa IS NULL AND oc.item_a_receber AND oc.entregue) THEN 7
             WHEN bool_or(oc.enviada = 1 AND oc.previsao_entrega < current_date AND NOT oc.entregue) THEN 6
             WHEN bool_or(oc.enviada = 1 AND oc.previsao_entrega >= current_date AND NOT oc.entregue) THEN 5
             WHEN count(oc.*) > 0 AND bool_and(coalesce(oc.aprovado = 'N', false)) THEN 4
             WHEN bool_or(oc.aprovado = 'S' AND oc.enviada = 0) THEN 3
             WHEN bool_or(oc.aprovado IS NULL) AND min(p.situacao) = 'E' THEN 2
             WHEN count(oc.*) = 0 OR min(p.situacao) <> 'E' THEN 1
           END
      FROM velta_mat.processo_compra p
      LEFT JOIN oc ON true
     WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
    HAVING count(p.*) > 0
  );
END $$;
