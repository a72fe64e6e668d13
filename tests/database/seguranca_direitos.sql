-- Screen rights and permitted companies, checked by the server on every
-- step and every write, as the demo buyers log in: rlima may only look,
-- acosta works with companies 1 and 2 and may not delete processes, msilva
-- may do everything in companies 1, 2 and 3.
\ir fixture_compras.sql

-- Closed processes of companies 1, 2 and 3; 910204 (company 1) and 910205
-- (company 3) have winners and orders.
CREATE PROCEDURE pg_temp.pronto(p_numero numeric, p_empresa numeric, p_ordens boolean)
  LANGUAGE plpgsql AS $$
BEGIN
  CALL teste.processo(p_numero, p_empresa);
  CALL teste.solicitacao(p_numero, 9101, 10);
  CALL teste.participante(p_numero, 9101, 1); CALL teste.participante(p_numero, 9102, 2);
  CALL teste.itens(p_numero);
  CALL teste.preco(p_numero, 1, 9101, 2); CALL teste.preco(p_numero, 2, 9101, 3);
  CALL teste.encerrar(p_numero);
  IF p_ordens THEN
    PERFORM pkg_cotacao_compra.apurar_vencedor(p_numero, '2024-01-15', 'N');
    PERFORM pkg_cotacao_compra.gerar_ordem_compra(2024, p_numero);
  END IF;
END $$;
CALL pg_temp.pronto(910201, 1, false); CALL pg_temp.pronto(910202, 2, false); CALL pg_temp.pronto(910203, 3, false);
CALL pg_temp.pronto(910204, 1, true); CALL pg_temp.pronto(910205, 3, true);

-- Every step of a process, and every kind of direct write, in the form a
-- client would send it; %s is the process number.
CREATE TABLE teste.passo (n int, passo text, sql text);
INSERT INTO teste.passo VALUES
  (1, 'apurar vencedor', $$SELECT pkg_cotacao_compra.apurar_vencedor(%s, '2024-01-15', 'N')$$),
  (2, 'limpar vencedores', $$SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(%s)$$),
  (3, 'mudar vencedor', $$SELECT pkg_cotacao_compra_material.mudar_vencedor(%1$s, %1$s * 10 + 2, 9101, 'PRAZO MELHOR')$$),
  (4, 'adicionar vencedor', $$SELECT pkg_cotacao_compra_material.adicionar_vencedor(%s, 9101, 'DIVIDIR')$$),
  (5, 'gerar ordens', $$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, %s)$$),
  (6, 'alterar ordens', $$SELECT pkg_cotacao_compra.alterar_ordem_compra(2024, %s)$$),
  (7, 'liberar ordens', $$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, %s)$$),
  (8, 'excluir ordens', $$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, %s)$$),
  (9, 'gerar itens', $$SELECT pkg_cotacao_compra_material.gera_cotacao_material(%1$s, 'F', %1$s * 10 + 1)$$),
  (10, 'renumerar participantes', $$SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(%s)$$),
  (11, 'registrar token do portal', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(%1$s * 10 + 1, 'tk-%1$s-0a1b2c3d4e5f6a7b8c9d0e1f')$$);
CREATE TABLE teste.escrita (n int, escrita text, sql text);
INSERT INTO teste.escrita VALUES
  (1, 'incluir processo', $$INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa)
                           VALUES (2024, %1$s + 90, %2$s)$$),
  (2, 'alterar processo', $$UPDATE velta_mat.processo_compra SET descricao = 'ALTERADO' WHERE numero_processo = %s$$),
  (3, 'excluir processo', $$DELETE FROM velta_mat.processo_compra WHERE numero_processo = %s$$),
  (4, 'incluir participante', $$INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)
                               VALUES (%s, 9103, 3)$$),
  (5, 'alterar participante', $$UPDATE velta_mat.cotacao_compra_fornecedor SET observacao = 'ALTERADO'
                               WHERE id_cotacao_compra = %s$$),
  (6, 'excluir participante', $$DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = %s * 10 + 2$$),
  (7, 'alterar preço', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0.5
                        WHERE id_cotacao_compra_fornecedor = %s * 10 + 2$$),
  (8, 'incluir forma de pagamento', $$INSERT INTO velta_mat.cotacao_compra_forma_pagar
                                       (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
                                     VALUES (%s * 10 + 1, 91)$$),
  (9, 'observar alteração do log', $$UPDATE velta_mat.cotacao_compra_material_log SET observacao = 'VISTO'
                                    WHERE id_cotacao_compra_fornecedor IN (%1$s * 10 + 1, %1$s * 10 + 2)$$),
  (10, 'enviar ordem', $$UPDATE velta_mat.ordem_compra SET enviada = 1 WHERE numero_processo = %s$$),
  (11, 'alterar parcela', $$UPDATE velta_mat.pagamento_compra SET dados_pagamento = 'PIX' WHERE numero_processo = %s$$),
  (12, 'levar solicitação a outro processo', $$UPDATE velta_mat.solicitacao_compra SET numero_processo = 910204
                                              WHERE numero_processo = %s AND ano_processo = 2024$$),
  (13, 'incluir processo e cotação juntos', $$WITH p AS (
                                               INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa)
                                               VALUES (2024, %1$s + 80, %2$s) RETURNING ano_processo, numero_processo)
                                             INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
                                             SELECT %1$s + 80, ano_processo, numero_processo FROM p$$);
GRANT SELECT ON teste.passo, teste.escrita TO PUBLIC;
-- Changes by hand give the log rows something to remark on.
UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 12 WHERE id_cotacao_compra_fornecedor IN (9102011, 9102031);

