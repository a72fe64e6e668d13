#!/usr/bin/env bash
# Two buyers take the same step of one process at the same time: the first
# holds its transaction open for a moment, the second arrives meanwhile.
# Exactly one of them may succeed; the other gets the step's message.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db="corrida_etapas_$$"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE velta_template" || exit 1
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
out=$(mktemp -d)
falhas=0

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
CALL teste.processo(910071);
CALL teste.solicitacao(910071, 9101, 10); CALL teste.solicitacao(910071, 9102, 5);
CALL teste.participante(910071, 9101, 1); CALL teste.participante(910071, 9102, 2);
CALL teste.itens(910071);
CALL teste.preco(910071, 1, 9101, 2); CALL teste.preco(910071, 2, 9101, 3);
CALL teste.preco(910071, 1, 9102, 4); CALL teste.preco(910071, 2, 9102, 3);
CALL teste.encerrar(910071);
SQL

# corrida NOME "PASSO" MENSAGEM_ESPERADA: msilva takes the step and waits
# before committing; acosta tries the same step meanwhile.
corrida() {
    local nome=$1 passo=$2 esperada=$3
    PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -d "$db" \
        -c "BEGIN" -c "SELECT $passo" -c "SELECT pg_sleep(2)" -c "COMMIT" >"$out/a" 2>&1 &
    local a=$!
    sleep 0.7
    PGUSER=acosta psql -X -q -v VERBOSITY=terse -d "$db" -c "SELECT $passo" >"$out/b" 2>&1
    wait $a
    local ra=$?
    if [ $ra -eq 0 ] && grep -q "ERROR:  $esperada" "$out/b"; then
        echo "$nome: o primeiro conseguiu, o segundo recebeu: $(grep -o 'ERROR:.*' "$out/b")"
    else
        echo "$nome: FALHOU"; echo "--- primeiro:"; cat "$out/a"; echo "--- segundo:"; cat "$out/b"
        falhas=$((falhas + 1))
    fi
}
conta() { psql -X -q -At -d "$db" -c "$1"; }

corrida "apurar vencedor" "pkg_cotacao_compra.apurar_vencedor(910071, '2024-01-15', 'N')" \
        "O Vencedor já foi apurado por outro usuário!"
[ "$(conta "SELECT count(*) FROM teste.vencedores WHERE processo = 910071 AND posicoes !~ ','")" = 2 ] \
    || { echo "apurar vencedor: vencedores errados"; falhas=$((falhas + 1)); }

corrida "fechar compra" "pkg_cotacao_compra.gerar_ordem_compra(2024, 910071)" \
        "Esta Compra já foi fechada por outro usuário!"
[ "$(conta "SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = 910071")" = 2 ] \
    || { echo "fechar compra: ordens duplicadas"; falhas=$((falhas + 1)); }

corrida "reabrir compra" "pkg_cotacao_compra.excluir_ordem_compra(2024, 910071)" \
        "Esta Compra já foi reaberta por outro usuário!"

corrida "limpar vencedor" "pkg_cotacao_compra.cancelar_apuracao_vencedor(910071)" \
        "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário!"
[ "$(conta "SELECT count(*) FROM teste.vencedores WHERE processo = 910071")" = 0 ] \
    || { echo "limpar vencedor: restaram vencedores"; falhas=$((falhas + 1)); }

rm -rf "$out"
exit $falhas
