#!/usr/bin/env bash
# Fails when a file includes across the map of docs/architecture.md:
#   platform/    nothing above it (interfaces, components, common, the programs)
#   interfaces/  nothing above it (components, common, the programs)
#   components/  no common/ and no program
#   common/      no program; common/shell/ (the programs' shared shell) no component either: each
#                program makes its components and hands them in
#   a program         never another program (magazyn, przelewy and kasa meet through interfaces/)
#   <program>/core/   no other subsystem of its program (every subsystem stands on it)
#   <program>/shell/  only from that program's own shell/ (its main and the shell library)
#                     and from bench/, whose benchmarks may measure any layer
# platform/shell (folders, single-instance lock, printers) is platform: it too includes nothing
# above platform/.
# Usage: check.sh [source-root]
set -euo pipefail
root=${1:-"$(dirname "$0")/../.."}
cd "$root"

folders=()
for d in platform interfaces components common magazyn przelewy kasa bench tests; do
  [ -d "$d" ] && folders+=("$d")
done
[ ${#folders[@]} -gt 0 ] || { echo "no source folders under $root" >&2; exit 2; }

{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${folders[@]}" || true; } |
awk '
  function isProgram(x) { return x == "magazyn" || x == "przelewy" || x == "kasa" }
  function above(x, lst,   n, a, i) {
    n = split(lst, a, " ")
    for (i = 1; i <= n; ++i) if (a[i] == x) return 1
    return 0
  }
  function bad(why) { print file ":" line ": includes " inc " (" why ")"; ++count }
  {
    file = $0; sub(/:.*/, "", file)
    line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
    inc = $0; sub(/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", inc)
    sub(/[">].*/, "", inc)
    nf = split(file, f, "/"); nt = split(inc, t, "/")
    if (nt < 2) next
    from = f[1]; to = t[1]
    if (from == "platform" && above(to, "interfaces components common magazyn przelewy kasa"))
      bad("platform/ includes nothing above it")
    if (from == "interfaces" && above(to, "components common magazyn przelewy kasa"))
      bad("interfaces/ includes nothing above it")
    if (from == "components" && above(to, "common magazyn przelewy kasa"))
      bad("components/ includes only platform/ and interfaces/")
    if (from == "common" && isProgram(to))
      bad("common/ includes no program")
    if (from == "common" && f[2] == "shell" && to == "components")
      bad("common/shell/ includes no component")
    if (isProgram(from) && isProgram(to) && from != to)
      bad(from "/ never includes another program")
    if (isProgram(from) && from == to && f[2] == "core" && t[2] != "core" && f[3] != "tests")
      bad(from "/core/ includes no other subsystem of " from "/")
    if (isProgram(to) && t[2] == "shell" && !(from == to && f[2] == "shell") && from != "bench")
      bad("only " to "/shell/ itself includes " to "/shell/")
  }
  END {
    if (count) { print count " include(s) across the map"; exit 1 }
  }'
