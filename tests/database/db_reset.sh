#!/usr/bin/env bash
# ./db reset starts over even when the database it replaces can no longer be
# upgraded (a demo migration that fails when applied again).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
export VELTA_DB="reset_$$"
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $VELTA_DB WITH (FORCE)"' EXIT

"$top/db" reset >/dev/null
psql -X -q -d "$VELTA_DB" -c "DELETE FROM public.schema_migration WHERE arquivo = 'demo/0100_gerador_compras.sql'"
if "$top/db" start >/dev/null 2>&1; then
    echo "the broken database still upgrades: the test shows nothing"; exit 1
fi
"$top/db" reset >/dev/null
n=$(psql -X -At -d "$VELTA_DB" -c "SELECT count(*) FROM public.schema_migration WHERE arquivo = 'demo/0100_gerador_compras.sql'")
[ "$n" = 1 ] || { echo "reset did not rebuild the demo"; exit 1; }
echo "reset rebuilt a database that could not be upgraded"
