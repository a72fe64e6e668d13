#!/usr/bin/env bash
# Participants' positions while two buyers work on one process at once.
# 1. acosta renumbers the positions (after a removal) while msilva, in a
#    transaction still open, changes a participant and adds one in the gap:
#    the renumbering waits and numbers what is there, or refuses with the
#    system's message, never a broken key.
# 2. Both add a participant at the same free position: the second gets the
#    system's message, not a raw duplicate key.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db="corrida_posicoes_$$"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE velta_template" || exit 1
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
out=$(mktemp -d)
falhas=0

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa) VALUES (9105, 'EPSILON LTDA', 'J');
INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES (9105, 9105, 'EPSILON LTDA');
CALL teste.processo(910601);
CALL teste.participante(910601, 9101, 1); CALL teste.participante(910601, 9102, 2);
CALL teste.participante(910601, 9103, 3);
-- BETA left the process: positions 1 and 3.
DELETE FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 9106012;
CREATE VIEW teste.posicoes AS
  SELECT string_agg(codigo_fornecedor || '@' || ordem, ' ' ORDER BY ordem) AS posicoes
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 910601;
SQL
conta() { psql -X -q -At -d "$db" -c "$1"; }

PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -d "$db" >"$out/a" 2>&1 <<'SQL' &
BEGIN;
UPDATE velta_mat.cotacao_compra_fornecedor SET observacao = 'PRAZO CONFIRMADO' WHERE id_cotacao_compra_fornecedor = 9106013;
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem)
VALUES (9106014, 910601, 9104, 2);
SELECT pg_sleep(2);
COMMIT;
SQL
a=$!
sleep 0.7
PGUSER=acosta psql -X -q -v VERBOSITY=terse -d "$db" \
    -c "SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(910601)" >"$out/b" 2>&1
wait $a
posicoes=$(conta "SELECT posicoes FROM teste.posicoes")
if grep -q "ERROR" "$out/a" || grep -q "duplicate key" "$out/b" \
   || { ! grep -q "ERROR:  As posições dos participantes foram alteradas por outro usuário!" "$out/b" \
        && [ "$posicoes" != "9101@1 9104@2 9103@3" ]; }; then
    echo "renumerar: FALHOU ($posicoes)"; echo "--- msilva:"; cat "$out/a"; echo "--- acosta:"; cat "$out/b"
    falhas=$((falhas + 1))
else
    echo "renumerar durante uma inclusão: $posicoes $(grep -o 'ERROR:.*' "$out/b")"
fi

# Both add a participant at position 4.
PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -d "$db" >"$out/a" 2>&1 <<'SQL' &
BEGIN;
INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem) VALUES (910601, 9102, 4);
SELECT pg_sleep(2);
COMMIT;
SQL
a=$!
sleep 0.7
PGUSER=acosta psql -X -q -At -v VERBOSITY=terse -d "$db" >"$out/b" 2>&1 <<'SQL'
CREATE FUNCTION pg_temp.incluir() RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem) VALUES (910601, 9105, 4);
  RETURN 'incluído';
EXCEPTION WHEN OTHERS THEN
  RETURN pkg_erro.mensagem_erro(SQLERRM);
END $$;
SELECT pg_temp.incluir();
SQL
wait $a
if grep -q "^Outro usuário incluiu um participante nesta posição ao mesmo tempo!" "$out/b" && ! grep -q ERROR "$out/a"; then
    echo "incluir na mesma posição: $(cat "$out/b")"
else
    echo "incluir na mesma posição: FALHOU"; echo "--- msilva:"; cat "$out/a"; echo "--- acosta:"; cat "$out/b"
    falhas=$((falhas + 1))
fi

rm -rf "$out"
exit $falhas
