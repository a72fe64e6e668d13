-- Closing a purchase: instalments that add up to the order total to the
-- cent, the instalment routine's refusals and rules, and the payment
-- conditions' sane values.
\ir fixture_compras.sql

CREATE FUNCTION pg_temp.sem_numero(p text) RETURNS text LANGUAGE sql AS $$
  SELECT regexp_replace(p, '\d{4}/\d+', 'AAAA/N', 'g')
$$;

-- Thirds: three forms of exactly a third each.
INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES (95, 'TERÇOS TESTE');
INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento,
                                                     percentual_pagamento)
VALUES (95, 91, 33.3333333333), (95, 92, 33.3333333333), (95, 93, 33.3333333334);

-- A company msilva works with and acosta does not.
INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (93, 'EMPRESA SÓ MSILVA', '93000000000193');
INSERT INTO velta_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, metodo_calc_prazo_entrega_oc,
                                          tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto)
VALUES (93, 93, 'E', 'D', 0);
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('MSILVA', 93);

-- Totals that do not divide by three: each order's instalments add up to it.
CREATE PROCEDURE pg_temp.compra(p_numero numeric, p_preco numeric, p_empresa numeric DEFAULT 91)
  LANGUAGE sql AS $$
  CALL teste.processo(p_numero, p_empresa);
  CALL teste.solicitacao(p_numero, 9101, 1);
  CALL teste.participante(p_numero, 9101, 1, 1, 95);
  CALL teste.itens(p_numero);
  CALL teste.preco(p_numero, 1, 9101, p_preco);
  CALL teste.encerrar(p_numero);
  SELECT pkg_cotacao_compra.apurar_vencedor(p_numero, '2024-01-15', 'N');
  SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, p_numero);
$$;
CALL pg_temp.compra(910451, 100.00);
CALL pg_temp.compra(910452, 0.10);
CALL pg_temp.compra(910453, 0.01);
CALL pg_temp.compra(910454, 1234567.89);
SELECT o.numero_processo, o.valor_total, string_agg(p.valor_parcela::text, ' + ' ORDER BY f.dias) AS parcelas,
       sum(p.valor_parcela) = o.valor_total AS soma_exata,
       (SELECT string_agg(f2.dias::text, ',') FROM velta_mat.pagamento_compra p2
          JOIN velta_mat.forma_pagamento f2 USING (codigo_forma_pagamento)
         WHERE p2.numero_processo = o.numero_processo
           AND p2.valor_parcela = (SELECT max(valor_parcela) FROM velta_mat.pagamento_compra
                                    WHERE numero_processo = o.numero_processo)) AS maior_no_prazo
  FROM velta_mat.ordem_compra o
  JOIN velta_mat.pagamento_compra p USING (ano_processo, numero_processo, codigo_fornecedor)
  JOIN velta_mat.forma_pagamento f USING (codigo_forma_pagamento)
 WHERE o.numero_processo BETWEEN 910451 AND 910454
 GROUP BY o.numero_processo, o.valor_total ORDER BY 1;

-- Instalment changes: only through the routine, with the detail screen's
-- update right and the process's company.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$UPDATE velta_mat.pagamento_compra SET dados_pagamento = 'Banco 999 Ag. 1 C/C 2-3'
                       WHERE numero_processo = 910451$$) AS escrita_direta;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION rlima;
SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91, '2030-01-01', 1)$$) AS rlima;
RESET SESSION AUTHORIZATION;
CALL pg_temp.compra(910455, 10.00, 93);
SET SESSION AUTHORIZATION acosta;
SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910455, 9101, 91,
                                                              '2030-01-01', 0.01, 0)$$) AS acosta_outra_empresa,
       teste.tentar($$SELECT pkg_ordem_compra.vencimento_parcela(2024, 910455, 9101, 91, '2030-01-01')$$)
         AS acosta_le_outra_empresa;
RESET SESSION AUTHORIZATION;
SELECT string_agg(valor_parcela || ' ' || coalesce(dados_pagamento, '-'), ', ' ORDER BY codigo_forma_pagamento)
       AS intactas
  FROM velta_mat.pagamento_compra WHERE numero_processo = 910455;

