CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_texto  text := coalesce(p_erro, '');
  v_m      text[];
  v_amigo  text;
BEGIN
  -- Only the first line speaks to the user; DETAIL/CONTEXT lines are technical.
  v_texto := btrim(split_part(v_texto, E'\n', 1));
  v_texto := regexp_replace(v_texto, '^(ERRO|ERROR|FATAL):\s+', '');

  v_m := regexp_match(v_texto, 'duplicate key value violates unique constraint "([^"]+)"');
  IF v_m IS NOT NULL THEN
    SELECT mensagem INTO v_amigo FROM velta.mensagem_restricao WHERE nome = lower(v_m[1]);
    RETURN coalesce(v_amigo, 'Registro duplicado: já existe um registro com estes dados ('
                             || v_m[1] || ').');
  END IF;

  v_m := regexp_match(v_texto,
           'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  IF v_m IS NOT NULL THEN
    SELECT mensagem INTO v_amigo FROM velta.mensagem_restricao WHERE nome = lower(v_m[2]);
    RETURN coalesce(v_amigo, 'Este registro não pode ser excluído ou alterado, pois está sendo usado em '
                             || upper(v_m[3]) || '.');
  END IF;

  v_m := regexp_match(v_texto,
           'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  IF v_m IS NOT NULL THEN
    SELECT mensagem INTO v_amigo FROM velta.mensagem_restricao WHERE nome = lower(v_m[2]);
    RETURN coalesce(v_amigo, 'O registro informado não existe no cadastro relacionado ('
                             || v_m[2] || ').');
  END IF;

  v_m := regexp_match(v_texto,
           'null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint');
  IF v_m IS NOT NULL THEN
    SELECT mensagem INTO v_amigo FROM velta.mensagem_restricao WHERE nome = lower(v_m[1]);
    RETURN coalesce(v_amigo, 'O campo ' || upper(v_m[1]) || ' é de preenchimento obrigatório.');
  END IF;

  v_m := regexp_match(v_texto, 'new row for relation "([^"]+)" violates check constraint "([^"]+)"');
  IF v_m IS NOT NULL THEN
    SELECT mensagem INTO v_amigo FROM velta.mensagem_restricao WHERE nome = lower(v_m[2]);
    RETURN coalesce(v_amigo, 'Valor não permitido para este registro (' || v_m[2] || ').');
  END IF;

  v_m := regexp_match(v_texto, 'value too long for type character(?: varying)?\((\d+)\)');
  IF v_m IS NOT NULL THEN
    RETURN 'O texto informado é maior que o permitido (' || v_m[1] || ' caracteres).';
  END IF;

  IF v_texto ~ '^permission denied' THEN
    RETURN 'Você não tem permissão para executar esta operação.';
  END IF;

  RETURN v_texto;
END $$;

GRANT EXECUTE ON FUNCTION pkg_erro.mensagem_erro(text) TO velta_user, velta_web;
