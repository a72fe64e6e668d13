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
-- presents the token to pkg_cotacao_web.vincula_sessao. A token is at least
-- 32 characters a link carries as they are (letters, digits, "-", "_", "."
-- and "~"), names one participant only, and expires: after the company's
-- days for portal links, else at the end of the offer's validity, else in
-- 30 days. Registering the same token again renews its expiry. Once the
-- quotation has winners or orders there is nothing left to offer.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.registra_token_web(p_id_cotacao_compra_fornecedor numeric,
                                                                          p_token varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_cotacao   numeric;
  v_validade  timestamp;
  v_proc      velta_mat.processo_compra;
  v_hash      char(64);
  v_dono      numeric;
  v_expiracao timestamp(0);
BEGIN
  SELECT id_cotacao_compra, data_validade INTO v_cotacao, v_validade
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  v_proc := pkg_cotacao_compra.bloquear_cotacao(v_cotacao, 'U');
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF pkg_cotacao_compra.existe_vencedor(v_cotacao) THEN
    PERFORM pkg_cotacao_compra.recusar('VM002');
  END IF;
  IF p_token IS NULL OR char_length(p_token) NOT BETWEEN 32 AND 512 OR p_token !~ '^[A-Za-z0-9._~-]+$' THEN
    PERFORM pkg_cotacao_compra.recusar('VM023');
  END IF;
  v_hash := encode(sha256(convert_to(p_token, 'UTF8')), 'hex');
  SELECT id_cotacao_compra_fornecedor INTO v_dono FROM velta_mat.cotacao_web_token WHERE token_hash = v_hash;
  IF FOUND AND v_dono <> p_id_cotacao_compra_fornecedor THEN
    PERFORM pkg_cotacao_compra.recusar('VM023');
  END IF;
  SELECT coalesce(localtimestamp(0) + make_interval(days => pm.dias_validade_token_web::int),
                  CASE WHEN v_validade >= current_date THEN v_validade::date + 1 END,
                  localtimestamp(0) + interval '30 days')
    INTO v_expiracao
    FROM (SELECT 1) x
    LEFT JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = v_proc.codigo_empresa;
  INSERT INTO velta_mat.cotacao_web_token (token_hash, id_cotacao_compra_fornecedor, data_expiracao)
  VALUES (v_hash, p_id_cotacao_compra_fornecedor, v_expiracao)
  ON CONFLICT (token_hash) DO UPDATE SET data_expiracao = excluded.data_expiracao;
END $$;

-- Makes the supplier a participant of the quotation at the next position
-- and creates its proposal items; returns its ID (the existing one when the
-- supplier already takes part, which then changes nothing). A blocked or
-- inactive supplier does not become a participant. Its terms come from the
-- supplier's latest offer still valid in a quotation of the same company (else
-- national currency, no discount, freight by the issuer, no delivery time),
-- with the payment forms of that offer; the supplier's valid contract for
-- the material, when one is given, overrides freight, delivery time, payment
-- condition, place and validity. Items covered by a contract take its price
-- (see gera_cotacao_material).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.insere_fornecedor(p_id_cotacao_compra numeric,
                                                                         p_codigo_fornecedor numeric,
                                                                         p_codigo_material numeric)
  RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc       velta_mat.processo_compra;
  v_fornecedor record;
  v_modelo     velta_mat.cotacao_compra_fornecedor;
  v_contrato record;
  v_id       numeric;
