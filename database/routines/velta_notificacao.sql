-- Wakes the senders listening on "velta_notificacao": when notifications
-- are queued, and when support puts a failed one back to waiting. Their own
-- bookkeeping raises nothing. Delivered at commit, once per transaction.

CREATE OR REPLACE FUNCTION velta.notificacao_avisa_envio() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_notify('velta_notificacao', '');
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER notificacao_avisa_inclusao
  AFTER INSERT ON velta.notificacao
  FOR EACH STATEMENT EXECUTE FUNCTION velta.notificacao_avisa_envio();

CREATE OR REPLACE TRIGGER notificacao_avisa_retorno
  AFTER UPDATE OF situacao_envio ON velta.notificacao
  FOR EACH ROW WHEN (NEW.situacao_envio = 'A' AND OLD.situacao_envio <> 'A')
  EXECUTE FUNCTION velta.notificacao_avisa_envio();

-- Refusals of the queue's routines, coded like the purchasing routines'.
CREATE OR REPLACE FUNCTION velta.notificacao_recusar(p_codigo varchar, VARIADIC p_args text[] DEFAULT '{}')
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_texto text;
BEGIN
  v_texto := CASE p_codigo
    WHEN 'VN001' THEN 'Origem de notificação inválida: %s!'
    WHEN 'VN002' THEN 'O remetente "%s" não é permitido para o usuário %s!'
    WHEN 'VN003' THEN 'O anexo "%s" é um programa executável e não pode ser enviado!'
    WHEN 'VN004' THEN 'O anexo "%s" tem %s bytes, acima do limite de %s bytes!'
    WHEN 'VN005' THEN 'A notificação passaria do limite de %s anexos e %s bytes em anexos!'
    WHEN 'VN006' THEN 'A notificação %s não foi gerada nesta transação: não é possível anexar arquivos a ela!'
    WHEN 'VN007' THEN 'O texto da notificação passa do limite de %s bytes!'
    WHEN 'VN008' THEN 'Valor fora do limite para o envio: %s = %s!'
    WHEN 'VN009' THEN 'Nome de anexo inválido: "%s"!'
  END;
  RAISE EXCEPTION USING ERRCODE = p_codigo, MESSAGE = format(v_texto, VARIADIC p_args);
END $$;

-- Limits of one message: what common mail servers accept once the files are
-- encoded for mail (a third larger), and what a mail client still opens.
CREATE OR REPLACE FUNCTION velta.notificacao_limite(p_nome varchar) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_nome
           WHEN 'anexo' THEN 20 * 1024 * 1024     -- one file
           WHEN 'anexos' THEN 30 * 1024 * 1024    -- all files of a message
           WHEN 'quantidade' THEN 20              -- files of a message
           WHEN 'texto' THEN 1024 * 1024          -- subject and body
         END::bigint;
$$;

