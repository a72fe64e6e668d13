-- Marking a purchase order sent: only an approved order, by a buyer with the
-- process list's update right and the order's company; by e-mail only with
-- the message queued for that order in the same transaction; never directly.
\ir fixture_compras.sql

-- Orders made by the demo generator: an approved one of company 1, one of
-- company 3 (not ACOSTA's), one awaiting approval; none sent.
CREATE TEMP TABLE proc AS
SELECT 'aprovada' AS caso, (velta_demo.gerar_processo(1, 4, current_date, 2, 3, 'envio-1')).numero_processo
UNION ALL
SELECT 'outra_empresa', (velta_demo.gerar_processo(3, 4, current_date, 2, 3, 'envio-3')).numero_processo
UNION ALL
SELECT 'nao_aprovada', (velta_demo.gerar_processo(1, 3, current_date, 2, 3, 'envio-2')).numero_processo;
CREATE TEMP TABLE oc AS
SELECT p.caso, o.ano_ordem_compra AS ano, o.numero_ordem_compra AS numero
  FROM proc p
 CROSS JOIN LATERAL (SELECT * FROM velta_mat.ordem_compra o WHERE o.numero_processo = p.numero_processo
                      ORDER BY o.numero_ordem_compra LIMIT 1) o;
SELECT caso FROM oc ORDER BY caso;
UPDATE velta_mat.ordem_compra SET enviada = 0, data_envio = NULL
 WHERE (ano_ordem_compra, numero_ordem_compra) IN (SELECT ano, numero FROM oc);
GRANT SELECT ON oc TO PUBLIC;
CREATE FUNCTION pg_temp.marca(p_caso text, p_notificacao text DEFAULT 'NULL') RETURNS text LANGUAGE sql AS $$
  SELECT regexp_replace(teste.tentar(format('SELECT pkg_ordem_compra.marcar_enviada(%s, %s, %s)', ano, numero,
                                            p_notificacao)), '\d{4}/\d+', 'AAAA/N', 'g')
    FROM oc WHERE caso = p_caso
$$;
CREATE FUNCTION pg_temp.enviada(p_caso text) RETURNS text LANGUAGE sql AS $$
  SELECT o.enviada || ' ' || coalesce((o.data_envio = current_date)::text, 'sem data')
    FROM velta_mat.ordem_compra o JOIN oc ON oc.ano = o.ano_ordem_compra AND oc.numero = o.numero_ordem_compra
   WHERE oc.caso = p_caso
$$;

-- Nobody writes the sending directly any more.
SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar_linhas(format('UPDATE velta_mat.ordem_compra SET enviada = 1 WHERE numero_ordem_compra = %s',
                                  numero)) AS direto FROM oc WHERE caso = 'aprovada';
-- Look-only buyer, another company's order, an order not approved, an unknown one.
SET SESSION AUTHORIZATION rlima;
SELECT pg_temp.marca('aprovada') AS rlima;
SET SESSION AUTHORIZATION acosta;
SELECT pg_temp.marca('outra_empresa') AS acosta_outra_empresa;
SELECT pg_temp.marca('nao_aprovada') AS nao_aprovada;
SELECT teste.tentar('SELECT pkg_ordem_compra.marcar_enviada(1999, 1)') AS desconhecida;
RESET SESSION AUTHORIZATION;
SET ROLE velta_web;
SELECT pg_temp.marca('aprovada') AS portal;
RESET ROLE;
SELECT pg_temp.enviada('aprovada') AS ainda_nao_enviada;

-- E-mailed: a message of another order, or of an earlier transaction, does not count.
SET SESSION AUTHORIZATION acosta;
BEGIN;
SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'vendas@x.com.br', 'OC', 'texto',
                                   'VELTA_MAT.ORDEM_COMPRA', '19991', 1) AS id \gset outra_
SELECT pg_temp.marca('aprovada', :'outra_id') AS mensagem_de_outra_ordem;
ROLLBACK;
BEGIN;
SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'vendas@x.com.br', 'OC', 'texto',
                                   'VELTA_MAT.ORDEM_COMPRA', ano::text || numero::text, 1) AS id
  FROM oc WHERE caso = 'aprovada' \gset
COMMIT;
SELECT pg_temp.marca('aprovada', :'id') AS mensagem_de_outra_transacao;
-- In the transaction that queues it: marked; rolled back, neither stays.
BEGIN;
SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'vendas@x.com.br', 'OC', 'texto',
                                   'VELTA_MAT.ORDEM_COMPRA', ano::text || numero::text, 1) AS id
  FROM oc WHERE caso = 'aprovada' \gset
SELECT pg_temp.marca('aprovada', :'id') AS na_transacao;
SELECT pg_temp.enviada('aprovada') AS enviada_dentro;
ROLLBACK;
SELECT pg_temp.enviada('aprovada') AS desfeita;
SELECT count(*) AS mensagens_desfeitas FROM velta.notificacao WHERE id_notificacao = :id;
BEGIN;
SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'vendas@x.com.br', 'OC', 'texto',
                                   'VELTA_MAT.ORDEM_COMPRA', ano::text || numero::text, 1) AS id
  FROM oc WHERE caso = 'aprovada' \gset
SELECT pg_temp.marca('aprovada', :'id') AS na_transacao;
COMMIT;
SELECT pg_temp.enviada('aprovada') AS enviada_por_email;
-- Printed: no message; sending again sets today's date again.
RESET SESSION AUTHORIZATION;
UPDATE velta_mat.ordem_compra SET data_envio = current_date - 3
 WHERE (ano_ordem_compra, numero_ordem_compra) IN (SELECT ano, numero FROM oc WHERE caso = 'aprovada');
SET SESSION AUTHORIZATION msilva;
SELECT pg_temp.marca('aprovada') AS impressa_de_novo;
SELECT pg_temp.enviada('aprovada') AS data_de_hoje;
RESET SESSION AUTHORIZATION;
