#!/usr/bin/env bash
# The plant's database on any PostgreSQL server (15 or newer): install, upgrade,
# logins.  Run by the plant's administrator with an administrator account of
# that server; nothing here depends on the private development cluster.
#
#   scripts/server.sh [-h HOST] [-p PORT] [-U ADMIN] install DB [--demo]
#       the database (made when missing, Russian sort order), the whole schema
#       with its routines, views, triggers, required rows and group roles, the
#       date style the client relies on; connecting to the database is then
#       only for the program's groups (zelvar_user), not for every role of the
#       server; no account is made.  On a database of an earlier version: the
#       upgrade below
#   scripts/server.sh [...] upgrade DB [--no-backup]
#       a backup first (see backup; its file is named), then the missing
#       numbered steps of db/steps and the rules of db/rules when they
#       changed, in one transaction; the version gate is cleared, so the
#       upgraded release's program is let in whatever build connected before
#   scripts/server.sh [...] backup DB [FILE] [--keep N]
#       a consistent dump of the database (pg_dump, custom format) into FILE,
#       or into $ZELVAR_BACKUP_DIR (else the current folder) as
#       DB-schemaV-YYYYMMDD-HHMMSS.dump; --keep N then deletes all but the N
#       newest such backups of DB there
#   scripts/server.sh [...] restore FILE DB
#       a backup into a new database DB: of this schema version it gets the
#       rules, the rights and the invariants' check; of an older one it waits
#       for upgrade
#   scripts/server.sh [...] version DB          the schema version of the database and of these files
#   scripts/server.sh [...] add-login DB LOGIN "Фамилия Имя Отчество" [--group GROUP]
#       a login of the program with its person and user rows, in exactly one
#       group: admin, office, accept, econom or master (without --group the
#       one its name has: econom econom; kestrova, milvena, orsanova master;
#       sys, talvina accept; any other office).  An existing login gets the new
#       password (and the group when one is named; else it keeps its own) and
#       is opened again when it was closed.  The
#       password is read from standard input (asked twice on a terminal)
#   scripts/server.sh [...] set-group DB LOGIN GROUP     the login into another group
#   scripts/server.sh [...] reset-password DB LOGIN      a new password, read the same way
#   scripts/server.sh [...] disable-login DB LOGIN       the login closed: it no longer connects,
#       its sessions are ended, its user row is marked closed today
#   scripts/server.sh [...] gate DB [--reset]   the version gate's stamp (the newest build that
#       has connected); --reset clears it, so the next program to connect writes its own
#   scripts/server.sh [...] check DB            the data's invariants, one line per violation
#   scripts/server.sh uninstall-help            what stays on the server and the workstations
#       after the package is removed, and how to remove it
#
# Only logins of the program are changed: a role of the server that is a
# superuser, may make roles or databases, is a group or stands outside the
# program's groups is refused.  The administrator's password comes from
# PGPASSWORD, ~/.pgpass, or is asked for once per command.  Passwords never stand on a
# command line and never reach the server: it gets their SCRAM-SHA-256
# verifier, computed here.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DBDIR=${ZELVAR_SCHEMA_DIR:-$ROOT/db}

usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; }

while getopts "h:p:U:" opt; do
    case $opt in
        h) export PGHOST=$OPTARG ;;
        p) export PGPORT=$OPTARG ;;
        U) export PGUSER=$OPTARG ;;
        *) usage; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
unset ZELVAR_VERIFIER

# Every value reaches SQL as a psql variable (-v name=value, used as :'name'
# or :"name"); the SQL itself comes on standard input and is this script's
# own text.  Errors the server raises for the administrator are printed
# without psql's prefix.
run_sql() {
    local err rc=0
    { err=$(psql -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -d "$1" "${@:2}" -f - 2>&1 >&3 3>&-) || rc=$?; } 3>&1
    if [ -n "$err" ]; then sed -E 's/^psql:[^:]*:[0-9]+: (ERROR|ОШИБКА): +//' <<<"$err" >&2; fi
    return $rc
}
q() { psql -X -q -v ON_ERROR_STOP=1 -d "$1" "${@:2}"; }
value() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -c "$2"; }

