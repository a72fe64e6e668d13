-- Buyers read only rows of the companies they may use, whatever table they
-- query; the portal only its bound participant's. Demo data spans companies
-- 1, 2 and 3: msilva may use all three, acosta 1 and 2, rlima 1.
\ir fixture_compras.sql

-- Rows the demo does not have: a salesperson and payment forms of a
-- participant in each company.
INSERT INTO velta_mat.participante_compra (ano_processo, numero_processo, codigo_fornecedor, vendedor)
SELECT DISTINCT ON (p.codigo_empresa) p.ano_processo, p.numero_processo, cf.codigo_fornecedor, 'VENDEDOR'
  FROM velta_mat.processo_compra p
  JOIN velta_mat.cotacao_compra c USING (ano_processo, numero_processo)
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra)
 ORDER BY p.codigo_empresa, p.numero_processo;
INSERT INTO velta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_forma_pagar, id_cotacao_compra_fornecedor,
                                                  id_condicao_pagamento_compra)
SELECT 9100 + row_number() OVER (), x.id_cotacao_compra_fornecedor, 91
  FROM (SELECT DISTINCT ON (p.codigo_empresa) cf.id_cotacao_compra_fornecedor
          FROM velta_mat.processo_compra p
          JOIN velta_mat.cotacao_compra c USING (ano_processo, numero_processo)
          JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra)
         ORDER BY p.codigo_empresa, p.numero_processo) x;

-- A process of company 2 whose second participant is invited to the portal.
CALL teste.processo(910501, 2);
CALL teste.solicitacao(910501, 9101, 10); CALL teste.solicitacao(910501, 9102, 4);
CALL teste.participante(910501, 9101, 1); CALL teste.participante(910501, 9102, 2);
CALL teste.itens(910501);

-- Every row's company, as the server knows it: table, the row's key, company.
CREATE TABLE teste.empresa_linha AS
  SELECT 'processo_compra' AS tabela, numero_processo::text AS chave, codigo_empresa AS empresa
    FROM velta_mat.processo_compra
  UNION ALL
  SELECT 'cotacao_compra', c.id_cotacao_compra::text, p.codigo_empresa
    FROM velta_mat.cotacao_compra c JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'cotacao_compra_fornecedor', cf.id_cotacao_compra_fornecedor::text, p.codigo_empresa
    FROM velta_mat.cotacao_compra_fornecedor cf
    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
    JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'cotacao_compra_material', cm.id_cotacao_compra_material::text, p.codigo_empresa
    FROM velta_mat.cotacao_compra_material cm
    JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
    JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'cotacao_compra_forma_pagar', x.id_cotacao_compra_forma_pagar::text, p.codigo_empresa
    FROM velta_mat.cotacao_compra_forma_pagar x
    JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
    JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'cotacao_compra_material_log', x.id_cotacao_compra_material_log::text, p.codigo_empresa
    FROM velta_mat.cotacao_compra_material_log x
    JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
    JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'hist_alt_cotacao_compra', x.id_hist_alt_cotacao_compra::text, p.codigo_empresa
    FROM velta_mat.hist_alt_cotacao_compra x
    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)
    JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'participante_compra', x.numero_processo || '/' || x.codigo_fornecedor, p.codigo_empresa
    FROM velta_mat.participante_compra x JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'pagamento_compra', x.numero_processo || '/' || x.codigo_fornecedor || '/' || x.codigo_forma_pagamento,
         p.codigo_empresa
    FROM velta_mat.pagamento_compra x JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)
  UNION ALL
  SELECT 'ordem_compra', sequencial_ordem_compra::text, codigo_empresa FROM velta_mat.ordem_compra
  UNION ALL
  SELECT 'item_compra', x.id_item_compra::text, o.codigo_empresa
    FROM velta_mat.item_compra x JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
  UNION ALL
  SELECT 'ordem_compra_entregue', x.id_ordem_compra_entregue::text, o.codigo_empresa
    FROM velta_mat.ordem_compra_entregue x JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
  UNION ALL
  SELECT 'aprovacao_ordem_compra', x.id_aprovacao_ordem_compra::text, o.codigo_empresa
    FROM velta_mat.aprovacao_ordem_compra x JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
  UNION ALL
  SELECT 'solicitacao_compra', id_solicitacao_compra::text, codigo_empresa FROM velta_mat.solicitacao_compra
  UNION ALL
  SELECT 'solicitacao_compra_anexos', x.id_solicitacao_compra_anexos::text, s.codigo_empresa
    FROM velta_mat.solicitacao_compra_anexos x JOIN velta_mat.solicitacao_compra s USING (ano_solicitacao, numero_solicitacao)
  UNION ALL
  SELECT 'solicitacao_lote', id_solicitacao_lote::text, codigo_empresa FROM velta_mat.solicitacao_lote
  UNION ALL
  SELECT 'contrato_fornecedor', id_contrato_fornecedor::text, codigo_empresa FROM velta_mat.contrato_fornecedor
  UNION ALL
  SELECT 'contrato_fornecedor_item', x.id_contrato_fornecedor_item::text, c.codigo_empresa
    FROM velta_mat.contrato_fornecedor_item x JOIN velta_mat.contrato_fornecedor c USING (id_contrato_fornecedor)
  UNION ALL
  SELECT 'nota_entrada', sequencial_nota_entrada::text, codigo_empresa FROM velta_mat.nota_entrada
  UNION ALL
  SELECT 'item_entrada', x.sequencial_item_entrada::text, n.codigo_empresa
    FROM velta_mat.item_entrada x JOIN velta_mat.nota_entrada n USING (sequencial_nota_entrada)
  UNION ALL
  SELECT 'v_solicitacao_compra_aberto', id_solicitacao_compra::text, codigo_empresa FROM velta_mat.solicitacao_compra
  UNION ALL
  SELECT 'v_historico_consumo_compra', ano_solicitacao || '/' || numero_solicitacao, codigo_empresa
    FROM velta_mat.solicitacao_compra;
