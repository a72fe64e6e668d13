-- Processes of company 3 opened in 2001 (far from the demo's), built to the
-- shape each case needs: orders with their items, deliveries, participants,
-- proposal items with or without a supplier contract, extension history.
CREATE SCHEMA teste;

CREATE FUNCTION teste.processo(p_numero numeric, p_situacao char DEFAULT 'D', p_data date DEFAULT '2001-06-15')
  RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_id numeric;
BEGIN
  INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
                                         codigo_usuario, codigo_empresa, sequencial_local_entrega)
  VALUES (extract(year FROM p_data), p_numero, p_data, 'TESTE ' || p_numero, p_situacao, 'MSILVA', 3,
          (SELECT min(sequencial_local_entrega) FROM velta_mat.local_entrega));
  INSERT INTO velta_mat.cotacao_compra (ano_processo, numero_processo)
  VALUES (extract(year FROM p_data), p_numero) RETURNING id_cotacao_compra INTO v_id;
  RETURN v_id;
END $$;

-- The process's p_n-th order (each from its own supplier), one item per quantity.
CREATE FUNCTION teste.ordem(p_numero numeric, p_n int, p_aprovado char, p_enviada int, p_previsao date,
                            p_baixa date, p_qtd numeric[], p_receb numeric[], p_entregue boolean)
  RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_ano numeric;
  v_oc  numeric;
BEGIN
  SELECT ano_processo INTO v_ano FROM velta_mat.processo_compra WHERE numero_processo = p_numero;
  INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, ano_processo, numero_processo, codigo_fornecedor,
                                      codigo_empresa, codigo_indice, sequencial_local_entrega, tipo_frete,
                                      aprovado, enviada, previsao_entrega, data_baixa)
  VALUES (v_ano, v_ano, p_numero,
          (SELECT codigo_fornecedor FROM velta_mat.fornecedor ORDER BY 1 OFFSET p_n LIMIT 1), 3,
          (SELECT min(codigo_indice) FROM velta_fin.indice),
          (SELECT min(sequencial_local_entrega) FROM velta_mat.local_entrega), 'C',
          p_aprovado, p_enviada, p_previsao, p_baixa)
  RETURNING numero_ordem_compra INTO v_oc;
  INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
                                     quantidade_recebida, valor_unitario, valor_total)
  SELECT v_ano, v_oc, (SELECT codigo_material FROM velta_mat.material ORDER BY 1 OFFSET i - 1 LIMIT 1),
         p_qtd[i], p_receb[i], 10, 10 * p_qtd[i]
    FROM generate_subscripts(p_qtd, 1) i;
  IF p_entregue THEN
    INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra) VALUES (v_ano, v_oc);
  END IF;
END $$;

-- A participant in position p_n; its proposal items come from a contract
-- valid until p_contrato (none when Null), one item per material.
CREATE FUNCTION teste.participante(p_numero numeric, p_n int, p_encerrada int, p_materiais int DEFAULT 0,
                                   p_contrato date DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_forn     numeric := (SELECT codigo_fornecedor FROM velta_mat.fornecedor ORDER BY 1 OFFSET p_n LIMIT 1);
  v_part     numeric;
  v_contrato numeric;
  v_item     numeric;
  m          record;
BEGIN
  INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)
  VALUES ((SELECT id_cotacao_compra FROM velta_mat.cotacao_compra WHERE numero_processo = p_numero),
          v_forn, p_n, p_encerrada)
  RETURNING id_cotacao_compra_fornecedor INTO v_part;
  IF p_contrato IS NOT NULL THEN
    INSERT INTO velta_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, data_validade)
    VALUES (v_forn, 3, p_contrato) RETURNING id_contrato_fornecedor INTO v_contrato;
  END IF;
  FOR m IN SELECT codigo_material FROM velta_mat.material ORDER BY 1 LIMIT p_materiais LOOP
    v_item := NULL;
    IF v_contrato IS NOT NULL THEN
      INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material)
      VALUES (v_contrato, m.codigo_material) RETURNING id_contrato_fornecedor_item INTO v_item;
    END IF;
    INSERT INTO velta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
                                                   id_contrato_fornecedor_item)
    VALUES (v_part, m.codigo_material, v_item);
  END LOOP;
END $$;

CREATE FUNCTION teste.historico(p_numero numeric) RETURNS void LANGUAGE sql AS $$
  INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
  SELECT id_cotacao_compra, 'PRAZO_ENTREGA', '10', '15' FROM velta_mat.cotacao_compra WHERE numero_processo = p_numero;
$$;