-- Queues one e-mail and returns its ID_NOTIFICACAO. The writer and the time
-- are the session's, the row starts waiting with no attempt and no lease.
-- The caller needs a right of the screen the notification comes from
-- (p_tabela) and the company; the sender address must be the notification
-- process's default sender or one of the caller's own addresses (the
-- choices of the notification form). Files are added with
-- velta.anexa_notificacao in the same transaction.
CREATE OR REPLACE FUNCTION velta.enfileira_notificacao(p_id_processo_notificacao numeric, p_remetente varchar,
                                                       p_destinatario varchar, p_assunto varchar,
                                                       p_mensagem text, p_tabela varchar, p_chave varchar,
                                                       p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_tela varchar;
  v_id   numeric;
BEGIN
  v_tela := CASE upper(btrim(coalesce(p_tabela, '')))
              WHEN 'VELTA_MAT.PROCESSO_COMPRA' THEN 'F_COTACAOCOMPRADETALHE'
              WHEN 'VELTA_MAT.ORDEM_COMPRA' THEN 'F_COTACAOCOMPRA'
            END;
  IF velta.papel_sessao() IS DISTINCT FROM 'S' THEN
    IF v_tela IS NULL THEN
      PERFORM velta.notificacao_recusar('VN001', coalesce(p_tabela, ''));
    END IF;
    PERFORM pkg_cotacao_compra.exigir_acesso(p_codigo_empresa, v_tela, 'IU');
    IF NOT EXISTS (SELECT 1 FROM velta.processo_notificacao p
                    WHERE p.id_processo_notificacao = p_id_processo_notificacao
                      AND lower(btrim(p.remetente_default)) = lower(btrim(p_remetente))
                   UNION ALL
                   SELECT 1 FROM velta_ven.entidade_email m
                     JOIN velta_rh.funcionario f ON f.id_entidade = m.id_entidade
                    WHERE upper(btrim(f.username)) = velta.usuario()
                      AND lower(btrim(m.email)) = lower(btrim(p_remetente))) THEN
      PERFORM velta.notificacao_recusar('VN002', coalesce(p_remetente, ''), velta.usuario());
    END IF;
  END IF;
  IF coalesce(octet_length(p_assunto), 0) + coalesce(octet_length(p_mensagem), 0)
     > velta.notificacao_limite('texto') THEN
    PERFORM velta.notificacao_recusar('VN007', velta.notificacao_limite('texto')::text);
  END IF;
  v_id := nextval('velta.sq_notificacao');
  INSERT INTO velta.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
                                 remetente, destinatario, assunto, mensagem, enviado, tabela, chave,
                                 codigo_empresa, situacao_envio, tentativas, xid_criacao)
  VALUES (v_id, p_id_processo_notificacao, localtimestamp(0), velta.usuario(), 'E',
          nullif(btrim(p_remetente), ''), nullif(btrim(p_destinatario), ''), nullif(p_assunto, ''),
          nullif(p_mensagem, ''), 0, nullif(p_tabela, ''), nullif(p_chave, ''), p_codigo_empresa, 'A', 0,
          pg_current_xact_id());
  RETURN v_id;
END $$;

-- Attaches a file to a notification queued by this very transaction (so no
-- sender has seen it yet). Only the file's base name is kept; programs and
-- files over the limits are refused.
CREATE OR REPLACE FUNCTION velta.anexa_notificacao(p_id_notificacao numeric, p_nome_arquivo varchar,
                                                   p_anexo bytea) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_nome     varchar := btrim(regexp_replace(coalesce(p_nome_arquivo, ''), '^.*[/\\]', ''));
  v_tamanho  bigint := coalesce(octet_length(p_anexo), 0);
  v_limite   bigint := velta.notificacao_limite('anexo');
  v_empresa  numeric;
  v_usados   bigint;
  v_total    bigint;
  v_id       numeric;
BEGIN
  SELECT n.codigo_empresa INTO v_empresa FROM velta.notificacao n
   WHERE n.id_notificacao = p_id_notificacao AND n.xid_criacao = pg_current_xact_id()
     AND n.usuario_criacao = velta.usuario() AND n.situacao_envio = 'A' AND n.tentativas = 0
     FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM velta.notificacao_recusar('VN006', coalesce(p_id_notificacao::text, ''));
  END IF;
  IF v_nome = '' OR v_nome ~ '[[:cntrl:]]' THEN
    PERFORM velta.notificacao_recusar('VN009', coalesce(p_nome_arquivo, ''));
  END IF;
  IF lower(substring(v_nome from '\.([^.]*)$')) = ANY (ARRAY[
       'exe', 'com', 'bat', 'cmd', 'scr', 'pif', 'msi', 'msp', 'cpl', 'dll', 'lnk', 'url', 'hta', 'reg',
       'vbs', 'vbe', 'js', 'jse', 'wsf', 'wsh', 'ps1', 'psm1', 'jar', 'sh', 'run', 'bin', 'appimage',
       'desktop', 'so', 'py', 'pl', 'rb', 'deb', 'rpm', 'command', 'app'])
     -- Whatever the name says: ELF, DOS/Windows, Mach-O and script headers.
     OR substring(p_anexo from 1 for 4) IN ('\x7f454c46'::bytea, '\xfeedface'::bytea, '\xfeedfacf'::bytea,
                                            '\xcefaedfe'::bytea, '\xcffaedfe'::bytea, '\xcafebabe'::bytea)
     OR substring(p_anexo from 1 for 2) IN ('\x4d5a'::bytea, '\x2321'::bytea) THEN
    PERFORM velta.notificacao_recusar('VN003', v_nome);
  END IF;
  -- The company's own limit for attachments (in megabytes) when it is lower.
  SELECT least(v_limite, (pm.tamanho_maximo_anexo * 1024 * 1024)::bigint) INTO v_limite
    FROM velta_mat.parametro_materiais pm
   WHERE pm.codigo_empresa = v_empresa AND pm.tamanho_maximo_anexo > 0;
  v_limite := coalesce(v_limite, velta.notificacao_limite('anexo'));
  IF v_tamanho > v_limite THEN
    PERFORM velta.notificacao_recusar('VN004', v_nome, v_tamanho::text, v_limite::text);
  END IF;
  SELECT count(*), coalesce(sum(octet_length(a.anexo)), 0) INTO v_usados, v_total
    FROM velta.notificacao_anexo a WHERE a.id_notificacao = p_id_notificacao;
  IF v_usados + 1 > velta.notificacao_limite('quantidade') OR v_total + v_tamanho > velta.notificacao_limite('anexos') THEN
    PERFORM velta.notificacao_recusar('VN005', velta.notificacao_limite('quantidade')::text,
                                      velta.notificacao_limite('anexos')::text);
  END IF;
  v_id := nextval('velta.sq_notificacao_anexo');
  INSERT INTO velta.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
  VALUES (v_id, p_id_notificacao, coalesce(p_anexo, ''::bytea), v_nome);
  RETURN v_id;
