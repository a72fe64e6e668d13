# Shared shell functions for the project's private PostgreSQL clusters.
# Sourced by ./db, tools/testcluster and the benchmarks.

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
VELTA_BUYERS="msilva acosta rlima"
# Logins with a generated password: the buyers, the supplier portal, the
# notification sender.
VELTA_LOGINS="$VELTA_BUYERS velta_web velta_sender"
VELTA_DB=${VELTA_DB:-velta}

# PostgreSQL refuses to run as root: run its programs as the postgres user.
as_pg() {
    if [ "$(id -u)" = 0 ]; then
        id postgres >/dev/null 2>&1 || useradd --system --home-dir /var/lib/postgresql --shell /bin/sh postgres
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# True when every folder above DIR lets the postgres user through.
pg_can_reach() {
    [ "$(id -u)" != 0 ] && return 0
    id postgres >/dev/null 2>&1 || useradd --system --home-dir /var/lib/postgresql --shell /bin/sh postgres
    runuser -u postgres -- test -x "$1"
}

# pg_cluster_init ROOT: a new cluster in ROOT/data, socket in ROOT/sock,
# random buyer passwords in ROOT/pgpass and a service file ROOT/pg_service.conf.
pg_cluster_init() {
    local root=$1
    mkdir -p "$root/data" "$root/sock" "$root/xdg"
    chmod 700 "$root/xdg"
    if [ "$(id -u)" = 0 ]; then
        as_pg true
        chown postgres: "$root/data" "$root/sock"
    fi
    chmod 700 "$root/data"
    as_pg "$PGBIN/initdb" -D "$root/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --auth-host=reject >"$root/initdb.log" 2>&1 \
        || { cat "$root/initdb.log" >&2; return 1; }
    # The administrator connects through the private socket without a password;
    # every other login needs its password.
    {
        echo "local all postgres trust"
        echo "local all all scram-sha-256"
    } | as_pg tee "$root/data/pg_hba.conf" >/dev/null
    : >"$root/pgpass"
    chmod 600 "$root/pgpass"
    pg_add_passwords "$root"
    cat >"$root/pg_service.conf" <<SVC
[velta]
host=$root/sock
port=5432
dbname=$VELTA_DB
SVC
}

# Random passwords in ROOT/pgpass for the logins that have none yet (a
# cluster made before a login existed gets it on its next start).
pg_add_passwords() {
    local root=$1 u
    for u in $VELTA_LOGINS; do
        grep -q "^\*:\*:\*:$u:" "$root/pgpass" 2>/dev/null \
            || echo "*:*:*:$u:$(head -c 18 /dev/urandom | base64 | tr -d '/+=')" >>"$root/pgpass"
    done
}

# pg_cluster_start ROOT [postgres options...]
pg_cluster_start() {
    local root=$1; shift
    as_pg "$PGBIN/pg_ctl" -D "$root/data" -l "$root/data/server.log" -w -t 60 \
        -o "-k $root/sock -c listen_addresses='' -p 5432 $*" start >/dev/null \
        || { tail -20 "$root/data/server.log" >&2; return 1; }
}

pg_cluster_stop() {
    local root=$1
    [ -f "$root/data/postmaster.pid" ] || return 0
    as_pg "$PGBIN/pg_ctl" -D "$root/data" -m fast -w stop >/dev/null
}

pg_cluster_running() {
    [ -f "$1/data/postmaster.pid" ] && as_pg "$PGBIN/pg_ctl" -D "$1/data" status >/dev/null 2>&1
}

# Sets the logins' passwords from ROOT/pgpass (roles are cluster-wide).
pg_set_passwords() {
    local root=$1 db=$2 line user pw
    pg_add_passwords "$root"
    while IFS= read -r line; do
        user=$(cut -d: -f4 <<<"$line"); pw=$(cut -d: -f5 <<<"$line")
        psql -X -q -v ON_ERROR_STOP=1 -h "$root/sock" -U postgres -d "$db" \
             -v u="$user" -v p="$pw" >/dev/null <<'SQL'
SELECT format('ALTER ROLE %I PASSWORD %L', :'u', :'p') WHERE EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'u') \gexec
SQL
    done <"$root/pgpass"
}
