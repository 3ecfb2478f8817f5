#!/usr/bin/env bash
# The private PostgreSQL cluster of the project.
#
#   scripts/db.sh start | stop | status
#   scripts/db.sh create NAME [--demo|--large|--tenyears]
#                                                fresh database with the whole schema (and the demo,
#                                                a year of a busy plant, or ten years of it)
#   scripts/db.sh upgrade NAME                   add the steps the database lacks, apply changed rules
#   scripts/db.sh drop NAME
#   scripts/db.sh psql NAME [psql arguments]
#   scripts/db.sh check NAME                     print every broken invariant of the data; fails when any
#   scripts/db.sh template                       build the test templates of this schema when missing
#   scripts/db.sh template-names                 their names
#   scripts/db.sh drop-leftovers                 drop test databases of test runs that are gone
#   scripts/db.sh odbc                           write the private ODBC files, print their folder
#
# The cluster listens on 127.0.0.1:${ZELVAR_PGPORT:-55432} with password authentication.
# Its folder is $ZELVAR_PGDATA, or by default a folder under the user's data folder
# (under /var/lib/zelvar when run as root, since the server cannot run as root and
# must be able to reach its folder).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PORT=${ZELVAR_PGPORT:-55432}
if [ "$(id -u)" = 0 ]; then
    DEFAULT_HOME=/var/lib/zelvar
else
    DEFAULT_HOME=${XDG_DATA_HOME:-$HOME/.local/share}/zelvar
fi
ZHOME=${ZELVAR_HOME:-$DEFAULT_HOME}
PGDATA_DIR=${ZELVAR_PGDATA:-$ZHOME/pgdata}
ODBC_DIR=${ZELVAR_ODBC_DIR:-$ZHOME/odbc}
# A cluster runs with the server version that made it; a new one gets the newest installed.
if [ -f "$PGDATA_DIR/PG_VERSION" ] && [ -d "/usr/lib/postgresql/$(cat "$PGDATA_DIR/PG_VERSION")/bin" ]; then
    PGBIN=/usr/lib/postgresql/$(cat "$PGDATA_DIR/PG_VERSION")/bin
else
    PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
fi
export PGHOST=127.0.0.1 PGPORT=$PORT PGUSER=sys PGPASSWORD=wexbrun PGOPTIONS='-c client_min_messages=warning'
# Data loaded here (the demo's "today") is dated as the workstation dates it,
# as the program's own connections do, whatever zone the server runs in.
if [ -z "${PGTZ:-}" ]; then
    PGTZ=${TZ:-$(readlink -f /etc/localtime 2>/dev/null | sed -n 's|.*/zoneinfo/||p')}
    export PGTZ=${PGTZ:-UTC}
fi

# Demo logins besides sys: login, password, display name.
DEMO_LOGINS="talvina econom milvena"
DEMO_PASSWORD=demo

as_server_user() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

is_running() {
    [ -f "$PGDATA_DIR/PG_VERSION" ] && as_server_user "$PGBIN/pg_ctl" -D "$PGDATA_DIR" status >/dev/null 2>&1
}

cmd_start() {
    if [ ! -f "$PGDATA_DIR/PG_VERSION" ]; then
        mkdir -p "$PGDATA_DIR"
        if [ "$(id -u)" = 0 ]; then
            chown postgres:postgres "$PGDATA_DIR"
            chmod 755 "$ZHOME"
        fi
        chmod 700 "$PGDATA_DIR"
        local pwfile
        # The password reaches initdb in a file only its reader may read, never
        # on a command line.
        pwfile=$(mktemp)
        chmod 600 "$pwfile"
        echo wexbrun >"$pwfile"
        if [ "$(id -u)" = 0 ]; then chown postgres "$pwfile"; fi
        as_server_user "$PGBIN/initdb" -D "$PGDATA_DIR" -U sys --pwfile="$pwfile" \
            --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
        rm -f "$pwfile"
        cat >>"$PGDATA_DIR/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
port = $PORT
unix_socket_directories = ''
datestyle = 'iso, dmy'
timezone = 'Europe/Moscow'
max_connections = 200
shared_buffers = 256MB
logging_collector = off
EOF
        echo "host all all 127.0.0.1/32 scram-sha-256" >"$PGDATA_DIR/pg_hba.conf"
    fi
    # Clusters made before kept nothing safe on disk (fsync off for all of
    # them, the development database too): only test databases may go
    # without waiting for the disk, each by its own setting.
    if grep -Eq '^(fsync|full_page_writes|synchronous_commit) = off' "$PGDATA_DIR/postgresql.conf" 2>/dev/null; then
        as_server_user sed -i -E '/^(fsync|full_page_writes|synchronous_commit) = off$/d' "$PGDATA_DIR/postgresql.conf"
        if is_running; then as_server_user "$PGBIN/pg_ctl" -D "$PGDATA_DIR" reload >/dev/null; fi
    fi
    if ! is_running; then
        if ! as_server_user "$PGBIN/pg_ctl" -D "$PGDATA_DIR" -l "$PGDATA_DIR/server.log" -w -t 60 start >/dev/null; then
            echo "The database server did not start; the end of its log ($PGDATA_DIR/server.log):" >&2
            tail -n 40 "$PGDATA_DIR/server.log" >&2 || true
            exit 1
        fi
    fi
}

