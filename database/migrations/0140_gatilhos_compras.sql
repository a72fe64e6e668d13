-- What the database records by itself: the change log of proposal items,
-- the extension history of closed proposals and the delivery forecast of
-- orders counted from approval or sending.
SET client_min_messages = warning;

-- One log row per changed field of a proposal item, under the session user
-- (the portal writes as VELTA_WEB). Runs as the table owner so that nobody
-- else writes log rows. The demo generator, run by a superuser, prices
-- thousands of items that are nobody's changes: it says so in the setting
-- velta_demo.gerando, which nobody else can use to skip the log.
CREATE FUNCTION velta_mat.cotacao_compra_material_log_trg() RETURNS trigger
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
CREATE TRIGGER cotacao_compra_material_log
  AFTER UPDATE ON velta_mat.cotacao_compra_material
  REFERENCING OLD TABLE AS antigo NEW TABLE AS novo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_log_trg();

-- Extension history: delivery time and payment condition changed on a
-- proposal that stays closed.
CREATE FUNCTION velta_mat.hist_alt_cotacao_compra_trg() RETURNS trigger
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
CREATE TRIGGER hist_alt_cotacao_compra
  AFTER UPDATE OF prazo_entrega, id_condicao_pagamento_compra ON velta_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION velta_mat.hist_alt_cotacao_compra_trg();

-- Approval and sending date the order as they happen, and the forecast
-- follows when the company counts delivery days from one of them.
CREATE FUNCTION velta_mat.ordem_compra_previsao_trg() RETURNS trigger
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
CREATE TRIGGER ordem_compra_previsao
  BEFORE UPDATE OF aprovado, data_aprovado, enviada, data_envio, prazo_entrega ON velta_mat.ordem_compra
  FOR EACH ROW EXECUTE FUNCTION velta_mat.ordem_compra_previsao_trg();
