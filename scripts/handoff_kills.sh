#!/usr/bin/env bash
# Runs the stopped-desk race for as many rounds as asked: two desks issue cash purchases and purchases
# paid by transfer, raise them (the rest paid now) and issue cash sales, each handing its slip to kasa
# or its transfer to przelewy; each desk is killed at a
# random moment or stopped right after its save's commit, then started again, which finishes what it
# left due. After the run kasa and przelewy must hold for each document what the document counts as paid, nothing
# twice. Prints the figures of the run (desks killed, stopped, starts that finished a slip, what
# kasa holds) and the seed, which HANDOFF_KILL_SEED repeats.
#   scripts/handoff_kills.sh [rounds]
# rounds: default 30. Builds the test program first (into build, or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
rounds=${1:-30}
[ -f "$build/CMakeCache.txt" ] || bash scripts/build.sh
cmake --build "$build" --parallel "${RACE_JOBS:-4}" --target handoff_tests magazyn_handoff_desk kasa przelewy
exe=$(find "$build/tests/handoff" -type f -perm -u+x -name handoff_tests | head -1)
HANDOFF_KILL_ROUNDS=$rounds QT_QPA_PLATFORM=offscreen "$exe" \
  --gtest_filter='*DesksKilledAtRandomLeaveKasaHoldingWhatEachDocumentCountsAsPaid*'
