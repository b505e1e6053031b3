#!/usr/bin/env bash
# Runs one golden script through the interpreter and compares its standard
# output, error output and exit status with the files beside it. A
# <name>.args file holds extra command-line arguments for the script.
#   run_golden.sh <sq> <case.nut>
set -u
sq="$1"
case_file="$2"
dir="$(cd "$(dirname "$case_file")" && pwd)"
name="$(basename "$case_file" .nut)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Cases that write files get a scratch folder of their own.
export SQ_GOLDEN_TMP="$tmp/scratch"
mkdir -p "$SQ_GOLDEN_TMP"

cd "$dir" || exit 2
args=()
[ -f "$name.args" ] && read -r -a args <"$name.args"
"$sq" "$name.nut" "${args[@]}" >"$tmp/out" 2>"$tmp/err" </dev/null
rc=$?

failed=0
if ! cmp -s "$tmp/out" "$name.out"; then
  echo "standard output differs:"; diff -u "$name.out" "$tmp/out" | head -60; failed=1
fi
if [ -f "$name.err" ]; then
  if ! cmp -s "$tmp/err" "$name.err"; then
    echo "error output differs:"; diff -u "$name.err" "$tmp/err" | head -60; failed=1
  fi
elif [ -s "$tmp/err" ]; then
  echo "unexpected error output:"; head -40 "$tmp/err"; failed=1
fi
want=0
[ -f "$name.rc" ] && want="$(cat "$name.rc")"
if [ "$rc" != "$want" ]; then
  echo "exit status $rc, expected $want"; failed=1
fi
exit $failed
