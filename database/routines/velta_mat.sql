CREATE OR REPLACE VIEW velta_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, codigo_empresa, nome FROM velta_mat.almoxarifado WHERE ativo = 1;
GRANT SELECT ON velta_mat.v_almoxarifado TO velta_user;

-- Under the reader's own row policies (the portal reads it).
CREATE OR REPLACE VIEW velta_mat.v_conversao_unidade WITH (security_invoker = true) AS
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

-- Every request line with its names and the order it became (0 while none);
-- read with the reader's rights, so that its policies filter the companies.
CREATE OR REPLACE VIEW velta_mat.v_solicitacao_compra_aberto WITH (security_invoker = true) AS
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
CREATE OR REPLACE VIEW velta_mat.v_historico_consumo_compra WITH (security_invoker = true) AS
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

-- Requests waiting for a process, as the request selection lists them: free,
-- of form 1, approved, not written off, of the companies the connected user
-- may work with; with the number of valid contracts of the request's company
-- that cover the material. Under the reader's own row policies.
CREATE OR REPLACE VIEW velta_mat.v_solicitacao_pendente WITH (security_invoker = true) AS
  SELECT s.codigo_empresa, s.ano_solicitacao, s.numero_solicitacao,
         (s.ano_solicitacao || '/' || s.numero_solicitacao)::varchar(30) AS solicitacao,
         (CASE WHEN s.id_solicitacao_lote IS NOT NULL THEN 'Lote' WHEN s.origem = 'P' THEN 'Padrão'
               ELSE 'Console' END)::varchar(10) AS origem,
         s.id_solicitacao_lote AS chave, s.data, s.codigo_material, m.nome AS nome_material,
         s.codigo_unidade_medida, s.quantidade, s.tipo,
         (CASE s.tipo WHEN 1 THEN 'Não' WHEN 2 THEN 'Sim' END)::varchar(3) AS aplicao_direta,
         s.prioridade, s.marca, s.codigo_funcionario, fu.nome AS nome_funcionario,
         left(s.uso_interno, 150)::varchar(150) AS uso_interno,
         m.codigo_familia, fa.nome AS nome_familia, m.codigo_grupo, g.nome AS nome_grupo,
         m.id_tipo_material_brc, bt.descricao AS desc_tipo_material_brc, m.minimo_participante,
         s.previsao_entrega, s.observacao, s.codigo_empenho, s.codigo_objeto_custo_orcamento,
         oc.descricao AS descricao_objeto_custo, s.forma, s.aprovado, s.ano_processo, s.numero_processo,
         t.tem_contrato, (CASE WHEN t.tem_contrato = 0 THEN 0 ELSE 1 END)::numeric(1) AS contrato
    FROM velta_mat.solicitacao_compra s
    JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
    JOIN velta_mat.familia fa ON fa.codigo_familia = m.codigo_familia
    JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN velta_rh.funcionario fu ON fu.codigo_funcionario = s.codigo_funcionario
    LEFT JOIN velta_mat.brc_tipo_material bt ON bt.id_tipo_material_brc = m.id_tipo_material_brc
    LEFT JOIN velta_ger.objeto_custo oc ON oc.codigo_objeto_custo = s.codigo_objeto_custo_orcamento
   CROSS JOIN LATERAL (
     SELECT count(DISTINCT c.id_contrato_fornecedor) AS tem_contrato
       FROM velta_mat.contrato_fornecedor_item ci
       JOIN velta_mat.contrato_fornecedor c ON c.id_contrato_fornecedor = ci.id_contrato_fornecedor
      WHERE ci.codigo_material = s.codigo_material AND c.codigo_empresa = s.codigo_empresa
        AND c.data_validade::date >= current_date AND c.situacao = 'A' AND c.data_baixa IS NULL) t
   WHERE s.ano_processo IS NULL AND s.numero_processo IS NULL AND s.forma = 1 AND s.aprovado = 'S'
     AND s.data_baixa IS NULL AND s.usuario_baixa IS NULL
     AND s.codigo_empresa IN (SELECT e.codigo_empresa FROM velta.empresas_permitidas e);
GRANT SELECT ON velta_mat.v_solicitacao_pendente TO velta_user;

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
-- else writes log rows. A log row names its participant and material, so
-- that it still says what it was about once the item is deleted. The demo generator, run by a superuser, prices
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
    (id_cotacao_compra_material, id_cotacao_compra_fornecedor, codigo_material, data_alteracao, usuario,
     nome_campo, valor_anterior, valor_atual)
  SELECT n.id_cotacao_compra_material, n.id_cotacao_compra_fornecedor, n.codigo_material, localtimestamp(0),
         velta.usuario(), c.campo, c.antes, c.depois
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


