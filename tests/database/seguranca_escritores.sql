-- Who may write what outside the quotation itself: finance and master data
-- of the rest of the ERP are read only to every login of this workspace;
-- what the screens write (payment conditions, a supplier's way of receiving
-- proposals, the addresses a buyer sends to, an order's remark and sending,
-- an instalment's payment data) needs the screen's right, the row's company
-- and sane values. rlima may only look; acosta works with companies 1 and 2.
\ir fixture_compras.sql

-- Process 910301 of company 3 with its order and instalments; 910302 of
-- company 1, quoted in the test currency, closed and without winners.
CALL teste.processo(910301, 3);
CALL teste.solicitacao(910301, 9101, 10);
CALL teste.participante(910301, 9101, 1); CALL teste.participante(910301, 9102, 2);
CALL teste.itens(910301);
CALL teste.preco(910301, 1, 9101, 2); CALL teste.preco(910301, 2, 9101, 3);
CALL teste.encerrar(910301);
SELECT pkg_cotacao_compra.apurar_vencedor(910301, '2024-01-15', 'N'),
       pkg_cotacao_compra.gerar_ordem_compra(2024, 910301);
CALL teste.processo(910302, 1);
CALL teste.solicitacao(910302, 9101, 10);
CALL teste.participante(910302, 9101, 1, 91); CALL teste.participante(910302, 9102, 2);
CALL teste.itens(910302);
CALL teste.preco(910302, 1, 9101, 2); CALL teste.preco(910302, 2, 9101, 5);
CALL teste.encerrar(910302);

-- Finance and master data the rest of the ERP keeps.
INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
SELECT ano_ordem_compra, numero_ordem_compra, '2024-02-01' FROM velta_mat.ordem_compra WHERE numero_processo = 910301;
INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao)
VALUES (9101, 3, '2024-01-10', 'LOTE TESTE');
INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo)
SELECT ano_solicitacao, numero_solicitacao, 'especificacao.pdf', '%PDF-1.4' FROM velta_mat.solicitacao_compra
 WHERE numero_processo = 910301;
INSERT INTO velta_ven.entidade_email (id_entidade, tipo_mail, email) VALUES (9101, 'CP', 'vendas@alfa.test');
INSERT INTO velta_rh.funcionario (codigo_funcionario, nome) VALUES (9101, 'FUNCIONÁRIO TESTE');
INSERT INTO velta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, numero_titulo, valor, data_vencimento)
VALUES (9101, 9101, 'NF 9101', 100, '2024-03-01');
INSERT INTO velta_fin.dados_forma_pagamento (codigo_fornecedor, sequencial, forma_pagamento, forma_lancamento,
                                            tipo_chave, chave_pix)
VALUES (9101, 1, 'PIX', 'P', '02', 'financeiro@alfa.test');

