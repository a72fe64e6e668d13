-- The supplier portal logs in as velta_web and sees nothing until its
-- session is bound to one participant by that participant's link token;
-- then it sees and changes that participant's offer only.
\ir fixture_compras.sql

-- 910501 (company 1): ALFA, BETA and GAMA; 910502 (company 2): DELTA.
CALL teste.processo(910501, 1);
CALL teste.solicitacao(910501, 9101, 10); CALL teste.solicitacao(910501, 9102, 5);
CALL teste.participante(910501, 9101, 1); CALL teste.participante(910501, 9102, 2);
CALL teste.participante(910501, 9103, 3);
CALL teste.itens(910501);
CALL teste.preco(910501, 2, 9101, 3); CALL teste.preco(910501, 3, 9101, 4);
CALL teste.processo(910502, 2);
CALL teste.solicitacao(910502, 9104, 3);
CALL teste.participante(910502, 9104, 1);
CALL teste.itens(910502);
CALL teste.preco(910502, 1, 9104, 9);
-- 910503 has winners, 910504 orders: nothing left for a supplier to offer.
CALL teste.processo(910503, 1); CALL teste.processo(910504, 1);
CALL teste.solicitacao(910503, 9101, 10); CALL teste.solicitacao(910504, 9101, 10);
CALL teste.participante(910503, 9101, 1); CALL teste.participante(910504, 9101, 1);
CALL teste.itens(910503); CALL teste.itens(910504);
CALL teste.preco(910503, 1, 9101, 2); CALL teste.preco(910504, 1, 9101, 2);
CALL teste.encerrar(910503); CALL teste.encerrar(910504);
DO $$
BEGIN
  PERFORM pkg_cotacao_compra.apurar_vencedor(910503, '2024-01-15', 'N');
  PERFORM pkg_cotacao_compra.apurar_vencedor(910504, '2024-01-15', 'N');
  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2024, 910504);
END $$;
-- Links of company 2 last 5 days; GAMA's offer is valid for 10 more days.
UPDATE velta_mat.parametro_materiais SET dias_validade_token_web = 5 WHERE codigo_empresa = 2;
UPDATE velta_mat.cotacao_compra_fornecedor SET data_validade = current_date + 10 WHERE id_cotacao_compra_fornecedor = 9105013;

-- The workspace registers the tokens it got for the links; only hashes are kept.
\c - msilva
SET ROLE velta_user;
SELECT caso, teste.tentar(sql) AS msilva
  FROM (VALUES
    ('ALFA', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105011, 'tk-alfa-1f0a6c3e9b2d7f4a8c5e1b9d3f7a')$$),
    ('ALFA de novo', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105011, 'tk-alfa-1f0a6c3e9b2d7f4a8c5e1b9d3f7a')$$),
    ('DELTA', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105021, 'tk-delta-77c2a9e4b1f6d3c8a5e2b7f9d4c1')$$),
    ('GAMA (fechada adiante)', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105013, 'tk-gama-03d9f7b2e5a8c1d4f9b6e3a7c2d5')$$),
    ('o token de ALFA para BETA', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'tk-alfa-1f0a6c3e9b2d7f4a8c5e1b9d3f7a')$$),
    ('token vazio', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, '  ')$$),
    ('um caractere', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'b')$$),
    ('31 caracteres', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, repeat('b', 31))$$),
    ('32 caracteres', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, repeat('b', 32))$$),
    ('513 caracteres', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, repeat('c', 513))$$),
    ('espaço e barra', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'tk beta/8c1e5a9d3f7b2e6a4c0d9f1b')$$),
    ('aspas e percentual', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'tk''beta%8c1e5a9d3f7b2e6a4c0d9f1b')$$),
    ('acento', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'tk-betá-8c1e5a9d3f7b2e6a4c0d9f1b')$$),
    ('processo com vencedor', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105031, 'tk-910503-5d9a1e7c3b8f2a6d4e0c9b1f')$$),
    ('processo com ordens', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105041, 'tk-910504-3a7e1c9f5b2d8a4e6c0f1d9b')$$),
    ('participante inexistente', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(999999999, 'tk-x')$$)) AS t(caso, sql);
