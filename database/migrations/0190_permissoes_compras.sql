-- Who may do what with the purchasing objects. Buyers act through
-- velta_user; the supplier portal (velta_web) reads the quotations and may
-- only price the items of a participant that is still open, before any
-- winner exists.
SET client_min_messages = warning;

GRANT USAGE ON SCHEMA pkg_cotacao_compra, pkg_cotacao_compra_material, pkg_cotacao_compra_fornecedor,
                      pkg_solicitacao_compra, pkg_ordem_compra, pkg_financeiro TO velta_user;
GRANT USAGE ON SCHEMA pkg_cotacao_compra_material TO velta_web;

-- Buyers read and write the purchasing tables created by these migrations
-- (views are granted where they are defined, in database/routines).
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT n.nspname, c.relname, c.relkind
      FROM pg_class c
      JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'v')
       AND ((n.nspname IN ('velta_mat', 'velta_ger'))
            OR (n.nspname = 'velta_fin' AND c.relname NOT IN ('pais', 'cidade'))
            OR (n.nspname = 'velta_fis' AND c.relname IN ('conta_contabil', 'filial'))
            OR (n.nspname = 'velta_ven' AND c.relname IN ('tipo_entidade', 'relacionamento_entidade',
                                                          'transportadora', 'v_entidade')))
  LOOP
    IF r.relkind = 'v' THEN
      EXECUTE format('GRANT SELECT ON %I.%I TO velta_user', r.nspname, r.relname);
    ELSE
      EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I.%I TO velta_user', r.nspname, r.relname);
    END IF;
  END LOOP;
END $$;

-- Server-written history: buyers read it and only remark on logged changes.
REVOKE INSERT, UPDATE, DELETE ON velta_mat.cotacao_compra_material_log, velta_mat.hist_alt_cotacao_compra
  FROM velta_user;
GRANT UPDATE (observacao) ON velta_mat.cotacao_compra_material_log TO velta_user;

GRANT SELECT ON velta.auto_texto, velta.processo_notificacao TO velta_user;
GRANT UPDATE (nome, fantasia, fone, fax, e_mail) ON velta_ven.entidade TO velta_user;
GRANT SELECT, UPDATE (nome) ON velta_rh.funcionario TO velta_user;

GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA velta_mat, velta_fin TO velta_user;
GRANT SELECT ON SEQUENCE velta.sq_auto_texto TO velta_user;


---------------------------------------------------------------------------
-- The supplier portal.
GRANT SELECT ON velta_mat.processo_compra, velta_mat.cotacao_compra, velta_mat.cotacao_compra_fornecedor,
                velta_mat.cotacao_compra_material, velta_mat.fornecedor, velta_mat.material,
                velta_mat.unidade_medida, velta_mat.conversao_unidade,
                velta_mat.local_entrega, velta_mat.condicao_pagamento_compra,
                velta_mat.condicao_pagamento_compra_item, velta_mat.forma_pagamento,
                velta_fin.indice, velta_fin.cotacao_indice, velta_mat.solicitacao_compra
  TO velta_web;
GRANT UPDATE (codigo_unidade_medida, quantidade_compra, valor_unitario, tipo_imposto, valor_imposto,
              percentual_icms, valor_icms_st, valor_acrescimo, valor_desconto, valor_total, prazo_entrega, marca)
  ON velta_mat.cotacao_compra_material TO velta_web;
GRANT UPDATE (encerrada_web, observacao_fornecedor, valor_total, data_validade, prazo_entrega)
  ON velta_mat.cotacao_compra_fornecedor TO velta_web;

-- Row policies: database/routines/velta_mat.sql.
ALTER TABLE velta_mat.cotacao_compra_material ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.cotacao_compra_fornecedor ENABLE ROW LEVEL SECURITY;
