# Where the project's own cluster lives, and the libpq environment to reach
# it. Sourced by ./db, ./run, ./bench. When the caller already names a server
# (PGSERVICE or PGHOST), that server is used and no cluster is managed here.
VELTA_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$VELTA_TOP/tools/pg.sh"

if [ -n "${PGSERVICE:-}" ] || [ -n "${PGHOST:-}" ]; then
    VELTA_EXTERNAL=1
else
    VELTA_EXTERNAL=0
    if pg_can_reach "$VELTA_TOP"; then
        VELTA_ROOT="$VELTA_TOP/.pgdata"
    else
        # The postgres user cannot walk into the checkout (a home folder, say).
        VELTA_ROOT="/var/tmp/velta-$(echo -n "$VELTA_TOP" | md5sum | cut -c1-8)"
    fi
    export PGHOST="$VELTA_ROOT/sock" PGPORT=5432
    export PGPASSFILE="$VELTA_ROOT/pgpass" PGSERVICEFILE="$VELTA_ROOT/pg_service.conf"
fi
