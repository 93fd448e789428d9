#!/usr/bin/env bash
# Runs the random sequences of warehouse documents long: STOCK_SEQ_SEEDS runs of STOCK_SEQ_STEPS
# steps in each of the six warehouse modes (default 10 x 400), the company file checked after every
# step, and prints what each run stored and refused of each kind. Builds the test into ./build (or
# $BUILD_DIR) first. Not part of CI (CI runs one short run a mode).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
export STOCK_SEQ_SEEDS=${STOCK_SEQ_SEEDS:-10}
export STOCK_SEQ_STEPS=${STOCK_SEQ_STEPS:-400}
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target stock_sequences_tests --parallel "${JOBS:-4}"
start=$SECONDS
QT_QPA_PLATFORM=offscreen "$build/tests/stock_sequences/stock_sequences_tests" "$@"
echo "stock sequences: $STOCK_SEQ_SEEDS seeds x $STOCK_SEQ_STEPS steps in six modes in $((SECONDS - start)) s"
