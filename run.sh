#!/usr/bin/env bash
# Builds the program, starts the private database with the demo data and opens
# the login window.  Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
scripts/db.sh exists zelvar_dev || scripts/db.sh create zelvar_dev --demo
exec "$BUILD_DIR/zelvar" "$@"
