#!/usr/bin/env bash
# Times every benchmark script here under our interpreter and under Lua 5.4,
# side by side: best wall time of N runs each, and the ratio sq/lua. Both
# twins print a checksum; a mismatch is flagged because it means the two
# scripts did not do the same work.
#
#   bench/squirrel/run.sh [-n RUNS] [path/to/sq] [name...]
#
# Default interpreter: <repo>/build/release/bin/sq (the release preset), or $SQ.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=5
if [ "${1:-}" = "-n" ]; then runs="$2"; shift 2; fi
sq="${SQ:-$root/build/release/bin/sq}"
if [ $# -gt 0 ] && [ -x "$1" ] && [ -f "$1" ]; then sq="$1"; shift; fi
lua="${LUA:-lua5.4}"
if [ ! -x "$sq" ]; then echo "interpreter not found: $sq (build the sq target or pass its path)" >&2; exit 2; fi
sq="$(cd "$(dirname "$sq")" && pwd)/$(basename "$sq")"  # the scripts run from this folder
command -v "$lua" >/dev/null || { echo "$lua not found" >&2; exit 2; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$here"/*.nut; do names+=("$(basename "$f" .nut)"); done
fi

now() { date +%s.%N; }

# best_of <output var> <command...>: best wall time in seconds; the command's
# stdout of the last run lands in $last_output.
best_of() {
  local var="$1" best="" t0 t1 t
  shift
  for _ in $(seq "$runs"); do
    t0=$(now)
    last_output="$("$@" 2>&1)"
    t1=$(now)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  printf -v "$var" '%.3f' "$best"
}

cd "$here" || exit 2
printf '%-10s %10s %10s %8s  %s\n' benchmark "sq (s)" "lua (s)" ratio check
for name in "${names[@]}"; do
  best_of t_sq "$sq" "$name.nut"; out_sq="$last_output"
  best_of t_lua "$lua" "$name.lua"; out_lua="$last_output"
  ratio=$(awk -v a="$t_sq" -v b="$t_lua" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  check=ok
  [ "$out_sq" = "$out_lua" ] || check="MISMATCH (sq: $out_sq / lua: $out_lua)"
  printf '%-10s %10s %10s %8s  %s\n' "$name" "$t_sq" "$t_lua" "$ratio" "$check"
done
