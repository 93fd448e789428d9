#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into a folder of its own
# (build-asan, or $BUILD_DIR) and runs every test there; any report fails the run. Not part of
# CI (it takes long): run it before every stop.
# SANITIZE_JOBS sets the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-asan}
jobs=${SANITIZE_JOBS:-$(nproc)}

duration() { printf '%dm %02ds' $(($1 / 60)) $(($1 % 60)); }

start=$SECONDS
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
# Line tables only (-g1) keep the reports readable and the folder small; no benchmarks.
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" -DSUITE_BUILD_BENCH=OFF -DSUITE_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"
built=$SECONDS

# Every report ends its test; what a library below the suite is known to do is listed in
# scripts/ubsan.supp (a suppressed check has to be recoverable, hence halt_on_error).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp}
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs") || status=$?
tested=$SECONDS
echo "Sanitizer build: $(duration $((built - start))), tests: $(duration $((tested - built)))"
exit $status
