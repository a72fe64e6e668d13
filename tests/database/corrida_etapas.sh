#!/usr/bin/env bash
# Two buyers take the same step of one process at the same time: the first
# holds its transaction open for a moment, the second arrives meanwhile.
# Exactly one of them may succeed; the other gets the step's message.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/corridas.bash"

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
CALL teste.processo(910071);
CALL teste.solicitacao(910071, 9101, 10); CALL teste.solicitacao(910071, 9102, 5);
CALL teste.participante(910071, 9101, 1); CALL teste.participante(910071, 9102, 2);
CALL teste.itens(910071);
CALL teste.preco(910071, 1, 9101, 2); CALL teste.preco(910071, 2, 9101, 3);
CALL teste.preco(910071, 1, 9102, 4); CALL teste.preco(910071, 2, 9102, 3);
CALL teste.encerrar(910071);
SQL

corrida "apurar vencedor" "pkg_cotacao_compra.apurar_vencedor(910071, '2024-01-15', 'N')" \
        "pkg_cotacao_compra.apurar_vencedor(910071, '2024-01-15', 'N')" \
        "O Vencedor já foi apurado por outro usuário!"
[ "$(conta "SELECT count(*) FROM teste.vencedores WHERE processo = 910071 AND posicoes !~ ','")" = 2 ] \
    || { echo "apurar vencedor: vencedores errados"; falhas=$((falhas + 1)); }

corrida "fechar compra" "pkg_cotacao_compra.gerar_ordem_compra(2024, 910071)" \
        "pkg_cotacao_compra.gerar_ordem_compra(2024, 910071)" \
        "Esta Compra já foi fechada por outro usuário!"
[ "$(conta "SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = 910071")" = 2 ] \
    || { echo "fechar compra: ordens duplicadas"; falhas=$((falhas + 1)); }

corrida "reabrir compra" "pkg_cotacao_compra.excluir_ordem_compra(2024, 910071)" \
        "pkg_cotacao_compra.excluir_ordem_compra(2024, 910071)" \
        "Esta Compra já foi reaberta por outro usuário!"

corrida "limpar vencedor" "pkg_cotacao_compra.cancelar_apuracao_vencedor(910071)" \
        "pkg_cotacao_compra.cancelar_apuracao_vencedor(910071)" \
        "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário!"
[ "$(conta "SELECT count(*) FROM teste.vencedores WHERE processo = 910071")" = 0 ] \
    || { echo "limpar vencedor: restaram vencedores"; falhas=$((falhas + 1)); }

rm -rf "$out"
exit $falhas