-- Sane amounts: not negative, at most cents.
SET SESSION AUTHORIZATION msilva;
CREATE TEMP TABLE parcela AS
  SELECT codigo_forma_pagamento AS forma, data_vencimento AS data, valor_parcela AS valor
    FROM velta_mat.pagamento_compra WHERE numero_processo = 910451;
SELECT x.caso, teste.tentar(format('SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91, %L, %s)',
                                   (SELECT data FROM parcela WHERE forma = 91), x.valor)) AS resultado
  FROM (VALUES ('negativo', '-1'), ('milésimos', '33.333'), ('NaN', '''NaN'''), ('vazio', 'NULL'),
               ('centavos', '33.32')) x(caso, valor);

SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91, NULL, 33.33)$$) AS sem_data;

-- Due dates: company 91 has no tolerance set (percent, 0): only the expected
-- day itself passes; the same day keeps its stored date whatever the time.
SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91, '2030-01-01', 33.33)$$)
       AS fora_da_tolerancia;
SELECT pkg_ordem_compra.vencimento_parcela(2024, 910451, 9101, 91, (SELECT data FROM parcela WHERE forma = 91)
                                           + interval '5 hours') = (SELECT data FROM parcela WHERE forma = 91)
       AS mesmo_dia;
RESET SESSION AUTHORIZATION;
-- Ten days of tolerance: a day within it moves to the next working day.
UPDATE velta_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D', valor_tolerancia_prazo_pagto = 10
 WHERE codigo_empresa = 91;
INSERT INTO velta_fin.feriado (data, codigo_empresa, descricao)
SELECT d, 91, 'FERIADO TESTE'
  FROM (SELECT (SELECT data FROM parcela WHERE forma = 91)::date + 1 AS d) x;
SET SESSION AUTHORIZATION msilva;
SELECT extract(isodow FROM v) < 6 AS dia_util,
       v::date - (SELECT data FROM parcela WHERE forma = 91)::date > 1 AS depois_do_feriado
  FROM (SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91,
                                                (SELECT data FROM parcela WHERE forma = 91) + interval '1 day',
                                                33.33) AS v) x;
SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91,
                        (SELECT data FROM parcela WHERE forma = 91) + interval '11 days', 33.33)$$) AS onze_dias;
RESET SESSION AUTHORIZATION;
-- A percentage of the average days: 10 % of 60 days is six days.
UPDATE velta_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'P', valor_tolerancia_prazo_pagto = 10
 WHERE codigo_empresa = 91;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910452, 9101, 92,
                        (SELECT data_vencimento FROM velta_mat.pagamento_compra
                          WHERE numero_processo = 910452 AND codigo_forma_pagamento = 92) + interval '7 days', 0.03)$$)
       AS sete_dias,
       teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910452, 9101, 92,
                        (SELECT data_vencimento FROM velta_mat.pagamento_compra
                          WHERE numero_processo = 910452 AND codigo_forma_pagamento = 92) - interval '6 days', 0.03)$$)
       AS seis_dias_antes;
RESET SESSION AUTHORIZATION;

-- Payment data: from the supplier's register, only when complete.
INSERT INTO velta_fin.dados_forma_pagamento (codigo_fornecedor, sequencial, forma_pagamento, forma_lancamento,
                                            codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_conta,
                                            tipo_chave, chave_pix)