\c - rlima
SET ROLE velta_user;
SELECT teste.tentar($$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105012, 'tk-beta')$$) AS rlima;
\c - postgres
SELECT count(*) AS tokens, bool_and(token_hash ~ '^[0-9a-f]{64}$') AS so_hashes,
       count(*) FILTER (WHERE token_hash LIKE '%alfa%') AS em_claro
  FROM velta_mat.cotacao_web_token;
-- Each expires: by the company's days (DELTA), at the end of the offer's
-- validity (GAMA), else in 30 days (ALFA, BETA).
SELECT id_cotacao_compra_fornecedor AS participante, data_expiracao::date - current_date AS dias
  FROM velta_mat.cotacao_web_token ORDER BY 1;

---------------------------------------------------------------------------
\c - velta_web
-- What the portal's session sees of each table, and of whom.
CREATE FUNCTION pg_temp.visao() RETURNS TABLE (tabela text, linhas bigint, de_quem text) LANGUAGE sql AS $$
  SELECT 'processos', count(*), string_agg(DISTINCT numero_processo::text, ',') FROM velta_mat.processo_compra
  UNION ALL SELECT 'cotacoes', count(*), string_agg(DISTINCT id_cotacao_compra::text, ',') FROM velta_mat.cotacao_compra
  UNION ALL SELECT 'participantes', count(*), string_agg(DISTINCT id_cotacao_compra_fornecedor::text, ',')
              FROM velta_mat.cotacao_compra_fornecedor
  UNION ALL SELECT 'itens', count(*), string_agg(DISTINCT id_cotacao_compra_fornecedor::text, ',')
              FROM velta_mat.cotacao_compra_material
  UNION ALL SELECT 'solicitacoes', count(*), string_agg(DISTINCT numero_processo::text, ',')
              FROM velta_mat.solicitacao_compra
  UNION ALL SELECT 'fornecedores', count(*), string_agg(DISTINCT codigo_fornecedor::text, ',') FROM velta_mat.fornecedor
  UNION ALL SELECT 'materiais', sign(count(*)), NULL FROM velta_mat.material
  UNION ALL SELECT 'unidades', sign(count(*)), NULL FROM velta_mat.v_conversao_unidade
  UNION ALL SELECT 'condicoes', sign(count(*)), NULL FROM velta_mat.condicao_pagamento_compra
  UNION ALL SELECT 'moedas', sign(count(*)), NULL FROM velta_fin.indice
$$;
-- Not bound: nothing to see, nothing to change.
SELECT pkg_cotacao_web.participante_sessao() AS participante;
SELECT * FROM pg_temp.visao();
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 1;
-- A token that names nobody binds nothing.
SELECT pkg_cotacao_web.vincula_sessao('tk-inventado') AS participante;
SELECT * FROM pg_temp.visao();

