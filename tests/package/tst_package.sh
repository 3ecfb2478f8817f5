#!/usr/bin/env bash
# The Debian package as a plant's workstation gets it:
#
#   tests/package/tst_package.sh SOURCE_DIR BUILD_DIR
#
# scripts/package.sh packages the built program into a folder of the test's
# own; the package is unpacked into a clean folder tree (dpkg-deb -x) -- or,
# as root with ZELVAR_PACKAGE_DPKG=1 and no zelvar package installed before,
# really installed with dpkg -i and purged afterwards.  The tree is checked:
# the stripped program linking system libraries only, each of them a
# dependency of the package, the desktop entry and its icon, the schema and
# the administrator's script, files owned by root, and no password or code
# that opens a plant's installation in any installed file.  On a PostgreSQL
# cluster of the test's own (scripts/db.sh on another port) the installed
# zelvar-server installs a database and adds a login of the program (in its
# group) whose password it reads from standard input; the installed program
# is then started under a virtual X server against that database
# (SERVER:PORT DATABASE) and its login window must appear; with xdotool the
# new login logs in and the main window opens.
set -euo pipefail

if [ "${1:-}" = --under-x ]; then
    # Second half, run by xvfb-run: the program on the virtual display.
    shift
    program=$1 server=$2 database=$3 login=$4 password=$5 shot=$6
    "$program" "$server" "$database" >"$WORK/program.log" 2>&1 &
    pid=$!
    stop_program() { kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; }
    trap stop_program EXIT
    # The id of the first viewable window whose title starts with $1.
    window_of() {
        local id
        for id in $(xwininfo -root -tree | grep -F "\"$1" | awk '{print $1}'); do
            if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then echo "$id"; return 0; fi
        done
        return 1
    }
    wait_window() {
        local title=$1 i
        for i in $(seq 1 300); do
            if window_of "$title"; then return 0; fi
            kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended while waiting for \"$title\"" >&2; cat "$WORK/program.log" >&2; exit 1; }
            sleep 0.1
        done
        echo "FAIL: no window \"$title\" in 30 s; the windows:" >&2
        xwininfo -root -tree | grep '"' >&2 || true
        cat "$WORK/program.log" >&2
        exit 1
    }
    id=$(wait_window "Авторизация")
    echo "login window: $(xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: //p')"
    if [ -n "$shot" ]; then
        # The virtual screen as the server keeps it in its folder (XWD), or
        # the window alone through ImageMagick where that is installed.
        sleep 0.5
        if command -v import >/dev/null; then import -window "$id" "$shot.png" && echo "screenshot: $shot.png"
        else cp "$WORK/fb/Xvfb_screen0" "$shot.xwd" && echo "screenshot: $shot.xwd"
        fi
    fi
    if command -v xdotool >/dev/null; then
        # The login window has the keyboard: login, Tab, password, Enter.
        xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
        xdotool type --delay 20 "$login"
        xdotool key Tab
        xdotool type --delay 20 "$password"
        xdotool key Return
        main=$(wait_window "ZELVAR (сервер: $server, БД: $database)")
        echo "main window after logging in as $login: $(xwininfo -id "$main" | sed -n 's/^xwininfo: Window id: //p')"
    else
        echo "no xdotool: the login itself is not tried"
    fi
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program is gone" >&2; cat "$WORK/program.log" >&2; exit 1; }
    stop_program
    # The system's driver registration asks for a communication log
    # (CommLog=1) and the driver still notes a closed connection there; the
    # program's connections turn the log off, so no password may reach it.
    for f in "/tmp/psqlodbc_zelvar_$(id -un)$pid.log" "/tmp/mylog_zelvar_$(id -un)$pid.log"; do
        if [ -e "$f" ] && grep -qF -e "$password" -e wexbrun "$f"; then
            echo "FAIL: a password in the driver's log $f" >&2; exit 1
        fi
        rm -f "$f"
    done
    exit 0
fi