# A database's name as psql takes it for a name and nothing else (no
# connection string): lower-case Latin letters, digits and "_".
check_db_name() {
    [[ "$1" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || {
        echo "Имя базы данных: латинские строчные буквы, цифры и «_», не более 63 знаков, не с цифры" >&2
        return 1; }
}

db_exists() {
    [ "$(run_sql postgres -tA -v db="$1" <<<"select count(*) from pg_database where datname = :'db'")" = 1 ]
}

# A database the command works on: a proper name, and on the server.
existing_db() {
    check_db_name "$1"
    db_exists "$1" || { echo "На сервере нет базы данных $1" >&2; return 1; }
}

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

# The administrator's password, asked once per command when the server wants
# one and neither PGPASSWORD nor ~/.pgpass gives it; every psql after this
# takes it from the environment of this script's own processes.
admin_password_once() {
    local err
    [ -z "${PGPASSWORD:-}" ] || return 0
    err=$(psql -X -w -q -d postgres -c 'select 1' 2>&1 >/dev/null) && return 0
    case "$err" in
        *password*|*пароль*) ;;
        *) return 0 ;;   # another trouble: the command itself says what
    esac
    [ -r /dev/tty ] || return 0
    IFS= read -rsp "Пароль администратора сервера${PGUSER:+ ($PGUSER)}: " PGPASSWORD </dev/tty || true
    echo >&2
    export PGPASSWORD
}

# The file the last backup of this command went to.
LAST_BACKUP=

# Where backups go when no file is named.
backup_dir() { echo "${ZELVAR_BACKUP_DIR:-$PWD}"; }

# backup DB [FILE] [--keep N]: prints the file written.
cmd_backup() {
    local db=$1 file=$2 keep=$3 v dir old
    existing_db "$db"
    if [ -n "$keep" ] && ! [[ "$keep" =~ ^[1-9][0-9]{0,3}$ ]]; then
        echo "--keep: число от 1 до 9999" >&2; return 2
    fi
    v=$(db_version "$db")
    if [ -z "$file" ]; then
        dir=$(backup_dir)
        mkdir -p "$dir"
        file=$dir/$db-schema$v-$(date +%Y%m%d-%H%M%S).dump
        # Two backups within one second: the second waits for the next.
        if [ -e "$file" ]; then sleep 1; file=$dir/$db-schema$v-$(date +%Y%m%d-%H%M%S).dump; fi
    elif [ -n "$keep" ]; then
        echo "--keep only with backups named by this script (no FILE)" >&2; return 2
    fi
    if [ -e "$file" ]; then echo "Файл $file уже есть: резервная копия не записана" >&2; return 1; fi
    # Readable by the administrator alone: the dump holds the plant's pay.
    ( umask 077; pg_dump -Fc -d "$db" -f "$file.part" ) || { rm -f "$file.part"; return 1; }
    mv "$file.part" "$file"
    LAST_BACKUP=$file
    echo "$db: backup $file (schema version $v)"
    if [ -n "$keep" ]; then
        # The newest first, by time written.
        while IFS= read -r old; do
            rm -f -- "$old" && echo "$db: old backup $old deleted"
        done < <(ls -1t -- "$dir/$db"-schema[0-9]*-[0-9]*-[0-9]*.dump 2>/dev/null | tail -n +$((keep + 1)))
    fi
}

# The plant's schemas, whose functions nobody may call before the rules grant it.
PLANT_SCHEMAS="public cmn_department hrms_staffpos adm_role adm_user cmn_contractor cmn_inventory_items cmn_msm
cmn_gds_and_srv cmn_classifier mnf_operation mnf_proc_tech mnf_app mnf_doc stk_stocks stk_purchase accounts_dep
adm_history"

# Connecting only for the program's groups (and a non-superuser administrator).
restrict_connect() {
    run_sql postgres -v db="$1" <<'EOF'
revoke connect on database :"db" from public;
grant connect on database :"db" to zelvar_user;
select format('grant connect on database %I to %I', :'db', current_user)
 where not (select rolsuper from pg_roles where rolname = current_user) \gexec
EOF
}

