-- Turns a raw server error into a message a buyer can read. Constraint
-- violations are named in plain words; anything else (the application's own
-- coded errors included) passes through as written.

-- Optional friendly names for constraints and columns.
CREATE TABLE velta.mensagem_restricao (
  nome     varchar(128) PRIMARY KEY,   -- constraint or column name, lower case
  mensagem varchar(400) NOT NULL
);
GRANT SELECT ON velta.mensagem_restricao TO velta_user, velta_web;
