#!/usr/bin/env bash
# Builds every benchmark (into build, or $BUILD_DIR) and runs each on its own, then lists the
# figures above their own printed targets; the list is empty, and the exit status 0, when every
# figure holds. Each benchmark's whole output is kept in $BUILD_DIR/bench-logs. A benchmark that
# fails, reports an error of its work (Google Benchmark's "ERROR OCCURRED", printed while the
# program still ends well and may print its figure) or prints no figure is listed too.
# BENCH_JOBS sets the build jobs (default: every core); BENCH_FILTER runs only the benchmarks
# whose names hold it. Run on a quiet machine: the times mean little while others build.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=${BENCH_JOBS:-$(nproc)}
filter=${BENCH_FILTER:-}

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_BUILD_BENCH=ON >/dev/null || exit 1
elif grep -q '^SUITE_BUILD_BENCH:BOOL=OFF' "$build/CMakeCache.txt"; then
  # a folder the test command configured without the benchmarks
  cmake -S . -B "$build" -DSUITE_BUILD_BENCH=ON >/dev/null || exit 1
fi
# every target made by suite_bench() is an executable under bench/ named bench_*
mapfile -t targets < <(grep -rhoE 'suite_bench\(bench_[A-Za-z0-9_]+' bench --include=CMakeLists.txt |
  sed 's/suite_bench(//' | sort -u | grep -F -- "$filter")
[ ${#targets[@]} -gt 0 ] || { echo "bench.sh: no benchmark named like '$filter'"; exit 1; }
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}" || exit 1

logs=$build/bench-logs
mkdir -p "$logs"
above=()
for t in "${targets[@]}"; do
  exe=$(find "$build/bench" -type f -perm -u+x -name "$t" | head -1)
  log=$logs/$t.log
  echo "== $t"
  if [ -z "$exe" ]; then
    above+=("$t: not built")
    continue
  fi
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$exe" >"$log" 2>&1
  status=$?
  [ $status -eq 0 ] || above+=("$t: failed (exit $status), see $log")
  grep -v '^figure: ' "$log" | grep -E 'target|ratio' || true
  # a benchmark whose work failed timed the failure: its figures say nothing of the work
  while IFS= read -r line; do
    above+=("$t: $line")
  done < <(grep -E 'ERROR OCCURRED' "$log" | sed 's/[[:space:]]\+/ /g')
  grep -q '^figure: ' "$log" || above+=("$t: printed no figure, see $log")
  # figure: <what>: <value> <unit> (target: at most <limit> <unit>)
  while IFS= read -r line; do
    above+=("$t: $line")
  done < <(sed -n 's/^figure: //p' "$log" |
    awk '{
      if (!match($0, /: [^ ]+ [^ ]+ \(target: at most [^ ]+ /)) { print "unreadable figure: " $0; next }
      split(substr($0, RSTART + 2, RLENGTH - 2), f, " ")
      value = f[1]; limit = f[6]
      if (value !~ /^-?[0-9.]+$/ || value + 0 > limit + 0) print $0
    }')
done

echo
echo "Figures above their targets:"
for a in "${above[@]}"; do echo "  $a"; done
[ ${#above[@]} -eq 0 ]