-- Log rows written by hand (the demo generator's history) name their
-- participant and material like the trigger's.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_log_contexto_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NEW.id_cotacao_compra_fornecedor IS NULL OR NEW.codigo_material IS NULL THEN
    SELECT cm.id_cotacao_compra_fornecedor, cm.codigo_material
      INTO NEW.id_cotacao_compra_fornecedor, NEW.codigo_material
      FROM velta_mat.cotacao_compra_material cm
     WHERE cm.id_cotacao_compra_material = NEW.id_cotacao_compra_material;
  END IF;
  RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER cotacao_compra_material_log_contexto
  BEFORE INSERT ON velta_mat.cotacao_compra_material_log
  FOR EACH ROW EXECUTE FUNCTION velta_mat.cotacao_compra_material_log_contexto_trg();

---------------------------------------------------------------------------
-- Totals. An item's total and a participant's offer total are the server's:
-- computed from their parts whoever writes the row (a buyer, the portal, a
-- routine), so that winners are ranked and orders billed on what was
-- really offered. What a writer puts in them is ignored.

-- A finite amount, not negative (NaN is larger than any number here).
CREATE OR REPLACE FUNCTION velta_mat.valor_valido(p_valor numeric) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $$
  SELECT p_valor >= 0 AND p_valor < 'Infinity'::numeric
$$;

-- Item: tax + unit price x offered quantity + ST - discount + surcharge,
-- the tax being quantity x unit price x (ICMS + IPI) / 100 for type P and
-- IPI + ICMS as amounts for type V; to the cent. Any part that is not a sane
-- amount leaves the total at 0, so that its own column check names it.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_total_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF velta_mat.valor_valido(NEW.quantidade_compra) AND velta_mat.valor_valido(NEW.valor_unitario)
     AND velta_mat.valor_valido(NEW.valor_imposto) AND velta_mat.valor_valido(NEW.percentual_icms)
     AND velta_mat.valor_valido(NEW.valor_icms_st) AND velta_mat.valor_valido(NEW.valor_acrescimo)
     AND velta_mat.valor_valido(NEW.valor_desconto) THEN
    NEW.valor_total := round(NEW.quantidade_compra * NEW.valor_unitario
                             + CASE WHEN NEW.tipo_imposto = 'P'
                                    THEN NEW.quantidade_compra * NEW.valor_unitario
                                         * (NEW.percentual_icms + NEW.valor_imposto) / 100
                                    ELSE NEW.valor_imposto + NEW.percentual_icms END
                             + NEW.valor_icms_st + NEW.valor_acrescimo - NEW.valor_desconto, 2);
  ELSE
    NEW.valor_total := 0;
  END IF;
  RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER cotacao_compra_material_total
  BEFORE INSERT OR UPDATE OF quantidade_compra, valor_unitario, tipo_imposto, valor_imposto, percentual_icms,
                             valor_icms_st, valor_acrescimo, valor_desconto, valor_total
  ON velta_mat.cotacao_compra_material
  FOR EACH ROW EXECUTE FUNCTION velta_mat.cotacao_compra_material_total_trg();

-- Offer: freight (only when the buyer pays it, else forced to 0) + S +
-- surcharge - discount, S being the sum of the item totals and a "P"
-- discount or surcharge a percentage of S (rounded to the cent, as the
-- orders take it). Empty while no item has a price: the participant has
-- offered nothing yet. The one place of the rule: the row trigger and the
-- item totals' statement trigger both call it.
CREATE OR REPLACE FUNCTION velta_mat.total_oferta(p_itens numeric, p_ofertado boolean, p_frete numeric,
                                                  p_desconto numeric, p_tipo_desconto text,
                                                  p_acrescimo numeric, p_tipo_acrescimo text) RETURNS numeric
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_ofertado AND velta_mat.valor_valido(p_frete) AND velta_mat.valor_valido(p_desconto)
                   AND velta_mat.valor_valido(p_acrescimo)
              THEN round(p_frete + p_itens
                         + CASE WHEN p_acrescimo = 0 THEN 0
                                WHEN p_tipo_acrescimo = 'P' THEN round(p_itens * p_acrescimo / 100, 2)
                                ELSE p_acrescimo END
                         - CASE WHEN p_desconto = 0 THEN 0
                                WHEN p_tipo_desconto = 'P' THEN round(p_itens * p_desconto / 100, 2)
                                ELSE p_desconto END, 2) END
$$;

-- A write of the offer's own parts, or of its total, by anyone: the total
-- is computed again from the items.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_fornecedor_total_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_itens    numeric;
  v_ofertado boolean;
BEGIN
  IF NEW.tipo_frete IS DISTINCT FROM 'F' THEN
    NEW.valor_frete := 0;
  END IF;
  SELECT coalesce(sum(cm.valor_total), 0), coalesce(bool_or(cm.valor_total > 0), false)
    INTO v_itens, v_ofertado
    FROM velta_mat.cotacao_compra_material cm
   WHERE cm.id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor;
  NEW.valor_total := velta_mat.total_oferta(v_itens, v_ofertado, NEW.valor_frete, NEW.desconto, NEW.tipo_desconto,
                                            NEW.acrescimo, NEW.tipo_acrescimo);
  RETURN NEW;
END $$;

-- Not inside another trigger: the only trigger that writes offers is the
-- item totals' one below, which writes the total it has just computed.
CREATE OR REPLACE TRIGGER cotacao_compra_fornecedor_total
  BEFORE INSERT OR UPDATE OF tipo_frete, valor_frete, desconto, tipo_desconto, acrescimo, tipo_acrescimo, valor_total
  ON velta_mat.cotacao_compra_fornecedor
  FOR EACH ROW WHEN (pg_catalog.pg_trigger_depth() < 1)
  EXECUTE FUNCTION velta_mat.cotacao_compra_fornecedor_total_trg();

-- Item totals that changed move their participants' offer totals, once per
-- statement and for all its participants in one update (a bulk write of
-- thousands of items is one sum per participant, not a call per row). Its
-- statements are planned once per session: a custom plan for the array of
-- participants costs more to plan (every saved row) than the generic one,
-- an index probe per participant, takes to run.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_oferta_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET plan_cache_mode = force_generic_plan
  AS $$
DECLARE
  v_participantes numeric[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT id_cotacao_compra_fornecedor) INTO v_participantes FROM novo WHERE valor_total <> 0;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT id_cotacao_compra_fornecedor) INTO v_participantes FROM antigo WHERE valor_total <> 0;
  ELSE
    SELECT array_agg(DISTINCT x.id) INTO v_participantes
      FROM novo n
      JOIN antigo o ON o.id_cotacao_compra_material = n.id_cotacao_compra_material
     CROSS JOIN LATERAL (VALUES (n.id_cotacao_compra_fornecedor), (o.id_cotacao_compra_fornecedor)) x(id)
     WHERE n.valor_total IS DISTINCT FROM o.valor_total
        OR n.id_cotacao_compra_fornecedor IS DISTINCT FROM o.id_cotacao_compra_fornecedor;
  END IF;
  IF v_participantes IS NULL THEN
    RETURN NULL;
  END IF;
  UPDATE velta_mat.cotacao_compra_fornecedor cf
     SET valor_total = t.total
    FROM (SELECT f.id_cotacao_compra_fornecedor,
                 velta_mat.total_oferta(coalesce(s.itens, 0), coalesce(s.ofertado, false), f.valor_frete, f.desconto,
                                        f.tipo_desconto, f.acrescimo, f.tipo_acrescimo) AS total
            FROM velta_mat.cotacao_compra_fornecedor f
            LEFT JOIN LATERAL (
              SELECT sum(cm.valor_total) AS itens, bool_or(cm.valor_total > 0) AS ofertado
                FROM velta_mat.cotacao_compra_material cm
               WHERE cm.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor) s ON true
           WHERE f.id_cotacao_compra_fornecedor = ANY (v_participantes)) t
   WHERE cf.id_cotacao_compra_fornecedor = t.id_cotacao_compra_fornecedor
     AND cf.valor_total IS DISTINCT FROM t.total;
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER cotacao_compra_material_oferta_ins
  AFTER INSERT ON velta_mat.cotacao_compra_material REFERENCING NEW TABLE AS novo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_oferta_trg();
CREATE OR REPLACE TRIGGER cotacao_compra_material_oferta_upd
  AFTER UPDATE ON velta_mat.cotacao_compra_material REFERENCING OLD TABLE AS antigo NEW TABLE AS novo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_oferta_trg();
CREATE OR REPLACE TRIGGER cotacao_compra_material_oferta_del
  AFTER DELETE ON velta_mat.cotacao_compra_material REFERENCING OLD TABLE AS antigo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_oferta_trg();

---------------------------------------------------------------------------
-- Direct writes of buyers and of the portal. A buyer needs the right of the
-- screen the table belongs to (the process list for processes and orders,
-- the detail screen for what is inside a process) and may only touch rows
-- of its permitted companies. The server's routines check both themselves
-- and write with their owner's rights; superuser sessions are trusted.

