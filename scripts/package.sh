#!/usr/bin/env bash
# The Debian package of the program:
#
#   scripts/package.sh [BUILD_DIR [OUT_DIR]]
#
# Without BUILD_DIR the program alone is built, optimised, in a build folder
# of its own (build-package/, the tests left out) and packaged; with one, the
# program built there (as scripts/setup.sh builds build/) is packaged.  The
# package zelvar_<version>_<arch>.deb lands in OUT_DIR (default the build
# folder) and its path is printed.  The version is the project's
# (CMakeLists.txt), the schema version of db/ and a build number, e.g.
# 1.0.0+schema6.20261213170502: every package built later upgrades one built
# before.  ZELVAR_BUILD_NUMBER sets the build number (digits; by default the
# time of the build, UTC).
#
# The package holds a stripped copy of the program in /usr/bin, its desktop
# entry and icon, the schema (db/steps, db/rules) and the administrator's
# script under /usr/share/zelvar, /usr/bin/zelvar-server running that script,
# the nightly backup's systemd timer (not enabled) with its settings in
# /etc/default/zelvar-backup, and /usr/share/doc/zelvar (copyright,
# changelog, README).  The demo and benchmark data stay out of it.  Its
# library dependencies are read off the program by dpkg-shlibdeps; the ODBC
# driver, the Qt plugins and translations and the PostgreSQL client the
# script needs are named here.  ZELVAR_MAINTAINER sets the Maintainer field.
set -euo pipefail
umask 022

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${1:-}" ]; then
    # The program alone, optimised, in a folder of its own.
    BUILD_DIR=$ROOT/build-package
    for tool in cmake ninja; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (packages cmake, ninja-build)" >&2; exit 1; }
    done
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVAR_TESTS=OFF >/dev/null
    fi
    cmake --build "$BUILD_DIR" --target zelvar -- -j"${ZELVAR_JOBS:-2}" >&2
fi
BUILD_DIR=$(cd "${1:-$BUILD_DIR}" && pwd)
OUT_DIR=${2:-$BUILD_DIR}
mkdir -p "$OUT_DIR"
OUT_DIR=$(cd "$OUT_DIR" && pwd)

PROGRAM=$BUILD_DIR/zelvar
[ -x "$PROGRAM" ] || { echo "No program at $PROGRAM: build it first (scripts/setup.sh)" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps strip; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages dpkg-dev, binutils)" >&2; exit 1; }
done

