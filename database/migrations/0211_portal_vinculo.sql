-- The supplier portal works for one participant at a time: its session is
-- bound to the participant whose link token it presents. The workspace
-- registers each token it hands out (only its SHA-256 is kept); the binding
-- is private to the database session. Both tables are written only by the
-- server's functions.
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_web;
GRANT USAGE ON SCHEMA pkg_cotacao_web TO velta_web;
-- Its refusals are raised by the purchasing package's recusar.
GRANT USAGE ON SCHEMA pkg_cotacao_compra TO velta_web;

CREATE TABLE velta_mat.cotacao_web_token (
  token_hash                   char(64) PRIMARY KEY,
  id_cotacao_compra_fornecedor numeric NOT NULL
                                 REFERENCES velta_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  usuario                      varchar(30) NOT NULL DEFAULT velta.usuario(),
  data_registro                timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX cotacao_web_token_participante ON velta_mat.cotacao_web_token (id_cotacao_compra_fornecedor);

CREATE TABLE velta_mat.sessao_web (
  sessao                       text PRIMARY KEY,
  pid                          integer NOT NULL DEFAULT pg_backend_pid(),
  id_cotacao_compra_fornecedor numeric NOT NULL
                                 REFERENCES velta_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  data_vinculo                 timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX sessao_web_participante ON velta_mat.sessao_web (id_cotacao_compra_fornecedor);

-- The portal has no business with people, employees or screen rights, and
-- totals are the server's to compute.
REVOKE SELECT ON velta_ven.entidade, velta_ven.entidade_email, velta_rh.funcionario, velta.permissao_tela
  FROM velta_web;
REVOKE UPDATE (valor_total) ON velta_mat.cotacao_compra_material FROM velta_web;
REVOKE UPDATE (valor_total) ON velta_mat.cotacao_compra_fornecedor FROM velta_web;

-- Every table the portal reads gets row policies (database/routines/velta_mat.sql):
-- nothing without a binding, and only the bound participant's process.
ALTER TABLE velta_mat.processo_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.cotacao_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.solicitacao_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.fornecedor ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.material ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.unidade_medida ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.conversao_unidade ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.local_entrega ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.condicao_pagamento_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.condicao_pagamento_compra_item ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.forma_pagamento ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_fin.indice ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_fin.cotacao_indice ENABLE ROW LEVEL SECURITY;
