#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items): creates the database
# zelvar_large on first use, then prints the figures: the item list, the
# printed reports of last month, and its timesheet's rebuild and export.  Arguments: runs of each (7 and 3).
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES=libpq-dev
source scripts/setup.sh
# The benchmark target exists only where libpq was found when the build was
# configured; look again now that it is installed.
if [ ! -x "$BUILD_DIR/tests/bench_open" ]; then
    cmake -U '__pkg_config_checked_PQ' "$BUILD_DIR" >/dev/null
fi
cmake --build "$BUILD_DIR" --target bench_open bench_reports bench_timesheet -- -j"${ZELVAR_JOBS:-2}" >/dev/null
# ZELVAR_BENCH_DB names another database of the large data set (made when missing).
DB=${ZELVAR_BENCH_DB:-zelvar_large}
scripts/db.sh exists "$DB" || { echo "Creating $DB..."; scripts/db.sh create "$DB" --large; }
"$BUILD_DIR/tests/bench_open" "$DB" "${1:-7}"
echo
"$BUILD_DIR/tests/bench_reports" "$DB" "${2:-3}"
echo
"$BUILD_DIR/tests/bench_timesheet" "$DB" "${2:-3}"
