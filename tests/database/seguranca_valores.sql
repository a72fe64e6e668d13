-- Numbers that are not numbers, amounts below zero, discounts that are no
-- discounts and endless texts are refused, each with its own message, as a
-- buyer writes them. NaN is larger than any number in PostgreSQL, and
-- before these checks a NaN item won its material and made an order of NaN.
\ir fixture_compras.sql

CALL teste.processo(910301, 1);
CALL teste.solicitacao(910301, 9101, 10);
CALL teste.participante(910301, 9101, 1); CALL teste.participante(910301, 9102, 2);
CALL teste.itens(910301);
CALL teste.preco(910301, 1, 9101, 2); CALL teste.preco(910301, 2, 9101, 3);
-- A contract price that is no number cannot become an item's price either.
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           situacao) VALUES (93, 9103, 1, current_date + 10, 'A');
-- Buyers do not write contracts (below); the ERP's own writers meet the check.
SELECT pkg_erro.mensagem_erro(teste.tentar($$INSERT INTO velta_mat.contrato_fornecedor_item
                                               (id_contrato_fornecedor, codigo_material, valor_unitario)
                                             VALUES (93, 9101, 'NaN')$$)) AS preco_contrato_administrador;

\c - msilva
SET ROLE velta_user;
-- "ok", or the message the buyer reads (pkg_erro.mensagem_erro of the error).
CREATE FUNCTION pg_temp.tentar(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text := teste.tentar(p_sql);
BEGIN
  RETURN CASE WHEN v = 'ok' THEN v ELSE pkg_erro.mensagem_erro(v) END;
END $$;

SELECT c.coluna, v.valor, pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_material SET %I = %L
                                                  WHERE id_cotacao_compra_fornecedor = 9103011', c.coluna, v.valor))
         AS item
  FROM (VALUES (1, 'quantidade_compra'), (2, 'quantidade'), (3, 'valor_unitario'), (4, 'valor_imposto'),
               (5, 'percentual_icms'), (6, 'valor_icms_st'), (7, 'valor_acrescimo'), (8, 'valor_desconto'),
               (9, 'prazo_entrega')) AS c(n, coluna)
 CROSS JOIN (VALUES (1, 'NaN'), (2, 'Infinity'), (3, '-Infinity'), (4, '-0.01')) AS v(m, valor)
 ORDER BY c.n, v.m;
SELECT c.coluna, v.valor, pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_fornecedor SET tipo_frete = ''F'', %I = %L
                                                  WHERE id_cotacao_compra_fornecedor = 9103011', c.coluna, v.valor))
         AS participante
  FROM (VALUES (1, 'valor_frete'), (2, 'desconto'), (3, 'acrescimo'), (4, 'prazo_entrega')) AS c(n, coluna)
 CROSS JOIN (VALUES (1, 'NaN'), (2, 'Infinity'), (3, '-1')) AS v(m, valor)
 ORDER BY c.n, v.m;

-- Delivery terms are days a date can still hold; the edges are accepted.
SELECT v.valor, pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = %s
                                        WHERE id_cotacao_compra_fornecedor = 9103011', v.valor)) AS prazo_item,
       pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = %s
                               WHERE id_cotacao_compra_fornecedor = 9103011', v.valor)) AS prazo_participante
  FROM (VALUES ('-1e300'), ('1e300'), ('100000'), ('99999'), ('0'), ('10')) AS v(valor);

-- A discount stays a discount: not larger than what it discounts, at most 100 %.
SELECT caso, pg_temp.tentar(sql) AS resultado
  FROM (VALUES
    ('desconto do item maior que o item (20.00)',
     $$UPDATE velta_mat.cotacao_compra_material SET valor_desconto = 20.01 WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto do item igual ao item',
     $$UPDATE velta_mat.cotacao_compra_material SET valor_desconto = 20 WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto do item de volta a zero',
     $$UPDATE velta_mat.cotacao_compra_material SET valor_desconto = 0 WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto de 100,01 %',
     $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 100.01, tipo_desconto = 'P'
        WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto de 100 %',
     $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 100, tipo_desconto = 'P'
        WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto em valor maior que a proposta',
     $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 20.01, tipo_desconto = 'V'
        WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto em valor coberto pelo acréscimo',
     $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = 20.01, tipo_desconto = 'V', acrescimo = 1,
              tipo_acrescimo = 'V' WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('desconto negativo (um acréscimo)',
     $$UPDATE velta_mat.cotacao_compra_fornecedor SET desconto = -5, tipo_desconto = 'V'
        WHERE id_cotacao_compra_fornecedor = 9103011$$),
    ('preço de contrato que não é número',
     $$INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario)
       VALUES (93, 9101, 'NaN')$$)) AS t(caso, sql);
SELECT desconto, tipo_desconto, acrescimo, valor_total FROM velta_mat.cotacao_compra_fornecedor
 WHERE id_cotacao_compra_fornecedor = 9103011;

-- Free texts: up to 4000 characters (observations, remarks on the log).
UPDATE velta_mat.cotacao_compra_material SET marca = 'MARCA X' WHERE id_cotacao_compra_fornecedor = 9103011;
SELECT n, pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_fornecedor SET observacao = repeat(''x'', %s)
                                  WHERE id_cotacao_compra_fornecedor = 9103011', n)) AS observacao,
       pg_temp.tentar(format('UPDATE velta_mat.cotacao_compra_material_log SET observacao = repeat(''x'', %s)
                               WHERE id_cotacao_compra_fornecedor = 9103011', n)) AS observacao_log
  FROM (VALUES (4000), (4001), (1900000)) AS t(n);
-- The portal's observations have the same limit.
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9103012, 'convite-910301-2b8f6d4a9c1e7f3b5a0d')$$)
       AS registrar_token;
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('convite-910301-2b8f6d4a9c1e7f3b5a0d') AS participante;
SELECT pkg_erro.mensagem_erro(teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor
                                               SET observacao_fornecedor = repeat('y', 4001)$$)) AS observacao_fornecedor,
       pkg_erro.mensagem_erro(teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 'NaN'$$))
         AS preco_web;

-- Nothing of it reached the tables; winners and orders see sane numbers.
\c - msilva
SET ROLE velta_user;
SELECT cf.ordem, cm.quantidade_compra, cm.quantidade, cm.valor_unitario, cm.valor_desconto, cm.prazo_entrega,
       cm.valor_total, cf.prazo_entrega AS prazo_participante, cf.valor_total AS oferta,
       char_length(cf.observacao) AS observacao
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 910301 ORDER BY cf.ordem;
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 910301;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910301, '2024-01-15', 'N')$$) AS apurar,
       teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910301)$$) AS gerar;
SELECT codigo_fornecedor, valor_total, pkg_cotacao_compra.total_ordem(ano_ordem_compra, numero_ordem_compra) AS total
  FROM velta_mat.ordem_compra WHERE numero_processo = 910301;
