#!/usr/bin/env bash
# Runs tools/demo.sh with a stand-in for the tool that reads the mounted
# dumper's files, and checks that the volume is gone afterwards.
# Exit 77 (skipped) where FUSE cannot be mounted.
set -euo pipefail
demo=$1
bindir=$2

if [ ! -e /dev/fuse ]; then
  echo "skipped: /dev/fuse is missing, the virtual dumper cannot be mounted"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$bindir/vu3-virtual-dumper" "$bindir/vu3-make-test-rom" "$work/"
cat > "$work/vu3" <<'TOOL'
#!/usr/bin/env bash
set -euo pipefail
echo "tool arguments: $*"
echo "$VU3_DUMPER" > "$(dirname "$0")/mountpoint"
identity=$(dd if="$VU3_DUMPER/H-DRIVER.DMP" bs=16 skip=2048 count=1 iflag=direct status=none | tr -d '\0')
echo "identity: $identity"
# The demo cartridge is MMC1: its last PRG bank (15 of 16 KB, so 8 KB bank 15) sits at 0xE000.
bank=$(dd if="$VU3_DUMPER/DUMP.ROM" bs=8192 skip=7 count=1 iflag=direct status=none | head -c 1 | od -An -tu1 | tr -d ' ')
echo "bank at 0xE000: $bank"
[ "$identity" = "VU3 VIRTUAL DMP" ] && [ "$bank" = "15" ]
TOOL
chmod +x "$work/vu3"

output=$("$demo" "$work" --erase-ms 10 --some-tool-option 2>&1) || {
  status=$?
  echo "$output"
  if grep -q "could not be mounted" <<<"$output"; then exit 77; fi
  exit $status
}
echo "$output"
grep -q "tool arguments: --some-tool-option" <<<"$output"
mountpoint=$(cat "$work/mountpoint")
if grep -qs " $mountpoint " /proc/mounts; then
  echo "the virtual dumper is still mounted on $mountpoint"
  exit 1
fi
[ ! -e "$mountpoint" ] || { echo "the demo left $mountpoint behind"; exit 1; }
echo "demo ran and cleaned up"
