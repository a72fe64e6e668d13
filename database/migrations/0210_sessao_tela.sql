-- The current screen's permission flags of each database session. They were
-- session settings, which the session itself can overwrite; only the
-- server's set_tela writes this table (nobody else has any right on it).
CREATE TABLE velta.sessao_tela (
  sessao    text PRIMARY KEY,
  pid       integer NOT NULL DEFAULT pg_backend_pid(),
  tela      varchar(100) NOT NULL,
  no_insert numeric(1) NOT NULL,
  no_update numeric(1) NOT NULL,
  no_delete numeric(1) NOT NULL
);
