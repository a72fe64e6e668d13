-- System routines and views: session hand-over and key lists private to the
-- session, the user's companies, NLS settings and text helpers.
-- (velta.usuario() and velta.sessao_id() live in the first migration: column
-- defaults call them.)

CREATE OR REPLACE VIEW velta.velta_session AS
  SELECT name, c_value, n_value FROM velta.velta_session_data WHERE sessao = velta.sessao_id();

-- Inserts through the view are stamped with the writer's backend.
CREATE OR REPLACE FUNCTION velta.velta_session_ins() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  INSERT INTO velta.velta_session_data (name, c_value, n_value)
  VALUES (NEW.name, NEW.c_value, NEW.n_value);
  RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER velta_session_ins INSTEAD OF INSERT ON velta.velta_session
  FOR EACH ROW EXECUTE FUNCTION velta.velta_session_ins();

CREATE OR REPLACE FUNCTION velta.velta_session_del() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  DELETE FROM velta.velta_session_data WHERE sessao = velta.sessao_id() AND name = OLD.name;
  RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER velta_session_del INSTEAD OF DELETE ON velta.velta_session
  FOR EACH ROW EXECUTE FUNCTION velta.velta_session_del();
GRANT SELECT, INSERT, DELETE ON velta.velta_session TO velta_user;

CREATE OR REPLACE VIEW velta.clausula_in AS
  SELECT chave, numero, data, caracter FROM velta.clausula_in_data WHERE sessao = velta.sessao_id();

CREATE OR REPLACE FUNCTION velta.clausula_in_dml() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO velta.clausula_in_data (chave, numero, data, caracter)
    VALUES (NEW.chave, NEW.numero, NEW.data, NEW.caracter);
    RETURN NEW;
  END IF;
  DELETE FROM velta.clausula_in_data
   WHERE sessao = velta.sessao_id() AND chave = OLD.chave
     AND numero IS NOT DISTINCT FROM OLD.numero AND data IS NOT DISTINCT FROM OLD.data
     AND caracter IS NOT DISTINCT FROM OLD.caracter;
  RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER clausula_in_dml INSTEAD OF INSERT OR DELETE ON velta.clausula_in
  FOR EACH ROW EXECUTE FUNCTION velta.clausula_in_dml();
GRANT SELECT, INSERT, DELETE ON velta.clausula_in TO velta_user;

-- Rows of backends that are gone are never seen again; sweep them now and then.
CREATE OR REPLACE FUNCTION velta.limpa_sessoes_encerradas() RETURNS void LANGUAGE sql SECURITY DEFINER
  SET search_path = velta, pg_temp AS $$
  DELETE FROM velta.clausula_in_data WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
  DELETE FROM velta.velta_session_data WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
  DELETE FROM velta.sessao_tela WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
  DELETE FROM velta_mat.sessao_web WHERE pid NOT IN (SELECT pid FROM pg_stat_activity);
$$;

GRANT EXECUTE ON FUNCTION velta.limpa_sessoes_encerradas() TO velta_user;

CREATE OR REPLACE VIEW velta.empresas_permitidas AS
  SELECT codigo_empresa FROM velta.usuario_empresa WHERE usuario = velta.usuario();
GRANT SELECT ON velta.empresas_permitidas TO velta_user, velta_web;

-- These answer for every row a buyer writes, from triggers and policies: in
-- PL/pgSQL, since a SQL-language function called from a trigger's PL/pgSQL
-- keeps memory until the transaction ends (a transaction writing thousands
-- of rows ran out of memory).

-- The permitted companies as an array, for row policies.
CREATE OR REPLACE FUNCTION velta.empresas_usuario() RETURNS numeric[] LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(codigo_empresa), '{}') FROM velta.empresas_permitidas);
END $$;

CREATE OR REPLACE FUNCTION velta.empresa_permitida(p_codigo_empresa numeric) RETURNS boolean
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM velta.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa);
END $$;

-- Who the database session is, by its login: S a superuser (migrations,
-- the demo generator, administrators), W the supplier portal, C a buyer;
-- empty for anyone else. SET ROLE does not change it.
CREATE OR REPLACE FUNCTION velta.papel_sessao() RETURNS char LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE
           WHEN (SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user) THEN 'S'
           WHEN pg_catalog.pg_has_role(session_user, 'velta_web', 'MEMBER') THEN 'W'
           WHEN pg_catalog.pg_has_role(session_user, 'velta_user', 'MEMBER') THEN 'C'
         END;
END $$;

-- True while trusted code writes: a superuser session, or a server routine
-- or trigger running with its owner's rights (after checking the caller
-- itself), or a foreign key's cascade. Table triggers then check nothing.
CREATE OR REPLACE FUNCTION velta.escrita_servidor() RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce(velta.papel_escrita() = 'S', false);
END $$;

-- Both questions in one, for the table guards that ask them for every row:
-- S while trusted code writes (escrita_servidor), else papel_sessao().
CREATE OR REPLACE FUNCTION velta.papel_escrita() RETURNS char LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce((SELECT rolsuper OR rolbypassrls FROM pg_catalog.pg_roles WHERE rolname = current_user), false) THEN
    RETURN 'S';
  END IF;
  RETURN velta.papel_sessao();
END $$;

-- National-language settings the screens' SQL expects.
CREATE OR REPLACE FUNCTION velta.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('lc_monetary', 'C', false);
  PERFORM set_config('extra_float_digits', '1', false);
  -- The screens' statements are short and run once per opening: compiling
  -- them costs more than it saves (the list of a large company spent more
  -- time in JIT compilation than in execution).
  PERFORM set_config('jit', 'off', false);
END $$;

CREATE OR REPLACE FUNCTION velta.so_numero(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g')::varchar
$$;

-- 14 digits as 99.999.999/9999-99; anything else comes back unchanged.
CREATE OR REPLACE FUNCTION velta.formata_cnpj(p_cnpj text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/'
                   || substr(d, 9, 4) || '-' || substr(d, 13, 2)
              ELSE p_cnpj END::varchar
    FROM (SELECT velta.so_numero(p_cnpj) AS d) x
$$;

-- 11 digits as 999.999.999-99; anything else comes back unchanged.
CREATE OR REPLACE FUNCTION velta.formata_cpf(p_cpf text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
              ELSE p_cpf END::varchar
    FROM (SELECT velta.so_numero(p_cpf) AS d) x
$$;

-- 1 when the connected user may work with the company, else 0.
CREATE OR REPLACE FUNCTION velta.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN EXISTS (SELECT 1 FROM velta.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END::numeric
  );
END $$;

GRANT EXECUTE ON FUNCTION velta.so_numero(text), velta.formata_cnpj(text), velta.formata_cpf(text),
                          velta.permissao_empresa(numeric) TO velta_user, velta_web;

-- Audit rows carry the session's user and the server's time, whatever the writer says.
CREATE OR REPLACE FUNCTION velta.log_velta_carimbo_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.usuario := velta.usuario();
  NEW.data := localtimestamp(0);
  RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER log_velta_carimbo BEFORE INSERT ON velta.log_velta
  FOR EACH ROW EXECUTE FUNCTION velta.log_velta_carimbo_trg();

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA velta TO velta_user, velta_web;
