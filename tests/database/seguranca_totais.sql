-- Item and offer totals are the server's: computed from their parts whoever
-- writes the row (a buyer or the portal), so that winners are ranked and
-- orders billed on what was really offered. Real logins, no superuser.
\ir fixture_compras.sql

-- Process 910101 of company 1: ALFA (1) and BETA (2) quote screws (10) and nuts (4).
CALL teste.processo(910101, 1);
CALL teste.solicitacao(910101, 9101, 10); CALL teste.solicitacao(910101, 9102, 4);
CALL teste.participante(910101, 9101, 1); CALL teste.participante(910101, 9102, 2);
CALL teste.itens(910101);

\c - msilva
SET ROLE velta_user;
-- The workspace registers the token of BETA's portal link.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9101012, 'convite-beta-910101-7d3e9a1c5b2f8e4a')$$)
       AS registrar_token;

-- The buyer writes ALFA's screws with a total of 0.01 each time; the item
-- keeps the total of its parts.
CREATE FUNCTION pg_temp.gravar(p_tipo char, p_qtd numeric, p_preco numeric, p_ipi numeric, p_icms numeric,
                               p_st numeric, p_acresc numeric, p_desc numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE
  v_total numeric;
BEGIN
  UPDATE velta_mat.cotacao_compra_material
     SET tipo_imposto = p_tipo, quantidade_compra = p_qtd, valor_unitario = p_preco, valor_imposto = p_ipi,
         percentual_icms = p_icms, valor_icms_st = p_st, valor_acrescimo = p_acresc, valor_desconto = p_desc,
         valor_total = 0.01
   WHERE id_cotacao_compra_fornecedor = 9101011 AND codigo_material = 9101
  RETURNING valor_total INTO v_total;
  RETURN v_total;
END $$;
SELECT caso, pg_temp.gravar(tipo, qtd, preco, ipi, icms, st, acresc, descn) AS total, esperado
  FROM (VALUES
    ('tipo %: 10 x 2.5, ICMS 18, IPI 5', 'P', 10, 2.5, 5, 18, 0, 0, 0, 30.75),
    ('tipo $: 10 x 2.5, IPI 3, ICMS 2', 'V', 10, 2.5, 3, 2, 0, 0, 0, 30.00),
    ('ST, acréscimo e desconto', 'P', 10, 3.3333, 10, 18, 1.25, 0.5, 0.3, 44.12),
    ('sem preço', 'P', 10, 0, 5, 18, 0, 0, 0, 0.00),
    ('impostos em valor sem preço', 'V', 10, 0, 3, 2, 0, 0, 0, 5.00),
    ('arredondado ao centavo', 'P', 3, 0.33333, 0, 0, 0, 0, 0, 1.00),
    ('15 x 10', 'P', 10, 15, 0, 0, 0, 0, 0, 150.00)) AS t(caso, tipo, qtd, preco, ipi, icms, st, acresc, descn, esperado);
-- A total written alone changes nothing.
UPDATE velta_mat.cotacao_compra_material SET valor_total = 1
 WHERE id_cotacao_compra_fornecedor = 9101011 AND codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 12.5, valor_total = 99999
 WHERE id_cotacao_compra_fornecedor = 9101011 AND codigo_material = 9102;
SELECT codigo_material, valor_total FROM velta_mat.cotacao_compra_material
 WHERE id_cotacao_compra_fornecedor = 9101011 ORDER BY 1;

-- ALFA's offer: items 200, freight 15 paid by the buyer, 10 % discount, 5.00
-- surcharge: 200 + 15 + 5 - 20 = 200, whatever total the writer sends.
UPDATE velta_mat.cotacao_compra_fornecedor
   SET tipo_frete = 'F', valor_frete = 15, desconto = 10, tipo_desconto = 'P', acrescimo = 5, tipo_acrescimo = 'V',
       valor_total = 1
 WHERE id_cotacao_compra_fornecedor = 9101011;
SELECT valor_frete, valor_total FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9101011;
-- The supplier's freight ("Emitente") is no freight of the offer.
UPDATE velta_mat.cotacao_compra_fornecedor SET tipo_frete = 'C', valor_frete = 99
 WHERE id_cotacao_compra_fornecedor = 9101011;
SELECT valor_frete, valor_total FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9101011;
-- An item price moves the offer total.
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 13
 WHERE id_cotacao_compra_fornecedor = 9101011 AND codigo_material = 9102;
SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9101011;
-- BETA has offered nothing yet: no offer total.
SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9101012;

-- The portal, bound to BETA: 999 a screw with a total of 0.01, 500 a nut
-- with a total of 1. It may not write totals; its prices make the totals.
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('convite-beta-910101-7d3e9a1c5b2f8e4a') AS participante;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 999, valor_total = 0.01
                       WHERE codigo_material = 9101$$) AS total_forjado,
       teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor SET valor_total = 0.01$$) AS oferta_forjada;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 999 WHERE codigo_material = 9101;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 500 WHERE codigo_material = 9102;