END $$;

-- The sender's side. Its login writes nothing directly: it takes a row and
-- records what became of it through these, each bound to the row's holder
-- and attempt, so a sender whose lease ran out changes nothing.

-- Takes up to p_quantos of the oldest rows that are waiting, due and not
-- leased, counting each one's attempt, and holds them for p_concessao
-- seconds, oldest first. With each comes its first file's key, name and size
-- while the first files of the rows before it (up to p_parte bytes of each)
-- stay within p_parte bytes in all: the caller reads those bytes in the same
-- statement, and the other files piece by piece afterwards. A row that
-- cannot be taken fails by itself with the reason; the others are taken.
CREATE OR REPLACE FUNCTION velta.notificacao_tomar(p_tomado_por varchar, p_concessao integer,
                                                   p_quantos integer DEFAULT 1, p_parte integer DEFAULT 4194304)
  RETURNS TABLE (id_notificacao text, criacao text, remetente text, destinatario text, assunto text,
                 mensagem text, tentativas text, anexos text, id_anexo text, nome_arquivo text, tamanho text)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp ROWS 10 AS $$
DECLARE
  v_ids      numeric[];
  v_id       numeric;
  v_tomados  numeric[] := '{}';
  v_saltados numeric[] := '{}';
BEGIN
  IF coalesce(p_concessao, 0) NOT BETWEEN 1 AND 2 * 86400 THEN
    PERFORM velta.notificacao_recusar('VN008', 'concessao', coalesce(p_concessao::text, ''));
  END IF;
  IF coalesce(length(btrim(p_tomado_por)), 0) NOT BETWEEN 1 AND 200 THEN
    PERFORM velta.notificacao_recusar('VN008', 'tomado_por', coalesce(p_tomado_por, ''));
  END IF;
  IF coalesce(p_quantos, 0) NOT BETWEEN 1 AND 100 THEN
    PERFORM velta.notificacao_recusar('VN008', 'quantos', coalesce(p_quantos::text, ''));
  END IF;
  WHILE cardinality(v_tomados) < p_quantos LOOP
    -- Rows another sender is taking at this moment are skipped, not waited for.
    SELECT array_agg(s.id_notificacao ORDER BY s.id_notificacao) INTO v_ids
      FROM (SELECT p.id_notificacao
              FROM velta.notificacao p
             WHERE p.situacao_envio = 'A'
               AND (p.proxima_tentativa IS NULL OR p.proxima_tentativa <= clock_timestamp())
               AND (p.tomado_ate IS NULL OR p.tomado_ate <= clock_timestamp())
               AND p.id_notificacao <> ALL (v_saltados) AND p.id_notificacao <> ALL (v_tomados)
             ORDER BY p.id_notificacao
             LIMIT p_quantos - cardinality(v_tomados)
               FOR UPDATE SKIP LOCKED) s;
    EXIT WHEN v_ids IS NULL;
    BEGIN
      UPDATE velta.notificacao n
         SET tentativas = n.tentativas + 1, tomado_por = p_tomado_por,
             tomado_ate = clock_timestamp() + make_interval(secs => p_concessao)
       WHERE n.id_notificacao = ANY (v_ids);
      v_tomados := v_tomados || v_ids;
    EXCEPTION WHEN OTHERS THEN
      -- One by one, so that only the row that cannot be taken fails.
      FOREACH v_id IN ARRAY v_ids LOOP
        BEGIN
          UPDATE velta.notificacao n
             SET tentativas = n.tentativas + 1, tomado_por = p_tomado_por,
                 tomado_ate = clock_timestamp() + make_interval(secs => p_concessao)
           WHERE n.id_notificacao = v_id;
          v_tomados := v_tomados || v_id;
        EXCEPTION WHEN OTHERS THEN
          v_saltados := v_saltados || v_id;
          BEGIN
            UPDATE velta.notificacao n
               SET situacao_envio = 'F', data_ultima_tentativa = localtimestamp(0), tomado_por = p_tomado_por,
                   tomado_ate = NULL, proxima_tentativa = NULL, motivo_falha = left('not taken: ' || SQLERRM, 2000)
             WHERE n.id_notificacao = v_id;
          EXCEPTION WHEN OTHERS THEN
            NULL; -- skipped for the rest of this call all the same
          END;
        END;
      END LOOP;
    END;
  END LOOP;
  RETURN QUERY
    SELECT t.id_notificacao::text, extract(epoch FROM t.data_criacao::timestamptz)::bigint::text,
           t.remetente::text, t.destinatario::text, coalesce(t.assunto, '')::text, coalesce(t.mensagem, ''),
           t.tentativas::text, coalesce(t.anexos, 0)::text,
           CASE WHEN t.ordem = 1 OR t.ate_aqui <= greatest(p_parte, 1) THEN t.id_anexo::text END,
           CASE WHEN t.ordem = 1 OR t.ate_aqui <= greatest(p_parte, 1) THEN t.nome_arquivo::text END,
           CASE WHEN t.ordem = 1 OR t.ate_aqui <= greatest(p_parte, 1) THEN t.tamanho::text END
      FROM (SELECT n.*, f.id_notificacao_anexo AS id_anexo, f.nome_arquivo, f.tamanho, f.anexos,
                   row_number() OVER (ORDER BY n.id_notificacao) AS ordem,
                   sum(least(coalesce(f.tamanho, 0), greatest(p_parte, 1))) OVER (ORDER BY n.id_notificacao) AS ate_aqui
              FROM velta.notificacao n
              LEFT JOIN LATERAL (SELECT a.id_notificacao_anexo, a.nome_arquivo, octet_length(a.anexo) AS tamanho,
                                        count(*) OVER () AS anexos
                                   FROM velta.notificacao_anexo a WHERE a.id_notificacao = n.id_notificacao
                                  ORDER BY a.id_notificacao_anexo LIMIT 1) f ON true
             WHERE n.id_notificacao = ANY (v_tomados)) t
     ORDER BY t.id_notificacao;
