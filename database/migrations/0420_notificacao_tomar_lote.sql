-- The sender takes several rows in one call and reads their files in the
-- same statement: the routine's result changes shape (no file bytes, which
-- the caller reads straight from the table), so the old one goes first.
DROP FUNCTION IF EXISTS velta.notificacao_tomar(varchar, integer, integer);
