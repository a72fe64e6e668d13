-- The purchasing packages: one schema each. Their routines live in
-- database/routines/<package>.sql.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_fornecedor;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;
CREATE SCHEMA IF NOT EXISTS pkg_financeiro;