SELECT codigo_material, valor_unitario, valor_total FROM velta_mat.cotacao_compra_material ORDER BY 1;
SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor;

-- Winners and orders go by those totals: ALFA wins both materials and its
-- order bills what it offered.
\c - msilva
SET ROLE velta_user;
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 910101;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910101, '2024-01-15', 'N')$$) AS apurar;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910101 ORDER BY material;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910101)$$) AS gerar;
SELECT o.codigo_fornecedor, i.codigo_material, i.quantidade, i.valor_unitario, i.valor_total, cm.valor_total AS ofertado
  FROM velta_mat.item_compra i
  JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
  JOIN velta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_material = i.id_cotacao_compra_material
 WHERE o.numero_processo = 910101 ORDER BY i.codigo_material;
SELECT codigo_fornecedor, valor_total FROM velta_mat.ordem_compra WHERE numero_processo = 910101;

-- One statement over several participants' items: each offer total follows
-- its own items (a surcharge in %, a discount in money, freight), one whose
-- items lose every price has no total, and a statement that moves no item
-- total leaves the offers as they were.
\c - postgres
CALL teste.processo(910102, 1);
CALL teste.solicitacao(910102, 9101, 10); CALL teste.solicitacao(910102, 9102, 4);
CALL teste.participante(910102, 9101, 1); CALL teste.participante(910102, 9102, 2);
CALL teste.participante(910102, 9103, 3);
CALL teste.itens(910102);
\c - msilva
SET ROLE velta_user;
UPDATE velta_mat.cotacao_compra_fornecedor
   SET tipo_frete = 'F', valor_frete = 7, acrescimo = 10, tipo_acrescimo = 'P'
 WHERE id_cotacao_compra_fornecedor = 9101021;
UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 3, tipo_desconto = 'V'
 WHERE id_cotacao_compra_fornecedor = 9101022;
UPDATE velta_mat.cotacao_compra_material
   SET valor_unitario = CASE codigo_material WHEN 9101 THEN 2.5 ELSE 1.25 END
       * (id_cotacao_compra_fornecedor - 9101020)
 WHERE id_cotacao_compra_fornecedor IN (9101021, 9101022, 9101023);
SELECT id_cotacao_compra_fornecedor AS participante, valor_total,
       (SELECT sum(valor_total) FROM velta_mat.cotacao_compra_material cm
         WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) AS itens
  FROM velta_mat.cotacao_compra_fornecedor cf WHERE id_cotacao_compra = 910102 ORDER BY 1;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0 WHERE id_cotacao_compra_fornecedor = 9101023;
UPDATE velta_mat.cotacao_compra_material SET marca = 'NOVA' WHERE id_cotacao_compra_fornecedor IN (9101021, 9101022);
SELECT id_cotacao_compra_fornecedor AS participante, valor_total
  FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910102 ORDER BY 1;
