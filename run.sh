#!/usr/bin/env bash
# Installs what is needed, builds the tool and starts it. Only what runs is
# built (the tool, sq, the virtual dumper); ./test.sh builds everything.
#   ./run.sh          start the tool; it looks for the dumper among removable volumes
#   ./run.sh --demo   start it on the virtual dumper with a synthetic test cartridge
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake --preset release >/dev/null
cmake --build --preset run -j"$(nproc)"
bin=build/release/bin

if [ "${1:-}" = "--demo" ]; then
  shift
  exec tools/demo.sh "$bin" "$@"
fi
exec "$bin/vu3" "$@"
