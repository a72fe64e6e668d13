-- Amounts are finite and not negative, delivery terms are a number of days
-- a date can still hold, a discount stays a discount, and free texts have a
-- limit. NaN is larger than every number in PostgreSQL, so "x >= 0" alone
-- would let it through: "x < 'Infinity'" keeps NaN and both infinities out.
-- Each constraint has its own message for the buyer (pkg_erro.mensagem_erro).
SET client_min_messages = warning;

-- Totals are computed by the server from now on (database/routines/velta_mat.sql);
-- bring the stored ones in line first. Freight only counts when the buyer pays it.
UPDATE velta_mat.cotacao_compra_fornecedor SET valor_frete = 0 WHERE tipo_frete <> 'F' AND valor_frete <> 0;
UPDATE velta_mat.cotacao_compra_material
   SET valor_total = round(quantidade_compra * valor_unitario
                           + CASE WHEN tipo_imposto = 'P'
                                  THEN quantidade_compra * valor_unitario * (percentual_icms + valor_imposto) / 100
                                  ELSE valor_imposto + percentual_icms END
                           + valor_icms_st + valor_acrescimo - valor_desconto, 2)
 WHERE valor_total IS DISTINCT FROM
       round(quantidade_compra * valor_unitario
             + CASE WHEN tipo_imposto = 'P'
                    THEN quantidade_compra * valor_unitario * (percentual_icms + valor_imposto) / 100
                    ELSE valor_imposto + percentual_icms END
             + valor_icms_st + valor_acrescimo - valor_desconto, 2);
UPDATE velta_mat.cotacao_compra_fornecedor cf
   SET valor_total = t.total
  FROM (SELECT f.id_cotacao_compra_fornecedor,
               CASE WHEN s.ofertado THEN
                 round(f.valor_frete + s.itens
                       + CASE WHEN f.acrescimo = 0 THEN 0 WHEN f.tipo_acrescimo = 'P'
                              THEN round(s.itens * f.acrescimo / 100, 2) ELSE f.acrescimo END
                       - CASE WHEN f.desconto = 0 THEN 0 WHEN f.tipo_desconto = 'P'
                              THEN round(s.itens * f.desconto / 100, 2) ELSE f.desconto END, 2)
               END AS total
          FROM velta_mat.cotacao_compra_fornecedor f
          CROSS JOIN LATERAL (SELECT coalesce(sum(cm.valor_total), 0) AS itens,
                                     coalesce(bool_or(cm.valor_total > 0), false) AS ofertado
                                FROM velta_mat.cotacao_compra_material cm
                               WHERE cm.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor) s) t
 WHERE t.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cf.valor_total IS DISTINCT FROM t.total;

-- tabela, coluna, kind (v value, d days, t text), what the screens call it.
CREATE TEMP TABLE regra_coluna (tabela text, coluna text, tipo char(1), nome text) ON COMMIT DROP;
INSERT INTO regra_coluna VALUES
  ('cotacao_compra_material', 'quantidade_compra', 'v', 'Quantidade disponível'),
  ('cotacao_compra_material', 'quantidade', 'v', 'Quantidade'),
  ('cotacao_compra_material', 'valor_unitario', 'v', 'Valor unitário'),
  ('cotacao_compra_material', 'valor_imposto', 'v', 'IPI'),
  ('cotacao_compra_material', 'percentual_icms', 'v', 'ICMS'),
  ('cotacao_compra_material', 'valor_icms_st', 'v', 'ST'),
  ('cotacao_compra_material', 'valor_acrescimo', 'v', 'Acréscimo do item'),
  ('cotacao_compra_material', 'valor_desconto', 'v', 'Desconto do item'),
  ('cotacao_compra_material', 'prazo_entrega', 'd', 'Prazo de entrega do item'),
  ('cotacao_compra_fornecedor', 'valor_frete', 'v', 'Valor do frete'),
  ('cotacao_compra_fornecedor', 'desconto', 'v', 'Desconto'),
  ('cotacao_compra_fornecedor', 'acrescimo', 'v', 'Acréscimo'),
  ('cotacao_compra_fornecedor', 'prazo_entrega', 'd', 'Prazo de entrega'),
  ('cotacao_compra_fornecedor', 'observacao', 't', 'Observações Proposta'),
  ('cotacao_compra_fornecedor', 'observacao_fornecedor', 't', 'Observações Fornecedor'),
  ('cotacao_compra_material_log', 'observacao', 't', 'Observações'),
  ('ordem_compra', 'prazo_entrega', 'd', 'Prazo de entrega da ordem de compra'),
  ('ordem_compra', 'frete', 'v', 'Frete da ordem de compra'),
  ('ordem_compra', 'desconto', 'v', 'Desconto da ordem de compra'),
  ('ordem_compra', 'acrescimos', 'v', 'Acréscimo da ordem de compra'),
  ('ordem_compra', 'valor_descontos', 'v', 'Valor dos descontos da ordem de compra'),
  ('ordem_compra', 'valor_acrescimos', 'v', 'Valor dos acréscimos da ordem de compra'),
  ('ordem_compra', 'ipi', 'v', 'IPI da ordem de compra'),
  ('ordem_compra', 'valor_total', 'v', 'Total da ordem de compra'),
  ('ordem_compra', 'observacao', 't', 'Observações da ordem de compra'),
  ('item_compra', 'quantidade', 'v', 'Quantidade do item da ordem de compra'),
  ('item_compra', 'quantidade_recebida', 'v', 'Quantidade recebida'),
  ('item_compra', 'valor_unitario', 'v', 'Valor unitário do item da ordem de compra'),
  ('item_compra', 'valor_total', 'v', 'Total do item da ordem de compra'),
  ('item_compra', 'percentual_icms', 'v', 'ICMS do item da ordem de compra'),
  ('item_compra', 'percentual_ipi', 'v', 'IPI do item da ordem de compra'),
  ('item_compra', 'valor_icms_st', 'v', 'ST do item da ordem de compra'),
  ('item_compra', 'prazo_entrega', 'd', 'Prazo de entrega do item da ordem de compra'),
  ('pagamento_compra', 'valor_parcela', 'v', 'Valor da parcela'),
  ('solicitacao_compra', 'quantidade', 'v', 'Quantidade da solicitação'),
  ('contrato_fornecedor_item', 'valor_unitario', 'v', 'Valor unitário do contrato'),
  ('contrato_fornecedor_item', 'valor_imposto', 'v', 'IPI do contrato');

