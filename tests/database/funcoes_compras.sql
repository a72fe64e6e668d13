-- The small server functions the screens call inside their SQL.
\ir fixture_compras.sql

SELECT t AS texto, velta.so_numero(t) AS digitos, velta.formata_cnpj(t) AS cnpj, velta.formata_cpf(t) AS cpf
  FROM (VALUES ('11.222.333/0001-81'), ('11222333000181'), ('529.982.247-25'), ('123'), (NULL)) AS v(t);

-- Currency values: the national currency is worth 1; others take the latest value on or before the day.
SELECT i AS moeda, d AS data, velta_fin.valor_indice(i, d) AS valor
  FROM (VALUES (1, '2020-01-01'::timestamp), (91, '2024-01-09'), (91, '2024-01-10 18:00'), (91, '2024-01-19'),
               (91, '2024-01-20'), (91, '2030-01-01'), (999, '2024-01-20')) AS v(i, d);

-- Due dates move off weekends and holidays (of the company or of all companies).
INSERT INTO velta_fin.feriado (data, codigo_empresa, descricao) VALUES
  ('2024-03-11', 91, 'ANIVERSÁRIO DA CIDADE'), ('2024-03-12', NULL, 'FERIADO TESTE');
SELECT e AS empresa, d AS data, to_char(d, 'Dy') AS dia,
       pkg_financeiro.vencimento_prorrogado(e, d)::date AS vencimento
  FROM (VALUES (91, '2024-03-08'::timestamp), (91, '2024-03-09'), (91, '2024-03-10 15:30'), (92, '2024-03-09'),
               (91, NULL)) AS v(e, d);

-- Conversion factor and the supplier's name for a material.
INSERT INTO velta_mat.material_fornecedor VALUES (9101, 9101, 'PARAFUSO SEXTAVADO CÓD. 7781'), (9102, 9101, '  ');
SELECT m, u, velta_mat.f_fator_conversao_compra(m, u) AS fator
  FROM (VALUES (9101, 'CX'), (9101, 'UN'), (9101, 'KG'), (9101, NULL), (9999, 'CX')) AS v(m, u);
SELECT m, f, velta_mat.nome_material(m, f) AS nome, velta_mat.situacao_fornecedor(f) AS situacao
  FROM (VALUES (9101, 9101), (9101, 9102), (9102, 9101), (9999, 9101)) AS v(m, f);
SELECT codigo_material, unidade_medida_conversao, fator, descricao FROM velta_mat.v_conversao_unidade
 WHERE codigo_material = 9101;

-- Stock, consumption and last purchases of 9102 at company 91.
INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
  (9101, 91, 'CENTRAL TESTE'), (9102, 91, 'OBRA TESTE'), (9103, 92, 'OUTRA EMPRESA');
INSERT INTO velta_mat.saldo_estoque VALUES
  (9102, 9101, '2024-01-05', 100, 0), (9102, 9101, '2024-02-10', 0, 30), (9102, 9101, '2024-03-15', 0, 20),
  (9102, 9102, '2024-03-20', 50, 10), (9102, 9103, '2024-03-20', 500, 400), (9102, 9101, '2024-04-02', 0, 5);
SELECT velta_mat.estoque_atual_almoxarifado(9102, 9101, '2024-03-31') AS central_marco,
       velta_mat.estoque_atual(9102, '2024-03-31', 91) AS empresa_marco,
       velta_mat.saidas(9102, '2024-03-01', '2024-03-31 23:59', 91) AS saidas_marco,
       pkg_solicitacao_compra.consumo_medio_trimestre(9102, '2024-04-10', 91) AS media_jan_mar;
INSERT INTO velta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada) VALUES
  (9101, 91, 9101, 1, '2024-02-01', '2024-02-02'), (9102, 91, 9102, 2, '2024-03-01', '2024-03-02'),
  (9103, 92, 9103, 3, '2024-03-10', '2024-03-10');
INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                    valor_unitario, valor_total) VALUES
  (9101, 9102, 10, 10, 1.5, 15), (9102, 9102, 4, 0, 2.5, 10), (9103, 9102, 10, 10, 9, 90);
SELECT d AS data, pkg_solicitacao_compra.valor_ultima_compra(9102, d, 91) AS ultima_compra
  FROM (VALUES ('2024-01-31'::timestamp), ('2024-02-02'), ('2024-03-31')) AS v(d);

-- Requests still to be bought and orders still to be received.
CALL teste.processo(910061);
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
                                          quantidade, codigo_unidade_medida, aprovado, observacao, data_baixa,
                                          ano_processo, numero_processo) VALUES
  (2024, 91001, 91, '2024-03-01', 9101, 24, 'CX', 'S', 'URGENTE', NULL, 2024, 910061),
  (2024, 91002, 91, '2024-03-02', 9101, 5, 'UN', 'P', ' ', NULL, 2024, 910061),
  (2024, 91003, 91, '2024-03-03', 9101, 7, 'UN', 'N', NULL, NULL, NULL, NULL),
  (2024, 91004, 91, '2024-03-04', 9101, 9, 'UN', 'S', 'URGENTE', '2024-03-05', 2024, 910061),
  (2024, 91005, 91, '2024-04-01', 9101, 1, 'UN', 'S', 'ENTREGAR NA DOCA 2', NULL, 2024, 910061);
SELECT pkg_solicitacao_compra.quantidade_solicitacao(9101, 0, 91, '2024-03-31', 2024, 0) AS pendente_marco,
       pkg_solicitacao_compra.quantidade_solicitacao(9101, 0, 91, '2024-03-31', 2024, 91001) AS sem_a_propria,
       pkg_solicitacao_compra.observacao(2024, 910061, 9101) AS observacoes;
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                    tipo_frete, aprovado, data_baixa) VALUES
  (2024, 991, 2024, 910061, 9101, 91, 1, 91, 'C', 'S', NULL), (2024, 992, 2024, 910061, 9102, 91, 1, 91, 'C', 'N', NULL),
  (2024, 993, 2024, 910061, 9103, 91, 1, 91, 'C', NULL, NULL), (2024, 994, 2024, 910061, 9104, 91, 1, 91, 'C', 'S', '2024-03-01');
INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
                                   quantidade, quantidade_recebida, valor_unitario, valor_total) VALUES
  (2024, 991, 9101, 'CX', 3, 1, 1, 3), (2024, 992, 9101, 'UN', 50, 0, 1, 50), (2024, 993, 9101, 'UN', 5, 0, 1, 5),
  (2024, 994, 9101, 'UN', 70, 0, 1, 70);
SELECT pkg_ordem_compra.quantidade_pendente(9101, 91) AS a_receber;

-- Who may see which company.
SET SESSION AUTHORIZATION rlima;
SELECT e AS empresa, velta.permissao_empresa(e) AS rlima FROM (VALUES (1), (2)) AS v(e);
RESET SESSION AUTHORIZATION;

-- Views over the requests.
SELECT numero_solicitacao, material, unidade_medida, unidade_medida_material, ordem_compra, sequencial_ordem_servico
  FROM velta_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao IN (91001, 91003) ORDER BY 1;
SELECT numero_solicitacao, sequencial_solicitacao, familia, grupo
  FROM velta_mat.v_historico_consumo_compra WHERE numero_solicitacao = 91005;
