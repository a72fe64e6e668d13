-- Proposal items, quoted units, positions, the change log and the portal's rights.
\ir fixture_compras.sql

-- 9101 is requested in two lines: 60 screws to be bought in boxes of 12, and 24 screws.
CALL teste.processo(910031);
CALL teste.solicitacao(910031, 9101, 60, 'CX'); CALL teste.solicitacao(910031, 9101, 24, 'UN');
CALL teste.solicitacao(910031, 9102, 7);
CALL teste.participante(910031, 9101, 1); CALL teste.participante(910031, 9102, 2); CALL teste.participante(910031, 9103, 3);
-- Contracts of company 91: 9101's is valid, 9102's expired yesterday, 9103's was cancelled.
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           situacao, prazo_entrega) VALUES
  (91, 9101, 91, current_date + 10, 'A', 7), (92, 9102, 91, current_date - 1, 'A', 3),
  (93, 9103, 91, current_date + 10, 'I', 3);
INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
                                                valor_unitario, valor_imposto) VALUES
  (91, 91, 9101, 2.5, 5), (92, 92, 9101, 1.0, 0), (93, 93, 9101, 1.0, 0);

CALL teste.itens(910031);
CALL teste.itens(910031);
SELECT cf.ordem, cm.codigo_material, cm.codigo_unidade_medida, cm.quantidade_compra, cm.quantidade, cm.valor_unitario,
       cm.valor_imposto, cm.valor_total, cm.prazo_entrega, cm.id_contrato_fornecedor_item AS contrato
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910031 ORDER BY cf.ordem, cm.codigo_material;

-- A material attached later gets one item per participant.
CALL teste.solicitacao(910031, 9104, 2);
SELECT pkg_cotacao_compra_material.gera_cotacao_material(910031, 'm', 9104);
SELECT codigo_material, count(*) AS itens
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910031 GROUP BY codigo_material ORDER BY 1;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.gera_cotacao_material(910031, 'X', 9104)$$) AS tipo_invalido,
       teste.tentar($$SELECT pkg_cotacao_compra_material.gera_cotacao_material(999999, 'F', 1)$$) AS cotacao_inexistente;

-- Quoted unit: the requests' unit when the material may be bought in it,
-- else the quotation's items' unit, else the material's own unit.
SELECT c AS cotacao, m AS material, u AS unidade_pedida,
       pkg_cotacao_compra_material.retorna_unidade_cotacao(c, m, u) AS unidade_cotacao
  FROM (VALUES (910031, 9101, 'CX'), (910031, 9101, 'UN'), (910031, 9101, 'KG'), (910031, 9101, NULL),
               (0, 9103, 'CX'), (0, 9103, NULL)) AS t(c, m, u);

-- Removing the participant at position 2 of 3: its items go, 3 becomes 2.
DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9100312;
SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(910031);
SELECT codigo_fornecedor, ordem,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material cm
         WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) AS itens
  FROM velta_mat.cotacao_compra_fornecedor cf WHERE id_cotacao_compra = 910031 ORDER BY ordem;
SELECT count(*) AS itens_orfaos FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9100312;
-- Two participants cannot hold the same position, nor one supplier two.
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor SET ordem = 1 WHERE id_cotacao_compra_fornecedor = 9100313$$)
       AS mesma_posicao,
       teste.tentar($$CALL teste.participante(910031, 9101, 5)$$) AS mesmo_fornecedor;

---------------------------------------------------------------------------
-- Change log of proposal items, under the session user.
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 3.1, valor_total = 260.40, marca = 'ACME'
 WHERE id_cotacao_compra_fornecedor = 9100313 AND codigo_material = 9101;
-- Writing the same values again (as the grid does for every participant) logs nothing.
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 3.10, valor_total = 260.4, marca = 'ACME'
 WHERE id_cotacao_compra_fornecedor = 9100313 AND codigo_material = 9101;
-- A buyer cannot use the demo generator's switch to skip the log.
SET SESSION AUTHORIZATION msilva;
SET velta_demo.gerando = 'sim';
UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 12
 WHERE id_cotacao_compra_fornecedor = 9100313 AND codigo_material = 9101;
RESET velta_demo.gerando;
RESET SESSION AUTHORIZATION;
-- The supplier types on the portal, its session bound to the participant
-- by its link's token.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9100313, 'token-de-teste-9100313-4f1c8a2e9b7d')$$)
       AS registrar_token;
SET SESSION AUTHORIZATION velta_web;
SELECT pkg_cotacao_web.vincula_sessao('token-de-teste-9100313-4f1c8a2e9b7d') AS vinculado;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2.9
 WHERE id_cotacao_compra_fornecedor = 9100313 AND codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada_web = 1, observacao_fornecedor = 'PRECO A VISTA'
 WHERE id_cotacao_compra_fornecedor = 9100313;
RESET SESSION AUTHORIZATION;
SELECT encerrada_web, observacao_fornecedor FROM velta_mat.cotacao_compra_fornecedor
 WHERE id_cotacao_compra_fornecedor = 9100313;
SELECT l.usuario, l.nome_campo, l.valor_anterior, l.valor_atual, l.data_alteracao::date = current_date AS hoje
  FROM velta_mat.cotacao_compra_material_log l
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)
 WHERE cm.id_cotacao_compra_fornecedor = 9100313
 ORDER BY l.id_cotacao_compra_material_log;

-- The portal cannot touch a closed participant, a quotation with winners,
-- nor anything but prices; buyers only remark on the log.
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9100311;
SET SESSION AUTHORIZATION velta_web;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 1
                       WHERE id_cotacao_compra_fornecedor = 9100311$$) AS web_participante_encerrado,
       (SELECT count(*) FROM velta_mat.cotacao_compra_material
         WHERE id_cotacao_compra_fornecedor = 9100311 AND valor_unitario = 1) AS alterados;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET vencedor = 1
                       WHERE id_cotacao_compra_fornecedor = 9100313$$) AS web_vencedor,
       teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1
                       WHERE id_cotacao_compra_fornecedor = 9100313$$) AS web_encerrar,
       teste.tentar($$INSERT INTO velta_mat.cotacao_compra_material_log (id_cotacao_compra_material, usuario, nome_campo)
                      VALUES (1, 'X', 'Y')$$) AS web_log;
RESET SESSION AUTHORIZATION;
UPDATE velta_mat.cotacao_compra_material SET vencedor = 1
 WHERE id_cotacao_compra_fornecedor = 9100311 AND codigo_material = 9102;
SET SESSION AUTHORIZATION velta_web;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 1
                       WHERE id_cotacao_compra_fornecedor = 9100313$$) AS web_com_vencedor;
RESET SESSION AUTHORIZATION;
SELECT count(*) AS web_alterou_com_vencedor
  FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9100313 AND valor_unitario = 1;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material_log SET observacao = 'NEGOCIADO'
                       WHERE nome_campo = 'PRAZO_ENTREGA' AND usuario = 'MSILVA'$$) AS comprador_observa,
       teste.tentar($$UPDATE velta_mat.cotacao_compra_material_log SET valor_atual = '0'$$) AS comprador_altera_log,
       teste.tentar($$DELETE FROM velta_mat.hist_alt_cotacao_compra$$) AS comprador_apaga_historico;
RESET SESSION AUTHORIZATION;
SELECT l.nome_campo, l.observacao
  FROM velta_mat.cotacao_compra_material_log l
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)
 WHERE cm.id_cotacao_compra_fornecedor = 9100313 AND l.observacao IS NOT NULL;