cmd_stop() {
    if is_running; then as_server_user "$PGBIN/pg_ctl" -D "$PGDATA_DIR" -m fast -w stop >/dev/null; fi
}

cmd_status() {
    if is_running; then echo "running on 127.0.0.1:$PORT ($PGDATA_DIR)"; else echo "stopped ($PGDATA_DIR)"; return 3; fi
}

q() { "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -d "${DB:-postgres}" "$@"; }

exists_db() {
    [ "$(DB=postgres q -tAc "select 1 from pg_database where datname = '$1'")" = 1 ]
}

# The demo logins of database $1 (after its schema, which makes the
# groups): made when the cluster lacks them, with the demo password, each in
# the group its name has, as a plant's administrator puts a login there.
ensure_logins() {
    local l group
    for l in $DEMO_LOGINS; do
        # On standard input: a password never stands on a command line.
        DB=postgres q -v login="$l" -v password="$DEMO_PASSWORD" >/dev/null <<'EOF'
select format('create role %I login password %L in role zelvar_user', :'login', :'password')
 where not exists (select 1 from pg_roles where rolname = :'login') \gexec
EOF
        group=$(DB=$1 q -tA -v login="$l" <<'EOF'
select substr(public.default_group(:'login'), length('zelvar_') + 1);
EOF
)
        PATH="$PGBIN:$PATH" "$ROOT/scripts/server.sh" set-group "$1" "$l" "$group" >/dev/null
    done
}

# The schema goes in as on any plant's server: scripts/server.sh install.
load_schema() {
    PATH="$PGBIN:$PATH" "$ROOT/scripts/server.sh" install "$1" >/dev/null
}

schema_hash() {
    cat "$ROOT"/db/steps/*.sql "$ROOT"/db/rules/*.sql "$ROOT"/db/demo/*.sql "$ROOT/scripts/db.sh" \
        "$ROOT/scripts/server.sh" | sha1sum | cut -c1-16
}

cmd_create() {
    local name=$1 extra=${2:-}
    cmd_start
    if exists_db "$name"; then echo "database $name exists" >&2; return 1; fi
    # Texts sort as a Russian reader expects (Cyrillic first, "ё" with "е").
    DB=postgres q -c "create database \"$name\" owner sys template template0 encoding 'UTF8' locale_provider icu icu_locale 'ru-RU' locale 'C.UTF-8'"
    DB=postgres q -c "alter database \"$name\" set datestyle = 'iso, dmy'" >/dev/null
    load_schema "$name"
    case "$extra" in
        --demo) ensure_logins "$name"; DB=$name q -f "$ROOT/db/demo/demo.sql" >/dev/null ;;
        --large) ensure_logins "$name"; DB=$name q -f "$ROOT/db/demo/demo.sql" >/dev/null
                 DB=$name q -f "$ROOT/db/demo/large.sql" >/dev/null ;;
        --tenyears) ensure_logins "$name"; DB=$name q -f "$ROOT/db/demo/demo.sql" >/dev/null
                 DB=$name q -f "$ROOT/db/demo/large.sql" >/dev/null
                 DB=$name q -f "$ROOT/db/demo/tenyears.sql" >/dev/null ;;
        "") ;;
        *) echo "unknown option $extra" >&2; return 2 ;;
    esac
}

cmd_drop() {
    cmd_start
    DB=postgres q -c "drop database if exists \"$1\" with (force)"
}

# Templates the tests copy their databases from, named after the hash of the
# schema, so checkouts with different schemas on one cluster never drop each
# other's: zelvar_tmpl_<hash> (schema only) and zelvar_tmpl_demo_<hash>
# (schema and demo data).  Test databases skip waiting for the disk.
template_names() {
    local h
    h=$(schema_hash | cut -c1-8)
    echo "zelvar_tmpl_$h zelvar_tmpl_demo_$h"
}

cmd_template() {
    cmd_start
    local t
    for t in $(template_names); do
        if exists_db "$t" && [ "$(DB=postgres q -tAc "select shobj_description(oid, 'pg_database') from pg_database where datname = '$t'")" = ready ]; then
            continue
        fi
        if exists_db "$t"; then
            # Left half made by an interrupted run.
            DB=postgres q -c "alter database \"$t\" is_template false" >/dev/null
            cmd_drop "$t" >/dev/null
        fi
        case "$t" in
            zelvar_tmpl_demo_*) cmd_create "$t" --demo ;;
            *) cmd_create "$t" ;;
        esac
        DB=postgres q -c "alter database \"$t\" set synchronous_commit = off" >/dev/null
        DB=postgres q -c "comment on database \"$t\" is 'ready'" >/dev/null
        DB=postgres q -c "alter database \"$t\" is_template true" >/dev/null
    done
}

# Test databases (zt_<test>_<pid>_<id>) whose test process is gone: left by a
# run that crashed.  Those of running tests, of any checkout, stay.
cmd_drop_leftovers() {
    cmd_start
    local name pid
    for name in $(DB=postgres q -tAc "select datname from pg_database where datname ~ '^zt_[a-z0-9_]+_[0-9]+_[0-9a-f]+\$'"); do
        pid=$(echo "$name" | sed -E 's/^.*_([0-9]+)_[0-9a-f]+$/\1/')
        if [ ! -d "/proc/$pid" ]; then
            cmd_drop "$name" >/dev/null
        fi
    done
}

# Private ODBC set-up: the PostgreSQL driver with its connection log switched
# off, and the data source "zelvar_dev".  Point ODBCSYSINI and ODBCINI at it.
# The database's invariants (check_invariants() of the schema): stock against
# the movement log, free balances, timesheet cells against their records,
# route and line counters, the shipping ledger, received lines.  The same
# function answers on any server: psql -c 'select * from check_invariants()'.
cmd_check() {
    local out
    out=$("$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -At -F ' | ' -d "$1" \
          -c "select rule, detail from public.check_invariants() order by 1, 2")
    if [ -z "$out" ]; then
        echo "$1: no violations"
        return 0
    fi
    echo "$out"
    echo "$1: $(printf '%s\n' "$out" | wc -l) violation(s)" >&2
    return 1
}

cmd_odbc() {
    mkdir -p "$ODBC_DIR"
    local drv
    drv=$(ls /usr/lib/*/odbc/psqlodbcw.so 2>/dev/null | head -n 1)
    cat >"$ODBC_DIR/odbcinst.ini.new" <<EOF
[ODBC]
Trace=No

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode version)
Driver=$drv
Debug=0
CommLog=0
UsageCount=1
EOF
    cat >"$ODBC_DIR/odbc.ini.new" <<EOF
