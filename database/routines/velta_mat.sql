CREATE OR REPLACE VIEW velta_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, codigo_empresa, nome FROM velta_mat.almoxarifado WHERE ativo = 1;
GRANT SELECT ON velta_mat.v_almoxarifado TO velta_user;

CREATE OR REPLACE VIEW velta_mat.v_conversao_unidade AS
  SELECT c.codigo_material, c.codigo_unidade_medida AS unidade_medida_conversao, c.fator,
         u.descricao
    FROM velta_mat.conversao_unidade c
    JOIN velta_mat.unidade_medida u ON u.codigo_unidade_medida = c.codigo_unidade_medida;
GRANT SELECT ON velta_mat.v_conversao_unidade TO velta_user, velta_web;

CREATE OR REPLACE VIEW velta_mat.v_brc_homolog_forncedor AS
  SELECT h.id_homolog_fornecedor, h.codigo_fornecedor, h.data_inicial, h.data_final,
         CASE
           WHEN h.situacao = 'S' THEN 'SUSPENSA'
           WHEN h.situacao = 'C' THEN 'CANCELADA'
           WHEN h.data_final < current_date THEN 'VENCIDA'
           WHEN h.data_inicial > localtimestamp(0) THEN 'AGUARDANDO'
           ELSE 'VIGENTE'
         END::varchar(20) AS descricao_situacao
    FROM velta_mat.brc_homolog_fornecedor h;
GRANT SELECT ON velta_mat.v_brc_homolog_forncedor TO velta_user;

-- Every request line with its names and the order it became (0 while none).
CREATE OR REPLACE VIEW velta_mat.v_solicitacao_compra_aberto AS
  SELECT s.ano_solicitacao, s.numero_solicitacao, s.id_solicitacao_compra, s.id_solicitacao_lote,
         s.codigo_empresa, s.data, s.tipo, s.forma, s.origem,
         s.codigo_material, m.nome AS material, m.codigo_familia, f.nome AS familia,
         m.codigo_grupo, g.nome AS grupo,
         s.quantidade, s.codigo_unidade_medida, u.descricao AS unidade_medida,
         m.codigo_unidade_medida AS unidade_medida_material,
         s.marca, s.previsao_entrega, s.prioridade, s.observacao, s.uso_interno,
         s.codigo_funcionario, s.codigo_usuario, s.bk_usuario, s.codigo_almoxarifado,
         s.codigo_objeto_custo, s.codigo_objeto_custo_orcamento,
         s.codigo_empenho, e.descricao AS empenho, e.codigo_grupo_empenho, ge.descricao AS grupo_empenho,
         coalesce(s.sequencial_ordem_servico, 0) AS sequencial_ordem_servico,
         os.descricao AS descricao_ordem_servico,
         s.aprovado, s.autorizante, s.data_aprovacao, s.ano_processo, s.numero_processo,
         coalesce(ic.numero_ordem_compra, 0) AS ordem_compra, s.id_item_compra,
         s.data_baixa, s.usuario_baixa, s.usuario_redirecionamento, s.data_redirecionamento,
         s.codigo_antigo
    FROM velta_mat.solicitacao_compra s
    LEFT JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
    LEFT JOIN velta_mat.familia f ON f.codigo_familia = m.codigo_familia
    LEFT JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN velta_mat.unidade_medida u ON u.codigo_unidade_medida = s.codigo_unidade_medida
    LEFT JOIN velta_ger.empenho e ON e.codigo_empenho = s.codigo_empenho
    LEFT JOIN velta_ger.grupo_empenho ge ON ge.codigo_grupo_empenho = e.codigo_grupo_empenho
    LEFT JOIN velta_mat.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico
    LEFT JOIN velta_mat.item_compra ic ON ic.id_item_compra = s.id_item_compra;
GRANT SELECT ON velta_mat.v_solicitacao_compra_aberto TO velta_user;

-- Batch request lines of the companies the connected user may work with.
CREATE OR REPLACE VIEW velta_mat.v_solicitacao_compra_usuario AS
  SELECT s.ano_solicitacao, s.numero_solicitacao, s.id_solicitacao_lote, s.codigo_empresa, s.data,
         s.codigo_material, s.quantidade, s.codigo_unidade_medida, s.tipo, s.aprovado, s.data_baixa,
         s.usuario_baixa, s.ano_processo, s.numero_processo
    FROM velta_mat.solicitacao_compra s
   WHERE s.id_solicitacao_lote IS NOT NULL
     AND s.codigo_empresa IN (SELECT codigo_empresa FROM velta.empresas_permitidas);
