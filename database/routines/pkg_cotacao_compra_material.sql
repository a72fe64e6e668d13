-- Shared preconditions of the manual winner changes; returns the locked process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.preparar_troca_vencedor(p_id_cotacao_compra numeric,
                                                                   p_justificativa varchar)
  RETURNS velta_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_proc velta_mat.processo_compra;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF NOT pkg_cotacao_compra.existe_vencedor(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('VM003');
  END IF;
  IF btrim(coalesce(p_justificativa, '')) = '' THEN
    PERFORM pkg_cotacao_compra.recusar('VM009');
  END IF;
  RETURN v_proc;
END $$;

-- Refuses a participant that has no priced item of the material.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.exigir_item_com_valor(p_id_cotacao_compra numeric,
                                                                 p_id_cotacao_compra_fornecedor numeric,
                                                                 p_codigo_material numeric) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1
                   FROM velta_mat.cotacao_compra_material cm
                   JOIN velta_mat.cotacao_compra_fornecedor cf
                     ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                  WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                    AND cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
                    AND cm.codigo_material = p_codigo_material
                    AND cm.valor_total > 0) THEN
    PERFORM pkg_cotacao_compra.recusar('VM008');
  END IF;
END $$;

-- The one shape of every manual winner change: under the process lock, the
-- participants given become the material's winners (each with a priced item
-- of this quotation and, under BRC, homologated for it), every other
-- participant's item of the material stops winning, and the winners' items
-- keep the justification with its user and date. More than one winner only
-- where the company allows it. Returns the locked process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.definir_vencedores(p_id_cotacao_compra numeric,
                                                                          p_codigo_material numeric,
                                                                          p_vencedores numeric[],
                                                                          p_justificativa varchar)
  RETURNS velta_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_proc     velta_mat.processo_compra;
  v_escolha  numeric[];
  v_id       numeric;
  v_varios   boolean;
BEGIN
  v_proc := pkg_cotacao_compra_material.preparar_troca_vencedor(p_id_cotacao_compra, p_justificativa);
  SELECT coalesce(array_agg(DISTINCT x), '{}') INTO v_escolha FROM unnest(p_vencedores) x WHERE x IS NOT NULL;

  SELECT coalesce(pm.permite_varios_vencedores, 0) <> 0 INTO v_varios
    FROM velta_mat.parametro_materiais pm WHERE pm.codigo_empresa = v_proc.codigo_empresa;
  IF cardinality(v_escolha) > 1 AND NOT coalesce(v_varios, false) THEN
    PERFORM pkg_cotacao_compra.recusar('VM017');
  END IF;
  FOREACH v_id IN ARRAY v_escolha LOOP
    PERFORM pkg_cotacao_compra_material.exigir_item_com_valor(p_id_cotacao_compra, v_id, p_codigo_material);
    PERFORM pkg_cotacao_compra.exigir_homologacao_brc(v_proc.codigo_empresa, v_id, p_codigo_material);
  END LOOP;

  UPDATE velta_mat.cotacao_compra_material cm
     SET vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_escolha) THEN 1 ELSE 0 END,
         justificativa_vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_escolha)
                                       THEN p_justificativa ELSE cm.justificativa_vencedor END,
         data_justificativa_vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_escolha)
                                            THEN localtimestamp(0) ELSE cm.data_justificativa_vencedor END,
         usuario_justificativa_vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_escolha)
                                               THEN velta.usuario() ELSE cm.usuario_justificativa_vencedor END
    FROM velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.codigo_material = p_codigo_material;
  RETURN v_proc;
END $$;

