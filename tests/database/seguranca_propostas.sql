-- Offers written directly, past the routines: once a quotation has orders
-- or winners its offers are its result, a closed participant's prices stay
-- as they were closed, the winner is the winner routines' alone, and an
-- item's unit is one the material is bought in, whoever writes. The
-- routines that own those steps still write.
\ir fixture_compras.sql

-- ALFA (position 1) and BETA (2) quote screws. Stage 1: ALFA closed, BETA
-- open; 2: both closed and winners determined; 3: orders generated.
CREATE PROCEDURE pg_temp.processo(p_numero numeric, p_empresa numeric, p_etapa int)
  LANGUAGE plpgsql AS $$
BEGIN
  CALL teste.processo(p_numero, p_empresa);
  CALL teste.solicitacao(p_numero, 9101, 10);
  CALL teste.participante(p_numero, 9101, 1); CALL teste.participante(p_numero, 9102, 2);
  CALL teste.itens(p_numero);
  CALL teste.preco(p_numero, 1, 9101, 2); CALL teste.preco(p_numero, 2, 9101, 3);
  UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = p_numero * 10 + 1;
  IF p_etapa >= 2 THEN
    CALL teste.encerrar(p_numero);
    PERFORM pkg_cotacao_compra.apurar_vencedor(p_numero, '2024-01-15', 'N');
  END IF;
  IF p_etapa >= 3 THEN
    PERFORM pkg_cotacao_compra.gerar_ordem_compra(2024, p_numero);
  END IF;
END $$;
CALL pg_temp.processo(910801, 1, 3);
CALL pg_temp.processo(910802, 1, 2);
CALL pg_temp.processo(910803, 1, 1);
CALL pg_temp.processo(910804, 3, 1);

-- Runs a write and undoes it, so that every case starts from the same rows:
-- "ok" with the rows it wrote, or how it was refused.
CREATE FUNCTION teste.tentar_e_desfazer(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text;
  n bigint;
BEGIN
  BEGIN
    EXECUTE p_sql;
    GET DIAGNOSTICS n = ROW_COUNT;
    v := 'ok (' || n || ')';
    RAISE SQLSTATE 'VMT00';
  EXCEPTION
    WHEN SQLSTATE 'VMT00' THEN NULL;
    WHEN OTHERS THEN v := SQLSTATE || ': ' || SQLERRM;
  END;
  RETURN v;
END $$;

-- Direct writes of a buyer's client; %s is the process, ALFA is %s1, BETA %s2.
CREATE TABLE teste.escrita_proposta (n int, escrita text, sql text);
INSERT INTO teste.escrita_proposta VALUES
  (1, 'incluir GAMA', $$INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)
                        VALUES (%s, 9103, 3)$$),
  (2, 'moeda de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET codigo_moeda = 91
                         WHERE id_cotacao_compra_fornecedor = %s1$$),
  (3, 'desconto de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 50
                            WHERE id_cotacao_compra_fornecedor = %s1$$),
  (4, 'reabrir ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0
                        WHERE id_cotacao_compra_fornecedor = %s1$$),
  (5, 'prorrogar o prazo de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 30
                                     WHERE id_cotacao_compra_fornecedor = %s1$$),
  (6, 'condição de pagamento de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 92
                                         WHERE id_cotacao_compra_fornecedor = %s1$$),
  (7, 'observação de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET observacao = 'CONFERIDA'
                              WHERE id_cotacao_compra_fornecedor = %s1$$),
  (8, 'preços de ALFA / 100', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = valor_unitario / 100
                                WHERE id_cotacao_compra_fornecedor = %s1$$),
  (9, 'prazo do item de ALFA', $$UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 1
                                 WHERE id_cotacao_compra_fornecedor = %s1$$),
  (10, 'marca do item de ALFA', $$UPDATE velta_mat.cotacao_compra_material SET marca = 'OUTRA'
                                  WHERE id_cotacao_compra_fornecedor = %s1$$),
  (11, 'quantidade a comprar de ALFA', $$UPDATE velta_mat.cotacao_compra_material SET quantidade = 4
                                         WHERE id_cotacao_compra_fornecedor = %s1$$),
  (12, 'justificar a quantidade de ALFA', $$UPDATE velta_mat.cotacao_compra_material
                                            SET justificativa_quantidade = 'ESTOQUE BAIXO'
                                            WHERE id_cotacao_compra_fornecedor = %s1$$),
  (13, 'preço de BETA', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2.5
                          WHERE id_cotacao_compra_fornecedor = %s2$$),
  (14, 'item novo de BETA', $$INSERT INTO velta_mat.cotacao_compra_material
                                (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, valor_unitario)
                              VALUES (%s2, 9104, 'UN', 1)$$),
  (15, 'BETA vence', $$UPDATE velta_mat.cotacao_compra_material SET vencedor = 1
                       WHERE id_cotacao_compra_fornecedor = %s2$$),
  (16, 'ALFA deixa de vencer', $$UPDATE velta_mat.cotacao_compra_material SET vencedor = 0
                                 WHERE id_cotacao_compra_fornecedor = %s1$$),
  (17, 'justificar o vencedor', $$UPDATE velta_mat.cotacao_compra_material SET justificativa_vencedor = 'ACORDO'
                                  WHERE id_cotacao_compra_fornecedor = %s1$$),
  (18, 'item novo vencedor de BETA', $$INSERT INTO velta_mat.cotacao_compra_material
                                       (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, vencedor)
                                     VALUES (%s2, 9104, 'UN', 1)$$),
  (19, 'mover o item de BETA para ALFA', $$UPDATE velta_mat.cotacao_compra_material
                                           SET id_cotacao_compra_fornecedor = %s1, codigo_material = 9104
                                           WHERE id_cotacao_compra_fornecedor = %s2$$);