BEGIN
  -- The process lock also keeps two buyers from taking the same position.
  v_proc := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra, 'I');
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF pkg_cotacao_compra.existe_vencedor(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('VM002');
  END IF;

  SELECT id_cotacao_compra_fornecedor INTO v_id
    FROM velta_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra = p_id_cotacao_compra AND codigo_fornecedor = p_codigo_fornecedor;
  IF FOUND THEN
    RETURN v_id;
  END IF;

  SELECT f.codigo_fornecedor::text AS codigo, f.razao_social, f.situacao INTO v_fornecedor
    FROM velta_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor;
  IF v_fornecedor.situacao = 'B' THEN
    PERFORM pkg_cotacao_compra.recusar('VM032', v_fornecedor.codigo, v_fornecedor.razao_social);
  ELSIF v_fornecedor.situacao = 'I' THEN
    PERFORM pkg_cotacao_compra.recusar('VM033', v_fornecedor.codigo, v_fornecedor.razao_social);
  END IF;

  -- Terms a supplier gave one company are no template for another's.
  SELECT cf.* INTO v_modelo
    FROM velta_mat.cotacao_compra_fornecedor cf
    JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
    JOIN velta_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
   WHERE cf.codigo_fornecedor = p_codigo_fornecedor AND cf.data_validade >= current_date
     AND p.codigo_empresa = v_proc.codigo_empresa
   ORDER BY cf.data_validade DESC, cf.id_cotacao_compra_fornecedor DESC
   LIMIT 1;
  IF NOT FOUND THEN
    v_modelo.codigo_moeda := 1;
    v_modelo.desconto := 0;
    v_modelo.tipo_desconto := 'P';
    v_modelo.tipo_frete := 'C';
    v_modelo.valor_frete := 0;
    v_modelo.prazo_entrega := 0;
  END IF;

  SELECT * INTO v_contrato
    FROM pkg_cotacao_compra_material.contrato_vigente(p_codigo_fornecedor, v_proc.codigo_empresa, p_codigo_material);
  IF FOUND THEN
    v_modelo.tipo_frete := v_contrato.tipo_frete;
    v_modelo.prazo_entrega := v_contrato.prazo_entrega;
    v_modelo.id_condicao_pagamento_compra := v_contrato.id_condicao_pagamento_compra;
    v_modelo.sequencial_local_entrega := v_contrato.sequencial_local_entrega;
    v_modelo.data_validade := v_contrato.data_validade;
  END IF;

  INSERT INTO velta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, codigo_moeda, ordem, desconto, tipo_desconto,
     tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega, id_condicao_pagamento_compra, data_validade)
  SELECT nextval('velta_mat.sq_cotacao_compra_fornecedor'), p_id_cotacao_compra, p_codigo_fornecedor,
         v_modelo.codigo_moeda, coalesce(max(cf.ordem), 0) + 1, v_modelo.desconto, v_modelo.tipo_desconto,
         v_modelo.tipo_frete,
         -- a freight value only goes with freight paid apart (the contract may say otherwise)
         CASE WHEN v_modelo.tipo_frete = 'F' THEN v_modelo.valor_frete ELSE 0 END,
         v_modelo.prazo_entrega, v_modelo.sequencial_local_entrega, v_modelo.id_condicao_pagamento_compra,
         v_modelo.data_validade
    FROM velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
  RETURNING id_cotacao_compra_fornecedor INTO v_id;

  INSERT INTO velta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
  SELECT v_id, fp.id_condicao_pagamento_compra
    FROM velta_mat.cotacao_compra_forma_pagar fp
   WHERE fp.id_cotacao_compra_fornecedor = v_modelo.id_cotacao_compra_fornecedor
   ORDER BY fp.id_cotacao_compra_forma_pagar;

  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra, 'F', v_id);
  RETURN v_id;
END $$;

-- Corrects a supplier's contact data from the participant's detail: the
-- business entity and every registration of its roles (customer, sales
-- representative, supplier, carrier, employee) take the values given, all
-- or nothing. Only entities that are suppliers, for buyers who may change
-- participants.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.atualiza_dados_fornecedor(p_codigo_fornecedor numeric,
                                                                                 p_razao_social varchar,
                                                                                 p_nome_fantasia varchar,
                                                                                 p_telefone varchar,
                                                                                 p_fax varchar,
                                                                                 p_e_mail varchar,
                                                                                 p_nome_vendedor varchar)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_entidade numeric;
  v_papel    numeric;
