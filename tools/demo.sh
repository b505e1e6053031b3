#!/usr/bin/env bash
# Starts the tool on a virtual dumper: makes a synthetic cartridge (or takes
# --rom FILE), mounts the virtual dumper's volume on a temporary folder, runs
# the tool with VU3_DUMPER pointing there, and unmounts when the tool exits.
# The cartridge is flash, so every command can be tried, unless --mask-rom.
#   tools/demo.sh <bindir> [--rom FILE.nes] [--mask-rom] [--erase-ms N] [tool arguments...]
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 <bindir> [--rom FILE.nes] [--mask-rom] [--erase-ms N] [tool arguments...]" >&2
  exit 2
fi
bin=$(cd "$1" && pwd)
shift

rom=""
flash=(--flash)
dumper_args=()
tool_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rom) rom=$2; shift 2 ;;
    --flash) flash=(--flash); shift ;;
    --mask-rom) flash=(); shift ;;
    --erase-ms) dumper_args+=(--erase-ms "$2"); shift 2 ;;
    *) tool_args+=("$1"); shift ;;
  esac
done

for exe in vu3 vu3-virtual-dumper vu3-make-test-rom; do
  if [ ! -x "$bin/$exe" ]; then
    echo "demo: $bin/$exe is missing; build it first (the virtual dumper needs FUSE 3)" >&2
    exit 1
  fi
done
if [ ! -e /dev/fuse ]; then
  echo "demo: FUSE is not available here (/dev/fuse is missing), so the virtual dumper cannot be mounted" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vu3-demo.XXXXXX")
mnt="$work/dumper"
mkdir "$mnt"
dumper_pid=""
tool_pid=""

cleanup() {
  if [ -n "$tool_pid" ] && kill -0 "$tool_pid" 2>/dev/null; then
    kill "$tool_pid" 2>/dev/null || true
    wait "$tool_pid" 2>/dev/null || true
  fi
  if [ -n "$dumper_pid" ] && kill -0 "$dumper_pid" 2>/dev/null; then
    kill "$dumper_pid" 2>/dev/null || true
    wait "$dumper_pid" 2>/dev/null || true
  fi
  if grep -qs " $mnt " /proc/mounts; then
    fusermount3 -u "$mnt" 2>/dev/null || umount "$mnt" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ -z "$rom" ]; then
  rom="$work/demo-mmc1.nes"
  # The contents are synthetic, but the top 8 KB are made to carry the key of a
  # real MMC1 cartridge of the same shape (Baseball Star - Mezase Sankanou!!,
  # 128 KB PRG, 128 KB CHR, battery RAM), so Info has something to find.
  "$bin/vu3-make-test-rom" --mapper 1 --prg 128 --chr 128 --battery --mirroring h --key 0896C6C7 -o "$rom"
fi

"$bin/vu3-virtual-dumper" "$mnt" --rom "$rom" ${flash[@]+"${flash[@]}"} ${dumper_args[@]+"${dumper_args[@]}"} --foreground &
dumper_pid=$!

for _ in $(seq 1 50); do
  [ -e "$mnt/H-DRIVER.DMP" ] && break
  if ! kill -0 "$dumper_pid" 2>/dev/null; then
    dumper_pid=""
    echo "demo: the virtual dumper could not be mounted on $mnt (FUSE not permitted here?)" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -e "$mnt/H-DRIVER.DMP" ]; then
  echo "demo: the virtual dumper did not appear on $mnt" >&2
  exit 1
fi

echo "demo: virtual dumper mounted on $mnt with $(basename "$rom")${flash[0]+ (flash)}"
# The tool runs as a child that this script waits for, so that a signal to the
# script still unmounts the volume at once.
VU3_DUMPER="$mnt" "$bin/vu3" "${tool_args[@]+"${tool_args[@]}"}" &
tool_pid=$!
status=0
wait "$tool_pid" || status=$?
tool_pid=""
exit "$status"
