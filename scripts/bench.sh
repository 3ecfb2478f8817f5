#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items): creates the database
# zelvar_large on first use, then prints the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
scripts/db.sh exists zelvar_large || { echo "Creating zelvar_large..."; scripts/db.sh create zelvar_large --large; }
"$BUILD_DIR/tests/bench_open" zelvar_large "${1:-7}"