GRANT SELECT ON teste.empresa_linha TO PUBLIC;

-- How a login reads each table: the row's key as above.
CREATE TABLE teste.leitura (tabela text, chave text);
INSERT INTO teste.leitura VALUES
  ('processo_compra', 'numero_processo::text'),
  ('cotacao_compra', 'id_cotacao_compra::text'),
  ('cotacao_compra_fornecedor', 'id_cotacao_compra_fornecedor::text'),
  ('cotacao_compra_material', 'id_cotacao_compra_material::text'),
  ('cotacao_compra_forma_pagar', 'id_cotacao_compra_forma_pagar::text'),
  ('cotacao_compra_material_log', 'id_cotacao_compra_material_log::text'),
  ('hist_alt_cotacao_compra', 'id_hist_alt_cotacao_compra::text'),
  ('participante_compra', $$numero_processo || '/' || codigo_fornecedor$$),
  ('pagamento_compra', $$numero_processo || '/' || codigo_fornecedor || '/' || codigo_forma_pagamento$$),
  ('ordem_compra', 'sequencial_ordem_compra::text'),
  ('item_compra', 'id_item_compra::text'),
  ('ordem_compra_entregue', 'id_ordem_compra_entregue::text'),
  ('aprovacao_ordem_compra', 'id_aprovacao_ordem_compra::text'),
  ('solicitacao_compra', 'id_solicitacao_compra::text'),
  ('solicitacao_compra_anexos', 'id_solicitacao_compra_anexos::text'),
  ('solicitacao_lote', 'id_solicitacao_lote::text'),
  ('contrato_fornecedor', 'id_contrato_fornecedor::text'),
  ('contrato_fornecedor_item', 'id_contrato_fornecedor_item::text'),
  ('nota_entrada', 'sequencial_nota_entrada::text'),
  ('item_entrada', 'sequencial_item_entrada::text'),
  ('v_solicitacao_compra_aberto', 'id_solicitacao_compra::text'),
  ('v_historico_consumo_compra', $$ano_solicitacao || '/' || numero_solicitacao$$);
GRANT SELECT ON teste.leitura TO PUBLIC;

-- The companies of the rows the session reads in the table, and whether
-- it reads every row of them ("todas") or only some.
CREATE FUNCTION teste.empresas_lidas(p_tabela text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v_resultado text;
BEGIN
  EXECUTE format($q$
    WITH lidas AS (SELECT %s AS chave FROM velta_mat.%I)
    SELECT coalesce(string_agg(e.empresa::text || CASE WHEN e.lidas = e.todas THEN '' ELSE ' (parte)' END, ', '
                               ORDER BY e.empresa), 'nenhuma')
      FROM (SELECT k.empresa, count(*) AS todas, count(l.chave) AS lidas
              FROM teste.empresa_linha k LEFT JOIN lidas l ON l.chave = k.chave
             WHERE k.tabela = %L
             GROUP BY k.empresa) e
     WHERE e.lidas > 0 $q$,
    (SELECT chave FROM teste.leitura WHERE tabela = p_tabela), p_tabela, p_tabela) INTO v_resultado;
  RETURN v_resultado;
EXCEPTION WHEN insufficient_privilege THEN
  RETURN 'sem acesso';
END $$;

-- What every table holds, and what each login reads of it.
SELECT tabela, teste.empresas_lidas(tabela) AS todas_as_linhas FROM teste.leitura ORDER BY tabela;

\c - msilva
SET ROLE velta_user;
SELECT tabela, teste.empresas_lidas(tabela) AS msilva FROM teste.leitura ORDER BY tabela;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(
                        9105012, 'convite-leitura-910501-0123456789abcdefghijklmnop')$$) AS registrar_token;
\c - acosta
SET ROLE velta_user;
SELECT tabela, teste.empresas_lidas(tabela) AS acosta FROM teste.leitura ORDER BY tabela;
\c - rlima
SET ROLE velta_user;
SELECT tabela, teste.empresas_lidas(tabela) AS rlima FROM teste.leitura ORDER BY tabela;

-- The portal reads one participant of company 2: its own row and items,
-- its process and quotation, nothing else.
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('convite-leitura-910501-0123456789abcdefghijklmnop') AS participante;
SELECT tabela, teste.empresas_lidas(tabela) AS portal FROM teste.leitura ORDER BY tabela;
SELECT (SELECT string_agg(id_cotacao_compra_fornecedor::text, ', ') FROM velta_mat.cotacao_compra_fornecedor)
         AS participantes,
       (SELECT string_agg(DISTINCT id_cotacao_compra_fornecedor::text, ', ') FROM velta_mat.cotacao_compra_material)
         AS itens_de,
       (SELECT string_agg(numero_processo::text, ', ') FROM velta_mat.processo_compra) AS processos;
