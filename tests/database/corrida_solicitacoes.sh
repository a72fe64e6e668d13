#!/usr/bin/env bash
# Two buyers add the same request to two processes at once: msilva's call
# holds the request while acosta's waits for it; once msilva commits,
# acosta is told the request is no longer pending. The request ends in one
# process, with proposal items in that one only. The order is forced by
# waiting on the sessions' states, not on time.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db="corrida_solicitacoes_$$"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE velta_template" || exit 1
out=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"; rm -rf "$out"' EXIT

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
CALL teste.processo(936101); CALL teste.processo(936102);
CALL teste.participante(936101, 9101, 1); CALL teste.participante(936102, 9102, 1);
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, codigo_unidade_medida, aprovado)
VALUES (2024, 936001, 91, 9101, 10, 'UN', 'S');
SQL
conta() { psql -X -q -At -d "$db" -c "$1"; }
# Waits until the session named $1 is in the state the condition $2 describes.
espera() {
    for _ in $(seq 1 600); do
        [ "$(conta "SELECT count(*) FROM pg_stat_activity WHERE datname = '$db' AND application_name = '$1' AND $2")" = 1 ] \
            && return 0
        sleep 0.1
    done
    echo "sessão $1 não chegou a: $2"; exit 1
}

mkfifo "$out/msilva"
PGUSER=msilva PGAPPNAME=corrida_msilva psql -X -q -At -v VERBOSITY=terse -d "$db" <"$out/msilva" >"$out/a" 2>&1 &
a=$!
exec 3>"$out/msilva"
echo "BEGIN;" >&3
echo "SELECT coalesce(codigo, 'incluída') FROM pkg_solicitacao_compra.inclui_solicitacoes(2024, 936101, '{2024}', '{936001}');" >&3
espera corrida_msilva "state = 'idle in transaction'"

PGUSER=acosta PGAPPNAME=corrida_acosta psql -X -q -At -v VERBOSITY=terse -d "$db" -c \
    "SELECT coalesce(codigo, 'incluída') || ' ' || coalesce(mensagem, '')
       FROM pkg_solicitacao_compra.inclui_solicitacoes(2024, 936102, '{2024}', '{936001}')" >"$out/b" 2>&1 &
b=$!
espera corrida_acosta "wait_event_type = 'Lock'"
echo "COMMIT;" >&3
exec 3>&-
wait $a; wait $b

processo=$(conta "SELECT numero_processo FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 936001")
itens=$(conta "SELECT string_agg(id_cotacao_compra_fornecedor::text, ',') FROM velta_mat.cotacao_compra_material
               WHERE codigo_material = 9101 AND id_cotacao_compra_fornecedor IN (9361011, 9361021)")
if [ "$(cat "$out/a")" = "incluída" ] && grep -q "^VM301 A Solicitação de Compra 2024/936001 não está mais pendente" "$out/b" \
   && [ "$processo" = 936101 ] && [ "$itens" = 9361011 ]; then
    echo "mesma solicitação em dois processos: msilva $(cat "$out/a"); acosta $(cut -c1-60 "$out/b")"
else
    echo "mesma solicitação em dois processos: FALHOU (processo $processo, itens $itens)"
    echo "--- msilva:"; cat "$out/a"; echo "--- acosta:"; cat "$out/b"
    exit 1
fi
