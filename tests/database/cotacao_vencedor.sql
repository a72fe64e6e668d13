-- Winner determination, clearing and manual changes of winners.
\ir fixture_compras.sql

-- Process 910001: three participants, three materials.
--   9101: 1 and 2 tie on total; 2 delivers sooner -> 2 wins.
--   9102: 3 is cheapest, 1 offers nothing (0) -> 3 wins.
--   9104: 1 and 3 tie on total and delivery time -> the lower position (1) wins.
CALL teste.processo(910001);
CALL teste.solicitacao(910001, 9101, 10); CALL teste.solicitacao(910001, 9102, 5); CALL teste.solicitacao(910001, 9104, 4);
CALL teste.participante(910001, 9101, 1); CALL teste.participante(910001, 9102, 2); CALL teste.participante(910001, 9103, 3);
CALL teste.itens(910001);
CALL teste.preco(910001, 1, 9101, 2.00, 15); CALL teste.preco(910001, 2, 9101, 2.00, 5); CALL teste.preco(910001, 3, 9101, 2.50);
CALL teste.preco(910001, 1, 9102, 0); CALL teste.preco(910001, 2, 9102, 1.10); CALL teste.preco(910001, 3, 9102, 1.00);
CALL teste.preco(910001, 1, 9104, 3.00); CALL teste.preco(910001, 2, 9104, 3.10); CALL teste.preco(910001, 3, 9104, 3.00);

-- Refused while a participant is open: the open ones are named in upper case.
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9100012;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910001, '2024-01-15', 'N')$$) AS apurar_aberto;
CALL teste.encerrar(910001);

-- Refused while a material has no price at all.
CALL teste.preco(910001, 2, 9104, 0); CALL teste.preco(910001, 1, 9104, 0); CALL teste.preco(910001, 3, 9104, 0);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910001, '2024-01-15', 'N')$$) AS apurar_sem_preco;
CALL teste.preco(910001, 1, 9104, 3.00); CALL teste.preco(910001, 2, 9104, 3.10); CALL teste.preco(910001, 3, 9104, 3.00);

SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910001, '2024-01-15', 'N')$$) AS apurar;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910001 ORDER BY material;
-- A second determination is refused: another user got there first.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910001, '2024-01-15', 'N')$$) AS apurar_de_novo;

-- Changing the single winner of a material.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910001, 9100011, 9102, 'PRAZO MELHOR')$$)
       AS mudar_sem_valor;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910001, 9100013, 9101, '   ')$$)
       AS mudar_sem_justificativa;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910001, 9100099, 9101, 'OUTRA COTACAO')$$)
       AS mudar_participante_inexistente;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910001, 9100013, 9101,
                                                                        'FORNECEDOR COM MELHOR QUALIDADE')$$) AS mudar;
RESET SESSION AUTHORIZATION;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910001 ORDER BY material;
SELECT cf.ordem, cm.justificativa_vencedor, cm.usuario_justificativa_vencedor,
       cm.data_justificativa_vencedor::date = current_date AS hoje
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910001 AND cm.justificativa_vencedor IS NOT NULL;

-- Several winners from the key lists: 1 and 2 win 9101. A key that is not
-- a participant of this quotation is ignored.
DELETE FROM velta.clausula_in;
INSERT INTO velta.clausula_in (chave, numero) VALUES (0, 9100011), (0, 9100012), (0, 123), (1, 9101), (1, 9101),
                                                     (1, 9101), (2, 9100013);
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.adicionar_vencedor(910001, 9101, '')$$)
       AS adicionar_sem_justificativa;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.adicionar_vencedor(910001, 9101, 'DIVIDIR O FORNECIMENTO')$$)
       AS adicionar;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910001 ORDER BY material;
-- Ticking a participant with no price for the material is refused.
DELETE FROM velta.clausula_in;
INSERT INTO velta.clausula_in (chave, numero) VALUES (0, 9100011), (0, 9100013), (2, 9100012);
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.adicionar_vencedor(910001, 9102, 'DIVIDIR O FORNECIMENTO')$$)
       AS adicionar_sem_valor;

-- Clearing the winners, twice.
SELECT teste.tentar($$SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(910001)$$) AS cancelar;
SELECT count(*) AS vencedores, count(cm.justificativa_vencedor) AS justificativas
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910001 AND (cm.vencedor = 1 OR cm.justificativa_vencedor IS NOT NULL);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(910001)$$) AS cancelar_de_novo;
-- Without winners the manual changes are refused as well.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910001, 9100013, 9101, 'QUALQUER MOTIVO')$$)
       AS mudar_sem_apuracao;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(999999, '2024-01-15', 'N')$$) AS cotacao_inexistente;

-- Company 92 allows one winner per material only.
CALL teste.processo(910002, 92);
CALL teste.solicitacao(910002, 9101, 10);
CALL teste.participante(910002, 9101, 1); CALL teste.participante(910002, 9102, 2);
CALL teste.itens(910002);
CALL teste.preco(910002, 1, 9101, 2); CALL teste.preco(910002, 2, 9101, 3);
CALL teste.encerrar(910002);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910002, '2024-01-15', 'N')$$) AS apurar_92;
DELETE FROM velta.clausula_in;
INSERT INTO velta.clausula_in (chave, numero) VALUES (0, 9100021), (0, 9100022);
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.adicionar_vencedor(910002, 9101, 'DOIS FORNECEDORES')$$)
       AS adicionar_92;