-- Makes the participant the single winner of the material, keeping the justification on its item.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.mudar_vencedor(p_id_cotacao_compra numeric,
                                                          p_id_cotacao_compra_fornecedor numeric,
                                                          p_codigo_material numeric,
                                                          p_justificativa varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  -- A missing participant still names itself, so that it is refused rather than dropped.
  PERFORM pkg_cotacao_compra_material.definir_vencedores(p_id_cotacao_compra, p_codigo_material,
                                                         ARRAY[coalesce(p_id_cotacao_compra_fornecedor, -1)],
                                                         p_justificativa);
END $$;

-- Applies the multi-winner choice of the key lists: the participants in list
-- 0 become the winners of the material, every other participant's item of
-- the material stops winning. Keys that are not participants of this
-- quotation are ignored.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.adicionar_vencedor(p_id_cotacao_compra numeric,
                                                              p_codigo_material numeric,
                                                              p_justificativa varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM pkg_cotacao_compra_material.definir_vencedores(
            p_id_cotacao_compra, p_codigo_material,
            ARRAY(SELECT cf.id_cotacao_compra_fornecedor
                    FROM velta_mat.cotacao_compra_fornecedor cf
                   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                     AND cf.id_cotacao_compra_fornecedor IN (SELECT numero FROM velta.clausula_in WHERE chave = 0)),
            p_justificativa);
END $$;

-- The several-winners choice of one material, all or nothing: the quantity
-- to buy of each listed participant's item (p_participantes and
-- p_quantidades side by side, participants of this quotation with an item
-- of the material), the winners (p_vencedores) with their justification,
-- and, when the winners' quantities in the material's unit add up to more
-- than was requested, the excess's justification on the winners' items
-- (VM431 without it).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.aplicar_vencedores(p_id_cotacao_compra numeric,
                                                                          p_codigo_material numeric,
                                                                          p_participantes numeric[],
                                                                          p_quantidades numeric[],
                                                                          p_vencedores numeric[],
                                                                          p_justificativa_vencedor varchar,
                                                                          p_justificativa_quantidade varchar)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc        velta_mat.processo_compra;
  v_itens       integer;
  v_solicitado  numeric;
  v_comprado    numeric;
BEGIN
  v_proc := pkg_cotacao_compra_material.preparar_troca_vencedor(p_id_cotacao_compra, p_justificativa_vencedor);
  IF coalesce(cardinality(p_participantes), 0) <> coalesce(cardinality(p_quantidades), 0)
     OR array_position(p_participantes, NULL) IS NOT NULL OR array_position(p_quantidades, NULL) IS NOT NULL THEN
    PERFORM pkg_cotacao_compra.recusar('VM436');
  END IF;
  SELECT count(*) INTO v_itens
    FROM unnest(p_participantes) x(id)
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = x.id
    JOIN velta_mat.cotacao_compra_material cm
      ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor AND cm.codigo_material = p_codigo_material
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra;
  IF v_itens <> coalesce(cardinality(p_participantes), 0)
     OR (SELECT count(DISTINCT x) FROM unnest(p_participantes) x) <> v_itens THEN
    PERFORM pkg_cotacao_compra.recusar('VM436');
  END IF;

  UPDATE velta_mat.cotacao_compra_material cm
     SET quantidade = q.quantidade
    FROM unnest(p_participantes, p_quantidades) q(id, quantidade)
   WHERE cm.id_cotacao_compra_fornecedor = q.id AND cm.codigo_material = p_codigo_material
     AND cm.quantidade IS DISTINCT FROM q.quantidade;

  PERFORM pkg_cotacao_compra_material.definir_vencedores(p_id_cotacao_compra, p_codigo_material, p_vencedores,
                                                         p_justificativa_vencedor);

  SELECT coalesce(sum(sc.quantidade), 0) INTO v_solicitado
    FROM velta_mat.solicitacao_compra sc
   WHERE sc.ano_processo = v_proc.ano_processo AND sc.numero_processo = v_proc.numero_processo
     AND sc.codigo_material = p_codigo_material;
  SELECT coalesce(sum(round(cm.quantidade * velta_mat.f_fator_conversao_compra(cm.codigo_material,
                                                                               cm.codigo_unidade_medida), 2)), 0)
    INTO v_comprado
    FROM velta_mat.cotacao_compra_material cm
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.codigo_material = p_codigo_material
     AND cm.vencedor = 1;
  IF v_comprado > v_solicitado THEN
    IF btrim(coalesce(p_justificativa_quantidade, '')) = '' THEN
      PERFORM pkg_cotacao_compra.recusar('VM431');
    END IF;
    -- Written as the owner: the stamps are set here, as the trigger sets them for buyers.
    UPDATE velta_mat.cotacao_compra_material cm
       SET justificativa_quantidade = p_justificativa_quantidade, data_justificativa_qtd = current_date,
           usuario_justificativa_qtd = velta.usuario()
      FROM velta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra AND cm.codigo_material = p_codigo_material
       AND cm.vencedor = 1;
  END IF;
END $$;

-- Unit in which a material is quoted: the requests' unit when the material
-- can be bought in it, else the unit the quotation's items already carry,
-- else the material's own unit.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(p_id_cotacao_compra numeric,
                                                                   p_codigo_material numeric,
                                                                   p_unidade varchar) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(
             (SELECT p_unidade::varchar
               WHERE p_unidade = m.codigo_unidade_medida
                  OR EXISTS (SELECT 1 FROM velta_mat.conversao_unidade c
                              WHERE c.codigo_material = m.codigo_material AND c.codigo_unidade_medida = p_unidade)),
             (SELECT cm.codigo_unidade_medida
                FROM velta_mat.cotacao_compra_material cm
                JOIN velta_mat.cotacao_compra_fornecedor cf
                  ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
               WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.codigo_material = m.codigo_material
                 AND cm.codigo_unidade_medida IS NOT NULL
               GROUP BY cm.codigo_unidade_medida
               ORDER BY count(*) DESC, cm.codigo_unidade_medida
               LIMIT 1),
             m.codigo_unidade_medida)::varchar
      FROM velta_mat.material m
     WHERE m.codigo_material = p_codigo_material
  );
END $$;

