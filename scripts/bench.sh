#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items and a year of the
# plant's work), all in one run, each figure with its goal and ratio:
#   the item list's open and memory against raw libpq, and a search keystroke;
#   every list screen's open against its own statements through raw libpq,
#   and a keystroke in its search box;
#   start-up to the login window against an empty Qt Widgets program;
#   the month's timesheet rebuild and export, and the printed reports;
#   the history of changes: the stress program's throughput and the work
#   record's save with and without it, one record's history against a small
#   list with ten years of history, and its size for the large set's year.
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
    bench_timesheet bench_history zelvar_stress -- -j"${ZELVAR_JOBS:-2}" >/dev/null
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
echo
# The history of changes.  The stress program runs on a database of its own
# from the test template, by turns with the history and without it (its
# --no-history switches the triggers off there, as the database's owner).
scripts/db.sh template >/dev/null
read -r ZELVAR_TMPL ZELVAR_TMPL_DEMO <<<"$(scripts/db.sh template-names)"
export ZELVAR_TMPL ZELVAR_TMPL_DEMO
stress_rate() {
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/zelvar_stress" --rounds 4 --workers 4 --actions 40 "$@" \
        | sed -n 's|.* \([0-9.]*\) actions/s.*|\1|p'
}
with=() without=()
for _ in 1 2 3; do
    with+=("$(stress_rate)")
    without+=("$(stress_rate --no-history)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
w=$(median "${with[@]}") wo=$(median "${without[@]}")
echo "Stress (tests/stress: 4 connections x 40 actions x 4 rounds), median of 3 runs each way, by turns"
echo "  without the history                     $wo actions/s"
echo "  with the history                        $w actions/s  ($(awk -v a="$w" -v b="$wo" 'BEGIN { printf "%.2f", a / b }')x the throughput, goal at least 0.85x)"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/bench_history" "$DB"
