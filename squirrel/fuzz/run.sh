#!/usr/bin/env bash
# Runs both fuzz targets of the fuzz build (cmake --preset fuzz) at once, each
# for the given number of seconds (default 60), starting from the inputs made by the build and
# from the corpus that earlier runs left in build/fuzz/corpus/.
#
# A crash, a sanitizer report or a leak fails the run; the input that caused
# it is kept in build/fuzz/findings/ (emptied at the start of each run). An
# input that merely runs too long or uses too much memory (a legal script may)
# is kept there too and listed, but does not fail the run: fuzzing goes on in
# a fresh process.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-60}"
build=build/fuzz
findings="$build/findings"
targets=(script closure_stream)
rm -rf "$findings"
mkdir -p "$findings"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  options=(-fork=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds"
           -timeout=25 -rss_limit_mb=2048 -artifact_prefix="$findings/$target-")
  [ -f "squirrel/fuzz/$target.dict" ] && options+=(-dict="squirrel/fuzz/$target.dict")
  "$build/bin/sq_fuzz_$target" "${options[@]}" "$build/corpus/$target" "$build/fuzz-start/$target" \
    >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done

# The fuzzer's own status misses a starting input that crashes; what it kept does not.
status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="$build/fuzz-$target.log"
  wait "${pids[$i]}" && ran=0 || ran=$?
  crashes=$(find "$findings" -name "$target-crash-*" -o -name "$target-leak-*" | wc -l)
  if [ "$ran" -eq 0 ] && [ "$crashes" -eq 0 ]; then
    echo "fuzz $target: $(grep -E '^#[0-9]+:' "$log" | tail -n 1)"
  else
    status=1
    echo "fuzz $target: FAILED (status $ran, $crashes crashing inputs); see $log"
    # The report itself: the first crashing input run once more.
    first=$(find "$findings" -name "$target-crash-*" -o -name "$target-leak-*" | sort | head -n 1)
    [ -n "$first" ] && "$build/bin/sq_fuzz_$target" "$first" 2>&1 | grep -E -A 25 '^==[0-9]+==ERROR|runtime error' | head -n 40  || true
  fi
done
for f in "$findings"/*; do
  [ -e "$f" ] && echo "kept: $f"
done
exit "$status"
