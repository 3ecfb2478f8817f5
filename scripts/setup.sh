#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what is missing, builds the
# program and the tests, starts the private PostgreSQL and writes the private
# ODBC files.  Meant to be sourced; fast when everything is in place.
set -euo pipefail

ZROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# EXTRA_PACKAGES, set before sourcing, adds packages only one script needs
# (the benchmark's libpq).
PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-odbc qt6-translations-l10n
 unixodbc unixodbc-dev odbc-postgresql postgresql libxlsxwriter-dev libminizip-dev
 fonts-dejavu-core xvfb xauth poppler-utils dpkg-dev binutils x11-utils xdotool desktop-file-utils
 ${EXTRA_PACKAGES:-}"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    SUDO=""
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages; as root, install them with:" >&2
            echo "  apt-get install --no-install-recommends$missing" >&2
            exit 1
        fi
        SUDO=sudo
    fi
    echo "Installing:$missing"
    # env keeps the variable on the far side of sudo, which would drop it.
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
    # The server package starts its own cluster; the project uses a private one.
    if command -v pg_lsclusters >/dev/null && pg_lsclusters -h 2>/dev/null | grep -q online; then
        $SUDO pg_ctlcluster "$(pg_lsclusters -h | awk 'NR==1{print $1}')" main stop 2>/dev/null || true
    fi
fi

BUILD_DIR=${ZELVAR_BUILD_DIR:-$ZROOT/build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ZROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! cmake --build "$BUILD_DIR" -- -j"${ZELVAR_JOBS:-2}" >"$BUILD_DIR/build.log" 2>&1; then
    cat "$BUILD_DIR/build.log"
    echo "Build failed" >&2
    exit 1
fi

"$ZROOT/scripts/db.sh" start
ODBC_DIR=$("$ZROOT/scripts/db.sh" odbc)
export ODBCSYSINI="$ODBC_DIR" ODBCINI="$ODBC_DIR/odbc.ini"
export ZELVAR_PGPORT=${ZELVAR_PGPORT:-55432}
