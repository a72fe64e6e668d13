-- Quotations, participants and proposal items carry their process's
-- company, whoever writes them, whatever company the writer sends, and
-- never change it; nor does the process.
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

-- Every row of the demo and of this script agrees with its parent.
\c - postgres
SELECT (SELECT count(*) FROM velta_mat.cotacao_compra c JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
         WHERE c.codigo_empresa <> p.codigo_empresa) AS cotacoes,
       (SELECT count(*) FROM velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
         WHERE cf.codigo_empresa <> c.codigo_empresa) AS participantes,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material cm
          JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
         WHERE cm.codigo_empresa <> cf.codigo_empresa) AS itens,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material) > 0 AS com_itens;
