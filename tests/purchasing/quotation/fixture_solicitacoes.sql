-- Pending requests for the request selection and detaching, on top of
-- fixture_detalhe.sql: company 2's approval-authority rules for family 96
-- (levels, value bands, a group and a cost object without a rule), BRC
-- homologations for company 3, contracts, a batch.
SET client_min_messages = warning;

INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
  (96, 2, 'MESMOS NIVEIS'), (96, 3, 'OUTROS NIVEIS'), (96, 4, 'POR VALOR'), (96, 5, 'SEM REGRA'),
  (96, 6, 'OUTRAS FAIXAS');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo) VALUES
  (96102, 'MATERIAL G2', 'UN', 96, 2), (96103, 'MATERIAL G3', 'UN', 96, 3), (96104, 'MATERIAL G4', 'UN', 96, 4),
  (96105, 'MATERIAL G5', 'UN', 96, 5), (96106, 'MATERIAL G6', 'UN', 96, 6);
INSERT INTO velta_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa) VALUES
  (96001, 'OBJETO BASE', 2), (96002, 'OBJETO MESMOS NIVEIS', 2), (96003, 'OBJETO OUTROS NIVEIS', 2),
  (96004, 'OBJETO POR VALOR', 2), (96005, 'OBJETO OUTRAS FAIXAS', 2), (96006, 'OBJETO SEM REGRA', 2);
-- Company 2's workflow (1): groups 1 and 2 with the same levels, 3 with
-- others, 4 and 6 by value with different bands, 5 without a rule.
INSERT INTO velta_ger.alcada_wf_grupo VALUES
  (96001, 1, 96, 1, 0, 101, 102, NULL, NULL), (96002, 1, 96, 2, 0, 101, 102, NULL, NULL),
  (96003, 1, 96, 3, 0, 101, 103, NULL, NULL), (96004, 1, 96, 4, 1, NULL, NULL, NULL, NULL),
  (96006, 1, 96, 6, 1, NULL, NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_grupo_valor VALUES
  (960041, 96004, 5000, 101, NULL, NULL, NULL), (960042, 96004, 50000, 101, 102, NULL, NULL),
  (960061, 96006, 5000, 101, NULL, NULL, NULL), (960062, 96006, 90000, 101, 102, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_custo VALUES
  (96001, 1, 96001, 0, 201, NULL, NULL, NULL), (96002, 1, 96002, 0, 201, NULL, NULL, NULL),
  (96003, 1, 96003, 0, 201, 202, NULL, NULL), (96004, 1, 96004, 1, NULL, NULL, NULL, NULL),
  (96005, 1, 96005, 1, NULL, NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_custo_valor VALUES
  (960041, 96004, 5000, 201, NULL, NULL, NULL), (960042, 96004, 50000, 201, 202, NULL, NULL),
  (960051, 96005, 5000, 201, NULL, NULL, NULL), (960052, 96005, 50000, 201, NULL, NULL, NULL);

-- BRC (company 3): 96001 homologated for type 1, 96002 for type 2 only,
-- 96003's newest homologation has expired although an older one is valid.
INSERT INTO velta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final, situacao)
VALUES (96001, 96001, current_date - 30, current_date + 300, 'A'),
       (96002, 96002, current_date - 30, current_date + 300, 'A'),
       (96003, 96003, current_date - 400, current_date + 10, 'A'),
       (96004, 96003, current_date - 30, current_date + 20, 'C');
INSERT INTO velta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc)
VALUES (96001, 1), (96002, 2), (96003, 1);

-- A pending approved request of 2024 with the given number.
CREATE FUNCTION teste_detalhe.pendente(p_numero numeric, p_material numeric, p_empresa numeric DEFAULT 2,
                                       p_tipo numeric DEFAULT 1, p_objeto numeric DEFAULT NULL,
                                       p_lote numeric DEFAULT NULL, p_prioridade numeric DEFAULT 0,
                                       p_quantidade numeric DEFAULT 10)
  RETURNS void LANGUAGE sql AS $$
  INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo,
                                            codigo_material, quantidade, codigo_unidade_medida,
                                            codigo_objeto_custo_orcamento, id_solicitacao_lote, prioridade,
                                            codigo_funcionario, aprovado, data_aprovacao)
  SELECT 2024, p_numero, p_empresa, '2024-02-01', p_tipo, p_material, p_quantidade, m.codigo_unidade_medida,
         p_objeto, p_lote, p_prioridade, 1, 'S', '2024-02-02'
    FROM velta_mat.material m WHERE m.codigo_material = p_material;
$$;

-- An empty process (no participant, no request) of the company.
CREATE FUNCTION teste_detalhe.vazio(p_numero numeric, p_empresa numeric DEFAULT 2) RETURNS numeric
  LANGUAGE sql AS $$
  SELECT teste_detalhe.processo(p_numero, p_empresa, NULL::numeric[], p_materiais => 0);
$$;

-- A request attached to a process as a buyer's earlier adding left it.
CREATE FUNCTION teste_detalhe.anexa(p_numero_solicitacao numeric, p_processo numeric) RETURNS void
  LANGUAGE sql AS $$
  UPDATE velta_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = p_processo
   WHERE ano_solicitacao = 2024 AND numero_solicitacao = p_numero_solicitacao;
$$;

-- A valid contract of the supplier with company 2 for the material.
CREATE FUNCTION teste_detalhe.contrato(p_fornecedor numeric, p_material numeric, p_empresa numeric DEFAULT 2)
  RETURNS void LANGUAGE sql AS $$
  WITH c AS (
    INSERT INTO velta_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, data_inicial, data_validade,
                                               tipo_frete, prazo_entrega)
    VALUES (p_fornecedor, p_empresa, current_date - 10, current_date + 60, 'F', 7)
    RETURNING id_contrato_fornecedor)
  INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario)
  SELECT id_contrato_fornecedor, p_material, 12.5 FROM c;
$$;
