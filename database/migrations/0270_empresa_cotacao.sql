-- The company of a process, kept on its quotation, participants and
-- proposal items: their read policies compare it with the buyer's
-- companies instead of walking up to the process row by row. A trigger
-- fills it from the parent on every insert and keeps it from changing
-- (routines/velta_mat.sql); the process's own company never changes.
SET client_min_messages = warning;

-- The policies that asked the two flat views and the write checks that
-- walked up to the process go before them; the routine files create the
-- new ones.
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra;
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_fornecedor;
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_material;
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_forma_pagar;
DROP POLICY IF EXISTS compradores ON velta_mat.cotacao_compra_material_log;
DROP POLICY IF EXISTS compradores ON velta_mat.hist_alt_cotacao_compra;
DROP VIEW IF EXISTS velta_mat.v_participante_permitido;
DROP VIEW IF EXISTS velta_mat.v_cotacao_permitida;
DROP FUNCTION IF EXISTS velta_mat.processo_permitido(numeric, numeric);
DROP FUNCTION IF EXISTS velta_mat.cotacao_permitida(numeric);
DROP FUNCTION IF EXISTS velta_mat.participante_permitido(numeric);

ALTER TABLE velta_mat.cotacao_compra ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.cotacao_compra c
   SET codigo_empresa = p.codigo_empresa
  FROM velta_mat.processo_compra p
 WHERE p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo;
ALTER TABLE velta_mat.cotacao_compra ALTER COLUMN codigo_empresa SET NOT NULL;

ALTER TABLE velta_mat.cotacao_compra_fornecedor ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.cotacao_compra_fornecedor cf
   SET codigo_empresa = c.codigo_empresa
  FROM velta_mat.cotacao_compra c
 WHERE c.id_cotacao_compra = cf.id_cotacao_compra;
ALTER TABLE velta_mat.cotacao_compra_fornecedor ALTER COLUMN codigo_empresa SET NOT NULL;

ALTER TABLE velta_mat.cotacao_compra_material ADD COLUMN codigo_empresa numeric;
UPDATE velta_mat.cotacao_compra_material cm
   SET codigo_empresa = cf.codigo_empresa
  FROM velta_mat.cotacao_compra_fornecedor cf
 WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor;
ALTER TABLE velta_mat.cotacao_compra_material ALTER COLUMN codigo_empresa SET NOT NULL;
