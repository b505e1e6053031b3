#!/usr/bin/env bash
# Runs a command whose standard output and error end lines with CR LF (a Windows
# console program writing text) and passes both on with LF line ends, each to
# its own stream, keeping the command's exit status. Tests written for the
# POSIX build compare the output of the Windows build through this.
#   lf-output.sh <command> [arguments...]
set -o pipefail
exec 3>&2
"$@" 2> >(sed 's/\r$//' >&3) | sed 's/\r$//'
status=$?
wait $!
exit $status
