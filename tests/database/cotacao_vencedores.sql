-- Why each winner won (the ranking the determination applies), the minimum
-- number of participants, the several-winners choice applied in one call,
-- and extending a closed offer once the quotation has its result.
\ir fixture_compras.sql

-- Process 910431: three participants, the second in a foreign currency
-- (2 on the opening day, 3 later).
--   9101: 1 and 3 tie on total; 3 delivers sooner -> 3 wins on delivery.
--   9102: 1 offers nothing (0); 3 is cheapest -> 3 wins on total.
--   9104: 1 and 3 tie on total and delivery -> the first position wins.
--   9103: only 2 offers -> it wins alone. Converted, 2's 6.00 T$ are 12.00.
CALL teste.processo(910431);
CALL teste.solicitacao(910431, 9101, 10); CALL teste.solicitacao(910431, 9102, 5);
CALL teste.solicitacao(910431, 9104, 4); CALL teste.solicitacao(910431, 9103, 3);
CALL teste.participante(910431, 9101, 1); CALL teste.participante(910431, 9102, 2, 91);
CALL teste.participante(910431, 9103, 3);
CALL teste.itens(910431);
CALL teste.preco(910431, 1, 9101, 2.00, 15); CALL teste.preco(910431, 2, 9101, 5.00); CALL teste.preco(910431, 3, 9101, 2.00, 5);
CALL teste.preco(910431, 1, 9102, 0); CALL teste.preco(910431, 2, 9102, 1.10); CALL teste.preco(910431, 3, 9102, 1.00);
CALL teste.preco(910431, 1, 9104, 3.00); CALL teste.preco(910431, 2, 9104, 9.00); CALL teste.preco(910431, 3, 9104, 3.00);
CALL teste.preco(910431, 1, 9103, 0); CALL teste.preco(910431, 2, 9103, 2.00); CALL teste.preco(910431, 3, 9103, 0);
CALL teste.encerrar(910431);

-- The ranking, converted at the opening day.
SELECT codigo_material AS material, ordem, valor_total, cifra_moeda, indice, total_convertido, menor_valor,
       percentual_menor_valor, prazo_entrega, classificacao, regra
  FROM pkg_cotacao_compra.comparacao_vencedor(910431, '2024-01-15', 'S')
 ORDER BY 1, classificacao NULLS LAST, ordem;
-- Without conversion the foreign total counts as it stands.
SELECT codigo_material AS material, ordem, total_convertido, classificacao, regra
  FROM pkg_cotacao_compra.comparacao_vencedor(910431, '2024-01-15', 'N')
 WHERE codigo_material IN (9101, 9102) ORDER BY 1, classificacao NULLS LAST, ordem;

-- The determination gives every material to its place 1, and to nobody else.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910431, '2024-01-15', 's')$$) AS apurar;
SELECT count(*) FILTER (WHERE (v.classificacao = 1) <> (cm.vencedor = 1)) AS divergentes, count(*) AS itens
  FROM pkg_cotacao_compra.comparacao_vencedor(910431, '2024-01-15', 'S') v
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_material);

-- Minimum participants: a band 0 to 10 000 asking for 4 (three have totals); none once the band asks for 3.
INSERT INTO velta_mat.parametro_cotacao_participante VALUES (9143, 91, 0, 10000, 4);
SELECT pkg_cotacao_compra.minimo_participantes(910431) AS minimo_4;
UPDATE velta_mat.parametro_cotacao_participante SET quantidade_participante = 3 WHERE id_param_cotacao_participante = 9143;
SELECT pkg_cotacao_compra.minimo_participantes(910431) AS minimo_3;
-- A highest offer outside every band asks for nothing.
UPDATE velta_mat.parametro_cotacao_participante SET valor_inicial = 5000, quantidade_participante = 9
 WHERE id_param_cotacao_participante = 9143;
SELECT pkg_cotacao_compra.minimo_participantes(910431) AS fora_da_faixa;
DELETE FROM velta_mat.parametro_cotacao_participante WHERE id_param_cotacao_participante = 9143;

-- Several winners of 9101 (10 requested, in UN): 1 and 3 share it, 6 + 5 = 11 is one unit too many.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311,9104312,9104313}',
                      '{6,10,5}', '{9104311,9104313}', 'DIVIDIR ENTRE DOIS', NULL)$$) AS excesso_sem_justificativa;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311,9104312}',
                      '{6}', '{9104311}', 'DIVIDIR ENTRE DOIS', NULL)$$) AS listas_desiguais;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311,9100011}',
                      '{6,1}', '{9104311}', 'DIVIDIR ENTRE DOIS', NULL)$$) AS participante_de_outra_cotacao;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311}',
                      '{6}', '{9104311}', '  ', NULL)$$) AS sem_justificativa;