GRANT SELECT ON velta_mat.v_solicitacao_compra_usuario TO velta_user;

-- What the consumption history prints per request.
CREATE OR REPLACE VIEW velta_mat.v_historico_consumo_compra AS
  SELECT s.ano_solicitacao, s.numero_solicitacao, fu.nome AS solicitante,
         s.codigo_material, m.nome AS material, f.nome AS familia, g.nome AS grupo,
         s.data, s.previsao_entrega, s.quantidade, s.codigo_unidade_medida,
         m.icms_entrada, m.ipi_entrada, m.icms_saida, m.ipi_saida, s.observacao, s.codigo_empresa,
         (s.ano_solicitacao::text || s.numero_solicitacao::text)::numeric AS sequencial_solicitacao
    FROM velta_mat.solicitacao_compra s
    JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
    JOIN velta_mat.familia f ON f.codigo_familia = m.codigo_familia
    JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN velta_rh.funcionario fu ON fu.codigo_funcionario = s.codigo_funcionario;
GRANT SELECT ON velta_mat.v_historico_consumo_compra TO velta_user;

-- Factor of the unit relative to the material's own unit (one unit = factor
-- material units); 1 for the material's unit, an empty unit or an unknown one.
CREATE OR REPLACE FUNCTION velta_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce((SELECT c.fator
                       FROM velta_mat.conversao_unidade c
                       JOIN velta_mat.material m ON m.codigo_material = c.codigo_material
                      WHERE c.codigo_material = p_codigo_material
                        AND c.codigo_unidade_medida = p_unidade
                        AND m.codigo_unidade_medida <> p_unidade), 1::numeric)
  );
END $$;

-- The material's name as the supplier knows it, else its own name.
CREATE OR REPLACE FUNCTION velta_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
  RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce((SELECT nullif(btrim(mf.nome_material_fornecedor), '')
                       FROM velta_mat.material_fornecedor mf
                      WHERE mf.codigo_material = p_codigo_material
                        AND mf.codigo_fornecedor = p_codigo_fornecedor),
                    (SELECT m.nome FROM velta_mat.material m WHERE m.codigo_material = p_codigo_material))::varchar
  );
END $$;

-- A active, I inactive, B blocked.
CREATE OR REPLACE FUNCTION velta_mat.situacao_fornecedor(p_codigo_fornecedor numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT situacao::varchar FROM velta_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor
  );
END $$;

-- The supplier's current BRC homologation: its most recent one (latest
-- end date) when that one is in force, else empty.
CREATE OR REPLACE FUNCTION velta_mat.homologacao_brc_vigente(p_codigo_fornecedor numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN upper(h.descricao_situacao) = 'VIGENTE' THEN h.id_homolog_fornecedor END
      FROM velta_mat.v_brc_homolog_forncedor h
     WHERE h.codigo_fornecedor = p_codigo_fornecedor
     ORDER BY h.data_final DESC, h.id_homolog_fornecedor DESC
     LIMIT 1
  );
END $$;

CREATE OR REPLACE FUNCTION velta_mat.estoque_atual_almoxarifado(p_codigo_material numeric,
                                                                p_codigo_almoxarifado numeric,
                                                                p_data timestamp) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_entrada - s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
     WHERE s.codigo_material = p_codigo_material
       AND s.codigo_almoxarifado = p_codigo_almoxarifado
       AND s.data_saldo <= p_data
  );
END $$;

CREATE OR REPLACE FUNCTION velta_mat.estoque_atual(p_codigo_material numeric, p_data timestamp,
                                                   p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_entrada - s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
      JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
     WHERE s.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND s.data_saldo <= p_data
  );
END $$;

-- Quantity that left the company's warehouses between the two moments (days inclusive).
CREATE OR REPLACE FUNCTION velta_mat.saidas(p_codigo_material numeric, p_data_inicial timestamp,
                                            p_data_final timestamp, p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
      JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
     WHERE s.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND s.data_saldo BETWEEN p_data_inicial::date AND p_data_final
  );
END $$;

-- The order's instalments as text: "form - due date - amount" joined by "; ".
CREATE OR REPLACE FUNCTION velta_mat.f_condicao_pagamento(p_ano_ordem_compra numeric,
                                                          p_numero_ordem_compra numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(f.descricao || ' - ' || to_char(p.data_vencimento, 'DD/MM/YYYY') || ' - '
                      || to_char(p.valor_parcela, 'FM999G999G999G990D00'),
                      '; ' ORDER BY p.data_vencimento, f.dias)::varchar
      FROM velta_mat.ordem_compra o
      JOIN velta_mat.pagamento_compra p ON p.ano_processo = o.ano_processo
                                       AND p.numero_processo = o.numero_processo
                                       AND p.codigo_fornecedor = o.codigo_fornecedor
      JOIN velta_mat.forma_pagamento f ON f.codigo_forma_pagamento = p.codigo_forma_pagamento
     WHERE o.ano_ordem_compra = p_ano_ordem_compra
       AND o.numero_ordem_compra = p_numero_ordem_compra
  );
