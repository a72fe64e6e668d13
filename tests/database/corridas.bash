# Shared by the race scripts (corrida_*.sh), sourced after they set `here`:
# a throw-away database named after the script, the `corrida` of two buyers
# and a one-value query.
db="$(basename "$0" .sh)_$$"
psql -X -q -d postgres -c "CREATE DATABASE $db TEMPLATE velta_template" || exit 1
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
out=$(mktemp -d)
falhas=0

# corrida NOME "PRIMEIRO" "SEGUNDO" MENSAGEM_ESPERADA: msilva takes the first
# step and waits before committing; acosta tries the second meanwhile.
corrida() {
    local nome=$1 primeiro=$2 segundo=$3 esperada=$4
    PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -d "$db" \
        -c "BEGIN" -c "SELECT $primeiro" -c "SELECT pg_sleep(2)" -c "COMMIT" >"$out/a" 2>&1 &
    local a=$!
    sleep 0.7
    PGUSER=acosta psql -X -q -v VERBOSITY=terse -d "$db" -c "SELECT $segundo" >"$out/b" 2>&1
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
