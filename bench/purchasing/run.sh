#!/usr/bin/env bash
# Server time of the two heavy purchasing routines on a large demo company:
# winner determination on one process of 20 participants x 300 materials and
# order generation for its 20 winning suppliers (median of 5 runs each), run
# by a buyer's login.
# Also loads the large demo (10,000 processes) and reports how long it took.
# Needs the PG* environment and VELTA_BENCH_DB (a copy of the template).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
db=${VELTA_BENCH_DB:?VELTA_BENCH_DB names the benchmark database}
sql() { psql -X -q -v ON_ERROR_STOP=1 -d "$db" "$@"; }

if [ -z "$(sql -At -c "SELECT 1 FROM pg_namespace WHERE nspname = 'velta_demo'")" ]; then
    sql -f "$top/database/demo/0100_gerador_compras.sql" >/dev/null
fi

# Two sessions, one per core, 5,000 processes each.
inicio=$(date +%s%N)
sql -c "SELECT velta_demo.gerar_cadastros()" >/dev/null
sql -c "SELECT velta_demo.gerar(5000, 5, 8, 'bench-a')" >/dev/null &
a=$!
sql -c "SELECT velta_demo.gerar(5000, 5, 8, 'bench-b')" >/dev/null
wait $a
ms=$(( ($(date +%s%N) - inicio) / 1000000 ))
echo "BENCH demo_grande_10000_processos $((ms / 1000)).$(( (ms % 1000) / 100 )) s"

# The process of 20 x 300, timed as the demo buyer msilva logs in: the
# server's rights, company and value checks are in place.
numero=$(sql -At -c "SELECT (velta_demo.gerar_processo(1, 0, current_date, 20, 300, 'bench', true)).numero_processo")
sql -c "ANALYZE" >/dev/null
PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -d "$db" -At -F ' ' -v numero="$numero" <<'SQL'
SET ROLE velta_user;
CREATE FUNCTION pg_temp.medir(v_numero numeric) RETURNS TABLE (nome text, ms numeric) LANGUAGE plpgsql AS $$
DECLARE
  v_ano     numeric;
  v_cotacao numeric;
  v_t0      timestamptz;
  v_apurar  numeric[] := '{}';
  v_gerar   numeric[] := '{}';
BEGIN
  SELECT c.ano_processo, c.id_cotacao_compra INTO v_ano, v_cotacao
    FROM velta_mat.cotacao_compra c WHERE c.numero_processo = v_numero;
  FOR i IN 1..5 LOOP
    v_t0 := clock_timestamp();
    PERFORM pkg_cotacao_compra.apurar_vencedor(v_cotacao, current_date, 'N');
    v_apurar := v_apurar || (extract(epoch FROM clock_timestamp() - v_t0) * 1000)::numeric;
    v_t0 := clock_timestamp();
    PERFORM pkg_cotacao_compra.gerar_ordem_compra(v_ano, v_numero);
    v_gerar := v_gerar || (extract(epoch FROM clock_timestamp() - v_t0) * 1000)::numeric;
    IF (SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = v_numero) <> 20 THEN
      RAISE EXCEPTION 'expected 20 orders';
    END IF;
    PERFORM pkg_cotacao_compra.excluir_ordem_compra(v_ano, v_numero);
    PERFORM pkg_cotacao_compra.cancelar_apuracao_vencedor(v_cotacao);
  END LOOP;
  RETURN QUERY
    SELECT 'apurar_vencedor_300x20', round(percentile_cont(0.5) WITHIN GROUP (ORDER BY x)::numeric, 1)
      FROM unnest(v_apurar) x
    UNION ALL
    SELECT 'gerar_ordem_compra_20', round(percentile_cont(0.5) WITHIN GROUP (ORDER BY x)::numeric, 1)
      FROM unnest(v_gerar) x;
END $$;
SELECT 'BENCH', nome, ms, 'ms' FROM pg_temp.medir(:numero);
SQL