SRC=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
started=$(date +%s)
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "[$(( $(date +%s) - started )) s] $*"; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zelvar_package.XXXXXX")
# The cluster's folder on its own, directly in the temporary folder: run as
# root, scripts/db.sh hands it to the server's user, who must reach it.
CLUSTER=$(mktemp -d "${TMPDIR:-/tmp}/zelvar_package_pg.XXXXXX")
export WORK
# Below the range the system hands out to outgoing connections, which a
# listening check cannot see.
port=$((30000 + $$ % 2000))
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
cluster() { ZELVAR_HOME=$CLUSTER ZELVAR_PGDATA=$CLUSTER/pgdata ZELVAR_PGPORT=$port "$SRC/scripts/db.sh" "$@"; }
installed_by_dpkg=no
cleanup() {
    cluster stop >/dev/null 2>&1 || true
    if [ "$installed_by_dpkg" = yes ]; then dpkg --purge zelvar >/dev/null || echo "dpkg --purge zelvar failed" >&2; fi
    rm -rf "$WORK" "$CLUSTER"
}
trap cleanup EXIT

# --- the package -----------------------------------------------------------
step "building the package"
deb=$("$SRC/scripts/package.sh" "$BUILD" "$WORK/out" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh printed no package: $deb"
step "$(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelvar ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
version=$(field Version)
project_version=$(sed -n 's/^project(zelvar VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
case "$version" in "$project_version"+schema[0-9]*.[0-9]*) ;; *) fail "version $version is not the project's $project_version with schema and build" ;; esac
schema_version=${version##*+schema}
schema_version=${schema_version%%.*}

tar_owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$tar_owners" = root/root ] || fail "files not owned by root: $tar_owners"

# Every name the Depends line offers, alternatives included.
depends=$(field Depends)
names=" $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//; s/ //g' | grep . | tr '\n' ' ')"
needs() { case "$names" in *" $1 "*) ;; *) fail "Depends lacks $1: $depends" ;; esac; }
for p in libxlsxwriter4 libqt6sql6-odbc qt6-qpa-plugins qt6-translations-l10n odbc-postgresql unixodbc postgresql-client python3; do needs "$p"; done

# --- installed --------------------------------------------------------------
if [ "$(id -u)" = 0 ] && [ "${ZELVAR_PACKAGE_DPKG:-0}" = 1 ]; then
    if dpkg-query -W -f='${Status}' zelvar 2>/dev/null | grep -q installed; then
        fail "a zelvar package is installed already: the test would replace it"
    fi
    step "installing with dpkg -i"
    installed_by_dpkg=yes
    dpkg -i "$deb" >"$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; fail "dpkg -i failed"; }
    dpkg-query -W -f='${Status}' zelvar | grep -q 'install ok installed' || fail "not configured: $(dpkg-query -W -f='${Status}' zelvar)"
    R=
else
    step "unpacking into a clean folder tree"
    R=$WORK/root
    dpkg-deb -x "$deb" "$R"
fi

bin=$R/usr/bin/zelvar
share=$R/usr/share/zelvar
for f in "$bin" "$R/usr/bin/zelvar-server" "$share/scripts/server.sh"; do
    [ -x "$f" ] || fail "not an executable: $f"
done

# The program: stripped, no search path of its own, every library a system one.
sections=$(readelf -SW "$bin")
if grep -Eq '\.debug_info|\.symtab' <<<"$sections"; then fail "the program is not stripped"; fi
if readelf -dW "$bin" | grep -Eq 'RPATH|RUNPATH'; then fail "the program carries a library search path"; fi
libs=$(ldd "$bin")
if grep -q 'not found' <<<"$libs"; then fail "libraries not found: $(grep 'not found' <<<"$libs")"; fi
# Each library the program names (NEEDED) must come from a package the
# Depends line names.  dpkg is asked by folder and name only: a package may
# ship the library under /lib or under /usr/lib.
paths=()
for lib in $(readelf -dW "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(awk -v l="$lib" '$1 == l && $2 == "=>" {print $3}' <<<"$libs")
    case "$path" in /lib/*|/usr/lib/*) ;; *) fail "$lib resolves outside the system's libraries: $path" ;; esac
    # The library's folder and name, e.g. x86_64-linux-gnu/libc.so.6.
    paths+=("$(basename "$(dirname "$path")")/$lib")
done
[ ${#paths[@]} -ge 5 ] || fail "too few libraries found: ${paths[*]}"
owners=$(dpkg -S "${paths[@]}" 2>/dev/null || true)
for lib in "${paths[@]}"; do
    owner=$(awk -v s="/$lib" 'substr($0, length($0) - length(s) + 1) == s { sub(/[:,].*/, ""); print; exit }' <<<"$owners")
    [ -n "$owner" ] || fail "no package owns $lib"
    needs "$owner"
done

