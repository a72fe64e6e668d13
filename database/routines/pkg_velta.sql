-- Session packages: state lives in session settings (velta.*).
CREATE OR REPLACE FUNCTION pkg_velta.set_empresa(p_empresa numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('velta.empresa', p_empresa::text, false);
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.empresa', true), '')::numeric;
$$;

-- Loads the session user's permissions for one screen.
CREATE OR REPLACE FUNCTION pkg_velta.set_tela(p_tela varchar) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r velta.permissao_tela%ROWTYPE;
BEGIN
  SELECT * INTO r FROM velta.permissao_tela WHERE usuario = velta.usuario() AND tela = upper(p_tela);
  PERFORM set_config('velta.tela', upper(p_tela), false);
  PERFORM set_config('velta.no_insert', coalesce(r.no_insert, 0)::text, false);
  PERFORM set_config('velta.no_update', coalesce(r.no_update, 0)::text, false);
  PERFORM set_config('velta.no_delete', coalesce(r.no_delete, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_insert', true), '')::numeric;
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_update', true), '')::numeric;
$$;

CREATE OR REPLACE FUNCTION pkg_velta.get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.no_delete', true), '')::numeric;
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_velta TO velta_user, velta_web;