---------------------------------------------------------------------------
-- rlima changes nothing.
\c - rlima
SET ROLE velta_user;
SELECT pkg_velta.set_tela('F_COTACAOCOMPRADETALHE');
SELECT pkg_velta.get_no_insert() AS no_insert, pkg_velta.get_no_update() AS no_update,
       pkg_velta.get_no_delete() AS no_delete;
-- The flags are the server's: a session setting cannot turn them off.
SELECT set_config('velta.no_update', '0', false), set_config('velta.no_insert', '0', false);
SELECT pkg_velta.get_no_insert() AS no_insert, pkg_velta.get_no_update() AS no_update;
-- Another screen's flags grant nothing on this one.
SELECT pkg_velta.set_tela('F_TELA_SEM_RESTRICAO');
SELECT pkg_velta.get_no_update() AS no_update_outra_tela;
SELECT n, passo, teste.tentar(format(sql, CASE WHEN n BETWEEN 2 AND 8 THEN 910204 ELSE 910201 END)) AS rlima
  FROM teste.passo ORDER BY n;
SELECT n, escrita, teste.tentar(format(sql, CASE WHEN n IN (10, 11) THEN 910204 ELSE 910201 END, 1)) AS rlima
  FROM teste.escrita ORDER BY n;
-- Nor another company's process.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(910205)$$) AS limpar_empresa_3,
       teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910202)$$) AS gerar_empresa_2;

---------------------------------------------------------------------------
-- acosta: companies 1 and 2, no delete on the process list.
\c - acosta
SET ROLE velta_user;
-- Company 3 is out of reach for every step and write. She does not even
-- see its rows: a change or deletion finds nothing ("ok", nothing changed:
-- see what is left at the end), an insert is refused.
SELECT n, passo, teste.tentar(format(sql, CASE WHEN n BETWEEN 2 AND 8 THEN 910205 ELSE 910203 END)) AS acosta_empresa_3
  FROM teste.passo ORDER BY n;
SELECT n, escrita, teste.tentar(format(sql, CASE WHEN n IN (10, 11) THEN 910205 ELSE 910203 END, 3)) AS acosta_empresa_3
  FROM teste.escrita ORDER BY n;
-- In company 1 she may work, but not delete a process.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910201, '2024-01-15', 'N')$$) AS apurar_empresa_1,
       teste.tentar($$UPDATE velta_mat.processo_compra SET descricao = 'REVISADO' WHERE numero_processo = 910201$$)
         AS alterar_empresa_1,
       teste.tentar($$DELETE FROM velta_mat.processo_compra WHERE numero_processo = 910201$$) AS excluir_empresa_1;

---------------------------------------------------------------------------
-- msilva may do all of it in company 3. Denied the detail screen's delete
-- (for this test), removing one participant is refused, while the process
-- list's delete still removes a whole process with its participants.
\c - postgres
INSERT INTO velta.permissao_tela (usuario, tela, no_insert, no_update, no_delete)
VALUES ('MSILVA', 'F_COTACAOCOMPRADETALHE', 0, 0, 1);
\c - msilva
SET ROLE velta_user;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910203, '2024-01-15', 'N')$$) AS apurar_empresa_3,
       teste.tentar($$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910205)$$) AS reabrir_empresa_3,
       teste.tentar(format((SELECT sql FROM teste.escrita WHERE n = 13), 910203, 3)) AS novo_processo_empresa_3;
SELECT teste.tentar($$DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9102022$$)
       AS excluir_um_participante;
BEGIN;
DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910202;
DELETE FROM velta_mat.cotacao_compra WHERE ano_processo = 2024 AND numero_processo = 910202;
DELETE FROM velta_mat.processo_compra WHERE ano_processo = 2024 AND numero_processo = 910202;
COMMIT;

---------------------------------------------------------------------------
-- What is left: only msilva's deletion and the changes acosta could make.
\c - postgres
SELECT numero_processo, codigo_empresa, descricao,
       (SELECT count(*) FROM velta_mat.cotacao_compra_fornecedor cf
          JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
         WHERE c.numero_processo = p.numero_processo) AS participantes,
       (SELECT count(*) FROM teste.vencedores v WHERE v.processo = p.numero_processo) AS vencedores,
       (SELECT count(*) FROM velta_mat.ordem_compra o WHERE o.numero_processo = p.numero_processo) AS ordens
  FROM velta_mat.processo_compra p WHERE numero_processo BETWEEN 910201 AND 910399 ORDER BY 1;
SELECT count(*) FILTER (WHERE cm.valor_unitario = 0.5) AS precos_alterados,
       count(*) FILTER (WHERE cf.observacao IS NOT NULL) AS participantes_alterados
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra BETWEEN 910201 AND 910299;
SELECT count(*) AS observacoes FROM velta_mat.cotacao_compra_material_log
 WHERE id_cotacao_compra_fornecedor BETWEEN 9102010 AND 9102999 AND observacao IS NOT NULL;
SELECT count(*) AS formas_pagamento FROM velta_mat.cotacao_compra_forma_pagar
 WHERE id_cotacao_compra_fornecedor BETWEEN 9102010 AND 9102999;
SELECT count(*) AS ordens_enviadas FROM velta_mat.ordem_compra WHERE numero_processo BETWEEN 910201 AND 910299 AND enviada = 1;
SELECT numero_processo, count(*) AS solicitacoes FROM velta_mat.solicitacao_compra
 WHERE numero_processo BETWEEN 910201 AND 910299 GROUP BY 1 ORDER BY 1;
SELECT count(*) AS tokens FROM velta_mat.cotacao_web_token;