-- The supplier's valid contract item for the material in the company (valid
-- until today or later, active, not written off; the earliest validity
-- first). Its price is per material unit: the contract names no unit.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.contrato_vigente(p_codigo_fornecedor numeric,
                                                                        p_codigo_empresa numeric,
                                                                        p_codigo_material numeric)
  RETURNS TABLE (id_contrato_fornecedor_item numeric, valor_unitario numeric, valor_imposto numeric,
                 prazo_entrega numeric, tipo_frete char(1), id_condicao_pagamento_compra numeric,
                 sequencial_local_entrega numeric, data_validade timestamp(0))
  LANGUAGE sql STABLE AS $$
  SELECT ci.id_contrato_fornecedor_item, ci.valor_unitario, ci.valor_imposto, c.prazo_entrega, c.tipo_frete,
         c.id_condicao_pagamento_compra, c.sequencial_local_entrega, c.data_validade
    FROM velta_mat.contrato_fornecedor c
    JOIN velta_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = c.id_contrato_fornecedor
   WHERE c.codigo_fornecedor = p_codigo_fornecedor
     AND c.codigo_empresa = p_codigo_empresa
     AND c.data_validade >= current_date AND c.situacao = 'A' AND c.data_baixa IS NULL
     AND ci.codigo_material = p_codigo_material
   ORDER BY c.data_validade, c.id_contrato_fornecedor, ci.id_contrato_fornecedor_item
   LIMIT 1
$$;

-- Creates the missing proposal items: tipo F, one per material of the
-- process for the participant whose ID is chave; tipo M, one per
-- participant for the material whose code is chave. The quantity is the
-- requested quantity (kept in the material's unit) in the quoted unit; an
-- item a valid supplier contract covers takes the contract's price per
-- material unit converted to the quoted unit, its IPI and delivery time.
-- The total is the trigger's.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra numeric, p_tipo varchar,
                                                                 p_chave numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc velta_mat.processo_compra;
  v_tipo varchar := upper(btrim(coalesce(p_tipo, '')));
BEGIN
  IF v_tipo NOT IN ('F', 'M') THEN
    PERFORM pkg_cotacao_compra.recusar('VM018', coalesce(p_tipo, ''));
  END IF;
  -- Creating items is part of adding participants and materials.
  v_proc := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra, 'I');
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;

  -- Per material: its quoted unit and the requested quantity in that unit.
  WITH pedido AS MATERIALIZED (
    SELECT sc.codigo_material, max(sc.codigo_unidade_medida) AS unidade_solicitacao,
           -- a request line's quantity is in the material's unit; its unit is the one to buy in
           sum(sc.quantidade) AS qtd_base
      FROM velta_mat.solicitacao_compra sc
     WHERE sc.ano_processo = v_proc.ano_processo AND sc.numero_processo = v_proc.numero_processo
       AND sc.codigo_material IS NOT NULL
       AND (v_tipo <> 'M' OR sc.codigo_material = p_chave)
     GROUP BY sc.codigo_material
  ), cotado AS MATERIALIZED (
    SELECT p.codigo_material, u.unidade, f.fator,
           trim_scale(round(p.qtd_base / f.fator, 4)) AS qtd
      FROM pedido p
     CROSS JOIN LATERAL (SELECT pkg_cotacao_compra_material.retorna_unidade_cotacao(
                                  p_id_cotacao_compra, p.codigo_material, p.unidade_solicitacao) AS unidade) u
     CROSS JOIN LATERAL (SELECT velta_mat.f_fator_conversao_compra(p.codigo_material, u.unidade) AS fator) f
  )
  INSERT INTO velta_mat.cotacao_compra_material
    (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade_compra, quantidade,
     valor_unitario, tipo_imposto, valor_imposto, valor_total, prazo_entrega, id_contrato_fornecedor_item)
  SELECT cf.id_cotacao_compra_fornecedor, m.codigo_material, m.unidade, m.qtd, m.qtd,
         coalesce(ct.valor_unitario, 0), 'P', coalesce(ct.valor_imposto, 0), 0,
         coalesce(ct.prazo_entrega, cf.prazo_entrega, 0), ct.id_contrato_fornecedor_item
    FROM velta_mat.cotacao_compra_fornecedor cf
   CROSS JOIN cotado m
    LEFT JOIN LATERAL (
      -- the contract prices the material's own unit: convert to the quoted unit
      SELECT v.id_contrato_fornecedor_item, v.valor_unitario * m.fator AS valor_unitario, v.valor_imposto,
             v.prazo_entrega
        FROM pkg_cotacao_compra_material.contrato_vigente(cf.codigo_fornecedor, v_proc.codigo_empresa,
                                                          m.codigo_material) v) ct ON true
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     AND (v_tipo <> 'F' OR cf.id_cotacao_compra_fornecedor = p_chave)
  ON CONFLICT (id_cotacao_compra_fornecedor, codigo_material) DO NOTHING;
END $$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_material FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra_material TO velta_user;
REVOKE EXECUTE ON FUNCTION pkg_cotacao_compra_material.preparar_troca_vencedor(numeric, varchar),
                           pkg_cotacao_compra_material.exigir_item_com_valor(numeric, numeric, numeric),
                           pkg_cotacao_compra_material.definir_vencedores(numeric, numeric, numeric[], varchar)
  FROM velta_user;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, varchar) TO velta_web;
