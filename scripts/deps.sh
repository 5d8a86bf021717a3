#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Zarvello needs.
# Idempotent: it asks apt only when something is missing, and updates the lists only then.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-l10n-tools qt6-translations-l10n
  libgl-dev
  libgsf-1-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core
  python3 python3-olefile
  xvfb xauth xdotool hunspell hunspell-en-us hunspell-en-gb
  libbenchmark-dev libgtest-dev
  cups cups-client printer-driver-cups-pdf ghostscript poppler-utils
  glabels-data
  libzint-dev zbar-tools zxing-cpp-tools
  dpkg-dev appstream desktop-file-utils
  libcups2-dev librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