cmd_restore() {
    local file=$1 db=$2 v want
    check_db_name "$db"
    [ -r "$file" ] || { echo "Нет файла $file" >&2; return 1; }
    if db_exists "$db"; then
        echo "База данных $db уже есть: восстановление идёт только в новую базу" >&2; return 1
    fi
    pg_restore -l -- "$file" >/dev/null 2>&1 || { echo "$file — не резервная копия (pg_dump -Fc)" >&2; return 1; }
    run_sql postgres -v db="$db" <<'EOF'
create database :"db" template template0 encoding 'UTF8' locale_provider icu icu_locale 'ru-RU' locale 'C.UTF-8';
alter database :"db" set datestyle = 'iso, dmy';
EOF
    # Owners and rights are the rules' to give (and the roles may be other
    # ones on this server): the data comes back, all of it or none.
    if ! pg_restore --no-owner --no-acl --exit-on-error --single-transaction -d "$db" -- "$file"; then
        run_sql postgres -v db="$db" <<<'drop database :"db";' || true
        echo "$db: the backup could not be restored; nothing is left of it" >&2
        return 1
    fi
    restrict_connect "$db"
    # Until the rules give them, no one but the administrator calls a function.
    run_sql "$db" -v schemas="$PLANT_SCHEMAS" <<'EOF'
select format('revoke all on all functions in schema %I from public', nspname)
  from pg_namespace where nspname = any(regexp_split_to_array(:'schemas', '\s+')) \gexec
EOF
    v=$(db_version "$db")
    want=$(files_version)
    if [ "$v" -gt "$want" ]; then
        echo "$db: restored, schema version $v is newer than these files ($want): use the newer program's files" >&2
        return 1
    fi
    if [ "$v" -lt "$want" ]; then
        echo "$db: restored at schema version $v, older than these files ($want): upgrade it next"
        return 0
    fi
    # The same version: the rules anew (owners, rights, the gate), then the check.
    mapfile -d '' -t args < <(change_args "$v")
    q "$db" -1 "${args[@]}" >/dev/null
    echo "$db: restored, schema version $v"
    cmd_check "$db"
}

cmd_uninstall_help() {
    cat <<'EOF'
Removing the package (apt remove zelvar) takes away the program, the schema files and
zelvar-server; it leaves, on purpose:
  on the server:   every plant database, the group roles zelvar_user, zelvar_owner,
                   zelvar_admin, zelvar_office, zelvar_accept, zelvar_econom, zelvar_master,
                   and the logins made with add-login; backups and the backup timer's folder
                   (/var/lib/zelvar-backups); a timer enabled with systemctl stays enabled
                   until disabled
  on workstations: /etc/zelvar/zelvar.conf (removed by apt purge), each user's
                   ~/.config/zelvar (settings) and ~/.local/share/zelvar/exports
                   (spreadsheets written by the program)
To remove a plant's data for good, after a last backup:
  systemctl disable --now zelvar-backup@DB.timer
  dropdb DB
  and, when no other plant database on the server uses them, each login (dropuser LOGIN)
  and the roles zelvar_master zelvar_econom zelvar_accept zelvar_office zelvar_admin
  zelvar_owner zelvar_user (dropuser; zelvar_owner only once nothing is owned by it).
EOF
}

cmd_install() {
    local db=$1 extra=${2:-} v
    check_db_name "$db"
    case "$extra" in
        --demo)
            [ -r "$DBDIR/demo/demo.sql" ] || {
                echo "The demo data is not part of the package: install --demo from the source tree" >&2; return 2; } ;;
        "") ;;
        *) echo "unknown option $extra" >&2; return 2 ;;
    esac
    if ! db_exists "$db"; then
        # Texts sort as a Russian reader expects (Cyrillic first, "ё" with "е").
        run_sql postgres -v db="$db" <<'EOF'
create database :"db" template template0 encoding 'UTF8' locale_provider icu icu_locale 'ru-RU' locale 'C.UTF-8';
EOF
    fi
    # Dates come and go as day.month.year, whatever the server's own setting.
    run_sql postgres -v db="$db" <<'EOF'
