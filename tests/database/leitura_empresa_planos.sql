-- The look-ups the process list and the detail screen make keep their index
-- plans under the buyers' company policies, on tables large enough for a
-- scan to lose: 3,000 processes (a third per company) with 4 participants
-- and 6 items each, an order per process and its requests. Only the kind of
-- scan is shown: "índice" when every table is read through an index,
-- otherwise the tables read whole.
\ir fixture_compras.sql

INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_usuario,
                                       codigo_empresa, sequencial_local_entrega)
SELECT 2023, 930000 + n, timestamp '2023-01-01' + n * interval '2 hours 50 minutes', 'PLANO', 'MSILVA',
       1 + n % 3, 91
  FROM generate_series(1, 3000) n;
INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
SELECT numero_processo, 2023, numero_processo FROM velta_mat.processo_compra WHERE ano_processo = 2023;
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, codigo_moeda, prazo_entrega, id_condicao_pagamento_compra)
SELECT c.id_cotacao_compra * 10 + f, c.id_cotacao_compra, 9100 + f, f, 1, 10, 91
  FROM velta_mat.cotacao_compra c CROSS JOIN generate_series(1, 4) f WHERE c.ano_processo = 2023;
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
SELECT 9110 + m, 'MATERIAL PLANO ' || m, 'UN', 91, 1 FROM generate_series(1, 6) m;
INSERT INTO velta_mat.cotacao_compra_material (id_cotacao_compra_material, id_cotacao_compra_fornecedor,
                                               codigo_material, codigo_unidade_medida, quantidade_compra,
                                               quantidade, valor_unitario)
SELECT cf.id_cotacao_compra_fornecedor * 10 + m, cf.id_cotacao_compra_fornecedor, 9110 + m, 'UN', 10, 10, m
  FROM velta_mat.cotacao_compra_fornecedor cf CROSS JOIN generate_series(1, 6) m
 WHERE cf.id_cotacao_compra >= 930000;
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                    tipo_frete)
SELECT 2023, numero_processo, 2023, numero_processo, 9101, codigo_empresa, 1, 91, 'C'
  FROM velta_mat.processo_compra WHERE ano_processo = 2023;
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, codigo_material, quantidade,
                                          codigo_unidade_medida, aprovado, ano_processo, numero_processo)
SELECT 2023, codigo_empresa, 9111, 10, 'UN', 'S', 2023, numero_processo
  FROM velta_mat.processo_compra WHERE ano_processo = 2023;
ANALYZE;

-- The statement's plan: "índice", or the tables it reads whole.
CREATE FUNCTION teste.varredura(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v_plano jsonb;
BEGIN
  EXECUTE 'EXPLAIN (FORMAT JSON) ' || p_sql INTO v_plano;
  RETURN coalesce((SELECT 'lidas inteiras: ' || string_agg(DISTINCT r #>> '{}', ', ')
                     FROM jsonb_path_query(v_plano, 'strict $.**? (@."Node Type" == "Seq Scan")."Relation Name"') r),
                  'índice');
END $$;

-- The screens' look-ups, with a process of company 1 (930003).
CREATE TABLE teste.consulta (n int, consulta text, sql text);
INSERT INTO teste.consulta VALUES
  (1, 'lista: processos da empresa num mês', $$
      SELECT P.NUMERO_PROCESSO, C.ID_COTACAO_COMPRA, F.QTDE_TOTAL, I.QTDE_ITENS_COTACAO
        FROM VELTA_MAT.PROCESSO_COMPRA P
        JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ANO_PROCESSO = P.ANO_PROCESSO AND C.NUMERO_PROCESSO = P.NUMERO_PROCESSO
       CROSS JOIN LATERAL (SELECT count(*) QTDE_TOTAL, sum(CF.ENCERRADA) QTDE_ENCERRADA
                             FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
                            WHERE CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA) F
       CROSS JOIN LATERAL (SELECT count(*) QTDE_ITENS_COTACAO
                             FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
                             JOIN VELTA_MAT.COTACAO_COMPRA_MATERIAL M
                               ON M.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR
                            WHERE CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA) I
       WHERE P.CODIGO_EMPRESA = 1 AND P.DATA_ABERTURA BETWEEN '2023-03-01' AND '2023-03-31'$$),
  (2, 'lista: ordens do processo', $$
      SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA FROM VELTA_MAT.ORDEM_COMPRA OC
       WHERE OC.ANO_PROCESSO = 2023 AND OC.NUMERO_PROCESSO = 930003$$),
  (3, 'detalhe: o processo', $$
      SELECT * FROM VELTA_MAT.PROCESSO_COMPRA WHERE ANO_PROCESSO = 2023 AND NUMERO_PROCESSO = 930003$$),
  (4, 'detalhe: a cotação', $$
      SELECT * FROM VELTA_MAT.COTACAO_COMPRA C WHERE C.ANO_PROCESSO = 2023 AND C.NUMERO_PROCESSO = 930003$$),
  (5, 'detalhe: participantes', $$
      SELECT count(*) FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
        JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
       WHERE C.ANO_PROCESSO = 2023 AND C.NUMERO_PROCESSO = 930003$$),
  (6, 'detalhe: itens da cotação', $$
      SELECT CM.* FROM VELTA_MAT.COTACAO_COMPRA_MATERIAL CM
        JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA_FORNECEDOR = CM.ID_COTACAO_COMPRA_FORNECEDOR
       WHERE CF.ID_COTACAO_COMPRA = 930003$$),
  (7, 'detalhe: um item', $$
      SELECT * FROM VELTA_MAT.COTACAO_COMPRA_MATERIAL WHERE ID_COTACAO_COMPRA_MATERIAL = 9300031 * 10 + 2$$),
  (8, 'detalhe: solicitações do processo', $$
      SELECT S.CODIGO_MATERIAL, S.QUANTIDADE FROM VELTA_MAT.SOLICITACAO_COMPRA S
       WHERE S.ANO_PROCESSO = 2023 AND S.NUMERO_PROCESSO = 930003$$),
  (9, 'detalhe: existe vencedor', $$
      SELECT EXISTS (SELECT 1 FROM VELTA_MAT.COTACAO_COMPRA_MATERIAL CM
                       JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
                         ON CF.ID_COTACAO_COMPRA_FORNECEDOR = CM.ID_COTACAO_COMPRA_FORNECEDOR
                      WHERE CF.ID_COTACAO_COMPRA = 930003 AND CM.VENCEDOR = 1)$$);
GRANT SELECT ON teste.consulta TO PUBLIC;

\c - rlima
SET ROLE velta_user;
SELECT n, consulta, teste.varredura(sql) AS rlima FROM teste.consulta ORDER BY n;
\c - acosta
SET ROLE velta_user;
SELECT n, consulta, teste.varredura(sql) AS acosta FROM teste.consulta ORDER BY n;