-- What a client could send, one statement each. None may pass for any
-- login of this workspace: nobody here writes these rows or columns, or
-- the values are not sane.
CREATE TABLE teste.forjada (n int, escrita text, sql text);
INSERT INTO teste.forjada VALUES
  (1, 'taxa da moeda de 0,0001', $$INSERT INTO velta_fin.cotacao_indice VALUES (91, '2024-01-12', 0.0001)$$),
  (2, 'taxa da moeda NaN', $$INSERT INTO velta_fin.cotacao_indice VALUES (91, '2024-01-13', 'NaN')$$),
  (3, 'taxa da moeda infinita', $$UPDATE velta_fin.cotacao_indice SET valor = 'Infinity' WHERE codigo_indice = 91$$),
  (4, 'moeda estrangeira como nacional', $$UPDATE velta_fin.indice SET nacional = 1 WHERE codigo_indice = 91$$),
  (5, 'entrega forjada na ordem da empresa 3',
   $$INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra)
     SELECT ano_ordem_compra, numero_ordem_compra FROM velta_mat.ordem_compra WHERE numero_processo = 910301$$),
  (6, 'excluir a entrega', $$DELETE FROM velta_mat.ordem_compra_entregue$$),
  (7, 'aprovação forjada',
   $$INSERT INTO velta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_funcionario,
                                                   data_aprovacao)
     SELECT ano_ordem_compra, numero_ordem_compra, 1, now() FROM velta_mat.ordem_compra WHERE numero_processo = 910301$$),
  (8, 'ordem aprovada direto', $$UPDATE velta_mat.ordem_compra SET aprovado = 1$$),
  (9, 'ordem nova', $$INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) VALUES (2024, 99)$$),
  (10, 'preço do item da ordem ÷ 100', $$UPDATE velta_mat.item_compra SET valor_unitario = valor_unitario / 100$$),
  (11, 'parcela nova', $$INSERT INTO velta_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor,
                                                                 codigo_forma_pagamento, valor_parcela)
                         VALUES (2024, 910301, 9101, 94, 1)$$),
  (12, 'anexo da solicitação trocado por executável',
   $$UPDATE velta_mat.solicitacao_compra_anexos SET nome_arquivo = 'especificacao.exe', anexo = '\x4d5a90'$$),
  (13, 'fechar o lote da empresa 3',
   $$UPDATE velta_mat.solicitacao_lote SET data_fechamento = now(), usuario_fechamento = 'X'$$),
  (14, 'solicitação aprovada e aumentada',
   $$UPDATE velta_mat.solicitacao_compra SET aprovado = 'S', quantidade = 1000 WHERE numero_processo = 910301$$),
  (15, 'contrato para a empresa 2',
   $$INSERT INTO velta_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, data_validade)
     VALUES (9101, 2, '2099-12-31')$$),
  (16, 'e-mail do fornecedor', $$UPDATE velta_mat.fornecedor SET e_mail = 'x@fraude.test' WHERE codigo_fornecedor = 9101$$),
  (17, 'e-mail da entidade', $$UPDATE velta_ven.entidade SET e_mail = 'x@fraude.test' WHERE id_entidade = 9101$$),
  (18, 'endereço registrado trocado', $$UPDATE velta_ven.entidade_email SET email = 'x@fraude.test'$$),
  (19, 'endereço padrão forjado', $$INSERT INTO velta_ven.entidade_email (id_entidade, email, padrao)
                                    VALUES (9101, 'x@fraude.test', 1)$$),
  (20, 'endereço com cabeçalho', $$INSERT INTO velta_ven.entidade_email (id_entidade, email)
                                   VALUES (9101, E'a@alfa.test\r\nBcc: x@fraude.test')$$),
  (21, 'percentual da parcela NaN',
   $$UPDATE velta_mat.condicao_pagamento_compra_item SET percentual_pagamento = 'NaN'
      WHERE id_condicao_pagamento_compra = 94$$),
  (22, 'percentual da parcela acima de 100',
   $$UPDATE velta_mat.condicao_pagamento_compra_item SET percentual_pagamento = 150
      WHERE id_condicao_pagamento_compra = 94$$),
  (23, 'desconto da condição infinito',
   $$UPDATE velta_mat.condicao_pagamento_compra SET desconto = 'Infinity' WHERE id_condicao_pagamento_compra = 94$$),
  (24, 'dias das formas de pagamento', $$UPDATE velta_mat.forma_pagamento SET dias = 0$$),
  (25, 'renomear funcionário', $$UPDATE velta_rh.funcionario SET nome = 'X' WHERE codigo_funcionario = 9101$$),
  (26, 'títulos a pagar × 10', $$UPDATE velta_fin.titulo_pagar SET valor = valor * 10$$),
  (27, 'chave PIX', $$UPDATE velta_fin.dados_forma_pagamento SET chave_pix = 'x@fraude.test'$$),
  (28, 'feriado de todas as empresas', $$INSERT INTO velta_fin.feriado (data, descricao) VALUES ('2024-02-05', 'X')$$),
  (29, 'parâmetros de compras', $$UPDATE velta_mat.parametro_materiais SET permite_varios_vencedores = 1$$),
  (30, 'material', $$UPDATE velta_mat.material SET codigo_unidade_medida = 'KG' WHERE codigo_material = 9101$$);

