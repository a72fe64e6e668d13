-- Renumbers the participants' positions 1..n keeping their order. Called
-- after a participant is removed, so the delete right of the detail screen
-- is enough.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_ids numeric[];
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra, 'UD');
  -- Participants are added without the process lock: wait for whoever is
  -- still changing one, then number what is there now.
  PERFORM 1 FROM velta_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra = p_id_cotacao_compra FOR UPDATE;
  SELECT array_agg(id_cotacao_compra_fornecedor ORDER BY ordem, id_cotacao_compra_fornecedor) INTO v_ids
    FROM velta_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra = p_id_cotacao_compra;
  -- Two passes keep the positions unique at every moment. A participant
  -- added at the same time can still take a position meanwhile: that is
  -- the other user's change, not a broken key.
  BEGIN
    UPDATE velta_mat.cotacao_compra_fornecedor cf
       SET ordem = -n.nova
      FROM unnest(v_ids) WITH ORDINALITY AS n(id, nova)
     WHERE cf.id_cotacao_compra_fornecedor = n.id AND cf.ordem <> n.nova;
    UPDATE velta_mat.cotacao_compra_fornecedor
       SET ordem = -ordem
     WHERE id_cotacao_compra = p_id_cotacao_compra AND ordem < 0;
  EXCEPTION WHEN unique_violation THEN
    PERFORM pkg_cotacao_compra.recusar('VM022');
  END;
END $$;

-- Registers the token the token service gave for a participant's portal
-- link, when the invitation is sent. Only its SHA-256 is kept; the portal
-- presents the token to pkg_cotacao_web.vincula_sessao. Registering the same
-- token again changes nothing; a token can name one participant only.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.registra_token_web(p_id_cotacao_compra_fornecedor numeric,
                                                                          p_token varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_cotacao numeric;
  v_hash    char(64);
  v_dono    numeric;
BEGIN
  SELECT id_cotacao_compra INTO v_cotacao
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  PERFORM pkg_cotacao_compra.bloquear_cotacao(v_cotacao, 'U');
  IF btrim(coalesce(p_token, '')) = '' THEN
    PERFORM pkg_cotacao_compra.recusar('VM023');
  END IF;
  v_hash := encode(sha256(convert_to(p_token, 'UTF8')), 'hex');
  SELECT id_cotacao_compra_fornecedor INTO v_dono FROM velta_mat.cotacao_web_token WHERE token_hash = v_hash;
  IF FOUND AND v_dono <> p_id_cotacao_compra_fornecedor THEN
    PERFORM pkg_cotacao_compra.recusar('VM023');
  END IF;
  INSERT INTO velta_mat.cotacao_web_token (token_hash, id_cotacao_compra_fornecedor)
  VALUES (v_hash, p_id_cotacao_compra_fornecedor)
  ON CONFLICT (token_hash) DO NOTHING;
END $$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_fornecedor FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_fornecedor TO velta_user;
