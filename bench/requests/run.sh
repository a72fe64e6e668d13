#!/usr/bin/env bash
# Server time of adding 200 requests to a process of 10 participants in one
# call of pkg_solicitacao_compra.inclui_solicitacoes (approval-authority
# rules on, proposal items, the contract step), median of 5 runs, run by a
# buyer's login. The screen sends this one statement for the whole selection.
# Needs the PG* environment and VELTA_BENCH_DB (a copy of the template).
set -euo pipefail
db=${VELTA_BENCH_DB:?VELTA_BENCH_DB names the benchmark database}
sql() { psql -X -q -v ON_ERROR_STOP=1 -d "$db" "$@"; }

# Five processes of company 2 (authority rules on), each with 10 participants
# and 200 free approved requests of family 1 (one set of rules) of its own.
sql -At >/dev/null <<'SQL'
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS public.bench_solicitacao (rodada int, numero_processo numeric, ano numeric, numero numeric);
TRUNCATE public.bench_solicitacao;
GRANT SELECT ON public.bench_solicitacao TO velta_user;
DO $$
DECLARE
  v_numero numeric;
BEGIN
  FOR r IN 1..5 LOOP
    v_numero := nextval('velta_mat.sq_numero_processo_compra');
    INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, descricao, codigo_usuario, codigo_empresa)
    VALUES (extract(year FROM current_date), v_numero, 'BENCH SOLICITACOES', 'MSILVA', 2);
    INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
    VALUES (nextval('velta_mat.sq_cotacao_compra'), extract(year FROM current_date), v_numero);
    INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)
    SELECT c.id_cotacao_compra, f.codigo_fornecedor, row_number() OVER (ORDER BY f.codigo_fornecedor)
      FROM velta_mat.cotacao_compra c
     CROSS JOIN (SELECT codigo_fornecedor FROM velta_mat.fornecedor WHERE situacao = 'A'
                  ORDER BY codigo_fornecedor LIMIT 10) f
     WHERE c.numero_processo = v_numero;
    WITH novas AS (
      INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, tipo, codigo_material, quantidade,
                                                codigo_unidade_medida, aprovado, data_aprovacao)
      SELECT extract(year FROM current_date), 2, 1, m.codigo_material, n, m.codigo_unidade_medida, 'S', current_date
        FROM generate_series(1, 200) n
        JOIN (SELECT codigo_material, codigo_unidade_medida, row_number() OVER (ORDER BY codigo_material) - 1 AS k,
                     count(*) OVER () AS total
                FROM velta_mat.material WHERE codigo_familia = 1) m ON m.k = n % m.total
      RETURNING ano_solicitacao, numero_solicitacao)
    INSERT INTO public.bench_solicitacao SELECT r, v_numero, ano_solicitacao, numero_solicitacao FROM novas;
  END LOOP;
END $$;
ANALYZE;
SQL

PGUSER=msilva psql -X -q -v ON_ERROR_STOP=1 -d "$db" -At -F ' ' <<'SQL'
SET ROLE velta_user;
CREATE FUNCTION pg_temp.medir() RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_ms     numeric[] := '{}';
  v_t0     timestamptz;
  v_numero numeric;
  v_anos   numeric[];
  v_nums   numeric[];
  v_linhas int;
BEGIN
  FOR r IN 1..5 LOOP
    SELECT min(numero_processo), array_agg(ano ORDER BY numero), array_agg(numero ORDER BY numero)
      INTO v_numero, v_anos, v_nums
      FROM public.bench_solicitacao WHERE rodada = r;
    v_t0 := clock_timestamp();
    SELECT count(*) FILTER (WHERE codigo IS NULL) INTO v_linhas
      FROM pkg_solicitacao_compra.inclui_solicitacoes(extract(year FROM current_date), v_numero, v_anos, v_nums);
    v_ms := v_ms || (extract(epoch FROM clock_timestamp() - v_t0) * 1000)::numeric;
    IF v_linhas <> 200 THEN
      RAISE EXCEPTION 'expected 200 requests added, got %', v_linhas;
    END IF;
  END LOOP;
  RETURN (SELECT round(percentile_cont(0.5) WITHIN GROUP (ORDER BY x)::numeric, 1) FROM unnest(v_ms) x);
END $$;
SELECT 'BENCH', 'add_requests_200_servidor', pg_temp.medir(), 'ms';
SQL
