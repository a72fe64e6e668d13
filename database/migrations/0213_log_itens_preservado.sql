-- The change log of a proposal item outlives the item: deleting an item (or
-- its participant) no longer deletes its history. Each row keeps the
-- participant and material it was about, so it still says what it was.
ALTER TABLE velta_mat.cotacao_compra_material_log
  DROP CONSTRAINT cotacao_compra_material_log_id_cotacao_compra_material_fkey,
  ADD COLUMN id_cotacao_compra_fornecedor numeric,
  ADD COLUMN codigo_material numeric;
UPDATE velta_mat.cotacao_compra_material_log l
   SET id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor, codigo_material = cm.codigo_material
  FROM velta_mat.cotacao_compra_material cm
 WHERE cm.id_cotacao_compra_material = l.id_cotacao_compra_material;
CREATE INDEX cotacao_material_log_participante
  ON velta_mat.cotacao_compra_material_log (id_cotacao_compra_fornecedor);
