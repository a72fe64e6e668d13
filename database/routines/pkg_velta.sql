-- Session packages. The current company lives in a session setting (it
-- grants nothing: every check goes by the company of the row). The current
-- screen's permission flags live in velta.sessao_tela, which only these
-- functions write: a setting could be changed by the session itself.
CREATE OR REPLACE FUNCTION pkg_velta.set_empresa(p_empresa numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('velta.empresa', p_empresa::text, false);
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.empresa', true), '')::numeric;
$$;

-- Loads the session user's permissions for one screen.
CREATE OR REPLACE FUNCTION pkg_velta.set_tela(p_tela varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  r velta.permissao_tela%ROWTYPE;
BEGIN
  SELECT * INTO r FROM velta.permissao_tela WHERE usuario = velta.usuario() AND tela = upper(p_tela);
  INSERT INTO velta.sessao_tela (sessao, tela, no_insert, no_update, no_delete)
  VALUES (velta.sessao_id(), upper(p_tela), coalesce(r.no_insert, 0), coalesce(r.no_update, 0),
          coalesce(r.no_delete, 0))
  ON CONFLICT (sessao) DO UPDATE
    SET pid = pg_backend_pid(), tela = excluded.tela, no_insert = excluded.no_insert,
        no_update = excluded.no_update, no_delete = excluded.no_delete;
END $$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_insert() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT no_insert FROM velta.sessao_tela WHERE sessao = velta.sessao_id();
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_update() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT no_update FROM velta.sessao_tela WHERE sessao = velta.sessao_id();
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_delete() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT no_delete FROM velta.sessao_tela WHERE sessao = velta.sessao_id();
$$;

-- Whether the session user holds one of the rights (I insert, U update,
-- D delete) on a screen, whatever screen the session is showing. A row of
-- permissao_tela denies; no row grants.
CREATE OR REPLACE FUNCTION pkg_velta.tem_direito(p_tela varchar, p_acoes varchar) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM regexp_split_to_table(upper(p_acoes), '') a
      LEFT JOIN velta.permissao_tela p ON p.usuario = velta.usuario() AND p.tela = upper(p_tela)
     WHERE coalesce(CASE a WHEN 'I' THEN p.no_insert WHEN 'U' THEN p.no_update WHEN 'D' THEN p.no_delete END, 0) <> 1
       AND a IN ('I', 'U', 'D'));
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_velta TO velta_user, velta_web;
