#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts magazyn.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
build=${BUILD_DIR:-build}
if [ -x "$build/magazyn/shell/magazyn" ]; then
  exec "$build/magazyn/shell/magazyn" "$@"
fi
echo "Zbudowano biblioteki; program magazyn nie jest jeszcze zbudowany (magazyn is not built yet)."
