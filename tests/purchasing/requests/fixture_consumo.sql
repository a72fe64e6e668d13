-- A small company of its own (keys 95xx) for the request view and the
-- consumption history: one material with a year of stock movements counted
-- back from today's month (so the figures never age), one without any, a
-- receipt from an order, requests in several states and attachments.
CREATE SCHEMA teste_consumo;
CREATE FUNCTION teste_consumo.mes(p_atras int) RETURNS date LANGUAGE sql AS $$
  SELECT (date_trunc('month', current_date) - make_interval(months => p_atras))::date $$;

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (95, 'EMPRESA TESTE CONSUMO', '95000000000195');
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('MSILVA', 95);
INSERT INTO velta_fin.indice (codigo_indice, descricao, cifra, nacional) VALUES (1, 'REAL', 'R$', 1) ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.unidade_medida VALUES ('UN', 'UNIDADE') ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.familia VALUES (95, 'FIXADORES TESTE');
INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (95, 1, 'PARAFUSOS TESTE');
INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
  (95, 95, 'ALMOXARIFADO CENTRAL TESTE'), (96, 95, 'ALMOXARIFADO OFICINA TESTE');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_almoxarifado, estoque_minimo, estoque_maximo, lead_time, icms_entrada)
VALUES (9501, 'PARAFUSO SEXTAVADO M8 TESTE', 'UN', 95, 1, 95, 3, 200, 7, 18),
       (9502, 'PORCA SEM MOVIMENTO TESTE', 'UN', 95, 1, 95, 4, 40, 2, 12);
-- The screw's stock row in 95 has its own minimum and no maximum; the nut has no stock row.
INSERT INTO velta_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo)
VALUES (9591, 9501, 95, 5, NULL, 1);
-- Months back -> (in, out): stock now 64; issues 40, 30, 0, 10, 6 in the last five months.
INSERT INTO velta_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_entrada, quantidade_saida)
VALUES (9501, 95, teste_consumo.mes(13), 500, 500), (9501, 95, teste_consumo.mes(4), 100, 40),
       (9501, 95, teste_consumo.mes(3), 0, 30), (9501, 95, teste_consumo.mes(1), 50, 10),
       (9501, 95, teste_consumo.mes(0), 0, 6);

INSERT INTO velta_rh.funcionario (codigo_funcionario, nome) VALUES (9501, 'ANA REQUISITANTE TESTE');
INSERT INTO velta_ger.objeto_custo VALUES (9501, 'MANUTENÇÃO PREDIAL TESTE', 95);
INSERT INTO velta_ger.grupo_empenho VALUES (9501, 'DESPESAS TESTE');
INSERT INTO velta_ger.empenho VALUES (9501, 'MATERIAL DE CONSUMO TESTE', 9501);
INSERT INTO velta_mat.ordem_servico VALUES (9501, 'TROCA DE TELHAS DO GALPÃO 2');

-- 95001 direct application with everything filled; 95002 stock, pending in
-- warehouse 95; 95003 the nut; 95004 without material; 95005 approved
-- without an approval date (no state).
INSERT INTO velta_mat.solicitacao_compra
  (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade, codigo_unidade_medida,
   marca, previsao_entrega, prioridade, observacao, uso_interno, codigo_funcionario, codigo_almoxarifado,
   codigo_objeto_custo_orcamento, codigo_empenho, sequencial_ordem_servico, aprovado, autorizante, data_aprovacao)
VALUES (2025, 95001, 95, current_date, 2, 9501, 12, 'UN', 'GERDAU', current_date + 10, 1,
        'PARA A COBERTURA DO GALPÃO 2', 'COMPRAR COM O TELHADO', 9501, NULL, 9501, 9501, 9501, 'S', 'MSILVA', current_date),
       (2025, 95002, 95, current_date - 1, 1, 9501, 7, 'UN', NULL, NULL, 0, NULL, NULL, 9501, 95, NULL, NULL, NULL,
        'S', 'MSILVA', current_date),
       (2025, 95003, 95, current_date, 1, 9502, 4, 'UN', NULL, NULL, 0, NULL, NULL, 9501, NULL, NULL, NULL, NULL,
        'S', 'MSILVA', current_date),
       (2025, 95004, 95, current_date, 1, NULL, 0, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
        'S', 'MSILVA', current_date),
       (2025, 95005, 95, current_date, 1, 9501, 3, 'UN', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
        'S', 'MSILVA', NULL);

-- An order of a process of the company, delivered by one receipt of 10 screws at 2.50.
INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa) VALUES (9501, 'FERRAGENS TESTE LTDA', 'J');
INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, fone, nome_vendedor)
VALUES (9501, 9501, 'FERRAGENS TESTE LTDA', '95111222000195', '4133339500', 'CARLOS VENDAS');
INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local) VALUES (95, 'DOCA CONSUMO');
INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_usuario,
                                       codigo_empresa, sequencial_local_entrega)
VALUES (2025, 95101, current_date - 40, 'PROCESSO CONSUMO', 'MSILVA', 95, 95);
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                    tipo_frete, data_emissao, previsao_entrega)
VALUES (2025, 95501, 2025, 95101, 9501, 95, 1, 95, 'C', current_date - 30, current_date - 25);
INSERT INTO velta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada)
VALUES (9591, 95, 9501, 1, current_date - 20, current_date - 20);
INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                    codigo_unidade_medida, valor_unitario, valor_total)
VALUES (9591, 9501, 10, 10, 'UN', 2.5, 25);
INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
VALUES (2025, 95501, 9591);

-- Lines in the other states: in the process without order (95006), ordered
-- (95007, one screw still to receive), awaiting approval, refused, and
-- refused and written off.
INSERT INTO velta_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
                                   codigo_unidade_medida, quantidade, valor_unitario, valor_total)
VALUES (95701, 2025, 95501, 9501, 'UN', 1, 1, 1);
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, aprovado, data_aprovacao, ano_processo, numero_processo,
                                          data_baixa, id_item_compra)
VALUES (2025, 95006, 95, 9501, 1, 'S', current_date, 2025, 95101, NULL, NULL),
       (2025, 95007, 95, 9501, 1, 'S', current_date, 2025, 95101, NULL, 95701),
       (2025, 95008, 95, 9501, 1, 'P', NULL, NULL, NULL, NULL, NULL),
       (2025, 95009, 95, 9501, 1, 'N', current_date, NULL, NULL, NULL, NULL),
       (2025, 95010, 95, 9501, 1, 'N', current_date, NULL, NULL, current_date, NULL);

-- Two versions of one file name, and a script that must never run.
INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data)
VALUES (2025, 95001, 'especificacao.txt', 'ESPECIFICAÇÃO - REVISÃO 1', convert_to('Revisão 1', 'UTF8'), 1, 'MSILVA',
        current_date),
       (2025, 95001, '../especificacao.txt', 'ESPECIFICAÇÃO - REVISÃO 2', convert_to('Revisão 2', 'UTF8'), 0, 'MSILVA',
        current_date),
       (2025, 95001, 'atualiza.sh', 'RECEBIDO POR E-MAIL', convert_to(E'#!/bin/sh\necho nao execute\n', 'UTF8'), 0,
        'MSILVA', current_date);
