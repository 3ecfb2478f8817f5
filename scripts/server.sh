#!/usr/bin/env bash
# The plant's database on any PostgreSQL server (15 or newer): install, upgrade,
# logins.  Run by the plant's administrator with an administrator account of
# that server; nothing here depends on the private development cluster.
#
#   scripts/server.sh [-h HOST] [-p PORT] [-U ADMIN] install DB [--demo]
#       the database (made when missing, Russian sort order), the group role
#       zelvar_user, the whole schema with its routines, views, triggers and
#       required rows, the date style the client relies on; on a database of
#       an earlier version: the upgrade below
#   scripts/server.sh [...] upgrade DB          the missing numbered steps of db/steps and the
#       rules of db/rules when they changed, in one transaction
#   scripts/server.sh [...] version DB          the schema version of the database and of these files
#   scripts/server.sh [...] add-login DB LOGIN "Фамилия Имя Отчество"
#       a database account in zelvar_user with its person and user rows; the
#       password is read from standard input (asked twice on a terminal)
#   scripts/server.sh [...] reset-password DB LOGIN    a new password, read the same way
#   scripts/server.sh [...] check DB            the data's invariants, one line per violation
#
# The administrator's password comes from PGPASSWORD, ~/.pgpass, or psql asks
# for it.  Passwords never stand on a command line.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DBDIR=${ZELVAR_SCHEMA_DIR:-$ROOT/db}

while getopts "h:p:U:" opt; do
    case $opt in
        h) export PGHOST=$OPTARG ;;
        p) export PGPORT=$OPTARG ;;
        U) export PGUSER=$OPTARG ;;
        *) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"

q() { psql -X -q -v ON_ERROR_STOP=1 -d "$1" "${@:2}"; }
value() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -c "$2"; }

# The schema version of these files: the number of the last step of db/steps.
files_version() {
    local last
    last=$(ls "$DBDIR"/steps/[0-9]*.sql 2>/dev/null | sed 's|.*/||; s|_.*||' | sort -n | tail -n 1)
    echo $((10#${last:-0}))
}

# The digest of the rules of these files, in the order they are applied.
files_digest() { cat "$DBDIR"/rules/[0-9]*.sql | sha256sum | cut -c1-64; }

# The version of a database: 0 without the schema, 1 for the first release
# (which kept no version), else what it records.
db_version() {
    case "$(value "$1" "select case when to_regclass('public.schema_version') is not null then 'v'
                                     when to_regclass('public.ver') is not null then '1' else '0' end")" in
        v) value "$1" "select max(version) from public.schema_version" ;;
        1) echo 1 ;;
        *) echo 0 ;;
    esac
}

# The digest of the rules a database holds (empty before they were recorded).
db_digest() {
    value "$1" "select case when exists (select 1 from information_schema.columns where table_schema = 'public'
                                           and table_name = 'schema_version' and column_name = 'rules_digest')
                            then (select max(rules_digest) from public.schema_version) end"
}

# psql arguments applying the steps after version $1 and then every rules
# file, recording the version and the rules' digest: one transaction with -1.
change_args() {
    local from=$1 f n
    for f in "$DBDIR"/steps/[0-9]*.sql; do
        [ -e "$f" ] || continue
        n=$((10#$(basename "$f" | sed 's/_.*//')))
        if [ "$n" -gt "$from" ]; then
            printf '%s\0' -f "$f"
            # The first release keeps no version; the table comes with step 2.
            if [ "$n" -ge 2 ]; then printf '%s\0' -c "update public.schema_version set version = $n"; fi
        fi
    done
    for f in "$DBDIR"/rules/[0-9]*.sql; do printf '%s\0' -f "$f"; done
    printf '%s\0' -v "digest=$(files_digest)" -f "$RECORD_DIGEST"
}

RECORD_DIGEST=$(mktemp)
trap 'rm -f "$RECORD_DIGEST"' EXIT
echo "update public.schema_version set rules_digest = :'digest';" >"$RECORD_DIGEST"

cmd_install() {
    local db=$1 extra=${2:-} v
    if [ "$(value postgres "select count(*) from pg_database where datname = '$db'")" = 0 ]; then
        # Texts sort as a Russian reader expects (Cyrillic first, "ё" with "е").
        q postgres -c "create database \"$db\" template template0 encoding 'UTF8' locale_provider icu
                       icu_locale 'ru-RU' locale 'C.UTF-8'"
    fi
    # The account the program connects with before the login (to read the
    # logins and the version gate): made when the server lacks it, in the group.
    q postgres >/dev/null <<EOF
do \$\$ begin
    if not exists (select 1 from pg_roles where rolname = 'zelvar_user') then
        create role zelvar_user nologin;
    end if;
    if not exists (select 1 from pg_roles where rolname = 'sys') then
        create role sys login password 'wexbrun';
    end if;
    if not (select rolsuper from pg_roles where rolname = 'sys') then
        grant zelvar_user to sys;
    end if;
end \$\$;
EOF
    # Dates come and go as day.month.year, whatever the server's own setting.
    q postgres -c "alter database \"$db\" set datestyle = 'iso, dmy'"
    v=$(db_version "$db")
    if [ "$v" = 0 ]; then
        # Every step and then the rules, in one transaction.
        mapfile -d '' -t args < <(change_args 0)
        q "$db" -1 "${args[@]}" >/dev/null
        echo "$db: installed, schema version $(db_version "$db")"
    else
        cmd_upgrade "$db"
    fi
    case "$extra" in
        --demo) q "$db" -f "$DBDIR/demo/demo.sql" >/dev/null ;;
        "") ;;
        *) echo "unknown option $extra" >&2; return 2 ;;
    esac
}

