-- The company of an order, kept on its items and deliveries, and the
-- company of a quotation, kept on its extension history: their read
-- policies compare it with the buyer's companies instead of looking up
-- the parent row by row (the process list reads every order's items and
-- deliveries). A trigger fills it from the parent on every insert and keeps
-- it from changing (routines/velta_mat.sql); nor does the order's own
-- company change.
SET client_min_messages = warning;

ALTER TABLE velta_mat.item_compra ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.item_compra i
   SET codigo_empresa = o.codigo_empresa
  FROM velta_mat.ordem_compra o
 WHERE o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra;
ALTER TABLE velta_mat.item_compra ALTER COLUMN codigo_empresa SET NOT NULL;

ALTER TABLE velta_mat.ordem_compra_entregue ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.ordem_compra_entregue e
   SET codigo_empresa = o.codigo_empresa
  FROM velta_mat.ordem_compra o
 WHERE o.ano_ordem_compra = e.ano_ordem_compra AND o.numero_ordem_compra = e.numero_ordem_compra;
ALTER TABLE velta_mat.ordem_compra_entregue ALTER COLUMN codigo_empresa SET NOT NULL;

ALTER TABLE velta_mat.hist_alt_cotacao_compra ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.hist_alt_cotacao_compra h
   SET codigo_empresa = c.codigo_empresa
  FROM velta_mat.cotacao_compra c
 WHERE c.id_cotacao_compra = h.id_cotacao_compra;
ALTER TABLE velta_mat.hist_alt_cotacao_compra ALTER COLUMN codigo_empresa SET NOT NULL;
