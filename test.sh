#!/usr/bin/env bash
# Same set-up as run.sh, then every test through CTest (headless) under C, and
# the screen tests (label "screens") once more as a Russian workstation runs
# them: decimals shown with a comma.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
scripts/db.sh template
scripts/db.sh drop-leftovers
read -r ZELVAR_TMPL ZELVAR_TMPL_DEMO <<<"$(scripts/db.sh template-names)"
export ZELVAR_TMPL ZELVAR_TMPL_DEMO
export QT_QPA_PLATFORM=offscreen
status=0
LC_ALL=C.UTF-8 ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${ZELVAR_TEST_JOBS:-2}" "$@" || status=$?

# The Russian locale is made into the build folder (the machine need not have
# it installed) and made again when it does not write a comma, e.g. after an
# upgrade of the C library.
locales="$BUILD_DIR/locale"
russian() { LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "$@"; }
if [ "$(russian locale decimal_point 2>/dev/null)" != "," ]; then
    rm -rf "$locales"
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" >/dev/null 2>&1 || true
fi
if [ "$(russian locale decimal_point 2>/dev/null)" = "," ]; then
    echo "The screen tests under Russian:"
    russian ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${ZELVAR_TEST_JOBS:-2}" -L screens "$@" || status=$?
else
    echo "Note: no Russian locale could be made (localedef and the ru_RU source of the locales package are needed);" \
         "the screen tests ran under C only."
fi
exit $status
