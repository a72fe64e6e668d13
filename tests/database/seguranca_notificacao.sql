-- The e-mail queue is written only through its routines: buyers queue with
-- their rights, company and own sender address, files are checked, and the
-- sender's login only takes rows and records outcomes. Real logins.
\ir fixture_compras.sql
-- One message from process 2 of company 1 (or p_empresa), with one file.
CREATE FUNCTION teste.fila(p_empresa numeric DEFAULT 1, p_remetente varchar DEFAULT 'compras@serraverde.com.br',
                           p_nome varchar DEFAULT 'proposta.pdf', p_anexo bytea DEFAULT '%PDF-1.4'::bytea)
  RETURNS numeric LANGUAGE sql AS $$
  SELECT velta.anexa_notificacao(n, p_nome, p_anexo) * 0 + n
    FROM velta.enfileira_notificacao(2, p_remetente, 'vendas@alfa.com.br', 'Cotação', 'Segue a cotação.',
                                     'VELTA_MAT.PROCESSO_COMPRA', '9101', p_empresa) n;
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA teste TO PUBLIC;
-- A row waiting to be sent, for the direct writes below.
SELECT teste.fila() > 0 AS na_fila;

-- What the probe did as every login but the allowed buyer: all refused.
CREATE TABLE teste.casos AS
SELECT * FROM (VALUES
  (1, 'fila pela rotina', $$SELECT teste.fila(1)$$),
  (2, 'fila de outra empresa', $$SELECT teste.fila(3)$$),
  (3, 'incluir já enviada', $$INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente, destinatario,
                               enviado, situacao_envio) VALUES (99001, 'MSILVA', 'x@y.com', 'a@b.com', 1, 'E')$$),
  (4, 'concessão até 9999', $$UPDATE velta.notificacao SET tomado_por = 'eu', tomado_ate = '9999-12-31'$$),
  (5, 'tentativas 2147483647', $$UPDATE velta.notificacao SET tentativas = 2147483647$$),
  (6, 'trocar o anexo', $$UPDATE velta.notificacao_anexo SET anexo = '\x7f454c46', nome_arquivo = 'boleto.pdf'$$),
  (7, 'apagar da fila', $$DELETE FROM velta.notificacao$$),
  (8, 'tomar por 9999 anos', $$SELECT velta.notificacao_tomar('eu', 2147483647)$$),
  (9, 'marcar enviada sem tomar', $q$DO $$ BEGIN
                                      IF (SELECT bool_or(velta.notificacao_enviada(id_notificacao, 'eu', tentativas,
                                                                                   '250', 'x'))
                                            FROM velta.notificacao) THEN
                                        RAISE EXCEPTION 'marcada';
                                      END IF;
                                      RAISE EXCEPTION USING ERRCODE = 'P0002', MESSAGE = 'nada mudou';
                                    END $$ $q$),
  (10, 'marcar em lote sem tomar', $q$DO $$ BEGIN
                                      IF (SELECT cardinality(velta.notificacao_registrar_lote('eu',
                                                array_agg('E'::char), array_agg(id_notificacao), array_agg(tentativas::int),
                                                array_agg('250'::varchar), array_agg('x'::varchar), array_agg(0)))
                                            FROM velta.notificacao) > 0 THEN
                                        RAISE EXCEPTION 'marcada';
                                      END IF;
                                      RAISE EXCEPTION USING ERRCODE = 'P0002', MESSAGE = 'nada mudou';
                                    END $$ $q$)) AS c(n, caso, sql);
GRANT SELECT ON teste.casos TO PUBLIC;

\c - rlima
SELECT caso, teste.tentar(sql) AS rlima FROM teste.casos ORDER BY n;
\c - acosta
SELECT caso, teste.tentar(sql) AS acosta FROM teste.casos ORDER BY n;
\c - velta_web
SELECT caso, teste.tentar(sql) AS velta_web FROM teste.casos ORDER BY n;
\c - velta_sender
SELECT caso, teste.tentar(sql) AS velta_sender FROM teste.casos ORDER BY n;

-- msilva may queue for company 1, with the process's or its own address,
-- and only what the checks let through.
\c - msilva
SELECT caso, teste.tentar(sql) AS msilva
  FROM (VALUES
    ('remetente do processo', $$SELECT teste.fila(1, ' Compras@SerraVerde.com.br ')$$),
    ('remetente próprio', $$SELECT teste.fila(1, 'msilva@serraverde.com.br')$$),
    ('remetente forjado', $$SELECT teste.fila(1, 'diretoria@serraverde.com.br')$$),
    ('remetente de outro usuário', $$SELECT teste.fila(1, 'acosta@serraverde.com.br')$$),
    ('programa chamado boleto.pdf', $$SELECT teste.fila(1, p_nome => 'boleto.pdf', p_anexo => '\x7f454c4602010100')$$),
    ('programa do Windows', $$SELECT teste.fila(1, p_nome => 'nota.pdf', p_anexo => '\x4d5a90000300')$$),
    ('script', $$SELECT teste.fila(1, p_nome => 'leia.txt', p_anexo => convert_to('#!/bin/sh', 'UTF8'))$$),
    ('executável pelo nome', $$SELECT teste.fila(1, p_nome => 'FATURA.EXE')$$),
    ('acima do limite da empresa 1 (5 MB)', $$SELECT teste.fila(1, p_anexo => decode(repeat('25', 5 * 1048576 + 1), 'hex'))$$),
    ('no limite da empresa 1', $$SELECT teste.fila(1, p_anexo => decode(repeat('25', 5 * 1048576), 'hex'))$$),
    ('nome só com caminho', $$SELECT teste.fila(1, p_nome => '../../')$$),
    ('origem desconhecida', $$SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'a@b.com', 'x', 'y',
                                                                'VELTA.PERMISSAO_TELA', '1', 1)$$),
    ('texto acima de 1 MB', $$SELECT velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'a@b.com', 'x',
                                repeat('x', 1048577), 'VELTA_MAT.PROCESSO_COMPRA', '1', 1)$$)) AS c(caso, sql);

