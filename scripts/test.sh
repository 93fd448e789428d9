#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test; prints how long the
# build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${BUILD_DIR:-build}

duration() { printf '%dm %02ds' $(($1 / 60)) $(($1 % 60)); }

start=$SECONDS
# the benchmarks are no test: scripts/bench.sh builds and runs them
SUITE_BUILD_BENCH=${SUITE_BUILD_BENCH:-OFF} bash scripts/build.sh
built=$SECONDS
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)") || status=$?
tested=$SECONDS
echo "Build: $(duration $((built - start))), tests: $(duration $((tested - built)))"
exit $status