END $$;

-- Seconds until a waiting row becomes due (0 or less: now); empty when none
-- waits. Stable: it answers as of the moment the statement began, however
-- long it waited for the table.
CREATE OR REPLACE FUNCTION velta.notificacao_espera() RETURNS double precision
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (SELECT extract(epoch FROM min(greatest(coalesce(proxima_tentativa, clock_timestamp()),
                                                 coalesce(tomado_ate, clock_timestamp()))) - clock_timestamp())
            FROM velta.notificacao
           WHERE situacao_envio = 'A');
END $$;

-- Gives back a row taken and never tried, as if it had not been taken.
CREATE OR REPLACE FUNCTION velta.notificacao_devolver(p_id numeric, p_tomado_por varchar, p_tentativa integer)
  RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH u AS (
    UPDATE velta.notificacao
       SET tentativas = tentativas - 1, tomado_ate = NULL
     WHERE id_notificacao = p_id AND tomado_por = p_tomado_por AND situacao_envio = 'A'
       AND tentativas = p_tentativa AND p_tentativa >= 1
    RETURNING 1)
  SELECT count(*) = 1 FROM u;
$$;

CREATE OR REPLACE FUNCTION velta.notificacao_enviada(p_id numeric, p_tomado_por varchar, p_tentativa integer,
                                                     p_resposta varchar, p_message_id varchar)
  RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH u AS (
    UPDATE velta.notificacao
       SET enviado = 1, situacao_envio = 'E', data_envio = localtimestamp(0),
           data_ultima_tentativa = localtimestamp(0), resposta_servidor = left(p_resposta, 1000),
           motivo_falha = NULL, message_id = left(p_message_id, 300), proxima_tentativa = NULL, tomado_ate = NULL
     WHERE id_notificacao = p_id AND tomado_por = p_tomado_por AND situacao_envio = 'A'
       AND tentativas = p_tentativa
    RETURNING 1)
  SELECT count(*) = 1 FROM u;
