#!/usr/bin/env bash
# Runs the race of przelewy's home-banking file for as many rounds as asked: three desks save,
# correct and delete transfers while the file is taken to the bank at random moments, a fourth
# imports another company's transfers again and again under this company's latest and deleted
# numbers, and each desk is killed at a random moment; after each round every transfer of the desks
# must be in exactly one file, no imported one in any, and each at the card of its own payee and
# account. Prints the figures of the run (files taken, records sent, transfers twice or in no file,
# imports and imported transfers in a file, transfers at another payee's card, what the desks
# stored and were refused of each kind).
#   scripts/przelewy_race.sh [rounds] [links] [takes]
# rounds: default 30; links: "yes" (the file gets second names), "no" (it gets none, as on FAT or
# some shares) or "both" (every other round), default "both"; takes: the times the file is taken
# a round, default 2. Builds the test program first (into build, or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
rounds=${1:-30}
links=${2:-both}
takes=${3:-2}
[ -f "$build/CMakeCache.txt" ] || bash scripts/build.sh
cmake --build "$build" --parallel "${RACE_JOBS:-4}" --target przelewy_transfers_tests przelewy_transfer_desk
exe=$(find "$build/przelewy/transfers/tests" -type f -perm -u+x -name przelewy_transfers_tests | head -1)
PRZELEWY_RACE_ROUNDS=$rounds PRZELEWY_RACE_LINKS=$links PRZELEWY_RACE_TAKES=$takes QT_QPA_PLATFORM=offscreen "$exe" \
  --gtest_filter='*DesksSavingCorrectingAndDeletingWhileTheFileIsTakenAtRandomSendEachTransferOnce*'