RESET SESSION AUTHORIZATION;
-- Nothing of the refused calls stayed: quantities and winners as before.
SELECT cf.ordem, cm.quantidade, cm.vencedor, cm.justificativa_quantidade
  FROM velta_mat.cotacao_compra_material cm JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910431 AND cm.codigo_material = 9101 ORDER BY cf.ordem;

SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311,9104312,9104313}',
                      '{6,10,5}', '{9104311,9104313}', 'DIVIDIR ENTRE DOIS', ' UMA CAIXA A MAIS ')$$) AS aplicar;
RESET SESSION AUTHORIZATION;
SELECT cf.ordem, cm.quantidade, cm.vencedor, cm.justificativa_vencedor, cm.usuario_justificativa_vencedor,
       cm.justificativa_quantidade, cm.usuario_justificativa_qtd, cm.data_justificativa_qtd = current_date AS hoje
  FROM velta_mat.cotacao_compra_material cm JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910431 AND cm.codigo_material = 9101 ORDER BY cf.ordem;
-- Exactly the requested quantity needs no excess justification.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311,9104313}',
                      '{5,5}', '{9104311,9104313}', 'METADE PARA CADA', NULL)$$) AS aplicar_exato;
RESET SESSION AUTHORIZATION;
SELECT cf.ordem, cm.quantidade, cm.vencedor FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910431 AND cm.codigo_material = 9101 ORDER BY cf.ordem;
-- The explanation tells the rule apart from the winners as they stand now.
SELECT ordem, classificacao, regra, cm.vencedor, cm.justificativa_vencedor
  FROM pkg_cotacao_compra.comparacao_vencedor(910431, '2024-01-15', 'S') v
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)
 WHERE v.codigo_material = 9101 ORDER BY ordem;

-- The single winner goes through the same shape: 2 wins 9101 alone.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910431, 9104312, 9101, 'ENTREGA MAIS SEGURA')$$)
       AS mudar;
RESET SESSION AUTHORIZATION;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910431 ORDER BY material;

-- The look-only buyer and a buyer of other companies are refused, and nothing changes.
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('RLIMA', 91);
\c - rlima
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311}', '{1}',
                      '{9104311}', 'OLHANDO APENAS', NULL)$$) AS rlima_aplicar,
       teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910431, 9104311, 9101, 'OLHANDO APENAS')$$)
         AS rlima_mudar,
       teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104311, 20, 91, 10, 91)$$)
         AS rlima_prorrogar;
\c - postgres
DELETE FROM velta.usuario_empresa WHERE usuario = 'ACOSTA' AND codigo_empresa = 91;
\c - acosta
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.aplicar_vencedores(910431, 9101, '{9104311}', '{1}',
                      '{9104311}', 'OUTRA EMPRESA', NULL)$$) AS acosta_outra_empresa;
\c - postgres
SET client_min_messages = warning;
\pset null '(null)'
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('ACOSTA', 91);
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910431 ORDER BY material;

-- Extending the closed offer of 3 after the orders exist.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910431)$$) AS fechar;
-- Direct writes stay locked, for everyone.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 30
                      WHERE id_cotacao_compra_fornecedor = 9104313$$) AS direto;
-- acosta may not extend; msilva may.
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION acosta;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104313, 30, 94, 10, 91)$$) AS acosta;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104313, 30, 94, 12, 91)$$)
       AS alterada_por_outro,
       teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104313, 30, 999, 10, 91)$$)
       AS condicao_inexistente,
       teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104313, 30, 94, 10, 91)$$) AS prorrogar;
RESET SESSION AUTHORIZATION;
SELECT cf.ordem, cf.prazo_entrega, cf.id_condicao_pagamento_compra, cf.encerrada
  FROM velta_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = 910431 ORDER BY cf.ordem;
-- The history the process list shows, and the order of 3 with the new terms and instalments.
SELECT nome_campo, valor_anterior, valor_atual, usuario
  FROM velta_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra = 910431 ORDER BY nome_campo;
SELECT o.codigo_fornecedor, o.prazo_entrega, o.id_condicao_pagamento_compra,
       (SELECT count(*) FROM velta_mat.pagamento_compra p
         WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo
           AND p.codigo_fornecedor = o.codigo_fornecedor) AS parcelas
  FROM velta_mat.ordem_compra o WHERE o.ano_processo = 2024 AND o.numero_processo = 910431 ORDER BY 1;
-- An open offer is not extended this way.
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE id_cotacao_compra_fornecedor = 9104311;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104311, 30, 94, 10, 91)$$) AS aberta;
RESET SESSION AUTHORIZATION;
