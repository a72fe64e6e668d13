-- Wakes the senders listening on "velta_notificacao": when notifications
-- are queued, and when support puts a failed one back to waiting. Their own
-- bookkeeping raises nothing. Delivered at commit, once per transaction.

CREATE OR REPLACE FUNCTION velta.notificacao_avisa_envio() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_notify('velta_notificacao', '');
  RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER notificacao_avisa_inclusao
  AFTER INSERT ON velta.notificacao
  FOR EACH STATEMENT EXECUTE FUNCTION velta.notificacao_avisa_envio();

CREATE OR REPLACE TRIGGER notificacao_avisa_retorno
  AFTER UPDATE OF situacao_envio ON velta.notificacao
  FOR EACH ROW WHEN (NEW.situacao_envio = 'A' AND OLD.situacao_envio <> 'A')
  EXECUTE FUNCTION velta.notificacao_avisa_envio();