# The desktop entry, in Russian, and its icon.
desktop=$R/usr/share/applications/zelvar.desktop
[ -f "$desktop" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
fi
# Russian texts: UTF-8 Cyrillic letters start with byte D0 or D1.
cyr=$'[\xd0\xd1]'
for line in '^Type=Application$' '^Exec=zelvar$' '^Icon=zelvar$' '^Categories=.*Office;' '^Name=.+' '^Name\[ru\]=.+' \
            "^Comment=.*$cyr" "^Comment\\[ru\\]=.*$cyr" "^GenericName\\[ru\\]=.*$cyr"; do
    LC_ALL=C grep -Eq "$line" "$desktop" || fail "desktop entry lacks $line"
done
icons=$(cd "$R/usr/share/icons/hicolor" 2>/dev/null && ls -d */apps/zelvar.png 2>/dev/null || true)
[ -n "$icons" ] || fail "no icon under /usr/share/icons/hicolor"
for i in $icons; do
    cmp -s "$R/usr/share/icons/hicolor/$i" "$SRC/app/icon.png" || fail "icon $i differs from app/icon.png"
    w=$(od -An -tu1 -j16 -N4 "$SRC/app/icon.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$SRC/app/icon.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    [ "${i%%/*}" = "${w}x${h}" ] || fail "icon of ${w}x${h} in $i"
done

# The schema: every file the administrator's script reads, as in the source
# tree; no demo or benchmark data.
(cd "$SRC" && ls db/steps/*.sql db/rules/*.sql 2>/dev/null) >"$WORK/schema.src"
(cd "$share" && ls db/steps/*.sql db/rules/*.sql 2>/dev/null) >"$WORK/schema.pkg"
[ ! -e "$share/db/demo" ] || fail "the demo data is in the package"
diff "$WORK/schema.src" "$WORK/schema.pkg" >&2 || fail "the packaged schema's files differ from db/"
while read -r f; do cmp -s "$SRC/$f" "$share/$f" || fail "$f differs from the source"; done <"$WORK/schema.src"
cmp -s "$SRC/scripts/server.sh" "$share/scripts/server.sh" || fail "server.sh differs from the source"
usage=$("$R/usr/bin/zelvar-server" 2>&1 || true)
grep -q 'install DB' <<<"$usage" || fail "zelvar-server prints no usage: $usage"

# The documentation, the backup timer (enabled by no one but the
# administrator) and its settings, kept over upgrades as a conffile.
for f in usr/share/doc/zelvar/copyright usr/share/doc/zelvar/changelog.gz usr/share/doc/zelvar/README.md \
         lib/systemd/system/zelvar-backup@.service lib/systemd/system/zelvar-backup@.timer etc/default/zelvar-backup \
         etc/zelvar/zelvar.conf; do
    [ -f "$R/$f" ] || fail "no /$f in the package"
done
zcat "$R/usr/share/doc/zelvar/changelog.gz" | head -n 1 | grep -qF "zelvar ($version)" || fail "the changelog is not this build's"
dpkg-deb -e "$deb" "$WORK/control"
for f in /etc/default/zelvar-backup /etc/zelvar/zelvar.conf; do
    grep -qx "$f" "$WORK/control/conffiles" || fail "$f is no conffile"
done
grep -q '^ExecStart=/usr/bin/zelvar-server backup %i --keep' "$R/lib/systemd/system/zelvar-backup@.service" \
    || fail "the backup service does not run zelvar-server backup"
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify "$R/lib/systemd/system/zelvar-backup@.timer" >/dev/null 2>&1 \
        || step "systemd-analyze finds fault with the timer here (no systemd running?)"
fi

# A package built later upgrades this one, and the administrator's settings
# stay: the older one is installed into a private dpkg tree, edited, and
# this one installed over it.
step "installing over an older package"
ZELVAR_BUILD_NUMBER=1 "$SRC/scripts/package.sh" "$BUILD" "$WORK/older" >/dev/null
older=$(ls "$WORK"/older/zelvar_*.deb)
dpkg --compare-versions "$version" gt "$(dpkg-deb -f "$older" Version)" || fail "$version does not upgrade $(dpkg-deb -f "$older" Version)"
D=$WORK/dpkg
mkdir -p "$D/root" "$D/admin/updates" "$D/admin/info"
touch "$D/admin/status" "$D/admin/available"
pdpkg() { dpkg --root="$D/root" --admindir="$D/admin" --force-not-root --force-depends --force-script-chrootless \
               --log=/dev/null "$@"; }
pdpkg -i "$older" >"$WORK/dpkg-old.log" 2>&1 || { cat "$WORK/dpkg-old.log" >&2; fail "the older package does not install"; }
sed -i 's/^ZELVAR_KEEP=.*/ZELVAR_KEEP=30/' "$D/root/etc/default/zelvar-backup"
pdpkg --force-confold -i "$deb" >"$WORK/dpkg-new.log" 2>&1 || { cat "$WORK/dpkg-new.log" >&2; fail "this package does not install over the older"; }
[ "$(dpkg-query --admindir="$D/admin" -W -f='${Version}' zelvar)" = "$version" ] \
    || fail "the older package was not upgraded"
grep -qx ZELVAR_KEEP=30 "$D/root/etc/default/zelvar-backup" || fail "the upgrade lost the administrator's setting"

# Nothing that opens a plant's database ships with the package: not the
# development cluster's password, not the master access code this build was
# made with.  Every installed file is searched, the program too (its texts in
# 8-bit and in UTF-16, as Qt keeps string literals).
master_code=$(sed -n 's/^ZELVAR_MASTER_CODE:[A-Z]*=//p' "$BUILD/CMakeCache.txt" 2>/dev/null)
master_code=${master_code:-7391}
while read -r f; do
    f=$R/${f#./}
    [ -f "$f" ] || continue
    for secret in wexbrun "$master_code"; do
        if grep -qF -- "$secret" < <(strings -a -n 4 "$f"; strings -a -n 4 -e l "$f"); then
            fail "${f#"$R"} holds $secret, which opens a plant's installation"
        fi
    done
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)

# --- the installed scripts on a server of the test's own ---------------------
step "starting a cluster on port $port"
cluster start
srv() { PGPASSWORD=wexbrun "$R/usr/bin/zelvar-server" -h 127.0.0.1 -p "$port" -U sys "$@"; }
database=zelvar_pkg
out=$(srv install "$database") || fail "zelvar-server install: $out"
step "$(tail -n 1 <<<"$out")"
[ "$(srv version "$database")" = "database: $schema_version, files: $schema_version" ] \
    || fail "versions after install: $(srv version "$database"), package: $schema_version"
login=sklad_pkg
caption="Складова Анна Петровна"
password="Kl4d'o\"v \$x"
out=$(printf '%s\n' "$password" | srv add-login "$database" "$login" "$caption") || fail "zelvar-server add-login: $out"
step "$(tail -n 1 <<<"$out")"
seen=$(PGPASSWORD=$password psql -X -q -h 127.0.0.1 -p "$port" -U "$login" -d "$database" -tAc \
       "select s_caption from adm_user.users where s_name = current_user") || fail "the new login cannot connect"
[ "$seen" = "$caption" ] || fail "the new login's user row: $seen"
# A login of the program, in the group its name gives it.
group=$(PGPASSWORD=$password psql -X -q -h 127.0.0.1 -p "$port" -U "$login" -d "$database" -tAc "select public.login_group()") \
    || fail "the new login cannot read its group"
[ "$group" = office ] || fail "the new login's group: $group"

# --- the installed program --------------------------------------------------
# The driver form needs "PostgreSQL Unicode" registered with the ODBC driver
# manager, as odbc-postgresql does it system-wide; the private registration
# of the development set-up stands in only where that is missing.
if env -u ODBCSYSINI -u ODBCINI odbcinst -q -d -n "PostgreSQL Unicode" 2>/dev/null | grep -q '^Driver='; then
    unset ODBCSYSINI ODBCINI
    step "the system's ODBC driver registration"
else
    step "no system-wide \"PostgreSQL Unicode\": the private ODBC registration (${ODBCSYSINI:-none})"
fi
mkdir -m 700 "$WORK/home" "$WORK/runtime" "$WORK/fb"
# ZELVAR_PACKAGE_SHOT=PATH keeps a screenshot of the login window as PATH.xwd (or .png).
shot=${ZELVAR_PACKAGE_SHOT:-}
xserver="-screen 0 1024x768x24"
if [ -n "$shot" ]; then
    shot=$(cd "$(dirname "$shot")" && pwd)/$(basename "$shot")
    xserver="$xserver -fbdir $WORK/fb"
fi
step "starting the installed program under a virtual X server"
HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    xvfb-run -a -s "$xserver" "$0" --under-x "$bin" "127.0.0.1:$port" "$database" "$login" "$password" "$shot"
step "passed"