alter database :"db" set datestyle = 'iso, dmy';
EOF
    v=$(db_version "$db")
    if [ "$v" = 0 ]; then
        # Every step and then the rules, in one transaction.
        mapfile -d '' -t args < <(change_args 0)
        q "$db" -1 "${args[@]}" >/dev/null
        echo "$db: installed, schema version $(db_version "$db")"
    else
        cmd_upgrade "$db"
    fi
    # Only the program's logins connect (through zelvar_user, which the rules
    # make), and the administrator; a superuser connects anyway.
    restrict_connect "$db"
    if [ "$extra" = --demo ]; then q "$db" -f "$DBDIR/demo/demo.sql" >/dev/null; fi
}

cmd_upgrade() {
    local db=$1 option=${2:-} v want
    case "$option" in
        --no-backup|"") ;;
        *) echo "unknown option $option" >&2; return 2 ;;
    esac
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
    if [ "$option" != --no-backup ]; then
        cmd_backup "$db" "" "" || { echo "$db: no backup, so no upgrade (--no-backup upgrades without one)" >&2; return 1; }
    fi
    mapfile -d '' -t args < <(change_args "$v")
    # The missing steps and the rules in one transaction: the database is
    # upgraded whole or not at all.  The version gate is cleared with it: the
    # stamp a build of the release before left (an old release rebuilt later
    # may stand above the new one's) locks no one out; the first program of
    # the new release to connect writes its own.
    if ! q "$db" -1 "${args[@]}" -c "update public.ver set d = 0, t = 0" >/dev/null; then
        echo "$db: the upgrade failed and was undone: the database is as it was, schema version $v${LAST_BACKUP:+; its backup from just before is $LAST_BACKUP}" >&2
        return 1
    fi
    if [ "$v" = "$want" ]; then
        echo "$db: schema version $v, rules applied again"
    else
        echo "$db: upgraded from schema version $v to $(db_version "$db")"
    fi
}

# --- logins -------------------------------------------------------------------

# A login's name: a plain name, and none of the names the server and the
# program keep for their own roles.
check_login() {
    [[ "$1" =~ ^[a-z_][a-z0-9_]{0,29}$ ]] || {
        echo "Логин: латинские строчные буквы, цифры и «_», не более 30 знаков" >&2; return 1; }
    case "$1" in
        postgres|pg_*|zelvar_*) echo "Имя $1 занято ролями сервера и программы: это не логин программы" >&2; return 1 ;;
    esac
}

check_group() {
    case "$1" in
        admin|office|accept|econom|master) ;;
        *) echo "Группа: admin, office, accept, econom или master" >&2; return 1 ;;
    esac
}

# The group a login has by its name when none is given, as the database's
# rules name it (public.default_group).
default_group() {
    local g
    g=$(run_sql "$1" -tA -v login="$2" <<'EOF'
select to_regprocedure('public.default_group(text)') is not null as has \gset
\if :has
select substr(public.default_group(:'login'), length('zelvar_') + 1);
\endif
EOF
)
    [ -n "$g" ] || { echo "В базе $1 ещё нет групп логинов: сначала обновите её (upgrade)" >&2; return 1; }
    echo "$g"
}

# The one group of the program an existing login is in (empty when none).
current_group() {
    run_sql "$1" -tA -v login="$2" <<'EOF'
select substr(min(g.rolname), length('zelvar_') + 1)
  from pg_auth_members m join pg_roles g on g.oid = m.roleid join pg_roles l on l.oid = m.member
 where l.rolname = :'login'
   and g.rolname in ('zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom', 'zelvar_master')
having count(*) = 1;
EOF
}

