#!/usr/bin/env bash
# scripts/bench.sh run over stand-in benchmarks in a small tree of their own: each prints what a
# benchmark may print and ends as a benchmark may end, and the script's list must name exactly
# those that did not measure their work within their targets.
set -uo pipefail
project=${1:?the project folder}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/tree/scripts" "$tmp/tree/bench/fake" "$tmp/proj"
cp "$project/scripts/bench.sh" "$tmp/tree/scripts/"
# name: exit status, then what it prints
cases=(
  "bench_within|0|figure: fast: 1.20 x (target: at most 2 x)"
  "bench_above|0|figure: slow: 2.50 x (target: at most 2 x)"
  "bench_refused|0|BM_Call/iterations:1   ERROR OCCURRED: 'the server refused the transfer'
figure: refused call: 0.01 x (target: at most 2 x)"
  "bench_crashed|3|figure: half done: 1.00 x (target: at most 2 x)"
  "bench_silent|0|nothing measured"
)
names=()
for c in "${cases[@]}"; do
  name=${c%%|*}
  rest=${c#*|}
  status=${rest%%|*}
  text=${rest#*|}
  names+=("$name")
  echo "suite_bench($name SOURCES $name.cpp)" >>"$tmp/tree/bench/fake/CMakeLists.txt"
  echo "add_custom_target($name)" >>"$tmp/proj/targets.cmake"
  mkdir -p "$tmp/build/bench/fake"
  printf '#!/usr/bin/env bash\ncat <<'"'"'OUT'"'"'\n%s\nOUT\nexit %s\n' "$text" "$status" >"$tmp/build/bench/fake/$name"
  chmod +x "$tmp/build/bench/fake/$name"
done
printf 'cmake_minimum_required(VERSION 3.16)\nproject(fake NONE)\ninclude(targets.cmake)\n' >"$tmp/proj/CMakeLists.txt"
cmake -S "$tmp/proj" -B "$tmp/build" >/dev/null || { echo "the stand-in build did not configure"; exit 1; }

out=$(BUILD_DIR="$tmp/build" BENCH_JOBS=1 bash "$tmp/tree/scripts/bench.sh" 2>&1)
status=$?
listed=$(sed -n '/^Figures above their targets:/,$p' <<<"$out" | tail -n +2)
fail=0
expect() { # name, text the list must hold for it ("" when it must not be listed)
  if [ -z "$2" ]; then
    if grep -q "^  $1:" <<<"$listed"; then echo "listed though it held: $1"; fail=1; fi
  elif ! grep "^  $1: " <<<"$listed" | grep -qF "$2"; then
    echo "not listed as \"$1: $2\""; fail=1
  fi
}
expect bench_within ""
expect bench_above "slow: 2.50 x (target: at most 2 x)"
expect bench_refused "ERROR OCCURRED: 'the server refused the transfer'"
expect bench_crashed "failed (exit 3)"
expect bench_silent "printed no figure"
[ "$status" -ne 0 ] || { echo "bench.sh ended well though figures failed"; fail=1; }
if [ $fail -ne 0 ]; then
  echo "--- bench.sh printed:"; echo "$out"
fi
exit $fail