END $$;

-- One log row per changed field of a proposal item, under the session user
-- (the portal writes as VELTA_WEB). Runs as the table owner so that nobody
-- else writes log rows. The demo generator, run by a superuser, prices
-- thousands of items that are nobody's changes: it says so in the setting
-- velta_demo.gerando, which nobody else can use to skip the log.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_log_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF current_setting('velta_demo.gerando', true) = 'sim'
     AND (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
    RETURN NULL;
  END IF;
  INSERT INTO velta_mat.cotacao_compra_material_log
    (id_cotacao_compra_material, data_alteracao, usuario, nome_campo, valor_anterior, valor_atual)
  SELECT n.id_cotacao_compra_material, localtimestamp(0), velta.usuario(), c.campo, c.antes, c.depois
    FROM novo n
    JOIN antigo o ON o.id_cotacao_compra_material = n.id_cotacao_compra_material
   CROSS JOIN LATERAL (VALUES
     ('CODIGO_UNIDADE_MEDIDA', o.codigo_unidade_medida IS DISTINCT FROM n.codigo_unidade_medida,
      o.codigo_unidade_medida::text, n.codigo_unidade_medida::text),
     ('QUANTIDADE_COMPRA', o.quantidade_compra IS DISTINCT FROM n.quantidade_compra,
      trim_scale(o.quantidade_compra)::text, trim_scale(n.quantidade_compra)::text),
     ('QUANTIDADE', o.quantidade IS DISTINCT FROM n.quantidade,
      trim_scale(o.quantidade)::text, trim_scale(n.quantidade)::text),
     ('VALOR_UNITARIO', o.valor_unitario IS DISTINCT FROM n.valor_unitario,
      trim_scale(o.valor_unitario)::text, trim_scale(n.valor_unitario)::text),
     ('TIPO_IMPOSTO', o.tipo_imposto IS DISTINCT FROM n.tipo_imposto, o.tipo_imposto::text, n.tipo_imposto::text),
     ('VALOR_IMPOSTO', o.valor_imposto IS DISTINCT FROM n.valor_imposto,
      trim_scale(o.valor_imposto)::text, trim_scale(n.valor_imposto)::text),
     ('PERCENTUAL_ICMS', o.percentual_icms IS DISTINCT FROM n.percentual_icms,
      trim_scale(o.percentual_icms)::text, trim_scale(n.percentual_icms)::text),
     ('VALOR_ICMS_ST', o.valor_icms_st IS DISTINCT FROM n.valor_icms_st,
      trim_scale(o.valor_icms_st)::text, trim_scale(n.valor_icms_st)::text),
     ('VALOR_ACRESCIMO', o.valor_acrescimo IS DISTINCT FROM n.valor_acrescimo,
      trim_scale(o.valor_acrescimo)::text, trim_scale(n.valor_acrescimo)::text),
     ('VALOR_DESCONTO', o.valor_desconto IS DISTINCT FROM n.valor_desconto,
      trim_scale(o.valor_desconto)::text, trim_scale(n.valor_desconto)::text),
     ('VALOR_TOTAL', o.valor_total IS DISTINCT FROM n.valor_total,
      trim_scale(o.valor_total)::text, trim_scale(n.valor_total)::text),
     ('PRAZO_ENTREGA', o.prazo_entrega IS DISTINCT FROM n.prazo_entrega,
      trim_scale(o.prazo_entrega)::text, trim_scale(n.prazo_entrega)::text),
     ('MARCA', o.marca IS DISTINCT FROM n.marca, o.marca::text, n.marca::text),
     ('VENCEDOR', o.vencedor IS DISTINCT FROM n.vencedor, o.vencedor::text, n.vencedor::text)
   ) AS c(campo, mudou, antes, depois)
   WHERE c.mudou;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER cotacao_compra_material_log
  AFTER UPDATE ON velta_mat.cotacao_compra_material
  REFERENCING OLD TABLE AS antigo NEW TABLE AS novo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_log_trg();

-- Extension history: delivery time and payment condition changed on a
-- proposal that stays closed.
CREATE OR REPLACE FUNCTION velta_mat.hist_alt_cotacao_compra_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF OLD.encerrada = 1 AND NEW.encerrada = 1 THEN
    INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
    SELECT NEW.id_cotacao_compra, c.campo, c.antes, c.depois
      FROM (VALUES
        ('PRAZO_ENTREGA', OLD.prazo_entrega IS DISTINCT FROM NEW.prazo_entrega,
         trim_scale(OLD.prazo_entrega)::text, trim_scale(NEW.prazo_entrega)::text),
        ('ID_CONDICAO_PAGAMENTO_COMPRA', OLD.id_condicao_pagamento_compra IS DISTINCT FROM NEW.id_condicao_pagamento_compra,
         trim_scale(OLD.id_condicao_pagamento_compra)::text, trim_scale(NEW.id_condicao_pagamento_compra)::text)
      ) AS c(campo, mudou, antes, depois)
     WHERE c.mudou;
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER hist_alt_cotacao_compra
  AFTER UPDATE OF prazo_entrega, id_condicao_pagamento_compra ON velta_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION velta_mat.hist_alt_cotacao_compra_trg();

-- Approval and sending date the order as they happen, and the forecast
-- follows when the company counts delivery days from one of them.
CREATE OR REPLACE FUNCTION velta_mat.ordem_compra_previsao_trg() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.aprovado = 'S' AND NEW.data_aprovado IS NULL THEN
    NEW.data_aprovado := localtimestamp(0);
  END IF;
  IF NEW.enviada = 1 AND NEW.data_envio IS NULL THEN
    NEW.data_envio := current_date;
  END IF;
  IF NEW.data_aprovado IS DISTINCT FROM OLD.data_aprovado OR NEW.data_envio IS DISTINCT FROM OLD.data_envio
     OR NEW.prazo_entrega IS DISTINCT FROM OLD.prazo_entrega THEN
    NEW.previsao_entrega := pkg_cotacao_compra.previsao_entrega(NEW);
  END IF;
  RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER ordem_compra_previsao
  BEFORE UPDATE OF aprovado, data_aprovado, enviada, data_envio, prazo_entrega ON velta_mat.ordem_compra
  FOR EACH ROW EXECUTE FUNCTION velta_mat.ordem_compra_previsao_trg();

-- The portal's writes are limited to open participants of quotations
-- without winners; the buyers' rights are not narrowed.
CREATE OR REPLACE FUNCTION velta_mat.participante_aberto_web(p_id_cotacao_compra_fornecedor numeric) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (
    SELECT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf
                    WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
                      AND cf.encerrada = 0
                      AND NOT pkg_cotacao_compra.existe_vencedor(cf.id_cotacao_compra))
  );
