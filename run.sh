#!/usr/bin/env bash
# Builds the program, starts the private database with the demo data and opens
# the login window.  Arguments go to the program; without any it connects to
# the private demo's data source "zelvar_dev".
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
# A demo database of an earlier build gets the schema's newer steps.
if scripts/db.sh exists zelvar_dev; then
    scripts/db.sh upgrade zelvar_dev >/dev/null
else
    scripts/db.sh create zelvar_dev --demo
fi
# The private demo's program: the plant's with the demo's master access code.
[ $# -gt 0 ] || set -- zelvar_dev
exec "$BUILD_DIR/zelvar-demo" "$@"