DO $$
DECLARE
  r      record;
  v_nome text;
  v_cond text;
  v_msg  text;
BEGIN
  FOR r IN SELECT * FROM regra_coluna LOOP
    v_nome := r.tabela || '_' || r.coluna || '_ck';
    CASE r.tipo
      WHEN 'v' THEN
        v_cond := format('%1$I >= 0 AND %1$I < ''Infinity''', r.coluna);
        v_msg := r.nome || ': informe um número válido, maior ou igual a zero.';
      WHEN 'd' THEN
        v_cond := format('%1$I >= 0 AND %1$I <= 99999', r.coluna);
        v_msg := r.nome || ': informe um número de dias entre 0 e 99999.';
      ELSE
        v_cond := format('char_length(%I) <= 4000', r.coluna);
        v_msg := r.nome || ': o texto pode ter no máximo 4000 caracteres.';
    END CASE;
    EXECUTE format('ALTER TABLE velta_mat.%I ADD CONSTRAINT %I CHECK (%s)', r.tabela, v_nome, v_cond);
    INSERT INTO velta.mensagem_restricao (nome, mensagem) VALUES (v_nome, v_msg);
  END LOOP;
END $$;

-- Computed totals: only a discount larger than what it discounts makes them negative.
ALTER TABLE velta_mat.cotacao_compra_material
  ADD CONSTRAINT cotacao_compra_material_valor_total_ck CHECK (valor_total >= 0 AND valor_total < 'Infinity');
ALTER TABLE velta_mat.cotacao_compra_fornecedor
  ADD CONSTRAINT cotacao_compra_fornecedor_valor_total_ck CHECK (valor_total >= 0 AND valor_total < 'Infinity'),
  ADD CONSTRAINT cotacao_compra_fornecedor_desconto_percentual_ck CHECK (tipo_desconto <> 'P' OR desconto <= 100),
  ADD CONSTRAINT cotacao_compra_fornecedor_frete_ck CHECK (tipo_frete = 'F' OR valor_frete = 0);
INSERT INTO velta.mensagem_restricao (nome, mensagem) VALUES
  ('cotacao_compra_material_valor_total_ck', 'O desconto do item não pode ser maior que o seu valor.'),
  ('cotacao_compra_fornecedor_valor_total_ck', 'O desconto da proposta não pode ser maior que o seu valor.'),
  ('cotacao_compra_fornecedor_desconto_percentual_ck', 'O desconto em percentual não pode passar de 100%.'),
  ('cotacao_compra_fornecedor_frete_ck', 'O valor do frete só é informado com o frete por conta do Destinatário.'),
  -- Two buyers adding a participant at the same moment take the same position.
  ('cotacao_compra_fornecedor_id_cotacao_compra_ordem_key',
   'Outro usuário incluiu um participante nesta posição ao mesmo tempo! '
   || 'Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ');
