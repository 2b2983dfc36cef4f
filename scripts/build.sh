#!/usr/bin/env bash
# Configures and builds Bloodlinery into build/ (the program folder: program, database file, run-time files).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
