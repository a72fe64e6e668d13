-- Quotations, participants and proposal items carry their process's
-- company, an order's items and deliveries the order's, whoever writes
-- them, whatever company the writer sends, and never change it; nor do the
-- process and the order.
\ir fixture_compras.sql

-- Company 91: two participants with items (written by the routine) and a
-- third without; company 92: one participant with items.
CALL teste.processo(910901, 91);
CALL teste.processo(910902, 92);
CALL teste.solicitacao(910901, 9101, 10); CALL teste.solicitacao(910902, 9101, 5);
CALL teste.participante(910901, 9101, 1); CALL teste.participante(910901, 9102, 2);
CALL teste.participante(910902, 9101, 1);
CALL teste.itens(910901); CALL teste.itens(910902);
CALL teste.participante(910901, 9103, 3);
-- The administrator sending another company.
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, codigo_empresa)
VALUES (9109022, 910902, 9102, 2, 91);

-- A buyer: a process and its quotation in one statement as the process
-- list writes them, a participant and an item, each sending company 91.
\c - msilva
SET ROLE velta_user;
WITH p AS (
  INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, sequencial_local_entrega)
  VALUES (2024, 910903, 92, 91)
  RETURNING ano_processo, numero_processo)
INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo, codigo_empresa)
SELECT 910903, ano_processo, numero_processo, 91 FROM p;
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, codigo_empresa)
VALUES (9109031, 910903, 9101, 1, 91);
INSERT INTO velta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_empresa)
VALUES (9109031, 9101, 91);

\c - postgres
SELECT 'cotacao_compra' AS tabela, id_cotacao_compra AS chave, codigo_empresa
  FROM velta_mat.cotacao_compra WHERE numero_processo BETWEEN 910901 AND 910903
UNION ALL
SELECT 'cotacao_compra_fornecedor', id_cotacao_compra_fornecedor, codigo_empresa
  FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra BETWEEN 910901 AND 910903
UNION ALL
SELECT 'cotacao_compra_material', id_cotacao_compra_fornecedor * 10000 + codigo_material, codigo_empresa
  FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor BETWEEN 9109011 AND 9109039
ORDER BY 1, 2;

-- Changes of a company, straight or by moving a row under another parent;
-- the last two keep it and pass.
CREATE TABLE teste.mudanca (n int, mudanca text, sql text);
INSERT INTO teste.mudanca VALUES
  (1, 'empresa do item', $$UPDATE velta_mat.cotacao_compra_material SET codigo_empresa = 91
                           WHERE id_cotacao_compra_fornecedor = 9109021$$),
  (2, 'item para um participante da empresa 91', $$UPDATE velta_mat.cotacao_compra_material
                                                   SET id_cotacao_compra_fornecedor = 9109013
                                                   WHERE id_cotacao_compra_fornecedor = 9109021$$),
  (3, 'empresa do participante', $$UPDATE velta_mat.cotacao_compra_fornecedor SET codigo_empresa = 91
                                   WHERE id_cotacao_compra_fornecedor = 9109021$$),
  (4, 'participante para uma cotação da empresa 91', $$UPDATE velta_mat.cotacao_compra_fornecedor
                                                       SET id_cotacao_compra = 910901, ordem = 4
                                                       WHERE id_cotacao_compra_fornecedor = 9109021$$),
  (5, 'empresa da cotação', $$UPDATE velta_mat.cotacao_compra SET codigo_empresa = 91
                              WHERE id_cotacao_compra = 910902$$),
  (6, 'cotação para um processo da empresa 91', $$UPDATE velta_mat.cotacao_compra SET numero_processo = 910901
                                                  WHERE id_cotacao_compra = 910902$$),
  (7, 'empresa do processo', $$UPDATE velta_mat.processo_compra SET codigo_empresa = 91
                               WHERE numero_processo = 910902$$),
  (8, 'a mesma empresa gravada de novo', $$UPDATE velta_mat.cotacao_compra_fornecedor SET codigo_empresa = 92
                                           WHERE id_cotacao_compra_fornecedor = 9109021$$),
  (9, 'item para outro participante da empresa 91', $$UPDATE velta_mat.cotacao_compra_material
                                                      SET id_cotacao_compra_fornecedor = 9109013
                                                      WHERE id_cotacao_compra_fornecedor = 9109011$$);
GRANT SELECT ON teste.mudanca TO PUBLIC;

BEGIN;
SELECT n, mudanca, teste.tentar(sql) AS administrador FROM teste.mudanca ORDER BY n;
SELECT DISTINCT codigo_empresa AS empresa_do_item_movido
  FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9109013;
ROLLBACK;
\c - msilva
SET ROLE velta_user;
BEGIN;
SELECT n, mudanca, teste.tentar(sql) AS msilva FROM teste.mudanca ORDER BY n;
ROLLBACK;

