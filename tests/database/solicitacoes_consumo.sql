-- The request view's figures and the consumption history's lists on a small
-- stock: months counted back from today, so the figures never age.
\ir fixture_compras.sql

INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
  (91, 91, 'ALMOXARIFADO TESTE'), (92, 91, 'ALMOXARIFADO MANUTENCAO'), (93, 92, 'ALMOXARIFADO OUTRA EMPRESA');
UPDATE velta_mat.material SET codigo_almoxarifado = 91, estoque_minimo = 3, estoque_maximo = 200
 WHERE codigo_material IN (9101, 9102);
-- Screws kept in 91 (minimum 5 there); nuts only with an inactive row.
INSERT INTO velta_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo)
VALUES (9391, 9101, 91, 5, NULL, 1), (9392, 9101, 92, 1, 1, 1), (9393, 9102, 91, 9, 9, 0);
-- Screws: months back -> (in, out) in 91, plus issues in 92 and in the other company.
CREATE FUNCTION teste.mes(p_atras int) RETURNS date LANGUAGE sql AS $$
  SELECT (date_trunc('month', current_date) - make_interval(months => p_atras))::date $$;
INSERT INTO velta_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_entrada, quantidade_saida)
VALUES (9101, 91, teste.mes(13), 500, 500),
       (9101, 91, teste.mes(4), 100, 40), (9101, 91, teste.mes(3), 0, 30), (9101, 91, teste.mes(1), 50, 10),
       (9101, 91, teste.mes(0), 0, 6), (9101, 92, teste.mes(3) + 9, 4, 4), (9101, 93, teste.mes(1), 0, 70),
       (9101, 91, teste.mes(2) + 5, 0, 0);

-- Requests of the screws: the one viewed, others pending or not.
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
                                          quantidade, codigo_almoxarifado, aprovado, data_baixa, usuario_baixa)
VALUES (2024, 935001, 91, current_date, 9101, 12, NULL, 'S', NULL, NULL),
       (2024, 935002, 91, current_date - 1, 9101, 7, 91, 'S', NULL, NULL),
       (2024, 935003, 91, current_date - 2, 9101, 5, NULL, 'P', NULL, NULL),
       (2024, 935004, 91, current_date - 3, 9101, 100, 91, 'N', NULL, NULL),
       (2024, 935005, 91, current_date - 4, 9101, 40, 92, 'S', NULL, NULL),
       (2024, 935006, 91, current_date - 5, 9101, 80, 91, 'S', current_date, 'MSILVA'),
       (2024, 935007, 91, current_date + 1, 9101, 60, 91, 'S', NULL, NULL);

-- Two orders of a process: 93501 delivered through three receipts, 93502 not delivered.
CALL teste.processo(935101);
CALL teste.solicitacao(935101, 9101, 12);
INSERT INTO velta_mat.participante_compra VALUES (2024, 935101, 9101, 'JOAO VENDEDOR', '4199990000');
UPDATE velta_mat.fornecedor SET cgc = '11222333000181', fone = '4133330000', nome_vendedor = 'VENDEDOR CADASTRO'
 WHERE codigo_fornecedor IN (9101, 9102);
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                    tipo_frete, data_emissao, previsao_entrega)
VALUES (2024, 93501, 2024, 935101, 9101, 91, 1, 91, 'C', current_date - 60, current_date - 50),
       (2024, 93502, 2024, 935101, 9102, 91, 1, 91, 'C', current_date, current_date + 5);
INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
                                   quantidade, quantidade_recebida, valor_unitario, valor_total)
VALUES (2024, 93501, 9101, 'UN', 30, 30, 1.2, 36), (2024, 93502, 9101, 'CX', 2, 0, 15, 30);
INSERT INTO velta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada)
VALUES (9351, 91, 9101, 1, current_date - 55, current_date - 55), (9352, 91, 9101, 2, current_date - 45, current_date - 45),
       (9353, 91, 9101, 3, current_date - 40, current_date - 40), (9354, 91, 9101, 4, current_date - 35, current_date - 35),
       (9355, 91, 9102, 5, current_date - 2, current_date - 2), (9356, 92, 9101, 6, current_date - 1, current_date - 1);
INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                    codigo_unidade_medida, valor_unitario, valor_total)
VALUES (9351, 9101, 10, 10, 'UN', 1.1, 11), (9352, 9101, 10, 10, 'UN', 1.2, 12), (9353, 9101, 5, 5, 'UN', 1.3, 6.5),
       (9354, 9101, 5, 5, 'UN', 1.4, 7), (9355, 9101, 1, 12, 'CX', 18, 18), (9356, 9101, 1, 1, 'UN', 9, 9);
-- The last receipt has no order: the latest purchases leave it out, the last price does not.
INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
VALUES (2024, 93501, 9351), (2024, 93501, 9352), (2024, 93501, 9353), (2024, 93501, 9354);

-- Figures of the viewed request, as a buyer sees them: the stock of the
-- warehouse (the material's default one when the request names none), minimum of the stock row, maximum of the material (the row has none),
-- this and last month's issues of the company's warehouses, the average of
-- the three whole months before this one, pending requests of warehouse 91
-- dated up to today, undelivered orders (2 boxes of 12), the last price.
SET SESSION AUTHORIZATION msilva;
SELECT 'pedida sem almoxarifado' AS caso, * FROM pkg_solicitacao_compra.figuras_estoque(0, 9101, current_date, 91, 2024, 935001);
SELECT 'almoxarifado 92' AS caso, * FROM pkg_solicitacao_compra.figuras_estoque(92, 9101, current_date, 91, 2024, 935001);
-- No active stock row, no material: every figure 0.
SELECT 'só linha inativa' AS caso, * FROM pkg_solicitacao_compra.figuras_estoque(0, 9102, current_date, 91, 2024, 935001);
SELECT 'sem material' AS caso, * FROM pkg_solicitacao_compra.figuras_estoque(0, NULL, current_date, 91, 2024, 935001);

-- Twelve months for the chart, oldest first, months without issues as 0.
SELECT (date_part('year', age(date_trunc('month', current_date), mes)) * 12
        + date_part('month', age(date_trunc('month', current_date), mes)))::int AS meses_atras,
       quantidade, com_movimento
  FROM pkg_solicitacao_compra.consumo_mensal(9101, 91);
SELECT count(*) AS meses, sum(quantidade) AS total FROM pkg_solicitacao_compra.consumo_mensal(9101, 91, 6);

-- The three latest receipts from orders, newest first, with the process's salesperson.
SELECT ordem_compra, data_entrada::date - current_date AS entrada_dias, cgc, fornecedor,
       previsao_entrega::date - current_date AS previsao_dias, valor_unitario, quantidade, fone, vendedor
  FROM pkg_solicitacao_compra.ultimas_compras(9101, 91);
-- The four latest open requests and undelivered orders, newest first.
SELECT data::date - current_date AS dias, quantidade, situacao
  FROM pkg_solicitacao_compra.ultimos_pedidos(9101, 91);

-- The history's rows, addressed by year and number as one sequence number.
SELECT ano_solicitacao, numero_solicitacao, sequencial_solicitacao, material, quantidade
  FROM velta_mat.v_historico_consumo_compra WHERE sequencial_solicitacao = ANY ('{2024935001,2024935002}'::numeric[])
 ORDER BY 1, 2;
RESET SESSION AUTHORIZATION;