$$;

-- After a temporary failure: waits p_pausa seconds (at most a week).
CREATE OR REPLACE FUNCTION velta.notificacao_repetir(p_id numeric, p_tomado_por varchar, p_tentativa integer,
                                                     p_motivo varchar, p_message_id varchar, p_pausa integer)
  RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF coalesce(p_pausa, -1) NOT BETWEEN 0 AND 7 * 86400 THEN
    PERFORM velta.notificacao_recusar('VN008', 'pausa', coalesce(p_pausa::text, ''));
  END IF;
  UPDATE velta.notificacao
     SET data_ultima_tentativa = localtimestamp(0), motivo_falha = left(p_motivo, 2000),
         message_id = left(p_message_id, 300),
         proxima_tentativa = clock_timestamp() + make_interval(secs => p_pausa), tomado_ate = NULL
   WHERE id_notificacao = p_id AND tomado_por = p_tomado_por AND situacao_envio = 'A'
     AND tentativas = p_tentativa;
  RETURN FOUND;
END $$;

CREATE OR REPLACE FUNCTION velta.notificacao_falhou(p_id numeric, p_tomado_por varchar, p_tentativa integer,
                                                    p_motivo varchar, p_message_id varchar)
  RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH u AS (
    UPDATE velta.notificacao
       SET situacao_envio = 'F', data_ultima_tentativa = localtimestamp(0), motivo_falha = left(p_motivo, 2000),
           message_id = left(p_message_id, 300), proxima_tentativa = NULL, tomado_ate = NULL
     WHERE id_notificacao = p_id AND tomado_por = p_tomado_por AND situacao_envio = 'A'
       AND tentativas = p_tentativa
    RETURNING 1)
  SELECT count(*) = 1 FROM u;
$$;

-- The outcomes of several attempts in one statement, each as
-- velta.notificacao_enviada, _repetir or _falhou would record it by the
-- row's new state (E sent, A to be tried again after its pause, F failed):
-- only where the row is still the holder's attempt. Returns the keys of the
-- rows it recorded.
CREATE OR REPLACE FUNCTION velta.notificacao_registrar_lote(p_tomado_por varchar, p_situacoes char[],
                                                            p_ids numeric[], p_tentativas integer[],
                                                            p_textos varchar[], p_message_ids varchar[],
                                                            p_pausas integer[]) RETURNS numeric[]
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_feitos numeric[];
  v_n      integer := coalesce(cardinality(p_ids), 0);
BEGIN
  IF v_n > 1000 OR coalesce(cardinality(p_situacoes), 0) <> v_n OR coalesce(cardinality(p_tentativas), 0) <> v_n
     OR coalesce(cardinality(p_textos), 0) <> v_n OR coalesce(cardinality(p_message_ids), 0) <> v_n
     OR coalesce(cardinality(p_pausas), 0) <> v_n THEN
    PERFORM velta.notificacao_recusar('VN008', 'lote', v_n::text);
  END IF;
  IF EXISTS (SELECT 1 FROM unnest(p_situacoes, p_pausas) AS o(situacao, pausa)
              WHERE o.situacao IS NULL OR o.situacao NOT IN ('E', 'A', 'F')
                 OR (o.situacao = 'A' AND coalesce(o.pausa, -1) NOT BETWEEN 0 AND 7 * 86400)) THEN
    PERFORM velta.notificacao_recusar('VN008', 'pausa', array_to_string(p_pausas, ',', '?'));
  END IF;
  WITH u AS (
    UPDATE velta.notificacao n
       SET enviado = CASE WHEN o.situacao = 'E' THEN 1 ELSE n.enviado END,
           situacao_envio = o.situacao,
           data_envio = CASE WHEN o.situacao = 'E' THEN localtimestamp(0) ELSE n.data_envio END,
           data_ultima_tentativa = localtimestamp(0),
           resposta_servidor = CASE WHEN o.situacao = 'E' THEN left(o.texto, 1000) ELSE n.resposta_servidor END,
           motivo_falha = CASE WHEN o.situacao = 'E' THEN NULL ELSE left(o.texto, 2000) END,
           message_id = left(o.message_id, 300),
           proxima_tentativa = CASE WHEN o.situacao = 'A' THEN clock_timestamp() + make_interval(secs => o.pausa) END,
           tomado_ate = NULL
      FROM unnest(p_ids, p_situacoes, p_tentativas, p_textos, p_message_ids, p_pausas)
             AS o(id, situacao, tentativa, texto, message_id, pausa)
     WHERE n.id_notificacao = o.id AND n.tomado_por = p_tomado_por AND n.situacao_envio = 'A'
       AND n.tentativas = o.tentativa
    RETURNING n.id_notificacao)
  SELECT coalesce(array_agg(u.id_notificacao ORDER BY u.id_notificacao), '{}') INTO v_feitos FROM u;
  RETURN v_feitos;