-- An order's items and deliveries carry the order's company, a
-- quotation's extension history the quotation's, whatever the writer
-- (here the administrator) sends; none of them, nor the order's own
-- company, changes.
\c - postgres
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                    tipo_frete)
VALUES (2024, 910901, 2024, 910901, 9101, 91, 1, 91, 'C'), (2024, 910902, 2024, 910902, 9101, 92, 1, 91, 'C'),
       (2024, 910903, 2024, 910901, 9102, 91, 1, 91, 'C');
INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, valor_unitario,
                                   valor_total, codigo_empresa)
VALUES (2024, 910901, 9101, 1, 1, 1, 92), (2024, 910902, 9101, 1, 1, 1, 91);
INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, codigo_empresa)
VALUES (2024, 910901, 92), (2024, 910902, 91);
INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, codigo_empresa)
VALUES (910901, 'PRAZO_ENTREGA', 92), (910902, 'PRAZO_ENTREGA', 91);
SELECT 'item_compra' AS tabela, numero_ordem_compra AS chave, codigo_empresa
  FROM velta_mat.item_compra WHERE numero_ordem_compra BETWEEN 910901 AND 910903
UNION ALL
SELECT 'ordem_compra_entregue', numero_ordem_compra, codigo_empresa
  FROM velta_mat.ordem_compra_entregue WHERE numero_ordem_compra BETWEEN 910901 AND 910903
UNION ALL
SELECT 'hist_alt_cotacao_compra', id_cotacao_compra, codigo_empresa
  FROM velta_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra BETWEEN 910901 AND 910903
ORDER BY 1, 2;

CREATE TABLE teste.mudanca_ordem (n int, mudanca text, sql text);
INSERT INTO teste.mudanca_ordem VALUES
  (1, 'empresa do item da ordem', $$UPDATE velta_mat.item_compra SET codigo_empresa = 91
                                    WHERE numero_ordem_compra = 910902$$),
  (2, 'item para uma ordem da empresa 91', $$UPDATE velta_mat.item_compra SET numero_ordem_compra = 910901
                                             WHERE numero_ordem_compra = 910902$$),
  (3, 'empresa da entrega', $$UPDATE velta_mat.ordem_compra_entregue SET codigo_empresa = 91
                              WHERE numero_ordem_compra = 910902$$),
  (4, 'entrega para uma ordem da empresa 91', $$UPDATE velta_mat.ordem_compra_entregue SET numero_ordem_compra = 910901
                                                WHERE numero_ordem_compra = 910902$$),
  (5, 'empresa do histórico', $$UPDATE velta_mat.hist_alt_cotacao_compra SET codigo_empresa = 91
                                WHERE id_cotacao_compra = 910902$$),
  (6, 'histórico para uma cotação da empresa 91', $$UPDATE velta_mat.hist_alt_cotacao_compra
                                                    SET id_cotacao_compra = 910901 WHERE id_cotacao_compra = 910902$$),
  (7, 'empresa da ordem', $$UPDATE velta_mat.ordem_compra SET codigo_empresa = 91 WHERE numero_ordem_compra = 910902$$),
  (8, 'item para outra ordem da empresa 91', $$UPDATE velta_mat.item_compra SET numero_ordem_compra = 910903
                                               WHERE numero_ordem_compra = 910901$$),
  (9, 'entrega para outra ordem da empresa 91', $$UPDATE velta_mat.ordem_compra_entregue
                                                  SET numero_ordem_compra = 910903 WHERE numero_ordem_compra = 910901$$);
BEGIN;
SELECT n, mudanca, teste.tentar(sql) AS administrador FROM teste.mudanca_ordem ORDER BY n;
ROLLBACK;

-- Every row of the demo and of this script agrees with its parent.
SELECT (SELECT count(*) FROM velta_mat.cotacao_compra c JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
         WHERE c.codigo_empresa <> p.codigo_empresa) AS cotacoes,
       (SELECT count(*) FROM velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
         WHERE cf.codigo_empresa <> c.codigo_empresa) AS participantes,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material cm
          JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
         WHERE cm.codigo_empresa <> cf.codigo_empresa) AS itens,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material) > 0 AS com_itens,
       (SELECT count(*) FROM velta_mat.item_compra i JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
         WHERE i.codigo_empresa <> o.codigo_empresa) AS itens_ordem,
       (SELECT count(*) FROM velta_mat.ordem_compra_entregue e
          JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
         WHERE e.codigo_empresa <> o.codigo_empresa) AS entregas,
       (SELECT count(*) FROM velta_mat.hist_alt_cotacao_compra h JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
         WHERE h.codigo_empresa <> c.codigo_empresa) AS historicos,
       (SELECT count(*) FROM velta_mat.item_compra) > 0 AND (SELECT count(*) FROM velta_mat.ordem_compra_entregue) > 0
         AND (SELECT count(*) FROM velta_mat.hist_alt_cotacao_compra) > 0 AS com_ordens;