# The SCRAM-SHA-256 verifier of the password on standard input, as libpq
# computes it for the server (PQencryptPasswordConn): the password is
# prepared by SASLprep the way libpq prepares it when it logs in, salted and
# hashed here, and only the verifier leaves.  The input is one line; a
# password that cannot be typed back exactly in the login window (empty,
# spread over lines, not UTF-8) or that servers of different releases
# prepare differently is refused.
SCRAM_VERIFIER=$(cat <<'EOF'
import base64, hashlib, hmac, os, stringprep, sys, unicodedata

def refuse(text):
    sys.stderr.write(text + "\n")
    sys.exit(1)

raw = sys.stdin.buffer.read()
if raw.endswith(b"\n"):
    raw = raw[:-1]
if not raw:
    refuse("Пустой пароль")
if b"\n" in raw or b"\r" in raw or b"\0" in raw:
    refuse("В пароле перевод строки: такой пароль не набрать в окне входа")
if len(raw) > 1000:
    refuse("Пароль длиннее 1000 байт")
try:
    text = raw.decode("utf-8")
except UnicodeDecodeError:
    refuse("Пароль не в кодировке UTF-8: окно входа передаст его иначе")

def prohibited(s):
    return any(stringprep.in_table_c12(c) or stringprep.in_table_c21_c22(c) or stringprep.in_table_c3(c)
               or stringprep.in_table_c4(c) or stringprep.in_table_c5(c) or stringprep.in_table_c6(c)
               or stringprep.in_table_c7(c) or stringprep.in_table_c8(c) or stringprep.in_table_c9(c)
               or stringprep.in_table_a1(c) for c in s)

def bidi_broken(s):
    if not any(stringprep.in_table_d1(c) for c in s):
        return False
    return (any(stringprep.in_table_d2(c) for c in s)
            or not stringprep.in_table_d1(s[0]) or not stringprep.in_table_d1(s[-1]))

if all(b < 0x80 for b in raw):
    prepared = raw
else:
    mapped = "".join(" " if stringprep.in_table_c12(c) else c for c in text if not stringprep.in_table_b1(c))
    normal = unicodedata.normalize("NFKC", mapped)
    if not mapped or any(prohibited(s) or bidi_broken(s) for s in (mapped, normal)):
        refuse("В пароле знак, который серверы разных версий понимают по-разному: выберите другой пароль")
    prepared = normal.encode("utf-8")

iterations = 4096
salt = os.urandom(16)
salted = hashlib.pbkdf2_hmac("sha256", prepared, salt, iterations)
client_key = hmac.new(salted, b"Client Key", "sha256").digest()
stored_key = hashlib.sha256(client_key).digest()
server_key = hmac.new(salted, b"Server Key", "sha256").digest()
b64 = lambda b: base64.b64encode(b).decode("ascii")
print("SCRAM-SHA-256$%d:%s$%s:%s" % (iterations, b64(salt), b64(stored_key), b64(server_key)))
EOF
)

# Reads the password for login $1 (asked twice on a terminal, else the one
# line of standard input) and prints its verifier.  The password goes from
# here to python3 through a pipe: it stands on no command line.
verifier_of() {
    local p p2
    command -v python3 >/dev/null || { echo "Нужен python3: пароль шифруется им" >&2; return 1; }
    if [ -t 0 ]; then
        IFS= read -rsp "Пароль для $1: " p; echo >&2
        IFS= read -rsp "Ещё раз: " p2; echo >&2
        [ "$p" = "$p2" ] || { echo "Пароли не совпадают" >&2; return 1; }
        printf '%s' "$p" | python3 -I -c "$SCRAM_VERIFIER"
    else
        python3 -I -c "$SCRAM_VERIFIER"
    fi
}

# The parameters of a login command, as settings of its transaction that the
# blocks below read (psql puts no variables into a block's body).
read -r -d '' LOGIN_PARAMS <<'EOF' || true
\set verifier ''
\getenv verifier ZELVAR_VERIFIER
select set_config('zelvar.login', :'login', true), set_config('zelvar.group', :'grp', true),
       set_config('zelvar.new', :'new', true), set_config('zelvar.verifier', :'verifier', true) \g /dev/null
EOF

# Only a login of the program is changed: a LOGIN role (or one closed by
# disable-login) that is a direct member of exactly one of the program's
# groups, or of zelvar_user alone on a database from before the groups.  A
# superuser, a role with rights over the server, a group, a role that others
# belong to or one in any other role is refused, and nothing is changed.  A
# missing role is refused too unless zelvar.new allows making it.
read -r -d '' LOGIN_CHECK <<'EOF' || true
do $$
declare
    l constant text := current_setting('zelvar.login');
    groups constant text[] := array['zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom', 'zelvar_master'];
    r pg_roles;
    mine text[];
    others text[];