GRANT SELECT ON teste.escrita_proposta TO PUBLIC;
CREATE FUNCTION teste.escrever(p_n int, p_processo numeric) RETURNS text LANGUAGE sql AS $$
  SELECT teste.tentar_e_desfazer(replace(sql, '%s', p_processo::text)) FROM teste.escrita_proposta WHERE n = p_n
$$;

---------------------------------------------------------------------------
-- msilva may write offers: she meets the result, the closed ALFA and the
-- winner rules, nothing else.
\c - msilva
SET ROLE velta_user;
SELECT n, escrita, teste.escrever(n, 910801) AS com_ordens, teste.escrever(n, 910802) AS com_vencedor,
       teste.escrever(n, 910803) AS alfa_encerrada
  FROM teste.escrita_proposta ORDER BY n;

-- rlima may only look; acosta may not use company 3: she may not add a
-- participant to it, and her writes of its rows, which she cannot read,
-- find nothing (0 rows).
\c - rlima
SET ROLE velta_user;
SELECT n, escrita, teste.escrever(n, 910803) AS rlima FROM teste.escrita_proposta ORDER BY n;
\c - acosta
SET ROLE velta_user;
SELECT n, escrita, teste.escrever(n, 910804) AS acosta_empresa_3 FROM teste.escrita_proposta ORDER BY n;

---------------------------------------------------------------------------
-- The portal bound to BETA of 910803 (open) reaches neither ALFA nor another
-- process; BETA of 910802 (with winners) changes nothing of its own offer.
\c - postgres
SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9108032, 'beta-910803-5e2a9c7f1b4d8e6a3c0f9b2d');
-- BETA of 910802 got its link before the winners were determined.
INSERT INTO velta_mat.cotacao_web_token (token_hash, id_cotacao_compra_fornecedor, data_expiracao)
VALUES (encode(sha256('beta-910802-8d1f4b7a2e5c9f3a6d0b8e1c'), 'hex'), 9108022, localtimestamp + interval '1 day');
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('beta-910803-5e2a9c7f1b4d8e6a3c0f9b2d') AS beta_910803;
SELECT caso, teste.tentar_e_desfazer(sql) AS portal_beta_910803
  FROM (VALUES
    (1, 'preços de ALFA', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0.01
                           WHERE id_cotacao_compra_fornecedor = 9108031$$),
    (2, 'prazo de ALFA', $$UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 1
                          WHERE id_cotacao_compra_fornecedor = 9108031$$),
    (3, 'preços de 910802', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0.01
                             WHERE id_cotacao_compra_fornecedor IN (9108021, 9108022)$$),
    (4, 'preço próprio', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2.5$$)) AS t(n, caso, sql)
 ORDER BY n;
SELECT pkg_cotacao_web.vincula_sessao('beta-910802-8d1f4b7a2e5c9f3a6d0b8e1c') AS beta_910802;
SELECT teste.tentar_e_desfazer($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0.01$$) AS preco,
       teste.tentar_e_desfazer($$UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 1, marca = 'X'$$)
         AS prazo_marca,
       teste.tentar_e_desfazer($$UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 1$$) AS prazo_oferta;

