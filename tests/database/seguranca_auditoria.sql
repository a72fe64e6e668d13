-- The audit trail is the server's: user and time come from the session,
-- buyers cannot forge, change or delete audit, history or log rows, and a
-- proposal item's change log outlives the item. Real logins.
\ir fixture_compras.sql

CALL teste.processo(910401, 1);
CALL teste.solicitacao(910401, 9101, 10); CALL teste.solicitacao(910401, 9102, 5);
CALL teste.participante(910401, 9101, 1); CALL teste.participante(910401, 9102, 2);
CALL teste.itens(910401);
-- The audit switch is on (0 writes audit rows).
UPDATE velta.config_velta SET ativa_log_auditoria = 0;

\c - msilva
SET ROLE velta_user;
-- An audit row written under another user's name and an old date.
INSERT INTO velta.log_velta (usuario, data, form, action, observacao)
VALUES ('RLIMA', '2001-01-01', 'F_COTACAOCOMPRA', 'EXCLUSAO', 'PROCESSO 910401');
SELECT usuario, data::date = current_date AS hoje, form, action, observacao FROM velta.log_velta;
SELECT teste.tentar($$UPDATE velta.log_velta SET usuario = 'RLIMA'$$) AS alterar_auditoria,
       teste.tentar($$DELETE FROM velta.log_velta$$) AS apagar_auditoria;

-- Item changes are logged under the session's user; the log takes remarks only.
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2.5
 WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
SELECT caso, teste.tentar(sql) AS msilva
  FROM (VALUES
    ('incluir linha no log', $$INSERT INTO velta_mat.cotacao_compra_material_log
                                 (id_cotacao_compra_material, usuario, nome_campo, valor_anterior, valor_atual)
                               SELECT id_cotacao_compra_material, 'RLIMA', 'VALOR_UNITARIO', '9', '1'
                                 FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9104011$$),
    ('alterar usuário do log', $$UPDATE velta_mat.cotacao_compra_material_log SET usuario = 'RLIMA'$$),
    ('alterar valores do log', $$UPDATE velta_mat.cotacao_compra_material_log SET valor_atual = '0'$$),
    ('apagar o log', $$DELETE FROM velta_mat.cotacao_compra_material_log$$),
    ('observar o log', $$UPDATE velta_mat.cotacao_compra_material_log SET observacao = 'NEGOCIADO'
                         WHERE id_cotacao_compra_fornecedor = 9104011$$),
    ('incluir histórico', $$INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, usuario, nome_campo)
                            VALUES (910401, 'RLIMA', 'PRAZO_ENTREGA')$$),
    ('alterar histórico', $$UPDATE velta_mat.hist_alt_cotacao_compra SET usuario = 'RLIMA'$$),
    ('apagar histórico', $$DELETE FROM velta_mat.hist_alt_cotacao_compra$$)) AS t(caso, sql);

-- A justification carries who gave it and when, whatever the writer says.
UPDATE velta_mat.cotacao_compra_material
   SET justificativa_quantidade = 'QUANTIDADE MAIOR PARA ESTOQUE', usuario_justificativa_qtd = 'RLIMA',
       data_justificativa_qtd = '2001-01-01'
 WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_material
   SET usuario_justificativa_qtd = 'ACOSTA', data_justificativa_qtd = '2002-02-02'
 WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
SELECT justificativa_quantidade, usuario_justificativa_qtd, data_justificativa_qtd = current_date AS hoje
  FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_material SET justificativa_quantidade = NULL
 WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
SELECT justificativa_quantidade, usuario_justificativa_qtd, data_justificativa_qtd
  FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;

-- An extension on a closed proposal is recorded under the session's user.
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9104011;
UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 15 WHERE id_cotacao_compra_fornecedor = 9104011;
SELECT usuario, nome_campo, valor_anterior, valor_atual, data_alteracao::date = current_date AS hoje
  FROM velta_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra = 910401;

-- Deleting the item, then the participant, keeps the item's history.
DELETE FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9104011 AND codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE id_cotacao_compra_fornecedor = 9104011;
DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9104011;

-- acosta may not remark on the log of company 3: she does not see it, so her
-- update finds nothing (the log below keeps no remark).
\c - postgres
CALL teste.processo(910402, 3);
CALL teste.solicitacao(910402, 9101, 10);
CALL teste.participante(910402, 9101, 1);
CALL teste.itens(910402);
CALL teste.preco(910402, 1, 9101, 4);
\c - acosta
SET ROLE velta_user;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material_log SET observacao = 'VISTO'
                       WHERE id_cotacao_compra_fornecedor = 9104021$$) AS observar_empresa_3;

\c - postgres
SELECT usuario, id_cotacao_compra_fornecedor AS participante, codigo_material, nome_campo, valor_anterior, valor_atual,
       observacao, data_alteracao::date = current_date AS hoje
  FROM velta_mat.cotacao_compra_material_log
 WHERE id_cotacao_compra_fornecedor IN (9104011, 9104012, 9104021)
 ORDER BY id_cotacao_compra_material_log;
SELECT count(*) AS itens_do_participante FROM velta_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 9104011;