begin
    select * into r from pg_roles where rolname = l;
    if not found then
        if current_setting('zelvar.new') = 'yes' then
            return;
        end if;
        raise exception 'Нет такого логина: %', l;
    end if;
    if r.rolsuper or r.rolcreaterole or r.rolcreatedb or r.rolreplication or r.rolbypassrls or l = 'postgres' then
        raise exception 'Роль % — администратор сервера (superuser, createrole, createdb, replication или bypassrls), '
                        'а не логин программы: ничего не изменено', l;
    end if;
    if l = any(groups || array['zelvar_user', 'zelvar_owner'])
       or exists (select 1 from pg_auth_members m join pg_roles o on o.oid = m.member
                   where m.roleid = r.oid and o.rolname <> current_user) then
        raise exception 'Роль % — группа, а не логин программы: ничего не изменено', l;
    end if;
    select coalesce(array_agg(g.rolname::text order by g.rolname) filter (where g.rolname = any(groups)), '{}'),
           coalesce(array_agg(g.rolname::text order by g.rolname)
                    filter (where g.rolname <> all(groups) and g.rolname <> 'zelvar_user'), '{}')
      into mine, others
      from pg_auth_members m join pg_roles g on g.oid = m.roleid
     where m.member = r.oid;
    if cardinality(others) > 0 then
        raise exception 'Роль % входит в роли %, а логин программы — только в свою группу: ничего не изменено',
            l, array_to_string(others, ', ');
    end if;
    if cardinality(mine) > 1 then
        raise exception 'Роль % входит в несколько групп программы (%): оставьте ей одну вручную (revoke), '
                        'ничего не изменено', l, array_to_string(mine, ', ');
    end if;
    if cardinality(mine) = 0 and not (r.rolcanlogin and exists (
            select 1 from pg_auth_members m join pg_roles g on g.oid = m.roleid
             where m.member = r.oid and g.rolname = 'zelvar_user')) then
        raise exception 'Роль % не входит ни в одну группу программы: это не логин программы, ничего не изменено', l;
    end if;
end $$;
EOF

# The login into exactly its group (zelvar.group): out of the other groups,
# and out of zelvar_user directly (it belongs there through the group).
read -r -d '' LOGIN_GROUP <<'EOF' || true
do $$
declare
    l constant text := current_setting('zelvar.login');
    g constant text := 'zelvar_' || current_setting('zelvar.group');
    own constant text[] := array['zelvar_user', 'zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom',
                                 'zelvar_master'];
    r record;
begin
    if not exists (select 1 from pg_roles where rolname = g) then
        raise exception 'На сервере нет группы %: сначала обновите базу (upgrade)', g;
    end if;
    for r in select gr.rolname from pg_auth_members m join pg_roles gr on gr.oid = m.roleid
                                                      join pg_roles lr on lr.oid = m.member
              where lr.rolname = l and gr.rolname = any(own) and gr.rolname <> g loop
        execute format('revoke %I from %I', r.rolname, l);
    end loop;
    if not exists (select 1 from pg_auth_members m join pg_roles gr on gr.oid = m.roleid
                                                   join pg_roles lr on lr.oid = m.member
                    where lr.rolname = l and gr.rolname = g) then
        execute format('grant %I to %I', g, l);
    end if;
    if (select array_agg(gr.rolname::text) from pg_auth_members m join pg_roles gr on gr.oid = m.roleid
                                                               join pg_roles lr on lr.oid = m.member
         where lr.rolname = l and gr.rolname = any(own)) is distinct from array[g] then
        raise exception 'Группы роли % не изменить: членство выдано другим администратором, ничего не изменено', l;
    end if;
end $$;
EOF