VALUES (9101, 1, 'BOLETO', 'B', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (9101, 2, 'PIX', 'P', NULL, NULL, NULL, NULL, NULL, 3, '02', 'alfa@teste.test'),
       (9101, 3, 'PIX SEM CHAVE', 'P', NULL, NULL, NULL, NULL, NULL, 3, '02', ' '),
       (9101, 4, 'TRANSFERÊNCIA', 'T', '001', '1234', NULL, '5678', '9', 1, NULL, NULL),
       (9101, 5, 'TRANSFERÊNCIA SEM DÍGITO', 'T', '001', '1234', '1', '5678', NULL, 1, NULL, NULL),
       (9102, 1, 'BOLETO BETA', 'B', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
-- What each choice leaves stored, read after the call.
CREATE FUNCTION pg_temp.escolhe(p_sequencial numeric) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v text;
BEGIN
  v := teste.tentar(format('SELECT pkg_ordem_compra.alterar_parcela(2024, 910453, 9101, 91, data_vencimento, 0.00, %s)
                              FROM velta_mat.pagamento_compra
                             WHERE numero_processo = 910453 AND codigo_forma_pagamento = 91', p_sequencial));
  RETURN v || ' => ' || (SELECT coalesce(forma_pagamento, '-') || ' | ' || coalesce(dados_pagamento, '-')
                                    FROM velta_mat.pagamento_compra
                                   WHERE numero_processo = 910453 AND codigo_forma_pagamento = 91);
END $$;
SET SESSION AUTHORIZATION msilva;
SELECT x.sequencial, pg_temp.escolhe(x.sequencial) AS resultado
  FROM (VALUES (1), (2), (3), (4), (5), (0), (99)) x(sequencial);
RESET SESSION AUTHORIZATION;

-- Released orders keep their instalments; the release checks them to the cent.
UPDATE velta_mat.pagamento_compra SET valor_parcela = valor_parcela - 0.01
 WHERE numero_processo = 910451 AND codigo_forma_pagamento = 93;
SET SESSION AUTHORIZATION msilva;
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910451)$$))
       AS liberar_um_centavo_a_menos;
RESET SESSION AUTHORIZATION;
UPDATE velta_mat.pagamento_compra SET valor_parcela = valor_parcela + 0.01
 WHERE numero_processo = 910451 AND codigo_forma_pagamento = 93;
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910451)$$) AS liberar,
       teste.tentar($$SELECT pkg_ordem_compra.alterar_parcela(2024, 910451, 9101, 91, '2030-01-01', 33.33)$$)
         AS alterar_liberada;
RESET SESSION AUTHORIZATION;

-- Payment conditions a buyer writes.
INSERT INTO velta_mat.forma_pagamento VALUES (95, 'DATA FIXA TESTE', 0, 1, 'PR');
UPDATE velta_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 9103;
UPDATE velta_ven.entidade SET ativa = 0 WHERE id_entidade = 9104;
SET SESSION AUTHORIZATION msilva;
SELECT x.caso, teste.tentar(x.sql) AS resultado
  FROM (VALUES
    ('adiantamento a prazo', $$INSERT INTO velta_mat.condicao_pagamento_compra_item
        (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento)
        VALUES (94, 93, 0, 1)$$),
    ('adiantamento à vista', $$INSERT INTO velta_mat.condicao_pagamento_compra_item
        (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento)
        VALUES (92, 94, 0, 1)$$),
    ('data sem forma de data', $$UPDATE velta_mat.condicao_pagamento_compra_item SET data = '2030-01-01'
        WHERE id_condicao_pagamento_compra = 94 AND codigo_forma_pagamento = 91$$),
    ('data com forma de data', $$INSERT INTO velta_mat.condicao_pagamento_compra_item
        (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, data)
        VALUES (93, 95, 100, '2030-01-01')$$),
    ('fornecedor inativo', $$INSERT INTO velta_mat.condicao_pagamento_compra (descricao, codigo_fornecedor)
        VALUES ('DO GAMA', 9103)$$),
    ('entidade inativa', $$INSERT INTO velta_mat.condicao_pagamento_compra (descricao, codigo_fornecedor)
        VALUES ('DO DELTA', 9104)$$),
    ('fornecedor ativo', $$INSERT INTO velta_mat.condicao_pagamento_compra (descricao, codigo_fornecedor)
        VALUES ('DO ALFA', 9101)$$)) x(caso, sql);
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION rlima;
SELECT teste.tentar($$INSERT INTO velta_mat.condicao_pagamento_compra (descricao) VALUES ('DO RLIMA')$$) AS rlima;
RESET SESSION AUTHORIZATION;