-- What the screens write, as they would. Allowed to msilva, who may do
-- everything in companies 1 to 3.
CREATE TABLE teste.permitida (n int, escrita text, sql text);
INSERT INTO teste.permitida VALUES
  (1, 'condição de pagamento nova', $$INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra,
                                       descricao, desconto) VALUES (9195, '50/50 TESTE', 2.5)$$),
  (2, 'parcela de 50 %', $$INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra,
                             codigo_forma_pagamento, percentual_pagamento) VALUES (94, 93, 50)$$),
  (3, 'excluir uma parcela', $$DELETE FROM velta_mat.condicao_pagamento_compra_item
                                WHERE id_condicao_pagamento_compra = 94 AND codigo_forma_pagamento = 92$$),
  (4, 'proposta do fornecedor por e-mail', $$UPDATE velta_mat.fornecedor SET forma_envio_cotacao = 'E'
                                             WHERE codigo_fornecedor = 9101$$),
  (5, 'registrar um endereço', $$INSERT INTO velta_ven.entidade_email (id_entidade, tipo_mail, email)
                                 VALUES (9101, 'CP', 'compras@alfa.test')$$),
  (6, 'dados do fornecedor pela rotina',
   $$SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(9101, 'ALFA COMERCIAL LTDA', 'Alfa',
                                                                    '1133334444', NULL, 'vendas@alfa.test', 'JOANA')$$),
  (7, 'ordem da empresa 3 enviada', $$UPDATE velta_mat.ordem_compra SET enviada = 1, data_envio = '2024-02-01',
                                        observacao = 'ENTREGAR PELA MANHÃ' WHERE numero_processo = 910301$$),
  (8, 'dados de pagamento da parcela', $$UPDATE velta_mat.pagamento_compra SET dados_pagamento = 'PIX'
                                          WHERE numero_processo = 910301$$);
GRANT SELECT ON teste.forjada, teste.permitida TO PUBLIC;
-- The portal's session, bound to a participant of another process.
SELECT pkg_cotacao_compra_fornecedor.registra_token_web(9103022, 'convite-910302-7c1e4a9b2d6f8e03a5b1');

---------------------------------------------------------------------------
\c - rlima
SET ROLE velta_user;
SELECT n, escrita, teste.tentar(sql) AS rlima FROM teste.forjada ORDER BY n;
SELECT n, escrita, teste.tentar(sql) AS rlima FROM teste.permitida ORDER BY n;

-- acosta has the screens' rights but not company 3; what she may do
-- without a company is undone here, msilva does it below. Rows of company
-- 3 she cannot read: her writes of them find nothing (0 rows).
\c - acosta
SET ROLE velta_user;
SELECT n, escrita, teste.tentar(sql) AS acosta FROM teste.forjada ORDER BY n;
BEGIN;
SELECT n, escrita, teste.tentar_linhas(sql) AS acosta FROM teste.permitida ORDER BY n;
ROLLBACK;

\c - velta_web
SELECT pkg_cotacao_web.vincula_sessao('convite-910302-7c1e4a9b2d6f8e03a5b1') IS NOT NULL AS vinculado;
SELECT n, escrita, teste.tentar(sql) AS velta_web FROM teste.forjada ORDER BY n;
SELECT n, escrita, teste.tentar(sql) AS velta_web FROM teste.permitida ORDER BY n;

\c - velta_sender
SELECT n, escrita, teste.tentar(sql) AS velta_sender FROM teste.forjada ORDER BY n;
SELECT n, escrita, teste.tentar(sql) AS velta_sender FROM teste.permitida ORDER BY n;

-- msilva: the forged writes are refused with the buyer's message where a
-- value is not sane; the screens' writes pass.
\c - msilva
SET ROLE velta_user;
SELECT n, escrita, pkg_erro.mensagem_erro(teste.tentar(sql)) AS msilva FROM teste.forjada ORDER BY n;
SELECT n, escrita, teste.tentar(sql) AS msilva FROM teste.permitida ORDER BY n;

---------------------------------------------------------------------------
-- A rate that is no number, stored before the table checked it (the check
-- then only covers new rows): converting with it is refused by name, a
-- day without any rate as before, and comparing without converting goes on.
\c - postgres
BEGIN;
ALTER TABLE velta_fin.cotacao_indice DROP CONSTRAINT cotacao_indice_valor_ck;
INSERT INTO velta_fin.cotacao_indice VALUES (91, '2024-01-14', 'NaN');
ALTER TABLE velta_fin.cotacao_indice ADD CONSTRAINT cotacao_indice_valor_ck
  CHECK (valor > 0 AND valor < 'Infinity') NOT VALID;
COMMIT;
-- Trusted writers meet the check too.
SELECT pkg_erro.mensagem_erro(teste.tentar($$INSERT INTO velta_fin.cotacao_indice VALUES (91, '2024-01-16', 'NaN')$$))
       AS taxa_nan_administrador,
       pkg_erro.mensagem_erro(teste.tentar($$INSERT INTO velta_fin.cotacao_indice VALUES (91, '2024-01-16', 0)$$))
       AS taxa_zero_administrador;
