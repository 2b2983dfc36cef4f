#!/usr/bin/env bash
# Sets up, builds and starts Bloodlinery on the database file that comes with it (build/Bloodlinery.mdb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/bloodlinery "$@"
