#!/usr/bin/env bash
# Same set-up as run.sh, then every test through CTest (headless).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
scripts/db.sh template
scripts/db.sh drop-leftovers
read -r ZELVAR_TMPL ZELVAR_TMPL_DEMO <<<"$(scripts/db.sh template-names)"
export ZELVAR_TMPL ZELVAR_TMPL_DEMO
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${ZELVAR_TEST_JOBS:-2}" "$@"
