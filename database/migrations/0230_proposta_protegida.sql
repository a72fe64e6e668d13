-- Offers under the server's guard: sane validity dates, portal tokens that
-- expire, and a quick answer to "does this quotation have a winner?" for
-- the guards that ask it on every write of an offer.
SET client_min_messages = warning;

-- A validity no calendar of the screens, the orders or the reports can
-- show (the portal once stored the year 294276) is no validity at all.
UPDATE velta_mat.cotacao_compra_fornecedor
   SET data_validade = NULL
 WHERE data_validade < '2000-01-01' OR data_validade >= '2100-01-01';
ALTER TABLE velta_mat.cotacao_compra_fornecedor
  ADD CONSTRAINT cotacao_compra_fornecedor_data_validade_ck
  CHECK (data_validade >= '2000-01-01' AND data_validade < '2100-01-01');

-- Days a portal link stays valid after it is registered; empty: until the
-- offer's validity, else 30 days.
ALTER TABLE velta_mat.parametro_materiais
  ADD COLUMN dias_validade_token_web numeric,
  ADD CONSTRAINT parametro_materiais_dias_validade_token_web_ck
  CHECK (dias_validade_token_web >= 1 AND dias_validade_token_web <= 3650);

INSERT INTO velta.mensagem_restricao (nome, mensagem) VALUES
  ('cotacao_compra_fornecedor_data_validade_ck',
   'Data de validade: informe uma data entre 01/01/2000 e 31/12/2099.'),
  ('parametro_materiais_dias_validade_token_web_ck',
   'Validade do link da cotação WEB: informe um número de dias entre 1 e 3650.');

-- Tokens registered before expiries existed last 30 days from their registration.
ALTER TABLE velta_mat.cotacao_web_token ADD COLUMN data_expiracao timestamp(0);
UPDATE velta_mat.cotacao_web_token SET data_expiracao = data_registro + interval '30 days';
ALTER TABLE velta_mat.cotacao_web_token ALTER COLUMN data_expiracao SET NOT NULL;

-- Winners are few: the guards find them without reading every item.
CREATE INDEX cotacao_compra_material_vencedor ON velta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor)
  WHERE vencedor = 1;