---------------------------------------------------------------------------
-- Units: the material's own (UN), a conversion (CX) or empty; a kilogram of
-- screws is no unit of the material, whoever writes it: a buyer, the portal
-- or a trusted session.
\c - postgres
CREATE TABLE teste.unidade (n int, unidade text);
INSERT INTO teste.unidade VALUES (1, 'UN'), (2, 'CX'), (3, NULL), (4, 'KG');
GRANT SELECT ON teste.unidade TO PUBLIC;
CREATE FUNCTION teste.mudar_unidade(p_unidade text) RETURNS text LANGUAGE sql AS $$
  SELECT teste.tentar_e_desfazer(format('UPDATE velta_mat.cotacao_compra_material SET codigo_unidade_medida = %L
                                          WHERE id_cotacao_compra_fornecedor = 9108032', p_unidade))
$$;
SELECT unidade, teste.mudar_unidade(unidade) AS superusuario FROM teste.unidade ORDER BY n;
SELECT teste.tentar_e_desfazer($$INSERT INTO velta_mat.cotacao_compra_material
                                   (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida)
                                 VALUES (9108032, 9102, 'UN'), (9108032, 9104, 'CX')$$) AS incluir_caixa_de_arruelas;
\c - msilva
SET ROLE velta_user;
SELECT unidade, teste.mudar_unidade(unidade) AS msilva FROM teste.unidade ORDER BY n;
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('beta-910803-5e2a9c7f1b4d8e6a3c0f9b2d') AS beta_910803;
SELECT unidade, teste.mudar_unidade(unidade) AS portal FROM teste.unidade ORDER BY n;

-- Validity: a date the calendars can show, from the screens and the portal alike.
SELECT v.validade,
       pkg_erro.mensagem_erro(teste.tentar_e_desfazer(format('UPDATE velta_mat.cotacao_compra_fornecedor
                                                               SET data_validade = %L', v.validade))) AS portal
  FROM (VALUES (1, '294276-01-01'), (2, '2100-01-01'), (3, '2099-12-31'), (4, '1999-12-31')) AS v(n, validade)
 ORDER BY v.n;
\c - msilva
SET ROLE velta_user;
SELECT pkg_erro.mensagem_erro(teste.tentar_e_desfazer($$UPDATE velta_mat.cotacao_compra_fornecedor
                                                         SET data_validade = '294276-01-01'
                                                       WHERE id_cotacao_compra_fornecedor = 9108032$$)) AS msilva;

---------------------------------------------------------------------------
-- Who joins a quotation: not a blocked or inactive supplier; and a
-- supplier's terms come from its valid offer in the same company only (GAMA
-- offers 7 % off for 45 days in company 3, DELTA 3 % for 15 days in company 1).
\c - postgres
INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa) VALUES
  (9105, 'EPSILON LTDA', 'J'), (9106, 'ZETA LTDA', 'J');
INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, situacao) VALUES
  (9105, 9105, 'EPSILON COMERCIAL LTDA', 'B'), (9106, 9106, 'ZETA COMERCIAL LTDA', 'I');
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, desconto, prazo_entrega, data_validade)
VALUES (9108043, 910804, 9103, 3, 7, 45, current_date + 20), (9108013, 910801, 9104, 3, 3, 15, current_date + 5);
CREATE TABLE teste.inclusao (n int, caso text, processo numeric, fornecedor numeric);
INSERT INTO teste.inclusao VALUES
  (1, 'GAMA', 910803, 9103), (2, 'DELTA', 910803, 9104), (3, 'EPSILON (bloqueado)', 910803, 9105),
  (4, 'ZETA (inativo)', 910803, 9106), (5, 'EPSILON na empresa 3', 910804, 9105);
GRANT SELECT ON teste.inclusao TO PUBLIC;
CREATE FUNCTION teste.incluir(p_n int) RETURNS text LANGUAGE sql AS $$
  SELECT teste.tentar(format('SELECT pkg_cotacao_compra_fornecedor.insere_fornecedor(%s, %s, 9101)',
                             processo, fornecedor))
    FROM teste.inclusao WHERE n = p_n
$$;
\c - rlima
SET ROLE velta_user;
SELECT caso, teste.incluir(n) AS rlima FROM teste.inclusao WHERE n IN (3, 4) ORDER BY n;
\c - acosta
SET ROLE velta_user;
SELECT caso, teste.incluir(n) AS acosta FROM teste.inclusao WHERE n = 5;
\c - msilva
SET ROLE velta_user;
SELECT caso, teste.incluir(n) AS msilva FROM teste.inclusao WHERE n <= 4 ORDER BY n;
SELECT cf.codigo_fornecedor, cf.desconto, cf.prazo_entrega, cf.data_validade - current_date AS dias_validade
  FROM velta_mat.cotacao_compra_fornecedor cf
 WHERE cf.id_cotacao_compra = 910803 AND cf.ordem > 2 ORDER BY cf.ordem;

---------------------------------------------------------------------------
-- The routines still do their work: a winner changed with its
-- justification, and the winners cleared, after which ALFA may be reopened
-- and priced again.
SELECT pkg_cotacao_compra_material.mudar_vencedor(910802, 9108022, 9101, 'PRAZO MELHOR');
SELECT * FROM teste.vencedores WHERE processo = 910802;
SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(910802);
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE id_cotacao_compra_fornecedor = 9108021;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 1.5 WHERE id_cotacao_compra_fornecedor = 9108021;

-- What is stored: the refused writes left nothing.
\c - postgres
SELECT cf.id_cotacao_compra AS processo, cf.ordem, cf.codigo_moeda, cf.desconto, cf.encerrada, cf.prazo_entrega,
       cf.data_validade, cm.codigo_unidade_medida AS unidade, cm.valor_unitario, cm.prazo_entrega AS prazo_item,
       cm.marca, cm.vencedor, cm.justificativa_vencedor
  FROM velta_mat.cotacao_compra_fornecedor cf
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra BETWEEN 910801 AND 910804 AND cf.ordem <= 2
 ORDER BY 1, 2, cm.codigo_material;
SELECT id_cotacao_compra AS processo, string_agg(codigo_fornecedor::text, ', ' ORDER BY ordem) AS participantes
  FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra BETWEEN 910801 AND 910804
 GROUP BY 1 ORDER BY 1;
