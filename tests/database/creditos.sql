-- Supplier credits are read by company (the company of the return's outgoing
-- invoice) and written by nobody in this workspace; the portal reads none.
-- rlima may use company 1, acosta 1 and 2, msilva 1, 2 and 3.
\ir fixture_compras.sql

INSERT INTO velta_fin.tipo_baixa VALUES (9101, 'DEVOLUÇÃO TESTE');
INSERT INTO velta_fin.especie_titulo VALUES (9101, 'DM');
INSERT INTO velta_mat.nota_saida VALUES (9101, 1, 91, 7101, '2024-01-05'), (9102, 3, 91, 7102, '2024-01-06');
INSERT INTO velta_mat.nota_devolucao VALUES (9101, 9101, 7101, 9101), (9102, 9102, 7102, 9101);
INSERT INTO velta_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, data, valor, codigo_tipo_baixa,
                                     id_nota_devolucao)
VALUES (9101, 9101, '2024-01-05', 500, 9101, 9101), (9102, 9101, '2024-01-06', 800, 9101, 9102);
INSERT INTO velta_fin.titulo_pagar VALUES (9101, 9101, 'T-9101', 300, '2024-02-01', 9101);
INSERT INTO velta_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,
                                        valor_bruto, valor_liquido)
VALUES (9101, 9101, 9101, '2024-01-10', 120, 120), (9102, 9101, 9101, '2024-01-11', 80, 80);
INSERT INTO velta_fin.credito_pagar_identificado VALUES (9101, 9101, 9101), (9102, 9102, 9102);

-- What each login reads of the credits, their returns and their payments.
CREATE FUNCTION teste.leitura() RETURNS TABLE (credito text, devolucao text, nota text, pagamentos text)
  LANGUAGE sql AS $$
  SELECT (SELECT string_agg(id_credito_pagar::text, ',' ORDER BY 1) FROM velta_fin.credito_pagar
           WHERE id_credito_pagar >= 9101),
         (SELECT string_agg(id_nota_devolucao::text, ',' ORDER BY 1) FROM velta_mat.nota_devolucao
           WHERE id_nota_devolucao >= 9101),
         (SELECT string_agg(sequencial_nota_saida::text, ',' ORDER BY 1) FROM velta_mat.nota_saida
           WHERE sequencial_nota_saida >= 9101),
         (SELECT string_agg(id_credito_pagar_identificado::text, ',' ORDER BY 1)
            FROM velta_fin.credito_pagar_identificado WHERE id_credito_pagar_identificado >= 9101)
$$;
GRANT EXECUTE ON FUNCTION teste.leitura() TO PUBLIC;

-- Finance's tables take no write from a buyer, whatever the company.
CREATE TABLE teste.escrita_credito (n int, escrita text, sql text);
INSERT INTO teste.escrita_credito VALUES
  (1, 'incluir crédito', $$INSERT INTO velta_fin.credito_pagar (codigo_fornecedor, data, valor, codigo_tipo_baixa,
                          id_nota_devolucao) VALUES (9101, '2024-01-07', 10, 9101, 9101)$$),
  (2, 'identificar crédito', $$UPDATE velta_fin.credito_pagar SET data_identificacao = '2024-01-08' WHERE id_credito_pagar = 9101$$),
  (3, 'excluir crédito', $$DELETE FROM velta_fin.credito_pagar WHERE id_credito_pagar = 9101$$),
  (4, 'ligar pagamento', $$INSERT INTO velta_fin.credito_pagar_identificado VALUES (9199, 9101, 9102)$$),
  (5, 'alterar pagamento', $$UPDATE velta_fin.pagamento_fatura SET valor_liquido = 1 WHERE id_pagamento_fatura = 9101$$),
  (6, 'alterar devolução', $$UPDATE velta_mat.nota_devolucao SET numero_nota_saida = 1 WHERE id_nota_devolucao = 9101$$);
GRANT SELECT ON teste.escrita_credito TO PUBLIC;

\c - rlima
SET ROLE velta_user;
SELECT 'rlima' AS login, * FROM teste.leitura();
SELECT n, escrita, teste.tentar(sql) AS rlima FROM teste.escrita_credito ORDER BY n;
\c - acosta
SET ROLE velta_user;
SELECT 'acosta' AS login, * FROM teste.leitura();
SELECT n, escrita, teste.tentar(sql) AS acosta FROM teste.escrita_credito ORDER BY n;
\c - msilva
SET ROLE velta_user;
SELECT 'msilva' AS login, * FROM teste.leitura();
SELECT n, escrita, teste.tentar(sql) AS msilva FROM teste.escrita_credito ORDER BY n;
\c - velta_web
-- The portal has no grant on them at all.
SELECT teste.tentar('SELECT count(*) FROM velta_fin.credito_pagar') AS velta_web;

-- Nothing changed.
\c - postgres
SELECT id_credito_pagar, valor, data_identificacao FROM velta_fin.credito_pagar WHERE id_credito_pagar >= 9101 ORDER BY 1;
SELECT count(*) AS identificados FROM velta_fin.credito_pagar_identificado WHERE id_credito_pagar >= 9101;
