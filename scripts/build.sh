#!/usr/bin/env bash
# Configures and builds the suite into ./build (or $BUILD_DIR).
# SUITE_WERROR=ON (as CI sets it) makes every warning an error; SUITE_BUILD_BENCH=OFF leaves the
# benchmarks out (the test command does: scripts/bench.sh builds them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
options=()
[ -n "${SUITE_WERROR:-}" ] && options+=(-DSUITE_WERROR="$SUITE_WERROR")
[ -n "${SUITE_BUILD_BENCH:-}" ] && options+=(-DSUITE_BUILD_BENCH="$SUITE_BUILD_BENCH")
if [ ! -f "$build/CMakeCache.txt" ]; then
  command -v ninja >/dev/null && options+=(-G Ninja)
  # Optimised without debug information: the debug tables took a quarter of the compile time.
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" "${options[@]}"
elif [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B "$build" "${options[@]}"
fi
cmake --build "$build" --parallel "$(nproc)"
