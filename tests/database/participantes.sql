-- Adding a supplier as a participant: its terms from its latest valid offer
-- or its contract, its position, its items; refused to those who may not.
\ir fixture_compras.sql

-- 910081 has 9102 at position 1; 24 screws to be bought in boxes.
CALL teste.processo(910081);
CALL teste.solicitacao(910081, 9101, 24, 'CX'); CALL teste.solicitacao(910081, 9102, 5);
CALL teste.participante(910081, 9102, 1);
CALL teste.itens(910081);
-- Offers elsewhere: 9101's is still valid (and has two payment forms), 9104's expired yesterday.
CALL teste.processo(910082);
CALL teste.participante(910082, 9101, 1, 91, 92); CALL teste.participante(910082, 9104, 2, 91, 92);
UPDATE velta_mat.cotacao_compra_fornecedor
   SET data_validade = current_date + 30, desconto = 5, tipo_frete = 'F', valor_frete = 80, prazo_entrega = 12,
       sequencial_local_entrega = 91
 WHERE id_cotacao_compra_fornecedor = 9100821;
UPDATE velta_mat.cotacao_compra_fornecedor
   SET data_validade = current_date - 1, desconto = 3, prazo_entrega = 9
 WHERE id_cotacao_compra_fornecedor = 9100822;
INSERT INTO velta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
VALUES (9100821, 91), (9100821, 94), (9100822, 92);
-- 9101 also has a contract for screws in company 91 (1.50 a screw, freight on pick-up).
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           situacao, tipo_frete, prazo_entrega, id_condicao_pagamento_compra,
                                           sequencial_local_entrega)
VALUES (91, 9101, 91, current_date + 10, 'A', 'R', 7, 94, 91);
INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
                                                valor_unitario, valor_imposto) VALUES (91, 91, 9101, 1.5, 5);

-- msilva adds 9103 (no offer, no contract), 9101 (offer and contract for
-- the screws), 9104 (an expired offer), then 9103 again.
SET SESSION AUTHORIZATION msilva;
SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9103, 9101) > 0 AS gama,
       pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9101, 9101) > 0 AS alfa,
       pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9104, 9101) > 0 AS delta;
SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9103, 9101)
       = (SELECT id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor
           WHERE id_cotacao_compra = 910081 AND codigo_fornecedor = 9103) AS gama_de_novo_o_mesmo;
RESET SESSION AUTHORIZATION;
SELECT cf.ordem, cf.codigo_fornecedor, cf.codigo_moeda AS moeda, cf.desconto, cf.tipo_desconto, cf.tipo_frete,
       cf.valor_frete, cf.prazo_entrega, cf.sequencial_local_entrega AS local,
       cf.id_condicao_pagamento_compra AS condicao, cf.data_validade::date - current_date AS validade_dias,
       cf.enviou_proposta, cf.encerrada,
       (SELECT string_agg(fp.id_condicao_pagamento_compra::text, ',' ORDER BY fp.id_cotacao_compra_forma_pagar)
          FROM velta_mat.cotacao_compra_forma_pagar fp
         WHERE fp.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) AS formas
  FROM velta_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = 910081 ORDER BY cf.ordem;
SELECT cf.ordem, cm.codigo_material, cm.codigo_unidade_medida AS unidade, cm.quantidade_compra, cm.valor_unitario,
       cm.valor_imposto, cm.valor_total, cm.prazo_entrega, cm.id_contrato_fornecedor_item AS contrato
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910081 ORDER BY cf.ordem, cm.codigo_material;

-- Removing position 2 of 4: its items and payment forms go, the others close up.
SET SESSION AUTHORIZATION msilva;
DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910081 AND ordem = 2;
SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(910081);
RESET SESSION AUTHORIZATION;
SELECT ordem, codigo_fornecedor FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910081 ORDER BY 1;
SELECT count(*) AS itens_da_gama FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910081 AND cf.codigo_fornecedor = 9103;
-- The next one added takes the position after the last.
SET SESSION AUTHORIZATION msilva;
SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9103, NULL) > 0 AS gama_outra_vez;
RESET SESSION AUTHORIZATION;
SELECT ordem, codigo_fornecedor FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910081 ORDER BY 1;

