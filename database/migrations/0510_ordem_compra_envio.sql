-- An order counts as sent only through pkg_ordem_compra.marcar_enviada: by
-- e-mail in the transaction that queues its message, printed once it is
-- printed. Buyers keep writing the order's remark directly.
REVOKE UPDATE (enviada, data_envio) ON velta_mat.ordem_compra FROM velta_user;

-- Where the printed order takes a stock material's accounting account from:
-- 0 the material group's account, 1 the stock account of the family and
-- group per company (velta_mat.grupo_conta_contabil).
ALTER TABLE velta.config_velta ADD COLUMN IF NOT EXISTS utiliza_grupo_contas numeric(1) DEFAULT 0;
