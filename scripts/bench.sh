#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items and a year of the
# plant's work), all in one run, each figure with its goal and ratio:
#   the item list's open and memory against raw libpq, and a search keystroke;
#   every list screen's open against its own statements through raw libpq,
#   and a keystroke in its search box;
#   start-up to the login window against an empty Qt Widgets program;
#   the month's timesheet rebuild and export, and the printed reports.
# Arguments: runs of the item list (11), of the screens, timesheet and
# reports (3), and of the start-up (9).
#
# The database zelvar_large (ZELVAR_BENCH_DB names another) is made on first
# use, and made again when the schema or the data generator changed since
# (its comment holds their digest).
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES=libpq-dev
source scripts/setup.sh
# The benchmark targets exist only where libpq was found when the build was
# configured; look again now that it is installed.
if [ ! -x "$BUILD_DIR/tests/bench_open" ]; then
    cmake -U '__pkg_config_checked_PQ' "$BUILD_DIR" >/dev/null
fi
cmake --build "$BUILD_DIR" --target bench_open bench_screens bench_startup bench_startup_empty bench_reports \
    bench_timesheet -- -j"${ZELVAR_JOBS:-2}" >/dev/null
DB=${ZELVAR_BENCH_DB:-zelvar_large}
DIGEST=$(cat db/steps/*.sql db/rules/*.sql db/demo/*.sql | sha1sum | cut -c1-16)
if scripts/db.sh exists "$DB" \
    && [ "$(scripts/db.sh psql postgres -tAc "select shobj_description(oid, 'pg_database') from pg_database where datname = '$DB'")" != "$DIGEST" ]; then
    echo "The schema or the data generator changed: making $DB again..."
    scripts/db.sh drop "$DB" >/dev/null
fi
if ! scripts/db.sh exists "$DB"; then
    echo "Creating $DB..."
    scripts/db.sh create "$DB" --large
    scripts/db.sh psql postgres -qc "comment on database \"$DB\" is '$DIGEST'"
fi
"$BUILD_DIR/tests/bench_open" "$DB" "${1:-11}"
echo
"$BUILD_DIR/tests/bench_screens" "$DB" "${2:-3}"
echo
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/bench_startup" "${3:-9}" "127.0.0.1:$ZELVAR_PGPORT" "$DB"
echo
"$BUILD_DIR/tests/bench_timesheet" "$DB" "${2:-3}"
echo
"$BUILD_DIR/tests/bench_reports" "$DB" "${2:-3}"
