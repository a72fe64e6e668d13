-- The supplier portal's session. The portal logs in as velta_web and sees
-- nothing until it binds its database session to one participant by
-- presenting the token of that participant's link; the row policies then
-- show it that participant's quotation only (database/routines/velta_mat.sql).

-- Binds this database session to the participant the token names and
-- returns the participant's ID. A new binding replaces the previous one. A
-- token that names nobody, or whose time is over, leaves the session bound
-- to nothing and returns empty: an error would undo the unbinding, and a
-- pooled session would go on showing the previous supplier.
CREATE OR REPLACE FUNCTION pkg_cotacao_web.vincula_sessao(p_token varchar) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_id numeric;
BEGIN
  SELECT id_cotacao_compra_fornecedor INTO v_id
    FROM velta_mat.cotacao_web_token
   WHERE token_hash = encode(sha256(convert_to(coalesce(p_token, ''), 'UTF8')), 'hex')
     AND data_expiracao > localtimestamp;
  IF NOT FOUND THEN
    DELETE FROM velta_mat.sessao_web WHERE sessao = velta.sessao_id();
    RETURN NULL;
  END IF;
  INSERT INTO velta_mat.sessao_web (sessao, id_cotacao_compra_fornecedor)
  VALUES (velta.sessao_id(), v_id)
  ON CONFLICT (sessao) DO UPDATE
    SET pid = pg_backend_pid(), id_cotacao_compra_fornecedor = excluded.id_cotacao_compra_fornecedor,
        data_vinculo = localtimestamp(0);
  RETURN v_id;
END $$;

CREATE OR REPLACE FUNCTION pkg_cotacao_web.desvincula_sessao() RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM velta_mat.sessao_web WHERE sessao = velta.sessao_id();
$$;

-- The participant this session is bound to; empty when none.
CREATE OR REPLACE FUNCTION pkg_cotacao_web.participante_sessao() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT id_cotacao_compra_fornecedor FROM velta_mat.sessao_web WHERE sessao = velta.sessao_id();
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_web FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_web TO velta_web;
