#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the viewer need.
# Quick when everything is present already: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config python3 lld
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-image-formats-plugins
  qt6-serialport-dev socat
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils fonts-dejavu-core libpoppler-qt6-dev
  fonts-liberation2
  libxml2-utils nodejs
  libzip-dev unrtf libxxhash-dev
  libdeflate-dev
  mariadb-server mariadb-client
  libzip-dev zip unzip 7zip dpkg-dev file
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The export tests install the npm package las-js; npm comes with some Node.js
# builds and is a package of its own with Debian's.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
