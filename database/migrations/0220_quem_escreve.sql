-- Every table has one kind of writer (database/README.md lists them): the
-- screens of this workspace (then guarded by screen right, company and
-- sane values), only the server's routines, or nobody here (master and
-- finance data of the rest of the ERP, which buyers only read).
SET client_min_messages = warning;

-- Nobody here writes these: currencies and their rates, payables, credits,
-- bank and PIX data, holidays, approvals, receipts and deliveries, stock,
-- contracts, request attachments and batches, employees, entities,
-- approval-authority rules and the catalogues.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY[
      'velta_fin.cliente', 'velta_fin.cotacao_indice', 'velta_fin.credito_pagar',
      'velta_fin.credito_pagar_identificado', 'velta_fin.dados_forma_pagamento', 'velta_fin.especie_titulo',
      'velta_fin.feriado', 'velta_fin.indice', 'velta_fin.pagamento_fatura', 'velta_fin.representante',
      'velta_fin.tipo_baixa', 'velta_fin.titulo_pagar',
      'velta_fis.conta_contabil', 'velta_fis.filial',
      'velta_ger.alcada_wf', 'velta_ger.alcada_wf_custo', 'velta_ger.alcada_wf_custo_valor',
      'velta_ger.alcada_wf_grupo', 'velta_ger.alcada_wf_grupo_valor', 'velta_ger.empenho',
      'velta_ger.grupo_empenho', 'velta_ger.historico_workflow', 'velta_ger.objeto_custo',
      'velta_mat.alcada', 'velta_mat.alcada_especial', 'velta_mat.almoxarifado',
      'velta_mat.aprovacao_ordem_compra', 'velta_mat.brc_homolog_fornec_material',
      'velta_mat.brc_homolog_fornecedor', 'velta_mat.brc_tipo_material', 'velta_mat.condicoes_compra',
      'velta_mat.contrato_fornecedor', 'velta_mat.contrato_fornecedor_item', 'velta_mat.conversao_unidade',
      'velta_mat.endereco_almoxarifado', 'velta_mat.estoque', 'velta_mat.familia', 'velta_mat.forma_pagamento',
      'velta_mat.grupo', 'velta_mat.grupo_conta_contabil', 'velta_mat.grupo_fornecedor',
      'velta_mat.identificacao', 'velta_mat.item_entrada', 'velta_mat.local_entrega', 'velta_mat.material',
      'velta_mat.material_fornecedor', 'velta_mat.nota_devolucao', 'velta_mat.nota_entrada',
      'velta_mat.nota_saida', 'velta_mat.ordem_compra_entregue', 'velta_mat.ordem_servico',
      'velta_mat.parametro_cotacao_participante', 'velta_mat.parametro_materiais', 'velta_mat.saldo_estoque',
      'velta_mat.solicitacao_compra_anexos', 'velta_mat.solicitacao_lote', 'velta_mat.unidade_medida',
      'velta_rh.funcionario', 'velta_ven.entidade', 'velta_ven.relacionamento_entidade',
      'velta_ven.tipo_entidade', 'velta_ven.transportadora']
  LOOP
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM PUBLIC, velta_user, velta_web, velta_sender', t);
  END LOOP;
END $$;
-- Table-wide revokes leave column grants standing.
REVOKE UPDATE (nome) ON velta_rh.funcionario FROM velta_user;
REVOKE UPDATE (nome, fantasia, fone, fax, e_mail) ON velta_ven.entidade FROM velta_user;

-- Written by the server's routines only (order generation, instalments,
-- the supplier data dialog's routine); the screens change only what they
-- show for editing: an order's remark and its sending, an instalment's due
-- date, amount and payment data, a supplier's way of receiving proposals,
-- the process a request is in.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON velta_mat.item_compra FROM PUBLIC, velta_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON velta_mat.ordem_compra, velta_mat.pagamento_compra,
                                            velta_mat.fornecedor, velta_mat.solicitacao_compra
  FROM PUBLIC, velta_user;
