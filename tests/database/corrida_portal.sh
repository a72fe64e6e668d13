#!/usr/bin/env bash
# The portal writes an offer while a buyer closes that participant or
# determines the winners. Whoever locks the participant first goes first:
# 1. the portal's change, still uncommitted, holds up the closing, so the
#    winners are determined on what the supplier offered;
# 2. a closing still uncommitted holds up the portal, which then gets its
#    refusal and changes nothing;
# 3. a buyer extending a closed offer holds up the winner determination.
# Each session is a psql fed one statement at a time; the steps are ordered
# by the server's lock waits (pg_stat_activity), never by timing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
db="corrida_portal_$$"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE velta_template" || exit 1
out=$(mktemp -d)
declare -A entrada pid
encerra() {
    local s
    for s in "${!entrada[@]}"; do eval "exec ${entrada[$s]}>&-"; done
    for s in "${!pid[@]}"; do wait "${pid[$s]}" 2>/dev/null; done
    psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"
    rm -rf "$out"
}
trap encerra EXIT
falhas=0

# 910901..910903 (company 1): ALFA (1) and BETA (2) offer screws at the same
# price in 10 days; ALFA is closed, and in 910903 BETA too.
psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/fixture_compras.sql" -f - >/dev/null <<'SQL' || exit 1
DO $$
DECLARE
  n numeric;
BEGIN
  FOREACH n IN ARRAY ARRAY[910901, 910902, 910903] LOOP
    CALL teste.processo(n, 1);
    CALL teste.solicitacao(n, 9101, 10);
    CALL teste.participante(n, 9101, 1); CALL teste.participante(n, 9102, 2);
    CALL teste.itens(n);
    CALL teste.preco(n, 1, 9101, 2); CALL teste.preco(n, 2, 9101, 2);
    UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1
     WHERE id_cotacao_compra_fornecedor = n * 10 + 1 OR (n = 910903 AND id_cotacao_compra = n);
    PERFORM pkg_cotacao_compra_fornecedor.registra_token_web(n * 10 + 2, 'beta-' || n || '-0f3a8d2c6e1b9f5a7d4c');
  END LOOP;
END $$;
SQL
conta() { psql -X -q -At -d "$db" -c "$1"; }

# sessao NOME USUARIO: a psql of its own, reading what envia sends it.
sessao() {
    mkfifo "$out/$1.in"
    PGAPPNAME="corrida_$1" PGUSER=$2 psql -X -q -v VERBOSITY=terse -d "$db" <"$out/$1.in" >"$out/$1.out" 2>&1 &
    pid[$1]=$!
    local f
    exec {f}>"$out/$1.in"
    entrada[$1]=$f
}
# envia NOME SQL: sends a statement followed by a mark; the mark is in $marca.
passo=0
envia() {
    passo=$((passo + 1)); marca="passo-$passo"
    printf '%s\n\\echo %s\n' "$2" "$marca" >&"${entrada[$1]}"
}
terminou() { grep -qx "$2" "$out/$1.out"; }
# espera NOME MARCA: until the session has answered up to the mark.
espera() {
    local i
    for ((i = 0; i < 1200; i++)); do terminou "$1" "$2" && return 0; sleep 0.05; done
    echo "$1 não respondeu"; return 1
}
# espera_bloqueio NOME MARCA: until the session waits for a lock (0), or
# answers without having waited (1).
espera_bloqueio() {
    local i
    for ((i = 0; i < 1200; i++)); do
        [ "$(conta "SELECT count(*) FROM pg_stat_activity
                     WHERE datname = current_database() AND application_name = 'corrida_$1'
                       AND wait_event_type = 'Lock'")" = 1 ] && return 0
        terminou "$1" "$2" && return 1
        sleep 0.05
    done
    return 1
}
falha() { echo "$1: FALHOU"; for s in "${!entrada[@]}"; do echo "--- $s:"; cat "$out/$s.out"; done; falhas=$((falhas + 1)); }

