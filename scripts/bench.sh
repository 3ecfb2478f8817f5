#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items): creates the database
# zelvar_large on first use, then prints the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES=libpq-dev
source scripts/setup.sh
# The benchmark target exists only where libpq was found when the build was
# configured; look again now that it is installed.
if [ ! -x "$BUILD_DIR/tests/bench_open" ] || [ ! -x "$BUILD_DIR/tests/bench_timesheet" ]; then
    cmake -U '__pkg_config_checked_PQ' "$BUILD_DIR" >/dev/null
    cmake --build "$BUILD_DIR" --target bench_open bench_timesheet -- -j"${ZELVAR_JOBS:-2}" >/dev/null
fi
scripts/db.sh exists zelvar_large || { echo "Creating zelvar_large..."; scripts/db.sh create zelvar_large --large; }
"$BUILD_DIR/tests/bench_open" zelvar_large "${1:-7}"
"$BUILD_DIR/tests/bench_timesheet" zelvar_large "${1:-7}"