cmd_upgrade() {
    local db=$1 v want
    v=$(db_version "$db")
    want=$(files_version)
    if [ "$v" = 0 ]; then echo "$db holds no schema of the program: install it first" >&2; return 1; fi
    if [ "$v" -gt "$want" ]; then
        echo "$db is at schema version $v, newer than these files ($want): use the newer program's files" >&2
        return 1
    fi
    if [ "$v" = "$want" ] && [ "$(db_digest "$db")" = "$(files_digest)" ]; then
        echo "$db: schema version $v, nothing to do"; return 0
    fi
    mapfile -d '' -t args < <(change_args "$v")
    # The missing steps and the rules in one transaction: the database is
    # upgraded whole or not at all.
    q "$db" -1 "${args[@]}" >/dev/null
    if [ "$v" = "$want" ]; then
        echo "$db: schema version $v, rules applied again"
    else
        echo "$db: upgraded from schema version $v to $(db_version "$db")"
    fi
}

read_password() {
    local p p2
    if [ -t 0 ]; then
        read -rsp "Пароль для $1: " p; echo >&2
        read -rsp "Ещё раз: " p2; echo >&2
        [ "$p" = "$p2" ] || { echo "Пароли не совпадают" >&2; return 1; }
    else
        IFS= read -r p || true
    fi
    [ -n "$p" ] || { echo "Пустой пароль" >&2; return 1; }
    printf '%s' "$p"
}

# SQL text of a literal: quotes doubled.
literal() { printf "'%s'" "${1//\'/\'\'}"; }

# Runs the SQL on standard input, which holds a password, in one transaction
# with statement logging off: the password reaches neither a command line
# nor the server's log.
with_secret() {
    { cat <<'EOF'
do $$ begin
    perform set_config('log_min_error_statement', 'panic', true);
    perform set_config('log_statement', 'none', true);
exception when insufficient_privilege then null;
end $$;
EOF
      cat; } | q "$1" -1 >/dev/null
}

check_login() {
    [[ "$1" =~ ^[a-z_][a-z0-9_]{0,29}$ ]] || {
        echo "Логин: латинские строчные буквы, цифры и «_», не более 30 знаков" >&2; return 1; }
}

cmd_add_login() {
    local db=$1 login=$2 caption=$3 password
    check_login "$login"
    password=$(read_password "$login")
    with_secret "$db" <<EOF
do \$\$ begin
    if not exists (select 1 from pg_roles where rolname = $(literal "$login")) then
        execute format('create role %I login password %L', $(literal "$login"), $(literal "$password"));
    else
        execute format('alter role %I login password %L', $(literal "$login"), $(literal "$password"));
    end if;
    execute format('grant zelvar_user to %I', $(literal "$login"));
end \$\$;
insert into cmn_contractor.person(s_caption, b_employee)
select $(literal "$caption"), true
 where not exists (select 1 from adm_user.users where s_name = $(literal "$login"));
insert into adm_user.users(s_name, s_caption, id_person)
select $(literal "$login"), $(literal "$caption"), currval(pg_get_serial_sequence('cmn_contractor.person', 'id'))
 where not exists (select 1 from adm_user.users where s_name = $(literal "$login"));
EOF
    echo "$db: login $login ready"
}

cmd_reset_password() {
    local db=$1 login=$2 password
    check_login "$login"
    [ "$(value "$db" "select count(*) from pg_roles where rolname = $(literal "$login")")" = 1 ] \
        || { echo "Нет такого логина: $login" >&2; return 1; }
    password=$(read_password "$login")
    with_secret "$db" <<EOF
do \$\$ begin
    execute format('alter role %I password %L', $(literal "$login"), $(literal "$password"));
end \$\$;
EOF
    echo "$db: password of $login changed"
}

cmd_check() {
    local out
    out=$(psql -X -q -v ON_ERROR_STOP=1 -At -F ' | ' -d "$1" \
          -c "select rule, detail from public.check_invariants() order by 1, 2")
    if [ -z "$out" ]; then echo "$1: no violations"; return 0; fi
    echo "$out"
    echo "$1: $(printf '%s\n' "$out" | wc -l) violation(s)" >&2
    return 1
}

need() { [ "$1" -ge "$2" ] || { sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }; }

case "${1:-}" in
    install) need $# 2; cmd_install "$2" "${3:-}" ;;
    upgrade) need $# 2; cmd_upgrade "$2" ;;
    version) need $# 2; echo "database: $(db_version "$2"), files: $(files_version)" ;;
    add-login) need $# 4; cmd_add_login "$2" "$3" "$4" ;;
    reset-password) need $# 3; cmd_reset_password "$2" "$3" ;;
    check) need $# 2; cmd_check "$2" ;;
    *) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