[zelvar_dev]
Description=ZELVAR demo database
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$PORT
Database=zelvar_dev
Debug=0
CommLog=0
BoolsAsChar=1
TrueIsMinus1=0
TextAsLongVarchar=1
UnknownsAsLongVarchar=0
MaxVarcharSize=255
UseDeclareFetch=0
SSLmode=disable
EOF
    mv "$ODBC_DIR/odbcinst.ini.new" "$ODBC_DIR/odbcinst.ini"
    mv "$ODBC_DIR/odbc.ini.new" "$ODBC_DIR/odbc.ini"
    echo "$ODBC_DIR"
}

case "${1:-}" in
    start) cmd_start ;;
    stop) cmd_stop ;;
    status) cmd_status ;;
    create) [ $# -ge 2 ] || { echo "usage: $0 create NAME [--demo|--large|--tenyears]" >&2; exit 2; }
            cmd_create "$2" "${3:-}" ;;
    upgrade) [ $# -ge 2 ] || { echo "usage: $0 upgrade NAME" >&2; exit 2; }
             cmd_start; PATH="$PGBIN:$PATH" "$ROOT/scripts/server.sh" upgrade "$2" --no-backup ;;
    drop) [ $# -ge 2 ] || { echo "usage: $0 drop NAME" >&2; exit 2; }; cmd_drop "$2" ;;
    psql) [ $# -ge 2 ] || { echo "usage: $0 psql NAME" >&2; exit 2; }
          cmd_start; name=$2; shift 2; exec "$PGBIN/psql" -X -d "$name" "$@" ;;
    exists) cmd_start; exists_db "$2" ;;
    check) [ $# -ge 2 ] || { echo "usage: $0 check NAME" >&2; exit 2; }; cmd_start; cmd_check "$2" ;;
    template) cmd_template ;;
    template-names) template_names ;;
    drop-leftovers) cmd_drop_leftovers ;;
    odbc) cmd_odbc ;;
    *) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