# The project's version: project(zelvar VERSION x.y.z ...) in CMakeLists.txt.
project_version=$(sed -n 's/^project(zelvar VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$project_version" ] || { echo "No project version in CMakeLists.txt" >&2; exit 1; }
# The schema version as scripts/server.sh counts it: the last numbered step of
# db/steps.
last_step=$(ls "$ROOT"/db/steps/[0-9]*.sql 2>/dev/null | sed 's|.*/||; s|_.*||' | sort -n | tail -n 1)
schema_version=$((10#${last_step:-0}))
build_number=${ZELVAR_BUILD_NUMBER:-$(date -u +%Y%m%d%H%M%S)}
[[ "$build_number" =~ ^[0-9]+$ ]] || { echo "ZELVAR_BUILD_NUMBER: digits only" >&2; exit 1; }
VERSION=${project_version}+schema${schema_version}.${build_number}
ARCH=$(dpkg --print-architecture)

# The package's tree is laid out as a source package's build would: WORK/debian/zelvar.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
STAGE=$WORK/debian/zelvar
mkdir -p "$STAGE/DEBIAN"
chmod 755 "$STAGE"

# The program, without its debugging information.
install -d "$STAGE/usr/bin"
strip --strip-unneeded --remove-section=.comment --remove-section=.note -o "$STAGE/usr/bin/zelvar" "$PROGRAM"
chmod 755 "$STAGE/usr/bin/zelvar"
install -m 755 "$ROOT/packaging/zelvar-server" "$STAGE/usr/bin/zelvar-server"

# The desktop entry and its icon, at the icon's own size.
install -D -m 644 "$ROOT/packaging/zelvar.desktop" "$STAGE/usr/share/applications/zelvar.desktop"
icon=$ROOT/app/icon.png
# A PNG's width and height: big-endian words at bytes 16 and 20.
width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
height=$(od -An -tu1 -j20 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
install -D -m 644 "$icon" "$STAGE/usr/share/icons/hicolor/${width}x${height}/apps/zelvar.png"

# The workstation's connection: a commented template, kept across upgrades
# with the administrator's edits (a conffile).
install -D -m 644 "$ROOT/packaging/zelvar.conf" "$STAGE/etc/zelvar/zelvar.conf"

# The schema and the administrator's script, laid out as in the source tree
# so that the script finds the schema beside it.  No demo or benchmark data.
share=$STAGE/usr/share/zelvar
install -d "$share/db/steps" "$share/db/rules" "$share/scripts"
install -m 644 "$ROOT"/db/steps/*.sql "$share/db/steps/"
install -m 644 "$ROOT"/db/rules/*.sql "$share/db/rules/"
install -m 755 "$ROOT/scripts/server.sh" "$share/scripts/server.sh"

# The nightly backup: a timer per database, enabled by the administrator.
install -D -m 644 "$ROOT/packaging/zelvar-backup@.service" "$STAGE/lib/systemd/system/zelvar-backup@.service"
install -D -m 644 "$ROOT/packaging/zelvar-backup@.timer" "$STAGE/lib/systemd/system/zelvar-backup@.timer"
install -D -m 644 "$ROOT/packaging/zelvar-backup.default" "$STAGE/etc/default/zelvar-backup"

# The documentation: copyright, the changelog of this build, the README.
doc=$STAGE/usr/share/doc/zelvar
install -D -m 644 "$ROOT/packaging/copyright" "$doc/copyright"
# The README's parts for a plant: what the program is, pointing it at a
# server, the server's set-up and the package (not the development set-up).
awk '
    /^## / { keep = ($0 == "## Pointing the program at another server" || $0 == "## Setting up the plant'"'"'s server" \
                     || $0 == "## The Debian package"); intro = 0 }
    NR == 1 { intro = 1 }
    intro && /^\|/ { intro = 0 }
    intro || keep
' "$ROOT/README.md" >"$doc/README.md"
chmod 644 "$doc/README.md"
{
    echo "zelvar ($VERSION) stable; urgency=medium"
    echo
    if git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
        echo "  * Built from commit $(git -C "$ROOT" rev-parse --short=12 HEAD)."
        git -C "$ROOT" log --no-merges --format='  * %s' -n 40 | cut -c1-200
    else
        echo "  * Built from a source tree without its history."
    fi
    echo
    echo " -- ${ZELVAR_MAINTAINER:-ZELVAR developers <zelvar@localhost>}  $(date -uR)"
} | gzip -9n >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"

# Library dependencies as the program links them; dpkg-shlibdeps wants a
# source package's control file in the folder it runs in.
printf 'Source: zelvar\n\nPackage: zelvar\nArchitecture: any\n' >"$WORK/debian/control"
shlibs=$(cd "$WORK" && dpkg-shlibdeps -O -e"debian/zelvar/usr/bin/zelvar" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries of $PROGRAM" >&2; exit 1; }
# Loaded at run time, not linked: the Qt ODBC driver and the X11 platform
# plugin, Qt's own Russian texts, the PostgreSQL ODBC driver registered as
# "PostgreSQL Unicode" with the ODBC driver manager's tools; psql for the
# administrator's script (15 or newer, which reads a value from the
# environment), and python3, with which it turns a new password into the
# verifier the server keeps.
depends="$shlibs, libxlsxwriter4, libqt6sql6-odbc, qt6-qpa-plugins, qt6-translations-l10n, odbc-postgresql, unixodbc, postgresql-client (>= 15), python3"

installed_size=$(du -sk "$STAGE/usr" "$STAGE/lib" "$STAGE/etc" | awk '{n += $1} END {print n}')
cat >"$STAGE/DEBIAN/control" <<EOF
Package: zelvar
Version: $VERSION
Architecture: $ARCH
Maintainer: ${ZELVAR_MAINTAINER:-ZELVAR developers <zelvar@localhost>}
Installed-Size: $installed_size
Depends: $depends
Suggests: postgresql (>= 15)
Section: misc
Priority: optional
Description: desktop client of a plant's production database
 ZELVAR keeps a plant's reference data, production requests, warehouses,
 shop-floor work records, timesheets and pay, supply and reports in a
 PostgreSQL database (15 or newer), reached through the PostgreSQL ODBC
 driver.  The program takes SERVER[:PORT] DATABASE or an ODBC data source
 name on its command line, or from /etc/zelvar/zelvar.conf or the user's
 ~/.config/zelvar/zelvar.conf.
 .
 zelvar-server installs and upgrades the plant's database and adds logins
 on its server, with the schema kept in /usr/share/zelvar.
EOF
(cd "$STAGE" && find usr lib -type f -print0 | sort -z | xargs -0 md5sum) >"$STAGE/DEBIAN/md5sums"
# Every file under /etc is a conffile: an upgrade keeps the administrator's edits.
(cd "$STAGE" && find etc -type f | sort | sed 's|^|/|') >"$STAGE/DEBIAN/conffiles"
chmod 644 "$STAGE/DEBIAN/control" "$STAGE/DEBIAN/md5sums" "$STAGE/DEBIAN/conffiles"

DEB=$OUT_DIR/zelvar_${VERSION}_${ARCH}.deb
dpkg-deb --root-owner-group --build "$STAGE" "$DEB" >/dev/null
echo "$DEB"