\c - msilva
SET ROLE velta_user;
SELECT data_base, converter, teste.tentar(format('SELECT pkg_cotacao_compra.apurar_vencedor(910302, %L, %L)',
                                                 data_base, converter)) AS apurar
  FROM (VALUES ('2024-01-15', 'S'), ('2024-01-05', 'S'), ('2024-01-15', 'N')) AS t(data_base, converter);

---------------------------------------------------------------------------
-- What is left: msilva's writes and nothing else.
\c - postgres
SELECT (SELECT string_agg(data || '=' || valor, ', ' ORDER BY data) FROM velta_fin.cotacao_indice
         WHERE codigo_indice = 91) AS taxas,
       (SELECT nacional FROM velta_fin.indice WHERE codigo_indice = 91) AS nacional,
       (SELECT count(*) FROM velta_mat.ordem_compra_entregue oe JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
         WHERE o.numero_processo = 910301) AS entregas,
       (SELECT count(*) FROM velta_mat.aprovacao_ordem_compra a JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
         WHERE o.numero_processo = 910301) AS aprovacoes,
       (SELECT nome_arquivo FROM velta_mat.solicitacao_compra_anexos a JOIN velta_mat.solicitacao_compra s
            USING (ano_solicitacao, numero_solicitacao) WHERE s.numero_processo = 910301) AS anexo,
       (SELECT data_fechamento FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 9101) AS lote_fechado,
       (SELECT count(*) FROM velta_mat.contrato_fornecedor WHERE codigo_fornecedor = 9101) AS contratos;
SELECT o.aprovado, o.enviada, o.data_envio, o.observacao, i.valor_unitario,
       (SELECT string_agg(p.codigo_forma_pagamento || ':' || p.valor_parcela || ':' || coalesce(p.dados_pagamento, '-'),
                          ', ' ORDER BY p.codigo_forma_pagamento)
          FROM velta_mat.pagamento_compra p WHERE p.numero_processo = 910301) AS parcelas
  FROM velta_mat.ordem_compra o JOIN velta_mat.item_compra i USING (ano_ordem_compra, numero_ordem_compra)
 WHERE o.numero_processo = 910301;
SELECT f.e_mail, f.nome_vendedor, f.forma_envio_cotacao, e.e_mail AS e_mail_entidade,
       (SELECT string_agg(m.email || ':' || m.tipo_mail || ':' || m.padrao, ', ' ORDER BY m.email)
          FROM velta_ven.entidade_email m WHERE m.id_entidade = 9101) AS enderecos
  FROM velta_mat.fornecedor f JOIN velta_ven.entidade e USING (id_entidade) WHERE f.codigo_fornecedor = 9101;
SELECT c.id_condicao_pagamento_compra, c.descricao, c.desconto,
       string_agg(i.codigo_forma_pagamento || ':' || i.percentual_pagamento, ', '
                  ORDER BY i.codigo_forma_pagamento) AS parcelas
  FROM velta_mat.condicao_pagamento_compra c
  LEFT JOIN velta_mat.condicao_pagamento_compra_item i USING (id_condicao_pagamento_compra)
 WHERE c.id_condicao_pagamento_compra IN (94, 9195) GROUP BY 1, 2, 3 ORDER BY 1;
SELECT (SELECT quantidade || ' ' || aprovado FROM velta_mat.solicitacao_compra WHERE numero_processo = 910301) AS solicitacao,
       (SELECT string_agg(dias::text, ',' ORDER BY codigo_forma_pagamento) FROM velta_mat.forma_pagamento
         WHERE codigo_forma_pagamento BETWEEN 91 AND 94) AS dias_formas,
       (SELECT nome FROM velta_rh.funcionario WHERE codigo_funcionario = 9101) AS funcionario,
       (SELECT valor FROM velta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9101) AS titulo,
       (SELECT chave_pix FROM velta_fin.dados_forma_pagamento WHERE codigo_fornecedor = 9101) AS pix,
       (SELECT count(*) FROM velta_fin.feriado WHERE data = '2024-02-05') AS feriados,
       (SELECT codigo_unidade_medida FROM velta_mat.material WHERE codigo_material = 9101) AS unidade;
