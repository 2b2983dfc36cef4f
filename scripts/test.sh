#!/usr/bin/env bash
# Sets up, builds and runs every test, offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)"

# Once more as on a bare Debian, where the DejaVu fonts are the only ones, and without the system's font
# rules, which choose among fonts differently from machine to machine: every text must still show whole.
mkdir -p dejavu-only
cat > dejavu-only/fonts.conf <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$PWD/dejavu-only/cache</cachedir>
</fontconfig>
EOF
FONTCONFIG_FILE="$PWD/dejavu-only/fonts.conf" ctest --output-on-failure -j "$(nproc)"
