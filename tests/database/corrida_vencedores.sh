#!/usr/bin/env bash
# Two buyers change the winners of one process at the same time: the first
# holds its transaction open for a moment, the second arrives meanwhile,
# waits for it and then gets the message of the step the first took.
# Nothing is done twice and nothing half.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/corridas.bash"

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
CALL teste.processo(910441);
CALL teste.solicitacao(910441, 9101, 10); CALL teste.solicitacao(910441, 9102, 5);
CALL teste.participante(910441, 9101, 1); CALL teste.participante(910441, 9102, 2);
CALL teste.itens(910441);
CALL teste.preco(910441, 1, 9101, 2); CALL teste.preco(910441, 2, 9101, 3);
CALL teste.preco(910441, 1, 9102, 4); CALL teste.preco(910441, 2, 9102, 3);
CALL teste.encerrar(910441);
SELECT pkg_cotacao_compra.apurar_vencedor(910441, '2024-01-15', 'N');
-- Both buyers may extend closed offers.
UPDATE velta_rh.funcionario SET permite_prorrogar_entr_venc = 1 WHERE username IN ('MSILVA', 'ACOSTA');
SQL

confere() { # NOME VALOR_ESPERADO CONSULTA
    local v; v=$(conta "$3")
    [ "$v" = "$2" ] || { echo "$1: esperado $2, veio $v"; falhas=$((falhas + 1)); }
}

# The orders exist: both extend the closed offer of 1 from 10 days, the second too late.
conta "SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910441)" >/dev/null
corrida "prorrogar" "pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104411, 20, 94, 10, 91)" \
        "pkg_cotacao_compra_fornecedor.prorrogar_prazos(9104411, 30, 94, 10, 91)" \
        "A proposta deste participante foi alterada por outro usuário!"
confere "prorrogar: prazo" "20" "SELECT prazo_entrega FROM velta_mat.cotacao_compra_fornecedor
                                  WHERE id_cotacao_compra_fornecedor = 9104411"
confere "prorrogar: histórico" "2" "SELECT count(*) FROM velta_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra = 910441"
confere "prorrogar: ordem" "20" "SELECT prazo_entrega FROM velta_mat.ordem_compra
                                  WHERE numero_processo = 910441 AND codigo_fornecedor = 9101"
conta "SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910441)" >/dev/null

# One clears the winners while the other changes the winner of 9101.
corrida "limpar e mudar" "pkg_cotacao_compra.cancelar_apuracao_vencedor(910441)" \
        "pkg_cotacao_compra_material.mudar_vencedor(910441, 9104412, 9101, 'ENTREGA MAIS SEGURA')" \
        "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário!"
confere "limpar e mudar: vencedores" "0" "SELECT count(*) FROM teste.vencedores WHERE processo = 910441"

# One clears the winners while the other splits 9101 with more than was asked for.
conta "SELECT pkg_cotacao_compra.apurar_vencedor(910441, '2024-01-15', 'N')" >/dev/null
corrida "limpar e dividir" "pkg_cotacao_compra.cancelar_apuracao_vencedor(910441)" \
        "pkg_cotacao_compra_material.aplicar_vencedores(910441, 9101, '{9104411,9104412}', '{6,6}',
         '{9104411,9104412}', 'DIVIDIR', 'DUAS A MAIS')" \
        "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário!"
confere "limpar e dividir: quantidades" "10|10" \
        "SELECT string_agg(trim_scale(quantidade)::text, '|' ORDER BY id_cotacao_compra_fornecedor)
           FROM velta_mat.cotacao_compra_material WHERE codigo_material = 9101
            AND id_cotacao_compra_fornecedor IN (9104411, 9104412)"
confere "limpar e dividir: justificativas" "0" \
        "SELECT count(justificativa_quantidade) FROM velta_mat.cotacao_compra_material
          WHERE id_cotacao_compra_fornecedor IN (9104411, 9104412)"

# One closes the purchase while the other changes the winner of 9101.
conta "SELECT pkg_cotacao_compra.apurar_vencedor(910441, '2024-01-15', 'N')" >/dev/null
corrida "fechar e mudar" "pkg_cotacao_compra.gerar_ordem_compra(2024, 910441)" \
        "pkg_cotacao_compra_material.mudar_vencedor(910441, 9104412, 9101, 'ENTREGA MAIS SEGURA')" \
        "Esta Compra já foi fechada por outro usuário!"
confere "fechar e mudar: vencedores" "9101:1|9102:2" \
        "SELECT string_agg(material || ':' || posicoes, '|' ORDER BY material) FROM teste.vencedores
          WHERE processo = 910441"
confere "fechar e mudar: ordens" "2" "SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = 910441"

rm -rf "$out"
exit $falhas