-- Only the base name of a file goes into the queue.
SELECT teste.fila(1, p_nome => '../../../etc/cron.d/x.sh.pdf') AS id \gset
SELECT nome_arquivo FROM velta.notificacao_anexo WHERE id_notificacao = :id;
-- Files only while queueing, in the transaction that queued the row.
SELECT regexp_replace(teste.tentar(format('SELECT velta.anexa_notificacao(%s, %L, %L)', min(id_notificacao),
                                          'outro.pdf', 'x')), '\d+ ', 'N ') AS anexar_depois
  FROM velta.notificacao;
-- At most 20 files and 30 MB of files per message.
SELECT teste.tentar($$SELECT velta.anexa_notificacao(n, 'f' || g || '.pdf', 'x')
                        FROM velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'a@b.com', 'x', 'y',
                                                         'VELTA_MAT.PROCESSO_COMPRA', '1', 2) n,
                             generate_series(1, 21) g$$) AS vinte_e_um,
       teste.tentar($$SELECT velta.anexa_notificacao(n, 'f' || g || '.pdf', decode(repeat('25', 8 * 1048576), 'hex'))
                        FROM velta.enfileira_notificacao(2, 'compras@serraverde.com.br', 'a@b.com', 'x', 'y',
                                                         'VELTA_MAT.PROCESSO_COMPRA', '1', 2) n,
                             generate_series(1, 4) g$$) AS trinta_e_dois_mb;

-- Whatever the writer sent, the row is stamped and waits untried.
\c - postgres
SELECT usuario_criacao, data_criacao > localtimestamp - interval '1 hour' AS agora, remetente, situacao_envio,
       enviado, tentativas, tomado_por, tomado_ate, proxima_tentativa, count(a.id_notificacao_anexo) AS anexos
  FROM velta.notificacao n LEFT JOIN velta.notificacao_anexo a USING (id_notificacao)
 GROUP BY n.id_notificacao ORDER BY n.id_notificacao;

-- Not even a trusted writer can leave attempts out of range.
SELECT teste.tentar($$UPDATE velta.notificacao SET tentativas = 2147483647$$) AS tentativas_fora;

-- A row that cannot be taken fails by itself; the sender takes the others
-- of its batch (as many as asked for), oldest first, each attempt counted.
DELETE FROM velta.notificacao;
ALTER TABLE velta.notificacao DISABLE TRIGGER notificacao_avisa_inclusao;
INSERT INTO velta.notificacao (id_notificacao, usuario_criacao, remetente, destinatario, tentativas)
VALUES (99001, 'MSILVA', 'compras@serraverde.com.br', 'a@b.com', 0),
       (99002, 'MSILVA', 'compras@serraverde.com.br', 'a@b.com', 1000),
       (99003, 'MSILVA', 'compras@serraverde.com.br', 'a@b.com', 0),
       (99004, 'MSILVA', 'compras@serraverde.com.br', 'a@b.com', 0);
ALTER TABLE velta.notificacao ENABLE TRIGGER notificacao_avisa_inclusao;
\c - velta_sender
SELECT id_notificacao, tentativas, anexos FROM velta.notificacao_tomar('sender-1', 60, 2);
SELECT teste.tentar($$SELECT velta.notificacao_tomar('sender-1', 60, 101)$$) AS lote_grande,
       teste.tentar($$SELECT velta.notificacao_tomar('sender-1', 60, 0)$$) AS lote_vazio;
\c - postgres
SELECT id_notificacao, situacao_envio, tentativas, tomado_por, motivo_falha FROM velta.notificacao ORDER BY 1;
\c - velta_sender
-- Outcomes only for the holder and attempt that took the row.
SELECT velta.notificacao_enviada(99001, 'sender-2', 1, '250 Ok', 'm') AS outro_remetente,
       velta.notificacao_enviada(99001, 'sender-1', 2, '250 Ok', 'm') AS outra_tentativa,
       teste.tentar($$SELECT velta.notificacao_repetir(99001, 'sender-1', 1, 'x', 'm', 2147483647)$$) AS pausa_sem_fim,
       velta.notificacao_enviada(99001, 'sender-1', 1, '250 Ok', 'm') AS enviada;
-- The same in one statement for several rows: each row by its own holder
-- and attempt: only 99003 still is (99004 was never taken, 99001 is recorded already).
SELECT velta.notificacao_registrar_lote('sender-1', '{A,E,F}', '{99003,99004,99001}', '{1,0,1}',
                                        '{"451 \"try\", later","250 Ok","x"}', '{m3,m4,m1}', '{30,0,0}') AS registradas,
       teste.tentar($$SELECT velta.notificacao_registrar_lote('sender-1', '{A}', '{99003}', '{1}', '{x}', '{m}',
                                                              '{-1}')$$) AS pausa_negativa,
       teste.tentar($$SELECT velta.notificacao_registrar_lote('sender-1', '{E,E}', '{99003}', '{1}', '{x}', '{m}',
                                                              '{0}')$$) AS listas_desiguais;
\c - postgres
SELECT id_notificacao, situacao_envio, enviado, tentativas, resposta_servidor, motivo_falha, message_id,
       proxima_tentativa > now() AS espera, tomado_ate IS NOT NULL AS tomado
  FROM velta.notificacao ORDER BY 1;
