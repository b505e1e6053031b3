#!/bin/sh
# Starts the tool under a virtual X server and checks that it is still running
# a moment later (it would have exited on a failed start-up).
tool="$1"
# The suite runs headless; this one case is about the real X connection.
unset QT_QPA_PLATFORM
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed"; exit 77; }
exec xvfb-run -a sh -c '
  "$0" & pid=$!
  sleep 3
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; exit 0; fi
  echo "the tool exited during start-up"; exit 1
' "$tool"
