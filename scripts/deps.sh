#!/usr/bin/env bash
# Installs the Debian packages the suite builds and runs with, when any is missing.
# python3-dbf writes the DOS data files: the test files committed beside their scripts, and
# the goods file of the import benchmark at its start. qt6-translations-l10n gives Qt's own texts
# (the file dialogs, the edit fields' menus) in Polish.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libgl1-mesa-dev
  libsqlite3-dev libsodium-dev libicu-dev libxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 poppler-utils qt6-translations-l10n
  python3-dbf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