END $$;

-- One outcome (as above), so that the sender can send it together with its
-- question for the next row.
CREATE OR REPLACE FUNCTION velta.notificacao_registrar(p_situacao char, p_id numeric, p_tomado_por varchar,
                                                       p_tentativa integer, p_texto varchar, p_message_id varchar,
                                                       p_pausa integer) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT p_id = ANY (velta.notificacao_registrar_lote(p_tomado_por, ARRAY[p_situacao], ARRAY[p_id],
                                                      ARRAY[p_tentativa], ARRAY[p_texto], ARRAY[p_message_id],
                                                      ARRAY[p_pausa]));
$$;

-- Reads: buyers see the rows of their companies and those they queued
-- themselves (with their files); the sender sees the whole queue.
DROP POLICY IF EXISTS compradores_le ON velta.notificacao;
CREATE POLICY compradores_le ON velta.notificacao FOR SELECT TO velta_user
  USING (usuario_criacao = velta.usuario() OR codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS remetente_le ON velta.notificacao;
CREATE POLICY remetente_le ON velta.notificacao FOR SELECT TO velta_sender USING (true);
DROP POLICY IF EXISTS compradores_le ON velta.notificacao_anexo;
CREATE POLICY compradores_le ON velta.notificacao_anexo FOR SELECT TO velta_user
  USING (EXISTS (SELECT 1 FROM velta.notificacao n WHERE n.id_notificacao = notificacao_anexo.id_notificacao));
DROP POLICY IF EXISTS remetente_le ON velta.notificacao_anexo;
CREATE POLICY remetente_le ON velta.notificacao_anexo FOR SELECT TO velta_sender USING (true);

REVOKE EXECUTE ON FUNCTION velta.notificacao_recusar(varchar, text[]), velta.notificacao_limite(varchar),
  velta.enfileira_notificacao(numeric, varchar, varchar, varchar, text, varchar, varchar, numeric),
  velta.anexa_notificacao(numeric, varchar, bytea),
  velta.notificacao_tomar(varchar, integer, integer, integer), velta.notificacao_devolver(numeric, varchar, integer),
  velta.notificacao_enviada(numeric, varchar, integer, varchar, varchar),
  velta.notificacao_repetir(numeric, varchar, integer, varchar, varchar, integer),
  velta.notificacao_falhou(numeric, varchar, integer, varchar, varchar), velta.notificacao_espera(),
  velta.notificacao_registrar(char, numeric, varchar, integer, varchar, varchar, integer),
  velta.notificacao_registrar_lote(varchar, char[], numeric[], integer[], varchar[], varchar[], integer[])
  FROM PUBLIC, velta_user, velta_web;
GRANT EXECUTE ON FUNCTION
  velta.enfileira_notificacao(numeric, varchar, varchar, varchar, text, varchar, varchar, numeric),
  velta.anexa_notificacao(numeric, varchar, bytea) TO velta_user;
GRANT EXECUTE ON FUNCTION
  velta.notificacao_tomar(varchar, integer, integer, integer), velta.notificacao_devolver(numeric, varchar, integer),
  velta.notificacao_enviada(numeric, varchar, integer, varchar, varchar),
  velta.notificacao_repetir(numeric, varchar, integer, varchar, varchar, integer),
  velta.notificacao_falhou(numeric, varchar, integer, varchar, varchar), velta.notificacao_espera(),
  velta.notificacao_registrar(char, numeric, varchar, integer, varchar, varchar, integer),
  velta.notificacao_registrar_lote(varchar, char[], numeric[], integer[], varchar[], varchar[], integer[])
  TO velta_sender;
