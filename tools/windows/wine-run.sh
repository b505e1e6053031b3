#!/bin/sh
# Runs a Windows program under wine in a wine prefix of its own (first argument),
# so tests never touch the user's ~/.wine and start from a known drive setup.
#   wine-run.sh <prefix> <program.exe> [arguments...]
# The prefix is made on first use; a lock keeps parallel first runs from
# building it twice.
set -e
prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompts: the programs here are plain console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || wineboot --init >/dev/null 2>&1
    wineserver --wait
  ) 9>"$prefix.lock"
fi
# Keep the wine server (and wine's own services) up for a while between
# programs: a cold start takes seconds, a warm one a fraction of a second.
wineserver -p30 >/dev/null 2>&1 || true
exec wine "$@"
