-- The lock helpers of the purchasing routines take the right they check;
-- their old signatures would make every call ambiguous.
DROP FUNCTION IF EXISTS pkg_cotacao_compra.bloquear_processo(numeric, numeric);
DROP FUNCTION IF EXISTS pkg_cotacao_compra.bloquear_cotacao(numeric);