END $$;

REVOKE EXECUTE ON FUNCTION velta_mat.participante_aberto_web(numeric) FROM PUBLIC;

GRANT EXECUTE ON FUNCTION velta_mat.participante_aberto_web(numeric) TO velta_web;

DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_material;
CREATE POLICY compradores ON velta_mat.cotacao_compra_material TO velta_user USING (true) WITH CHECK (true);

DROP POLICY IF EXISTS portal_le ON velta_mat.cotacao_compra_material;
CREATE POLICY portal_le ON velta_mat.cotacao_compra_material FOR SELECT TO velta_web USING (true);

DROP POLICY IF EXISTS portal_preco ON velta_mat.cotacao_compra_material;
CREATE POLICY portal_preco ON velta_mat.cotacao_compra_material FOR UPDATE TO velta_web
  USING (velta_mat.participante_aberto_web(id_cotacao_compra_fornecedor))
  WITH CHECK (velta_mat.participante_aberto_web(id_cotacao_compra_fornecedor));

DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY compradores ON velta_mat.cotacao_compra_fornecedor TO velta_user USING (true) WITH CHECK (true);

DROP POLICY IF EXISTS portal_le ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY portal_le ON velta_mat.cotacao_compra_fornecedor FOR SELECT TO velta_web USING (true);

DROP POLICY IF EXISTS portal_proposta ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY portal_proposta ON velta_mat.cotacao_compra_fornecedor FOR UPDATE TO velta_web
  USING (velta_mat.participante_aberto_web(id_cotacao_compra_fornecedor))
  WITH CHECK (velta_mat.participante_aberto_web(id_cotacao_compra_fornecedor));

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA velta_mat TO velta_user;
-- The portal's check is the portal's alone.
REVOKE EXECUTE ON FUNCTION velta_mat.participante_aberto_web(numeric) FROM velta_user;
