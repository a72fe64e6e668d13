-- Quantity of the material ordered by the company and not yet received
-- (orders not rejected and not written off), in the material's unit.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_codigo_material numeric,
                                                               p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)
                        * velta_mat.f_fator_conversao_compra(i.codigo_material, i.codigo_unidade_medida)), 0)
      FROM velta_mat.item_compra i
      JOIN velta_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_codigo_material
       AND o.codigo_empresa = p_codigo_empresa
       AND o.aprovado IS DISTINCT FROM 'N'
       AND o.data_baixa IS NULL
       AND i.aprovado = 1
  );
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_ordem_compra TO velta_user;
