#!/usr/bin/env bash
# Two buyers on the closed purchase of one process at the same time: the
# first holds its transaction open for a moment, the second arrives
# meanwhile. Exactly one of them may succeed; the other gets the step's
# message, and nothing is written twice.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/corridas.bash"

fechada() {
    psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f - >/dev/null <<SQL || exit 1
DELETE FROM velta_mat.pagamento_compra WHERE numero_processo = 910461;
DELETE FROM velta_mat.ordem_compra WHERE numero_processo = 910461;
UPDATE velta_mat.processo_compra SET situacao = 'D' WHERE numero_processo = 910461;
SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910461);
SQL
}

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
CALL teste.processo(910461);
CALL teste.solicitacao(910461, 9101, 10); CALL teste.solicitacao(910461, 9102, 5);
CALL teste.participante(910461, 9101, 1); CALL teste.participante(910461, 9102, 2, 1, 94);
CALL teste.itens(910461);
CALL teste.preco(910461, 1, 9101, 2); CALL teste.preco(910461, 2, 9101, 3);
CALL teste.preco(910461, 1, 9102, 4); CALL teste.preco(910461, 2, 9102, 3);
CALL teste.encerrar(910461);
SELECT pkg_cotacao_compra.apurar_vencedor(910461, '2024-01-15', 'N');
SQL

confere() {
    local nome=$1 sql=$2 esperado=$3
    local obtido; obtido=$(conta "$sql")
    [ "$obtido" = "$esperado" ] || { echo "$nome: esperado $esperado, obtido $obtido"; falhas=$((falhas + 1)); }
}
liberar="pkg_cotacao_compra.liberar_ordem_compra(2024, 910461)"
desfazer="pkg_cotacao_compra.excluir_ordem_compra(2024, 910461)"
parcela="pkg_ordem_compra.alterar_parcela(2024, 910461, 9101, 91, NULL, 1.00)"

fechada
corrida "liberar e liberar" "$liberar" "$liberar" \
        "As Ordens de Compra deste processo já foram liberadas para aprovação por outro usuário!"
confere "liberar e liberar" "SELECT count(*) FILTER (WHERE liberada = 1) || '/' || count(*)
                               FROM velta_mat.ordem_compra WHERE numero_processo = 910461" "2/2"

fechada
corrida "desfazer e liberar" "$desfazer" "$liberar" "Esta Compra já foi reaberta por outro usuário!"
confere "desfazer e liberar" "SELECT (SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = 910461)
                                 || '/' || (SELECT count(*) FROM velta_mat.pagamento_compra WHERE numero_processo = 910461)
                                 || '/' || situacao FROM velta_mat.processo_compra WHERE numero_processo = 910461" "0/0/D"

fechada
corrida "liberar e alterar parcela" "$liberar" "$parcela" \
        "As Ordens de Compra deste processo já foram liberadas para aprovação por outro usuário!"

fechada
corrida "desfazer e alterar parcela" "$desfazer" "$parcela" "Esta Compra já foi reaberta por outro usuário!"

fechada
corrida "desfazer e desfazer" "$desfazer" "$desfazer" "Esta Compra já foi reaberta por outro usuário!"

rm -rf "$out"
exit $falhas