BEGIN
  PERFORM pkg_cotacao_compra.exigir_direito('F_COTACAOCOMPRADETALHE', 'U');
  SELECT id_entidade INTO v_entidade FROM velta_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor;
  IF v_entidade IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'VM024', MESSAGE = 'Fornecedor não encontrado!';
  END IF;
  UPDATE velta_ven.entidade
     SET nome = p_razao_social, fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax, e_mail = p_e_mail
   WHERE id_entidade = v_entidade;
  -- The supplier registrations always: the row on screen is one of them,
  -- whether or not the entity's supplier role was recorded.
  UPDATE velta_mat.fornecedor
     SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
         e_mail = p_e_mail, nome_vendedor = p_nome_vendedor
   WHERE id_entidade = v_entidade;
  FOR v_papel IN SELECT codigo_tipo_entidade FROM velta_ven.relacionamento_entidade
                  WHERE id_entidade = v_entidade AND codigo_tipo_entidade IN (1, 2, 4, 7) LOOP
    CASE v_papel
      WHEN 1 THEN
        UPDATE velta_fin.cliente
           SET razao_social = p_razao_social, nome_fantazia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
               e_mail = p_e_mail
         WHERE id_entidade = v_entidade;
      WHEN 2 THEN
        UPDATE velta_fin.representante
           SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
               e_mail = p_e_mail
         WHERE id_entidade = v_entidade;
      WHEN 4 THEN
        UPDATE velta_ven.transportadora SET razao_social = p_razao_social, telefone = p_telefone, fax = p_fax
         WHERE id_entidade = v_entidade;
      ELSE
        UPDATE velta_rh.funcionario SET nome = p_razao_social WHERE id_entidade = v_entidade;
    END CASE;
  END LOOP;
END $$;

-- Extends a closed offer once the quotation has its result: only its
-- delivery time and payment condition change, by a buyer whose employee
-- row allows it (PERMITE_PRORROGAR_ENTR_VENC), while the stored values are
-- still those the screen read (p_prazo_anterior, p_condicao_anterior). The
-- history of extensions records the change (trigger hist_alt_cotacao_compra)
-- and the process's orders take the new terms in the same transaction.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.prorrogar_prazos(p_id_cotacao_compra_fornecedor numeric,
                                                                          p_prazo_entrega numeric,
                                                                          p_id_condicao_pagamento_compra numeric,
                                                                          p_prazo_anterior numeric,
                                                                          p_condicao_anterior numeric)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_cotacao numeric;
  v_proc    velta_mat.processo_compra;
  r         velta_mat.cotacao_compra_fornecedor;
BEGIN
  SELECT cf.id_cotacao_compra INTO v_cotacao
    FROM velta_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  v_proc := pkg_cotacao_compra.bloquear_cotacao(v_cotacao);
  IF velta.papel_sessao() IS DISTINCT FROM 'S'
     AND NOT EXISTS (SELECT 1 FROM velta_rh.funcionario f
                      WHERE f.username = velta.usuario() AND f.permite_prorrogar_entr_venc = 1) THEN
    PERFORM pkg_cotacao_compra.recusar('VM432', velta.usuario());
  END IF;
  SELECT * INTO r FROM velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor FOR NO KEY UPDATE;
  IF r.encerrada IS DISTINCT FROM 1 THEN
    PERFORM pkg_cotacao_compra.recusar('VM433');
  END IF;
  IF (r.prazo_entrega, r.id_condicao_pagamento_compra) IS DISTINCT FROM (p_prazo_anterior, p_condicao_anterior) THEN
    PERFORM pkg_cotacao_compra.recusar('VM435');
  END IF;
  IF p_prazo_entrega IS NULL OR p_id_condicao_pagamento_compra IS NULL THEN
    PERFORM pkg_cotacao_compra.recusar('VM433');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM velta_mat.condicao_pagamento_compra c
                  WHERE c.id_condicao_pagamento_compra = p_id_condicao_pagamento_compra
                    AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = r.codigo_fornecedor)) THEN
    PERFORM pkg_cotacao_compra.recusar('VM434');
  END IF;
  IF (r.prazo_entrega, r.id_condicao_pagamento_compra) IS NOT DISTINCT FROM
     (p_prazo_entrega, p_id_condicao_pagamento_compra) THEN
    RETURN;
  END IF;
  UPDATE velta_mat.cotacao_compra_fornecedor
     SET prazo_entrega = p_prazo_entrega, id_condicao_pagamento_compra = p_id_condicao_pagamento_compra
   WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor;
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.alterar_ordem_compra(v_proc.ano_processo, v_proc.numero_processo);
  END IF;
END $$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_fornecedor FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_fornecedor TO velta_user;