# Runs a login command's SQL (standard input) in one transaction on
# database $1 for login $2, with group $3 and caption $5, after the
# parameters and the check; $4 = yes lets a missing role be made.  The
# verifier comes in ZELVAR_VERIFIER, in psql's environment only.
login_sql() {
    { printf '%s\n' "$LOGIN_PARAMS" "$LOGIN_CHECK"; cat; } |
        run_sql "$1" -1 -v login="$2" -v grp="${3:-}" -v new="${4:-no}" -v caption="${5:-}" >/dev/null
}

# The check alone, before a password is asked for; it is made again in the
# transaction that changes the login.
precheck_login() { login_sql "$@" </dev/null; }

# The role with the verifier as its password, made when missing, allowed to
# log in (again).
read -r -d '' LOGIN_ROLE <<'EOF' || true
do $$
declare
    l constant text := current_setting('zelvar.login');
    v constant text := current_setting('zelvar.verifier');
begin
    if not exists (select 1 from pg_roles where rolname = l) then
        execute format('create role %I login password %L', l, v);
    else
        execute format('alter role %I login password %L', l, v);
    end if;
end $$;
EOF

# The person and user rows of a new login; a closed login's row opens again.
read -r -d '' LOGIN_ROWS <<'EOF' || true
insert into cmn_contractor.person(s_caption, b_employee)
select :'caption', true
 where not exists (select 1 from adm_user.users where s_name = :'login');
insert into adm_user.users(s_name, s_caption, id_person)
select :'login', :'caption', currval(pg_get_serial_sequence('cmn_contractor.person', 'id'))
 where not exists (select 1 from adm_user.users where s_name = :'login');
update adm_user.users set b_active = true, d_closed = null
 where s_name = :'login' and (not b_active or d_closed is not null);
EOF

cmd_add_login() {
    local db=$1 login=$2 caption=$3 group=${4:-} verifier
    existing_db "$db"
    check_login "$login"
    # Without --group an existing login keeps its group; a new one gets the
    # group of its name.
    [ -n "$group" ] || group=$(current_group "$db" "$login")
    [ -n "$group" ] || group=$(default_group "$db" "$login")
    check_group "$group"
    [ -n "$caption" ] || { echo "Нужны фамилия, имя и отчество" >&2; return 1; }
    precheck_login "$db" "$login" "$group" yes
    verifier=$(verifier_of "$login")
    printf '%s\n' "$LOGIN_ROLE" "$LOGIN_GROUP" "$LOGIN_ROWS" |
        ZELVAR_VERIFIER=$verifier login_sql "$db" "$login" "$group" yes "$caption"
    echo "$db: login $login ready, group $group"
}

cmd_set_group() {
    local db=$1 login=$2 group=$3
    existing_db "$db"
    check_login "$login"
    check_group "$group"
    login_sql "$db" "$login" "$group" <<<"$LOGIN_GROUP"
    echo "$db: login $login in group $group"
}

cmd_reset_password() {
    local db=$1 login=$2 verifier
    existing_db "$db"
    check_login "$login"
    precheck_login "$db" "$login"
    verifier=$(verifier_of "$login")
    ZELVAR_VERIFIER=$verifier login_sql "$db" "$login" <<'EOF'
do $$ begin
    execute format('alter role %I password %L', current_setting('zelvar.login'), current_setting('zelvar.verifier'));
end $$;
EOF
    echo "$db: password of $login changed"
}

cmd_disable_login() {
    local db=$1 login=$2 ended
    existing_db "$db"
    check_login "$login"
    login_sql "$db" "$login" <<'EOF'
do $$ begin
    execute format('alter role %I nologin', current_setting('zelvar.login'));
end $$;
update adm_user.users
   set d_closed = case when b_active or d_closed is null then current_date else d_closed end, b_active = false
 where s_name = :'login';
EOF
    # Its open sessions end too, where the administrator may end them.
    ended=$(run_sql "$db" -tA -v login="$login" <<'EOF'
select set_config('zelvar.login', :'login', false) \g /dev/null
do $$
declare
    p integer;
    n integer := 0;
begin
    for p in select pid from pg_stat_activity where usename = current_setting('zelvar.login') loop
        if pg_terminate_backend(p) then
            n := n + 1;
        end if;
    end loop;
    perform set_config('zelvar.ended', n::text, false);
exception when insufficient_privilege then
    perform set_config('zelvar.ended', '', false);
end $$;
select current_setting('zelvar.ended');
EOF
)
    case "$ended" in
        "") echo "$db: login $login closed; its open sessions go on until they end (ending them needs pg_signal_backend)" ;;
        0) echo "$db: login $login closed" ;;
        *) echo "$db: login $login closed, $ended open session(s) ended" ;;
    esac
}

