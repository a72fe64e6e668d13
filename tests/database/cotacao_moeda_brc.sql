-- Winner determination with mixed currencies and with the BRC rules.
\ir fixture_compras.sql

-- 9101 (R$): 10 x 5.00 = 50.00. 9102 (T$): 10 x 3.00 = 30.00 T$, worth
-- 60.00 at 2 R$ (value of 10/01/2024, in force on 15/01) and 90.00 at 3 R$ (from 20/01).
CALL teste.processo(910011);
CALL teste.solicitacao(910011, 9101, 10);
CALL teste.participante(910011, 9101, 1); CALL teste.participante(910011, 9102, 2, 91);
CALL teste.itens(910011);
CALL teste.preco(910011, 1, 9101, 5); CALL teste.preco(910011, 2, 9101, 3);
CALL teste.encerrar(910011);

CREATE FUNCTION pg_temp.vencedor_com(p_data date, p_converter text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text;
BEGIN
  v := teste.tentar(format('SELECT pkg_cotacao_compra.apurar_vencedor(910011, %L, %L)', p_data, p_converter));
  IF v = 'ok' THEN
    SELECT posicoes INTO v FROM teste.vencedores WHERE processo = 910011;
    PERFORM pkg_cotacao_compra.cancelar_apuracao_vencedor(910011);
  END IF;
  RETURN v;
END $$;

SELECT d AS data_base, c AS converter, pg_temp.vencedor_com(d, c) AS vencedor
  FROM (VALUES ('2024-01-15'::date, 'N'), ('2024-01-15', 'S'), ('2024-01-25', 's'), ('2024-01-25', NULL),
               ('2024-01-05', 'S')) AS t(d, c);

---------------------------------------------------------------------------
-- Company 92 follows BRC. Material 9103 is traced (type 91); 9102 is not.
INSERT INTO velta_mat.brc_tipo_material VALUES (92, 'EMBALAGEM TESTE');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                id_tipo_material_brc) VALUES (9105, 'ACUCAR TESTE', 'KG', 91, 1, 91);
INSERT INTO velta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final,
                                              situacao) VALUES
  -- 9101: in force, covers type 91
  (91, 9101, current_date - 100, current_date + 100, 'A'),
  -- 9102: in force, covers only type 92
  (92, 9102, current_date - 100, current_date + 100, 'A'),
  -- 9103: an older homologation would cover, but the newest one has expired
  (93, 9103, current_date - 400, current_date + 50, 'A'),
  (94, 9103, current_date - 300, current_date + 60, 'S'),
  -- 9104: none
  (95, 9101, current_date - 800, current_date - 400, 'A');
INSERT INTO velta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc) VALUES
  (91, 91), (92, 92), (93, 91), (94, 91);

SELECT codigo_fornecedor, id_homolog_fornecedor, descricao_situacao,
       velta_mat.homologacao_brc_vigente(codigo_fornecedor) AS vigente
  FROM velta_mat.v_brc_homolog_forncedor
 WHERE codigo_fornecedor BETWEEN 9101 AND 9104 ORDER BY id_homolog_fornecedor;

-- Prices: the less homologated, the cheaper.
CALL teste.processo(910012, 92);
CALL teste.solicitacao(910012, 9103, 10); CALL teste.solicitacao(910012, 9102, 10);
CALL teste.participante(910012, 9101, 1); CALL teste.participante(910012, 9102, 2);
CALL teste.participante(910012, 9103, 3); CALL teste.participante(910012, 9104, 4);
CALL teste.itens(910012);
CALL teste.preco(910012, 1, 9103, 4); CALL teste.preco(910012, 2, 9103, 3);
CALL teste.preco(910012, 3, 9103, 2); CALL teste.preco(910012, 4, 9103, 1);
CALL teste.preco(910012, 1, 9102, 4); CALL teste.preco(910012, 2, 9102, 3);
CALL teste.preco(910012, 3, 9102, 2); CALL teste.preco(910012, 4, 9102, 1);
CALL teste.encerrar(910012);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910012, '2024-01-15', 'N')$$) AS apurar_brc;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910012 ORDER BY material;

-- Changing the traced material's winner to a participant not homologated for it is refused.
SELECT p AS participante,
       teste.tentar(format($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910012, %s, 9103, 'MAIS BARATO')$$, p))
         AS mudar
  FROM (VALUES (9100122), (9100123), (9100124)) AS t(p);
DELETE FROM velta.clausula_in;
INSERT INTO velta.clausula_in (chave, numero) VALUES (0, 9100124), (2, 9100121);
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.adicionar_vencedor(910012, 9103, 'MAIS BARATO')$$)
       AS adicionar;
-- An untraced material may go to anyone.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_material.mudar_vencedor(910012, 9100123, 9102, 'ENTREGA MAIS RAPIDA')$$)
       AS mudar_nao_rastreado;

-- A traced material no participant is homologated for keeps no winner.
CALL teste.processo(910013, 92);
CALL teste.solicitacao(910013, 9105, 10);
CALL teste.participante(910013, 9102, 1); CALL teste.participante(910013, 9104, 2);
CALL teste.itens(910013);
CALL teste.preco(910013, 1, 9105, 3); CALL teste.preco(910013, 2, 9105, 2);
CALL teste.encerrar(910013);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910013, '2024-01-15', 'N')$$) AS apurar_sem_homologado,
       (SELECT count(*) FROM teste.vencedores WHERE processo = 910013) AS vencedores;
