#!/bin/sh
# Runs a Windows program under wine in a wine prefix of its own (first argument),
# so tests never touch the user's ~/.wine and start from a known drive setup.
#   wine-run.sh <prefix> <program.exe> [arguments...]
set -e
prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompts: the programs here are plain console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The prefix is made on first use; a lock keeps parallel first runs from
# building it twice.
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || wineboot --init >/dev/null 2>&1 </dev/null
    wineserver --wait
  ) 9>"$prefix.lock"
fi

# Wine starts its server and services with the first program and keeps them a
# while (here 30 s after the last program, since a cold start takes seconds).
# They would inherit that program's output pipes and hold them open, making
# whoever reads them (ctest, a test script) wait until they end; so when no
# server is up, they are started here with their output going nowhere.
# (The server's socket is named after the prefix folder's device and inode, in
# /tmp/.wine-<uid>/ or, in Debian's build, a /tmp/wine-*/ folder.)
server_up() {
  server="server-$(printf '%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")"
  for socket in "/tmp/.wine-$(id -u)/$server/socket" /tmp/wine-*/"$server"/socket; do
    [ -S "$socket" ] && return 0
  done
  return 1
}
if ! server_up; then
  (
    flock 9
    if ! server_up; then
      wineserver -p30 </dev/null >/dev/null 2>&1 || true
      wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