cmd_gate() {
    local db=$1 option=${2:-}
    existing_db "$db"
    case "$option" in
        --reset|"") ;;
        *) echo "unknown option $option" >&2; return 2 ;;
    esac
    if [ "$(value "$db" "select to_regclass('public.ver') is not null")" != t ]; then
        echo "$db holds no schema of the program: install it first" >&2; return 1
    fi
    if [ "$option" = --reset ]; then
        # The next program to connect finds a stamp older than its own and
        # writes that.
        run_sql "$db" <<<"update public.ver set d = 0, t = 0"
    fi
    run_sql "$db" -tA -v db="$db" <<'EOF'
select coalesce((select string_agg(
           case when coalesce(d, 0) = 0 then format('%s: version gate clear: the next program to connect writes its '
                                                    'stamp; delimiter "%s"', :'db', delim)
                else format('%s: version gate %s (d = %s, t = %s), delimiter "%s"', :'db',
                            case when d between 10000101 and 99991231
                                 then to_char(d, 'FM0000"-"00"-"00') || ' '
                                      || to_char(make_interval(secs => coalesce(t, 0)), 'HH24:MI:SS') end,
                            d, t, delim) end, e'\n')
                  from public.ver),
                format('%s: version gate clear (no row): the next program to connect writes its stamp', :'db'));
EOF
}

cmd_version() {
    local db=$1
    existing_db "$db"
    echo "database: $(db_version "$db"), files: $(files_version)"
}

cmd_check() {
    local out
    existing_db "$1"
    out=$(psql -X -q -v ON_ERROR_STOP=1 -At -F ' | ' -d "$1" \
          -c "select rule, detail from public.check_invariants() order by 1, 2")
    if [ -z "$out" ]; then echo "$1: no violations"; return 0; fi
    echo "$out"
    echo "$1: $(printf '%s\n' "$out" | wc -l) violation(s)" >&2
    return 1
}

need() { [ "$1" -ge "$2" ] || { usage >&2; exit 2; }; }

case "${1:-}" in
    uninstall-help) cmd_uninstall_help; exit 0 ;;
    "") usage; exit 2 ;;
esac
admin_password_once
case "${1:-}" in
    install) need $# 2; cmd_install "$2" "${3:-}" ;;
    upgrade) need $# 2; existing_db "$2"; cmd_upgrade "$2" "${3:-}" ;;
    backup)
        need $# 2
        case "${3:-}" in
            --keep) need $# 4; cmd_backup "$2" "" "$4" ;;
            *) [ "${4:-}" != --keep ] || need $# 5; cmd_backup "$2" "${3:-}" "${5:-}" ;;
        esac ;;
    restore) need $# 3; cmd_restore "$2" "$3" ;;
    version) need $# 2; cmd_version "$2" ;;
    add-login)
        need $# 4
        case "${5:-}" in
            "") cmd_add_login "$2" "$3" "$4" ;;
            --group) need $# 6; cmd_add_login "$2" "$3" "$4" "$6" ;;
            --group=*) cmd_add_login "$2" "$3" "$4" "${5#--group=}" ;;
            *) echo "unknown option $5" >&2; exit 2 ;;
        esac ;;
    set-group) need $# 4; cmd_set_group "$2" "$3" "$4" ;;
    reset-password) need $# 3; cmd_reset_password "$2" "$3" ;;
    disable-login) need $# 3; cmd_disable_login "$2" "$3" ;;
    gate) need $# 2; cmd_gate "$2" "${3:-}" ;;
    check) need $# 2; cmd_check "$2" ;;
    *) usage; exit 2 ;;
esac