sessao portal velta_web
sessao msilva msilva
sessao acosta acosta
envia msilva "SET ROLE velta_user;"; espera msilva "$marca" || exit 1
envia acosta "SET ROLE velta_user;"; espera acosta "$marca" || exit 1

# 1. BETA shortens its delivery (the winners' tie-break) before the buyer closes it.
envia portal "BEGIN; SELECT pkg_cotacao_web.vincula_sessao('beta-910901-0f3a8d2c6e1b9f5a7d4c');
              UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 3, marca = 'BETA EXPRESSA';"
espera portal "$marca" || exit 1
envia msilva "UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9109012;"
fecha=$marca
if espera_bloqueio msilva "$fecha"; then
    envia portal "COMMIT;"; espera portal "$marca" || exit 1
    espera msilva "$fecha" || exit 1
    envia msilva "SELECT pkg_cotacao_compra.apurar_vencedor(910901, '2024-01-15', 'N');"; espera msilva "$marca" || exit 1
    vencedor=$(conta "SELECT posicoes FROM teste.vencedores WHERE processo = 910901")
    if [ "$vencedor" = 2 ] && ! grep -q ERROR "$out/portal.out" "$out/msilva.out"; then
        echo "portal antes do encerramento: o encerramento esperou; vence a posição $vencedor"
    else
        falha "portal antes do encerramento (vencedor: $vencedor)"
    fi
else
    falha "portal antes do encerramento: o encerramento não esperou o portal"
    envia portal "ROLLBACK;"; espera portal "$marca"
fi

# 2. The buyer closes BETA and determines the winners while the portal's change arrives.
envia msilva "BEGIN; UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = 9109022;"
espera msilva "$marca" || exit 1
envia portal "SELECT pkg_cotacao_web.vincula_sessao('beta-910902-0f3a8d2c6e1b9f5a7d4c');
              UPDATE velta_mat.cotacao_compra_material SET prazo_entrega = 3, marca = 'BETA ATRASADA';"
escreve=$marca
if espera_bloqueio portal "$escreve"; then
    envia msilva "SELECT pkg_cotacao_compra.apurar_vencedor(910902, '2024-01-15', 'N'); COMMIT;"
    espera msilva "$marca" || exit 1
    espera portal "$escreve" || exit 1
    item=$(conta "SELECT prazo_entrega || ' ' || coalesce(marca, '-') FROM velta_mat.cotacao_compra_material
                   WHERE id_cotacao_compra_fornecedor = 9109022")
    vencedor=$(conta "SELECT posicoes FROM teste.vencedores WHERE processo = 910902")
    if grep -q "ERROR:  Não é possível alterar os dados, a cotação está encerrada!" "$out/portal.out" \
       && [ "$item" = "10 -" ] && [ "$vencedor" = 1 ]; then
        echo "portal depois do encerramento: o portal esperou e foi recusado; vence a posição $vencedor"
    else
        falha "portal depois do encerramento (item de BETA: $item, vencedor: $vencedor)"
    fi
else
    falha "portal depois do encerramento: o portal não esperou o encerramento"
    envia msilva "ROLLBACK;"; espera msilva "$marca"
fi

# 3. msilva extends ALFA's closed offer while acosta determines the winners.
envia msilva "BEGIN; UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 30 WHERE id_cotacao_compra_fornecedor = 9109031;"
espera msilva "$marca" || exit 1
envia acosta "SELECT pkg_cotacao_compra.apurar_vencedor(910903, '2024-01-15', 'N');"
apura=$marca
if espera_bloqueio acosta "$apura"; then
    envia msilva "COMMIT;"; espera msilva "$marca" || exit 1
    espera acosta "$apura" || exit 1
    if ! grep -q ERROR "$out/acosta.out" "$out/msilva.out" \
       && [ "$(conta "SELECT count(*) FROM teste.vencedores WHERE processo = 910903")" = 1 ]; then
        echo "prorrogação durante a apuração: a apuração esperou"
    else
        falha "prorrogação durante a apuração"
    fi
else
    falha "prorrogação durante a apuração: a apuração não esperou"
    envia msilva "ROLLBACK;"; espera msilva "$marca"
fi

exit $falhas
