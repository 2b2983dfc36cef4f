#!/usr/bin/env bash
# Installs the Debian packages that building and testing Bloodlinery need, when any is missing.
set -euo pipefail

# fonts-liberation holds Liberation Sans Narrow, metric-compatible with Arial Narrow, the chart's first
# choice; without it the chart falls back to DejaVu Sans Condensed.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb1-dev
          libsqlite3-dev libssl-dev fonts-dejavu-core fonts-liberation fontconfig poppler-utils)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