GRANT UPDATE (observacao, enviada, data_envio) ON velta_mat.ordem_compra TO velta_user;
GRANT UPDATE (data_vencimento, valor_parcela, forma_pagamento, dados_pagamento) ON velta_mat.pagamento_compra
  TO velta_user;
GRANT UPDATE (forma_envio_cotacao) ON velta_mat.fornecedor TO velta_user;
GRANT UPDATE (ano_processo, numero_processo) ON velta_mat.solicitacao_compra TO velta_user;

-- The notification screen registers the addresses it sends to; it never
-- changes or removes one, nor makes one the entity's default.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON velta_ven.entidade_email FROM PUBLIC, velta_user;
GRANT INSERT (id_entidade_email, id_entidade, tipo_mail, email) ON velta_ven.entidade_email TO velta_user;

---------------------------------------------------------------------------
-- Sane values, whoever writes. NaN is larger than every number, so an
-- upper bound keeps it out; "> 0" alone lets it through. Rows written
-- before these checks are left as they are (NOT VALID) when they break
-- them, and the routines that use them refuse them with their message.
CREATE TEMP TABLE regra_valor (tabela text, nome text, condicao text, mensagem text) ON COMMIT DROP;
INSERT INTO regra_valor VALUES
  ('velta_fin.cotacao_indice', 'cotacao_indice_valor_ck', 'valor > 0 AND valor < ''Infinity''',
   'Valor da moeda: informe um número válido, maior que zero.'),
  ('velta_mat.condicao_pagamento_compra', 'condicao_pagamento_compra_desconto_ck', 'desconto >= 0 AND desconto <= 100',
   'Desconto da condição de pagamento: informe um percentual entre 0 e 100.'),
  ('velta_mat.condicao_pagamento_compra_item', 'condicao_pagamento_compra_item_percentual_ck',
   'percentual_pagamento >= 0 AND percentual_pagamento <= 100',
   'Percentual da parcela: informe um percentual entre 0 e 100.'),
  ('velta_mat.forma_pagamento', 'forma_pagamento_dias_ck', 'dias >= 0 AND dias <= 99999',
   'Dias da forma de pagamento: informe um número de dias entre 0 e 99999.'),
  ('velta_mat.contrato_fornecedor', 'contrato_fornecedor_prazo_entrega_ck', 'prazo_entrega >= 0 AND prazo_entrega <= 99999',
   'Prazo de entrega do contrato: informe um número de dias entre 0 e 99999.'),
  ('velta_ven.entidade_email', 'entidade_email_email_ck',
   'email ~ ''^[^@[:space:][:cntrl:]<>;,"]+@[^@[:space:][:cntrl:]<>;,"]+\.[^@[:space:][:cntrl:]<>;,"]+$''',
   'E-mail inválido: informe um único endereço, sem espaços.'),
  ('velta_ven.entidade_email', 'entidade_email_tipo_mail_ck', 'tipo_mail IN (''CP'', ''FI'', ''PE'')',
   'Tipo de e-mail inválido: os valores permitidos são CP, FI e PE.');

ALTER TABLE velta_fin.cotacao_indice DROP CONSTRAINT IF EXISTS cotacao_indice_valor_check;
DO $$
DECLARE
  r      record;
  v_ruim boolean;
BEGIN
  FOR r IN SELECT * FROM regra_valor LOOP
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (%s) NOT VALID', r.tabela, r.nome, r.condicao);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE NOT (%s))', r.tabela, r.condicao) INTO v_ruim;
    IF NOT v_ruim THEN
      EXECUTE format('ALTER TABLE %s VALIDATE CONSTRAINT %I', r.tabela, r.nome);
    END IF;
    INSERT INTO velta.mensagem_restricao (nome, mensagem) VALUES (r.nome, r.mensagem);
  END LOOP;
END $$;