-- Refusals: the look-only buyer, a company the buyer may not work with, the
-- portal, a process with winners, an unknown quotation. Nothing is added.
CALL teste.processo(910083, 3);
CALL teste.solicitacao(910083, 9101, 10);
-- rlima works with company 1 only, and there may only look.
CALL teste.processo(910084, 1);
CALL teste.solicitacao(910084, 9101, 10);
CALL teste.participante(910084, 9101, 1);
SET SESSION AUTHORIZATION rlima;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910084, 9102, 9101)$$) AS rlima_insere,
       teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(910084)$$) AS rlima_renumera,
       teste.tentar($$DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910084$$)
         AS rlima_exclui;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9102, 9101)$$)
         AS rlima_outra_empresa;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION acosta;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910083, 9101, 9101)$$)
         AS outra_empresa;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION velta_web;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910081, 9102, 9101)$$) AS portal;
RESET SESSION AUTHORIZATION;
CALL teste.participante(910083, 9101, 1);
CALL teste.itens(910083);
CALL teste.preco(910083, 1, 9101, 2);
CALL teste.encerrar(910083);
SELECT pkg_cotacao_compra.apurar_vencedor(910083, '2024-01-15', 'N');
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(910083, 9102, 9101)$$) AS com_vencedor,
       teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(999999, 9102, 9101)$$) AS inexistente;
RESET SESSION AUTHORIZATION;
SELECT id_cotacao_compra, count(*) AS participantes FROM velta_mat.cotacao_compra_fornecedor
 WHERE id_cotacao_compra IN (910081, 910083, 910084) GROUP BY 1 ORDER BY 1;

---------------------------------------------------------------------------
-- A supplier's contact data, corrected from the participant: the entity and
-- every registration of its roles take the values shown, all at once.
-- 9101's supplier role was never recorded: its supplier row is written all the same.
INSERT INTO velta_ven.relacionamento_entidade VALUES (9101, 1);
INSERT INTO velta_fin.cliente (codigo_cliente, id_entidade, razao_social) VALUES (9101, 9101, 'ALFA ANTIGA');
SET SESSION AUTHORIZATION msilva;
SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(9101, 'ALFA COMERCIAL LTDA', 'ALFA', '(41) 3333-0000',
                                                               NULL, 'vendas@alfa.com.br', 'JOANA');
RESET SESSION AUTHORIZATION;
SELECT nome, fantasia, fone, fax, e_mail FROM velta_ven.entidade WHERE id_entidade = 9101;
SELECT razao_social, nome_fantasia, fone, fax, e_mail, nome_vendedor FROM velta_mat.fornecedor WHERE codigo_fornecedor = 9101;
SELECT razao_social, nome_fantazia, fone, e_mail FROM velta_fin.cliente WHERE codigo_cliente = 9101;
-- Too long a phone changes nothing anywhere.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(9101, 'ALFA', 'ALFA',
                      '(41) 3333-0000 ramal 12345', NULL, NULL, 'OUTRO')$$) AS fone_longo;
RESET SESSION AUTHORIZATION;
SELECT nome_vendedor FROM velta_mat.fornecedor WHERE codigo_fornecedor = 9101;
-- Who may not: the look-only buyer and the portal; an unknown supplier.
SET SESSION AUTHORIZATION rlima;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(9101, 'X', 'X', NULL, NULL, NULL,
                      'X')$$) AS rlima_altera;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION velta_web;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(9101, 'X', 'X', NULL, NULL, NULL,
                      'X')$$) AS portal_altera;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(999999, 'X', 'X', NULL, NULL,
                      NULL, 'X')$$) AS desconhecido;
RESET SESSION AUTHORIZATION;
SELECT razao_social, nome_vendedor FROM velta_mat.fornecedor WHERE codigo_fornecedor = 9101;