-- Bound to ALFA: ALFA's offer only, BETA's and GAMA's prices stay hidden.
SELECT pkg_cotacao_web.vincula_sessao('tk-alfa-1f0a6c3e9b2d7f4a8c5e1b9d3f7a') AS participante;
SELECT * FROM pg_temp.visao();
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2.75, marca = 'ALFA PLUS';
UPDATE velta_mat.cotacao_compra_fornecedor SET observacao_fornecedor = 'ENTREGA IMEDIATA', encerrada_web = 1;
SELECT caso, teste.tentar(sql) AS alfa
  FROM (VALUES
    ('preço de BETA', $$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 9 WHERE id_cotacao_compra_fornecedor = 9105012$$),
    ('encerrar a própria proposta', $$UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1$$),
    ('ser vencedor', $$UPDATE velta_mat.cotacao_compra_material SET vencedor = 1$$),
    ('mover o item para BETA', $$UPDATE velta_mat.cotacao_compra_material SET id_cotacao_compra_fornecedor = 9105012$$),
    ('excluir itens', $$DELETE FROM velta_mat.cotacao_compra_material$$),
    ('ler pessoas e usuários', $$SELECT count(*) FROM velta_ven.entidade$$),
    ('ler funcionários', $$SELECT count(*) FROM velta_rh.funcionario$$),
    ('ler direitos de tela', $$SELECT count(*) FROM velta.permissao_tela$$),
    ('ler ordens de compra', $$SELECT count(*) FROM velta_mat.ordem_compra$$),
    ('ler o log', $$SELECT count(*) FROM velta_mat.cotacao_compra_material_log$$),
    ('ler os tokens', $$SELECT count(*) FROM velta_mat.cotacao_web_token$$),
    ('ler vínculos', $$SELECT count(*) FROM velta_mat.sessao_web$$),
    ('empresa de outro participante', $$SELECT velta_mat.empresa_participante(9105021)$$),
    ('registrar token', $$SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105011, 'tk-novo')$$),
    ('apurar vencedor', $$SELECT pkg_cotacao_compra.apurar_vencedor(910501, '2024-01-15', 'N')$$),
    ('mudar vencedor', $$SELECT pkg_cotacao_compra_material.mudar_vencedor(910501, 9105011, 9101, 'MELHOR PREÇO')$$))
    AS t(caso, sql);

-- The same session bound to DELTA (another company) no longer sees ALFA.
SELECT pkg_cotacao_web.vincula_sessao('tk-delta-77c2a9e4b1f6d3c8a5e2b7f9d4c1') AS participante;
SELECT * FROM pg_temp.visao();
SELECT pkg_cotacao_web.desvincula_sessao();
SELECT * FROM pg_temp.visao();

-- GAMA is closed by the buyer: its offer can no longer change.
\c - postgres
UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9105013;
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('tk-gama-03d9f7b2e5a8c1d4f9b6e3a7c2d5') AS participante;
SELECT teste.tentar($$UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 1$$) AS gama_fechada,
       teste.tentar($$UPDATE velta_mat.cotacao_compra_fornecedor SET observacao_fornecedor = 'X'$$) AS gama_termos;
-- A binding belongs to its database session: a new login starts unbound.
\c - velta_web
SELECT pkg_cotacao_web.participante_sessao() AS participante, (SELECT count(*) FROM velta_mat.cotacao_compra_material) AS itens;

\c - postgres
SELECT cf.ordem, cm.codigo_material, cm.valor_unitario, cm.valor_total, cm.marca, cf.valor_total AS oferta,
       cf.observacao_fornecedor, cf.encerrada_web, cf.encerrada
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra IN (910501, 910502) ORDER BY cf.id_cotacao_compra, cf.ordem, cm.codigo_material;
SELECT usuario, id_cotacao_compra_fornecedor AS participante, nome_campo, valor_anterior, valor_atual
  FROM velta_mat.cotacao_compra_material_log
 WHERE usuario = 'VELTA_WEB' AND id_cotacao_compra_fornecedor BETWEEN 9105010 AND 9105029
 ORDER BY id_cotacao_compra_material_log;

---------------------------------------------------------------------------
-- An expired link binds nothing, and the session loses the binding it had;
-- sending the invitation again renews it.
UPDATE velta_mat.cotacao_web_token SET data_expiracao = localtimestamp(0) - interval '1 second'
 WHERE id_cotacao_compra_fornecedor = 9105021;
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('tk-alfa-1f0a6c3e9b2d7f4a8c5e1b9d3f7a') AS alfa,
       pkg_cotacao_web.vincula_sessao('tk-delta-77c2a9e4b1f6d3c8a5e2b7f9d4c1') AS delta_expirado,
       pkg_cotacao_web.participante_sessao() AS vinculado;
SELECT count(*) AS itens_visiveis FROM velta_mat.cotacao_compra_material;
\c - msilva
SET ROLE velta_user;
SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9105021, 'tk-delta-77c2a9e4b1f6d3c8a5e2b7f9d4c1');
\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('tk-delta-77c2a9e4b1f6d3c8a5e2b7f9d4c1') AS delta_renovado;