-- The company a purchasing row belongs to, whoever may see it.
CREATE OR REPLACE FUNCTION velta_mat.empresa_linha(p_tabela text, p_linha anyelement) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF p_tabela IN ('processo_compra', 'ordem_compra', 'solicitacao_compra', 'cotacao_compra',
                  'cotacao_compra_fornecedor', 'cotacao_compra_material', 'item_compra') THEN
    RETURN p_linha.codigo_empresa;
  ELSIF p_tabela IN ('participante_compra', 'pagamento_compra') THEN
    RETURN velta_mat.empresa_processo(p_linha.ano_processo, p_linha.numero_processo);
  ELSIF p_tabela IN ('cotacao_compra_forma_pagar', 'cotacao_compra_material_log') THEN
    RETURN velta_mat.empresa_participante(p_linha.id_cotacao_compra_fornecedor);
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION velta_mat.empresa_processo(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (SELECT p.codigo_empresa FROM velta_mat.processo_compra p
           WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo);
END $$;

CREATE OR REPLACE FUNCTION velta_mat.empresa_cotacao(p_id_cotacao_compra numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (SELECT c.codigo_empresa FROM velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = p_id_cotacao_compra);
END $$;

CREATE OR REPLACE FUNCTION velta_mat.empresa_ordem(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (SELECT o.codigo_empresa FROM velta_mat.ordem_compra o
           WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra);
END $$;

CREATE OR REPLACE FUNCTION velta_mat.empresa_participante(p_id_cotacao_compra_fornecedor numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN (SELECT cf.codigo_empresa
            FROM velta_mat.cotacao_compra_fornecedor cf
           WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor);
END $$;

-- A quotation, participant or proposal item belongs to its parent's
-- company, and so do an order's items and deliveries and a quotation's
-- extension history: filled from the parent on insert, whoever writes (one probe of
-- the parent's key; a buyer's read is under the parent's policy, and a
-- parent it may not see is asked past the policies, so that the guard
-- names the company). It never changes: a row moved under a parent of
-- another company, or a new value for the column, is refused (VM041).
CREATE OR REPLACE FUNCTION velta_mat.empresa_herdada_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric;
BEGIN
  IF TG_TABLE_NAME = 'cotacao_compra_material' THEN
    SELECT cf.codigo_empresa INTO v_empresa FROM velta_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor;
    IF NOT FOUND THEN
      v_empresa := velta_mat.empresa_participante(NEW.id_cotacao_compra_fornecedor);
    END IF;
  ELSIF TG_TABLE_NAME IN ('cotacao_compra_fornecedor', 'hist_alt_cotacao_compra') THEN
    SELECT c.codigo_empresa INTO v_empresa FROM velta_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = NEW.id_cotacao_compra;
    IF NOT FOUND THEN
      v_empresa := velta_mat.empresa_cotacao(NEW.id_cotacao_compra);
    END IF;
  ELSIF TG_TABLE_NAME IN ('item_compra', 'ordem_compra_entregue') THEN
    SELECT o.codigo_empresa INTO v_empresa FROM velta_mat.ordem_compra o
     WHERE o.ano_ordem_compra = NEW.ano_ordem_compra AND o.numero_ordem_compra = NEW.numero_ordem_compra;
    IF NOT FOUND THEN
      v_empresa := velta_mat.empresa_ordem(NEW.ano_ordem_compra, NEW.numero_ordem_compra);
    END IF;
  ELSE
    SELECT p.codigo_empresa INTO v_empresa FROM velta_mat.processo_compra p
     WHERE p.ano_processo = NEW.ano_processo AND p.numero_processo = NEW.numero_processo;
    IF NOT FOUND THEN
      v_empresa := velta_mat.empresa_processo(NEW.ano_processo, NEW.numero_processo);
    END IF;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF NEW.codigo_empresa IS DISTINCT FROM OLD.codigo_empresa
       OR (v_empresa IS NOT NULL AND v_empresa <> OLD.codigo_empresa) THEN
      PERFORM pkg_cotacao_compra.recusar('VM041');
    END IF;
    RETURN NEW; -- a parent that does not exist: the foreign key refuses the row
  END IF;
  NEW.codigo_empresa := v_empresa;
  RETURN NEW;
END $$;

-- Before the guards (row triggers fire in name order): they read the
-- company of the new row.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('cotacao_compra', 'ano_processo, numero_processo',
       '(OLD.ano_processo, OLD.numero_processo) IS DISTINCT FROM (NEW.ano_processo, NEW.numero_processo)'),
      ('cotacao_compra_fornecedor', 'id_cotacao_compra',
       'OLD.id_cotacao_compra IS DISTINCT FROM NEW.id_cotacao_compra'),
      ('cotacao_compra_material', 'id_cotacao_compra_fornecedor',
       'OLD.id_cotacao_compra_fornecedor IS DISTINCT FROM NEW.id_cotacao_compra_fornecedor'),
      ('hist_alt_cotacao_compra', 'id_cotacao_compra', 'OLD.id_cotacao_compra IS DISTINCT FROM NEW.id_cotacao_compra'),
      ('item_compra', 'ano_ordem_compra, numero_ordem_compra',
       '(OLD.ano_ordem_compra, OLD.numero_ordem_compra) IS DISTINCT FROM (NEW.ano_ordem_compra, NEW.numero_ordem_compra)'),
      ('ordem_compra_entregue', 'ano_ordem_compra, numero_ordem_compra',
       '(OLD.ano_ordem_compra, OLD.numero_ordem_compra) IS DISTINCT FROM (NEW.ano_ordem_compra, NEW.numero_ordem_compra)'))
      AS t(tabela, pai, mudou)
  LOOP
    EXECUTE format('CREATE OR REPLACE TRIGGER empresa_herdada_ins BEFORE INSERT ON velta_mat.%I '
                   'FOR EACH ROW EXECUTE FUNCTION velta_mat.empresa_herdada_trg()', r.tabela);
    EXECUTE format('CREATE OR REPLACE TRIGGER empresa_herdada_upd BEFORE UPDATE OF codigo_empresa, %s '
                   'ON velta_mat.%I FOR EACH ROW '
                   'WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa OR %s) '
                   'EXECUTE FUNCTION velta_mat.empresa_herdada_trg()', r.pai, r.tabela, r.mudou);
  END LOOP;
END $$;

-- ... and so the process and the order keep their company, whoever writes.
CREATE OR REPLACE FUNCTION velta_mat.empresa_fixa_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.recusar('VM041');
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER empresa_fixa
  BEFORE UPDATE OF codigo_empresa ON velta_mat.processo_compra
  FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
  EXECUTE FUNCTION velta_mat.empresa_fixa_trg();
CREATE OR REPLACE TRIGGER empresa_fixa
  BEFORE UPDATE OF codigo_empresa ON velta_mat.ordem_compra
  FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
  EXECUTE FUNCTION velta_mat.empresa_fixa_trg();

-- The screen right, once per statement (a statement that changes no row
-- is refused all the same).
CREATE OR REPLACE FUNCTION velta_mat.guarda_direito_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(velta.papel_escrita(), '') NOT IN ('S', 'W') THEN
    PERFORM pkg_cotacao_compra.exigir_direito(TG_ARGV[0], left(TG_OP, 1));
  END IF;
  RETURN NULL;
END $$;

-- The company, row by row, before and after the change. The portal's rows
-- are chosen by its policies; what it may still change is an open offer
-- of a quotation without winners.
-- A company that passes is asked once (an update that keeps the row's
-- company, the usual one, asks one question, not two); one that does not is
-- refused by exigir_empresa with its message.
CREATE OR REPLACE FUNCTION velta_mat.guarda_empresa_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_papel   char := velta.papel_escrita();
  v_antes   numeric;
  v_depois  numeric;
BEGIN
  IF v_papel = 'S' THEN
    NULL;
  ELSIF v_papel = 'W' THEN
    IF TG_OP = 'UPDATE' AND NOT velta_mat.participante_aberto_web(OLD.id_cotacao_compra_fornecedor) THEN
      PERFORM pkg_cotacao_compra.recusar('VM021');
    END IF;
  ELSE
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      v_antes := velta_mat.empresa_linha(TG_TABLE_NAME, OLD);
      IF v_antes IS NULL OR NOT velta.empresa_permitida(v_antes) THEN
        PERFORM pkg_cotacao_compra.exigir_empresa(v_antes);
      END IF;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      v_depois := velta_mat.empresa_linha(TG_TABLE_NAME, NEW);
      IF v_depois IS DISTINCT FROM v_antes AND (v_depois IS NULL OR NOT velta.empresa_permitida(v_depois)) THEN
        PERFORM pkg_cotacao_compra.exigir_empresa(v_depois);
      END IF;
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  RETURN NEW;
END $$;

-- Attaching a request to a process or taking it out is the detail
-- screen's change, on processes of permitted companies.
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_compra_guarda_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NOT velta.escrita_servidor() THEN
    PERFORM pkg_cotacao_compra.exigir_direito('F_COTACAOCOMPRADETALHE', 'U');
    IF TG_OP = 'UPDATE' AND OLD.numero_processo IS NOT NULL THEN
      PERFORM pkg_cotacao_compra.exigir_empresa(velta_mat.empresa_processo(OLD.ano_processo, OLD.numero_processo));
    END IF;
    IF NEW.numero_processo IS NOT NULL THEN
      PERFORM pkg_cotacao_compra.exigir_empresa(velta_mat.empresa_processo(NEW.ano_processo, NEW.numero_processo));
    END IF;
  END IF;
  RETURN NEW;
END $$;

-- Removing participants is the detail screen's delete; the process list's
-- delete also removes every participant of a process before the process.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_fornecedor_exclusao_trg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NOT velta.escrita_servidor()
     AND NOT pkg_velta.tem_direito('F_COTACAOCOMPRADETALHE', 'D')
     AND NOT (pkg_velta.tem_direito('F_COTACAOCOMPRA', 'D')
              AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf
                               WHERE cf.id_cotacao_compra IN (SELECT id_cotacao_compra FROM antigo))) THEN
    PERFORM pkg_cotacao_compra.exigir_direito('F_COTACAOCOMPRADETALHE', 'D');
  END IF;
  RETURN NULL;
END $$;

-- Who justified a quantity or a winner, and when, is the session's, not
-- what the writer says.
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_carimbo_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_qtd_mudou      boolean := TG_OP = 'INSERT' OR NEW.justificativa_quantidade IS DISTINCT FROM OLD.justificativa_quantidade;
  v_vencedor_mudou boolean := TG_OP = 'INSERT' OR NEW.justificativa_vencedor IS DISTINCT FROM OLD.justificativa_vencedor;
BEGIN
  IF velta.escrita_servidor() THEN
    RETURN NEW;
  END IF;
  IF v_qtd_mudou THEN
    NEW.usuario_justificativa_qtd := CASE WHEN NEW.justificativa_quantidade IS NOT NULL THEN velta.usuario() END;
    NEW.data_justificativa_qtd := CASE WHEN NEW.justificativa_quantidade IS NOT NULL THEN current_date END;
  ELSE
    NEW.usuario_justificativa_qtd := OLD.usuario_justificativa_qtd;
    NEW.data_justificativa_qtd := OLD.data_justificativa_qtd;
  END IF;
  IF v_vencedor_mudou THEN
    NEW.usuario_justificativa_vencedor := CASE WHEN NEW.justificativa_vencedor IS NOT NULL THEN velta.usuario() END;
    NEW.data_justificativa_vencedor := CASE WHEN NEW.justificativa_vencedor IS NOT NULL THEN localtimestamp(0) END;
  ELSE
    NEW.usuario_justificativa_vencedor := OLD.usuario_justificativa_vencedor;
    NEW.data_justificativa_vencedor := OLD.data_justificativa_vencedor;
  END IF;
  RETURN NEW;
END $$;

-- A proposal's participant row, locked against a concurrent closing: the
-- guards of an offer's writers take it before they look, so that closing
-- the participant or determining the winners waits for the write (or the
-- write, arriving second, sees them).
CREATE OR REPLACE FUNCTION velta_mat.bloquear_participante(p_id_cotacao_compra_fornecedor numeric,
                                                           OUT encerrada numeric, OUT id_cotacao_compra numeric)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  SELECT cf.encerrada, cf.id_cotacao_compra INTO encerrada, id_cotacao_compra
    FROM velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
     FOR NO KEY UPDATE;
END $$;

-- Once a quotation has orders (VM004) or winners (VM002) its offers are its
-- result: only the server's routines change them (clearing the winners
-- first opens them again).
-- One statement for both questions (asked for every row a buyer writes);
-- the same as existe_ordem and existe_vencedor.
CREATE OR REPLACE FUNCTION velta_mat.exigir_cotacao_sem_resultado(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_ordem    boolean;
  v_vencedor boolean;
BEGIN
  SELECT EXISTS (SELECT 1
                   FROM velta_mat.cotacao_compra c
                   JOIN velta_mat.ordem_compra o
                     ON o.ano_processo = c.ano_processo AND o.numero_processo = c.numero_processo
                  WHERE c.id_cotacao_compra = p_id_cotacao_compra),
         EXISTS (SELECT 1
                   FROM velta_mat.cotacao_compra_fornecedor cf
                   JOIN velta_mat.cotacao_compra_material cm
                     ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                  WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.vencedor = 1)
    INTO v_ordem, v_vencedor;
  IF v_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF v_vencedor THEN
    PERFORM pkg_cotacao_compra.recusar('VM002');
  END IF;
END $$;

-- A change to a participant's offer: the participant locked, the quotation
-- without result, and a closed participant's prices kept (VM021).
CREATE OR REPLACE FUNCTION velta_mat.exigir_proposta_aberta(p_id_cotacao_compra_fornecedor numeric, p_preco boolean)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM velta_mat.bloquear_participante(p_id_cotacao_compra_fornecedor);
  IF r.id_cotacao_compra IS NULL THEN
    RETURN; -- no such participant: the foreign key refuses the row
  END IF;
  PERFORM velta_mat.exigir_cotacao_sem_resultado(r.id_cotacao_compra);
  IF p_preco AND r.encerrada = 1 THEN
    PERFORM pkg_cotacao_compra.recusar('VM021');
  END IF;
END $$;

-- Direct writes of proposal items by buyers. The winner and its
-- justification are the winner routines' alone (VM030). What the supplier
-- offers (unit, quantities, prices, taxes, delivery days, brand, the item's
-- place) is kept once the participant is closed; that and the quantity to
-- buy, once the quotation has a result. The portal's rules are its own
-- (guarda_empresa_trg).
CREATE OR REPLACE FUNCTION velta_mat.guarda_item_proposta_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_vencedor  boolean;
  v_oferta    boolean;
  v_resultado boolean;
BEGIN
  IF velta.papel_escrita() IN ('S', 'W') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    v_vencedor := NEW.vencedor <> 0 OR NEW.justificativa_vencedor IS NOT NULL;
    v_oferta := true;
    v_resultado := true;
  ELSE
    v_vencedor := (OLD.vencedor, OLD.justificativa_vencedor)
                  IS DISTINCT FROM (NEW.vencedor, NEW.justificativa_vencedor);
    v_oferta := (OLD.id_cotacao_compra_fornecedor, OLD.codigo_material, OLD.codigo_unidade_medida,
                 OLD.quantidade_compra, OLD.valor_unitario, OLD.tipo_imposto, OLD.valor_imposto, OLD.percentual_icms,
                 OLD.valor_icms_st, OLD.valor_acrescimo, OLD.valor_desconto, OLD.prazo_entrega, OLD.marca,
                 OLD.id_contrato_fornecedor_item)
                IS DISTINCT FROM
                (NEW.id_cotacao_compra_fornecedor, NEW.codigo_material, NEW.codigo_unidade_medida,
                 NEW.quantidade_compra, NEW.valor_unitario, NEW.tipo_imposto, NEW.valor_imposto, NEW.percentual_icms,
                 NEW.valor_icms_st, NEW.valor_acrescimo, NEW.valor_desconto, NEW.prazo_entrega, NEW.marca,
                 NEW.id_contrato_fornecedor_item);
    v_resultado := v_oferta OR OLD.quantidade IS DISTINCT FROM NEW.quantidade;
  END IF;
  IF v_vencedor THEN
    PERFORM pkg_cotacao_compra.recusar('VM030');
  END IF;
  IF v_resultado THEN
    PERFORM velta_mat.exigir_proposta_aberta(NEW.id_cotacao_compra_fornecedor, v_oferta);
    IF TG_OP = 'UPDATE' AND OLD.id_cotacao_compra_fornecedor <> NEW.id_cotacao_compra_fornecedor THEN
      PERFORM velta_mat.exigir_proposta_aberta(OLD.id_cotacao_compra_fornecedor, true);
    END IF;
  END IF;
  RETURN NEW;
END $$;

-- Direct writes of participants by buyers. A closed participant's prices
-- (currency, freight, discount, surcharge) are kept (VM021); its delivery
-- time and payment condition may still be extended. Once the quotation has
-- a result no participant joins and none of its terms, nor its closing,
-- change here: extending the winner's delivery time or payment condition
-- then belongs to a server routine that carries them into the orders.
CREATE OR REPLACE FUNCTION velta_mat.guarda_participante_proposta_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_preco boolean;
BEGIN
  IF velta.papel_escrita() IN ('S', 'W') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    -- As the routines that add participants: after whoever is taking a step of the process.
    PERFORM velta_mat.bloquear_processo_cotacao(NEW.id_cotacao_compra);
    PERFORM velta_mat.exigir_cotacao_sem_resultado(NEW.id_cotacao_compra);
    RETURN NEW;
  END IF;
  v_preco := (OLD.codigo_moeda, OLD.tipo_frete, OLD.valor_frete, OLD.desconto, OLD.tipo_desconto, OLD.acrescimo,
              OLD.tipo_acrescimo)
             IS DISTINCT FROM
             (NEW.codigo_moeda, NEW.tipo_frete, NEW.valor_frete, NEW.desconto, NEW.tipo_desconto, NEW.acrescimo,
              NEW.tipo_acrescimo);
  IF v_preco
     OR (OLD.prazo_entrega, OLD.id_condicao_pagamento_compra, OLD.data_validade, OLD.sequencial_local_entrega,
         OLD.encerrada, OLD.codigo_fornecedor, OLD.id_cotacao_compra)
        IS DISTINCT FROM
        (NEW.prazo_entrega, NEW.id_condicao_pagamento_compra, NEW.data_validade, NEW.sequencial_local_entrega,
         NEW.encerrada, NEW.codigo_fornecedor, NEW.id_cotacao_compra) THEN
    PERFORM velta_mat.exigir_cotacao_sem_resultado(OLD.id_cotacao_compra);
    IF NEW.id_cotacao_compra <> OLD.id_cotacao_compra THEN
      PERFORM velta_mat.exigir_cotacao_sem_resultado(NEW.id_cotacao_compra);
    END IF;
    IF v_preco AND OLD.encerrada = 1 AND NEW.encerrada = 1 THEN
      PERFORM pkg_cotacao_compra.recusar('VM021');
    END IF;
  END IF;
  RETURN NEW;
END $$;

-- The process row of a quotation, locked as the routines lock it.
CREATE OR REPLACE FUNCTION velta_mat.bloquear_processo_cotacao(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM 1
    FROM velta_mat.processo_compra p
    JOIN velta_mat.cotacao_compra c ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo
   WHERE c.id_cotacao_compra = p_id_cotacao_compra
     FOR UPDATE OF p;
END $$;

-- An item's unit is the material's own or one of its conversions; empty
-- reads as the material's own. Whoever writes, the routines included.
CREATE OR REPLACE FUNCTION velta_mat.unidade_material_valida(p_codigo_material numeric, p_unidade varchar)
  RETURNS boolean
  LANGUAGE sql STABLE AS $$
  SELECT p_unidade IS NULL
      OR EXISTS (SELECT 1 FROM velta_mat.material m
                  WHERE m.codigo_material = p_codigo_material AND m.codigo_unidade_medida = p_unidade)
      OR EXISTS (SELECT 1 FROM velta_mat.conversao_unidade c
                  WHERE c.codigo_material = p_codigo_material AND c.codigo_unidade_medida = p_unidade)
$$;

-- Row by row when a unit changes; once per statement for inserted items
-- (a process's items are created together).
CREATE OR REPLACE FUNCTION velta_mat.cotacao_compra_material_unidade_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_material numeric;
  v_unidade  varchar;
BEGIN
  IF TG_LEVEL = 'ROW' THEN
    IF velta_mat.unidade_material_valida(NEW.codigo_material, NEW.codigo_unidade_medida) THEN
      RETURN NEW;
    END IF;
    v_material := NEW.codigo_material;
    v_unidade := NEW.codigo_unidade_medida;
  ELSE
    -- unidade_material_valida as one anti-join over the statement's rows
    SELECT n.codigo_material, n.codigo_unidade_medida INTO v_material, v_unidade
      FROM novo n
     WHERE n.codigo_unidade_medida IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM velta_mat.material m
                        WHERE m.codigo_material = n.codigo_material
                          AND m.codigo_unidade_medida = n.codigo_unidade_medida)
       AND NOT EXISTS (SELECT 1 FROM velta_mat.conversao_unidade c
                        WHERE c.codigo_material = n.codigo_material
                          AND c.codigo_unidade_medida = n.codigo_unidade_medida)
     LIMIT 1;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  PERFORM pkg_cotacao_compra.recusar('VM031', v_unidade, v_material::text);
END $$;

CREATE OR REPLACE TRIGGER cotacao_compra_material_unidade_ins
  AFTER INSERT ON velta_mat.cotacao_compra_material REFERENCING NEW TABLE AS novo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_material_unidade_trg();
CREATE OR REPLACE TRIGGER cotacao_compra_material_unidade_upd
  BEFORE UPDATE OF codigo_unidade_medida, codigo_material ON velta_mat.cotacao_compra_material
  FOR EACH ROW WHEN (OLD.codigo_unidade_medida IS DISTINCT FROM NEW.codigo_unidade_medida
                     OR OLD.codigo_material IS DISTINCT FROM NEW.codigo_material)
  EXECUTE FUNCTION velta_mat.cotacao_compra_material_unidade_trg();

-- The WHEN clause of every guard trigger: neither the tables' owner (the
-- routines and cascades write with its rights) nor a superuser session.
CREATE OR REPLACE FUNCTION velta_mat.quando_guardar() RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT format('current_user <> %L AND pg_catalog.current_setting(''is_superuser'') = ''off''', t.tableowner)
    FROM pg_catalog.pg_tables t
   WHERE t.schemaname = 'velta_mat' AND t.tablename = 'processo_compra'
$$;

-- The guards, table by table: the screen whose rights a direct write needs.
-- They do not even fire for superuser sessions (migrations, the demo
-- generator loading thousands of processes in one transaction) nor for
-- the tables' owner, whose rights the routines and cascades write with:
-- the test is on the trigger itself, free of any call per row.
DO $$
DECLARE
  r       record;
  v_quando text := velta_mat.quando_guardar();
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('processo_compra', 'F_COTACAOCOMPRA', 'INSERT OR UPDATE OR DELETE'),
      ('cotacao_compra', 'F_COTACAOCOMPRA', 'INSERT OR UPDATE OR DELETE'),
      ('ordem_compra', 'F_COTACAOCOMPRA', 'INSERT OR UPDATE OR DELETE'),
      ('item_compra', 'F_COTACAOCOMPRA', 'INSERT OR UPDATE OR DELETE'),
      ('cotacao_compra_fornecedor', 'F_COTACAOCOMPRADETALHE', 'INSERT OR UPDATE'),
      ('cotacao_compra_material', 'F_COTACAOCOMPRADETALHE', 'INSERT OR UPDATE OR DELETE'),
      ('cotacao_compra_forma_pagar', 'F_COTACAOCOMPRADETALHE', 'INSERT OR UPDATE OR DELETE'),
      ('participante_compra', 'F_COTACAOCOMPRADETALHE', 'INSERT OR UPDATE OR DELETE'),
      ('pagamento_compra', 'F_COTACAOCOMPRADETALHE', 'INSERT OR UPDATE OR DELETE'),
      ('cotacao_compra_material_log', 'F_COTACAOCOMPRADETALHE', 'UPDATE')) AS t(tabela, tela, eventos)
  LOOP
    EXECUTE format('CREATE OR REPLACE TRIGGER guarda_direito BEFORE %s ON velta_mat.%I FOR EACH STATEMENT '
                   'WHEN (%s) EXECUTE FUNCTION velta_mat.guarda_direito_trg(%L)',
                   r.eventos, r.tabela, v_quando, r.tela);
    EXECUTE format('CREATE OR REPLACE TRIGGER guarda_empresa BEFORE %s ON velta_mat.%I FOR EACH ROW '
                   'WHEN (%s) EXECUTE FUNCTION velta_mat.guarda_empresa_trg()',
                   CASE WHEN r.tabela = 'cotacao_compra_fornecedor' THEN 'INSERT OR UPDATE OR DELETE'
                        ELSE r.eventos END, r.tabela, v_quando);
  END LOOP;
  EXECUTE format('CREATE OR REPLACE TRIGGER guarda_empresa BEFORE INSERT OR UPDATE OR DELETE '
                 'ON velta_mat.solicitacao_compra FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.guarda_empresa_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER guarda_processo_ins BEFORE INSERT ON velta_mat.solicitacao_compra '
                 'FOR EACH ROW WHEN (NEW.numero_processo IS NOT NULL AND %s) '
                 'EXECUTE FUNCTION velta_mat.solicitacao_compra_guarda_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER guarda_processo_upd BEFORE UPDATE OF ano_processo, numero_processo '
                 'ON velta_mat.solicitacao_compra FOR EACH ROW '
                 'WHEN ((OLD.numero_processo IS DISTINCT FROM NEW.numero_processo '
                 '       OR OLD.ano_processo IS DISTINCT FROM NEW.ano_processo) AND %s) '
                 'EXECUTE FUNCTION velta_mat.solicitacao_compra_guarda_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER cotacao_compra_material_carimbo '
                 'BEFORE INSERT OR UPDATE OF justificativa_quantidade, usuario_justificativa_qtd, '
                 'data_justificativa_qtd, justificativa_vencedor, usuario_justificativa_vencedor, '
                 'data_justificativa_vencedor ON velta_mat.cotacao_compra_material FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.cotacao_compra_material_carimbo_trg()', v_quando);
  -- After guarda_empresa: row triggers fire in name order.
  EXECUTE format('CREATE OR REPLACE TRIGGER guarda_proposta BEFORE INSERT OR UPDATE '
                 'ON velta_mat.cotacao_compra_material FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.guarda_item_proposta_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER guarda_proposta BEFORE INSERT OR UPDATE '
                 'ON velta_mat.cotacao_compra_fornecedor FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.guarda_participante_proposta_trg()', v_quando);
END $$;

-- Deleting participants (the list's rule above); cascades from a process
-- the list deleted run as the owner and pass.
CREATE OR REPLACE TRIGGER guarda_direito_exclusao
  AFTER DELETE ON velta_mat.cotacao_compra_fornecedor REFERENCING OLD TABLE AS antigo
  FOR EACH STATEMENT EXECUTE FUNCTION velta_mat.cotacao_compra_fornecedor_exclusao_trg();

-- Master data the workspace writes: every screen named as an argument must
-- grant the statement's right. Payment conditions are kept from the
-- participant terms of the detail screen; a supplier's way of receiving
-- proposals is set when the detail screen sends one.
CREATE OR REPLACE FUNCTION velta_mat.guarda_telas_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_tela text;
BEGIN
  IF NOT velta.escrita_servidor() THEN
    FOREACH v_tela IN ARRAY TG_ARGV LOOP
      PERFORM pkg_cotacao_compra.exigir_direito(v_tela, left(TG_OP, 1));
    END LOOP;
  END IF;
  RETURN NULL;
END $$;

DO $$
DECLARE
  r        record;
  v_quando text := velta_mat.quando_guardar();
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('condicao_pagamento_compra', 'INSERT OR UPDATE OR DELETE', '''F_COTACAOCOMPRADETALHE'', ''F_CONDICAOPAGAMENTOCOMPRA'''),
      ('condicao_pagamento_compra_item', 'INSERT OR UPDATE OR DELETE', '''F_COTACAOCOMPRADETALHE'', ''F_CONDICAOPAGAMENTOCOMPRA'''),
      ('fornecedor', 'INSERT OR UPDATE OR DELETE', '''F_COTACAOCOMPRADETALHE''')) AS t(tabela, eventos, telas)
  LOOP
    EXECUTE format('CREATE OR REPLACE TRIGGER guarda_telas BEFORE %s ON velta_mat.%I FOR EACH STATEMENT '
                   'WHEN (%s) EXECUTE FUNCTION velta_mat.guarda_telas_trg(%s)',
                   r.eventos, r.tabela, v_quando, r.telas);
  END LOOP;
END $$;

-- Payment conditions a buyer writes: a supplier's condition belongs to an
-- active supplier whose entity is active; an instalment asks for an advance
-- payment only with a cash payment form ("VI") and carries a fixed date only
-- with a form that asks for one.
CREATE OR REPLACE FUNCTION velta_mat.condicao_pagamento_valida_trg() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_forma record;
  v_ativo boolean;
BEGIN
  IF TG_TABLE_NAME = 'condicao_pagamento_compra' THEN
    IF coalesce(NEW.codigo_fornecedor, 0) <> 0
       AND (TG_OP = 'INSERT' OR NEW.codigo_fornecedor IS DISTINCT FROM OLD.codigo_fornecedor) THEN
      SELECT coalesce(e.ativa, 0) <> 0 INTO v_ativo
        FROM velta_mat.fornecedor f
        LEFT JOIN velta_ven.entidade e ON e.id_entidade = f.id_entidade
       WHERE f.codigo_fornecedor = NEW.codigo_fornecedor AND f.situacao = 'A';
      IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'VM460', MESSAGE = 'Fornecedor inexistente ou inativo!';
      ELSIF NOT v_ativo THEN
        RAISE EXCEPTION USING ERRCODE = 'VM461',
          MESSAGE = 'Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ';
      END IF;
    END IF;
    RETURN NEW;
  END IF;
  SELECT coalesce(fp.data, 0) = 1 AS com_data, upper(coalesce(fp.tipo, '')) = 'VI' AS a_vista INTO v_forma
    FROM velta_mat.forma_pagamento fp WHERE fp.codigo_forma_pagamento = NEW.codigo_forma_pagamento;
  IF NOT FOUND THEN
    RETURN NEW; -- the foreign key refuses the row
  END IF;
  IF coalesce(NEW.gerar_adiantamento, 0) = 1 AND NOT v_forma.a_vista THEN
    RAISE EXCEPTION USING ERRCODE = 'VM462', MESSAGE = 'Atenção! Não é permitido selecionar Gerar Adiantamento em '
      || 'Condição de Pagamento diferente de à vista';
  END IF;
  IF NEW.data IS NOT NULL AND NOT v_forma.com_data THEN
    RAISE EXCEPTION USING ERRCODE = 'VM463',
      MESSAGE = 'A Forma de Pagamento desta parcela não usa data fixa: deixe a Data em branco.';
  END IF;
  RETURN NEW;
END $$;

DO $$
DECLARE
  v_quando text := velta_mat.quando_guardar();
BEGIN
  EXECUTE format('CREATE OR REPLACE TRIGGER valida_condicao BEFORE INSERT OR UPDATE '
                 'ON velta_mat.condicao_pagamento_compra FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.condicao_pagamento_valida_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER valida_condicao BEFORE INSERT OR UPDATE '
                 'ON velta_mat.condicao_pagamento_compra_item FOR EACH ROW WHEN (%s) '
                 'EXECUTE FUNCTION velta_mat.condicao_pagamento_valida_trg()', v_quando);
END $$;

---------------------------------------------------------------------------
-- The supplier portal (velta_web): its session sees and changes nothing
-- until pkg_cotacao_web.vincula_sessao binds it to one participant, then
-- only that participant's quotation. These functions answer for the bound
-- participant; row policies compare a key with them, which an index serves.
CREATE OR REPLACE FUNCTION velta_mat.participante_web() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT id_cotacao_compra_fornecedor FROM velta_mat.sessao_web WHERE sessao = velta.sessao_id()
$$;

CREATE OR REPLACE FUNCTION velta_mat.cotacao_web() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT cf.id_cotacao_compra
    FROM velta_mat.sessao_web s
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = s.id_cotacao_compra_fornecedor
   WHERE s.sessao = velta.sessao_id()
$$;

-- The process number (unique across years).
CREATE OR REPLACE FUNCTION velta_mat.processo_web() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT c.numero_processo
    FROM velta_mat.sessao_web s
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = s.id_cotacao_compra_fornecedor
    JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
   WHERE s.sessao = velta.sessao_id()
$$;

CREATE OR REPLACE FUNCTION velta_mat.fornecedor_web() RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT cf.codigo_fornecedor
    FROM velta_mat.sessao_web s
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = s.id_cotacao_compra_fornecedor
   WHERE s.sessao = velta.sessao_id()
$$;

-- The participant is open and its quotation has no winner yet. Asked
-- with the participant locked: a buyer closing it, or determining the
-- winners, waits for the portal's write, or the write waits and is refused.
CREATE OR REPLACE FUNCTION velta_mat.participante_aberto_web(p_id_cotacao_compra_fornecedor numeric) RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM velta_mat.bloquear_participante(p_id_cotacao_compra_fornecedor);
  RETURN r.encerrada = 0 AND NOT pkg_cotacao_compra.existe_vencedor(r.id_cotacao_compra);
END $$;

-- Row policies. A buyer reads, changes and deletes only rows of its
-- permitted companies, and what it writes must belong to one of them.
-- A table with a company column compares it with the companies, computed
-- once per statement (the sub-select becomes an init plan); participants
-- and proposal items keep their process's company for this, as their
-- quotation does (empresa_herdada_trg). A table without one looks up its parent row by
-- the parent's key, and the parent's own policy decides: one index probe
-- when that parent has the column. The numeric comparisons are leakproof
-- (migrations/0240), so a keyed read keeps its index with the policy as a
-- filter. Writes to another company's rows are also refused by the guards
-- above.
DROP POLICY IF EXISTS compradores ON velta_mat.processo_compra;
CREATE POLICY compradores ON velta_mat.processo_compra TO velta_user
  USING (codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[]))
  WITH CHECK (codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS portal_le ON velta_mat.processo_compra;
CREATE POLICY portal_le ON velta_mat.processo_compra FOR SELECT TO velta_web
  USING (numero_processo = velta_mat.processo_web());

-- A quotation is its process's one and only: reading it through the
-- process costs one probe per process, and keeps a month's list on the
-- quotations' key (compared with the column, the whole table is scanned).
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra;
CREATE POLICY compradores ON velta_mat.cotacao_compra TO velta_user
  USING (EXISTS (SELECT 1 FROM velta_mat.processo_compra p
                  WHERE p.ano_processo = cotacao_compra.ano_processo
                    AND p.numero_processo = cotacao_compra.numero_processo))
  WITH CHECK (codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS portal_le ON velta_mat.cotacao_compra;
CREATE POLICY portal_le ON velta_mat.cotacao_compra FOR SELECT TO velta_web
  USING (id_cotacao_compra = velta_mat.cotacao_web());

DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY compradores ON velta_mat.cotacao_compra_fornecedor TO velta_user
  USING (codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[]))
  WITH CHECK (codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS portal_le ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY portal_le ON velta_mat.cotacao_compra_fornecedor FOR SELECT TO velta_web
  USING (id_cotacao_compra_fornecedor = velta_mat.participante_web());
DROP POLICY IF EXISTS portal_proposta ON velta_mat.cotacao_compra_fornecedor;
CREATE POLICY portal_proposta ON velta_mat.cotacao_compra_fornecedor FOR UPDATE TO velta_web
  USING (id_cotacao_compra_fornecedor = velta_mat.participante_web())
  WITH CHECK (id_cotacao_compra_fornecedor = velta_mat.participante_web());

DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_material;
CREATE POLICY compradores ON velta_mat.cotacao_compra_material TO velta_user
  USING (codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[]))
  WITH CHECK (codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS portal_le ON velta_mat.cotacao_compra_material;
CREATE POLICY portal_le ON velta_mat.cotacao_compra_material FOR SELECT TO velta_web
  USING (id_cotacao_compra_fornecedor = velta_mat.participante_web());
DROP POLICY IF EXISTS portal_preco ON velta_mat.cotacao_compra_material;
CREATE POLICY portal_preco ON velta_mat.cotacao_compra_material FOR UPDATE TO velta_web
  USING (id_cotacao_compra_fornecedor = velta_mat.participante_web())
  WITH CHECK (id_cotacao_compra_fornecedor = velta_mat.participante_web());

DROP POLICY IF EXISTS compradores ON velta_mat.solicitacao_compra;
CREATE POLICY compradores ON velta_mat.solicitacao_compra TO velta_user
  USING (codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[]))
  WITH CHECK (codigo_empresa = ANY (velta.empresas_usuario()));
DROP POLICY IF EXISTS portal_le ON velta_mat.solicitacao_compra;
CREATE POLICY portal_le ON velta_mat.solicitacao_compra FOR SELECT TO velta_web
  USING (numero_processo = velta_mat.processo_web());

DROP POLICY IF EXISTS compradores ON velta_mat.fornecedor;
CREATE POLICY compradores ON velta_mat.fornecedor TO velta_user USING (true) WITH CHECK (true);
DROP POLICY IF EXISTS portal_le ON velta_mat.fornecedor;
CREATE POLICY portal_le ON velta_mat.fornecedor FOR SELECT TO velta_web
  USING (codigo_fornecedor = velta_mat.fornecedor_web());

DROP POLICY IF EXISTS compradores ON velta_mat.condicao_pagamento_compra;
CREATE POLICY compradores ON velta_mat.condicao_pagamento_compra TO velta_user USING (true) WITH CHECK (true);
DROP POLICY IF EXISTS portal_le ON velta_mat.condicao_pagamento_compra;
CREATE POLICY portal_le ON velta_mat.condicao_pagamento_compra FOR SELECT TO velta_web
  USING (velta_mat.participante_web() IS NOT NULL
         AND (codigo_fornecedor IS NULL OR codigo_fornecedor = velta_mat.fornecedor_web()));

-- The other tables of processes, orders, requests, contracts and receipts:
-- read by company as above (the parent's key, then the parent's policy);
-- what may be written and by whom is up to their grants and guards.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('ordem_compra', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('solicitacao_lote', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('contrato_fornecedor', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('nota_entrada', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('item_compra', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('ordem_compra_entregue', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('aprovacao_ordem_compra', 'EXISTS (SELECT 1 FROM velta_mat.ordem_compra o '
                                 'WHERE o.ano_ordem_compra = aprovacao_ordem_compra.ano_ordem_compra '
                                 'AND o.numero_ordem_compra = aprovacao_ordem_compra.numero_ordem_compra)'),
      ('pagamento_compra', 'EXISTS (SELECT 1 FROM velta_mat.processo_compra p WHERE p.ano_processo = pagamento_compra.ano_processo '
                           'AND p.numero_processo = pagamento_compra.numero_processo)'),
      ('participante_compra', 'EXISTS (SELECT 1 FROM velta_mat.processo_compra p '
                              'WHERE p.ano_processo = participante_compra.ano_processo '
                              'AND p.numero_processo = participante_compra.numero_processo)'),
      ('cotacao_compra_forma_pagar', 'EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf '
                                     'WHERE cf.id_cotacao_compra_fornecedor = cotacao_compra_forma_pagar.id_cotacao_compra_fornecedor)'),
      ('cotacao_compra_material_log', 'EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf '
                                      'WHERE cf.id_cotacao_compra_fornecedor = cotacao_compra_material_log.id_cotacao_compra_fornecedor)'),
      ('hist_alt_cotacao_compra', 'codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])'),
      ('solicitacao_compra_anexos', 'EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s '
                                    'WHERE s.ano_solicitacao = solicitacao_compra_anexos.ano_solicitacao '
                                    'AND s.numero_solicitacao = solicitacao_compra_anexos.numero_solicitacao)'),
      ('contrato_fornecedor_item', 'EXISTS (SELECT 1 FROM velta_mat.contrato_fornecedor c '
                                   'WHERE c.id_contrato_fornecedor = contrato_fornecedor_item.id_contrato_fornecedor)'),
      ('item_entrada', 'EXISTS (SELECT 1 FROM velta_mat.nota_entrada n '
                       'WHERE n.sequencial_nota_entrada = item_entrada.sequencial_nota_entrada)')) AS t(tabela, leitura)
  LOOP
    EXECUTE format('DROP POLICY IF EXISTS compradores ON velta_mat.%I', r.tabela);
    EXECUTE format('CREATE POLICY compradores ON velta_mat.%I TO velta_user USING (%s) WITH CHECK (true)',
                   r.tabela, r.leitura);
  END LOOP;
END $$;

-- Catalogues the portal shows beside the quotation: readable once bound.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['material', 'unidade_medida', 'conversao_unidade', 'local_entrega',
                           'condicao_pagamento_compra_item', 'forma_pagamento'] LOOP
    EXECUTE format('DROP POLICY IF EXISTS compradores ON velta_mat.%I', t);
    EXECUTE format('CREATE POLICY compradores ON velta_mat.%I TO velta_user USING (true) WITH CHECK (true)', t);
    EXECUTE format('DROP POLICY IF EXISTS portal_le ON velta_mat.%I', t);
    EXECUTE format('CREATE POLICY portal_le ON velta_mat.%I FOR SELECT TO velta_web '
                   'USING (velta_mat.participante_web() IS NOT NULL)', t);
  END LOOP;
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA velta_mat TO velta_user;
-- Companies of any row, read past the policies: the buyers' guards only.
REVOKE EXECUTE ON FUNCTION velta_mat.empresa_linha(text, anyelement), velta_mat.empresa_processo(numeric, numeric),
                           velta_mat.empresa_cotacao(numeric), velta_mat.empresa_participante(numeric),
                           velta_mat.empresa_ordem(numeric, numeric)
  FROM PUBLIC;
-- The portal's checks are the portal's alone; its session functions are its policies'.
REVOKE EXECUTE ON FUNCTION velta_mat.participante_aberto_web(numeric) FROM PUBLIC, velta_user;
-- Locks are the guards' (the portal's through participante_aberto_web).
REVOKE EXECUTE ON FUNCTION velta_mat.bloquear_participante(numeric), velta_mat.bloquear_processo_cotacao(numeric)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION velta_mat.participante_aberto_web(numeric) TO velta_web;
REVOKE EXECUTE ON FUNCTION velta_mat.participante_web(), velta_mat.cotacao_web(), velta_mat.processo_web(),
                           velta_mat.fornecedor_web() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION velta_mat.participante_web(), velta_mat.cotacao_web(), velta_mat.processo_web(),
                          velta_mat.fornecedor_web() TO velta_user, velta_web;

-- Return invoices and their outgoing invoices, read by the supplier credit
-- dialogs: by the outgoing invoice's company.
DROP POLICY IF EXISTS compradores ON velta_mat.nota_saida;
CREATE POLICY compradores ON velta_mat.nota_saida TO velta_user
  USING (codigo_empresa = ANY ((SELECT velta.empresas_usuario())::numeric[])) WITH CHECK (true);
DROP POLICY IF EXISTS compradores ON velta_mat.nota_devolucao;
CREATE POLICY compradores ON velta_mat.nota_devolucao TO velta_user
  USING (EXISTS (SELECT 1 FROM velta_mat.nota_saida s
                  WHERE s.sequencial_nota_saida = nota_devolucao.sequencial_nota_saida)) WITH CHECK (true);
