#!/usr/bin/env bash
# Screenshots of the real windows with the demo data, taken under a virtual X
# server into shots/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
scripts/db.sh exists zelvar_dev || scripts/db.sh create zelvar_dev --demo
out=${1:-shots}
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/tests/zelvar_shots" "$out"
