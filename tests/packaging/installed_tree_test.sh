#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and runs the
# installed tools, not the build tree's: vu3-cli's info and dump and the
# window's dump against the virtual dumper (installed too), so that a missing
# install rule fails here.
#   installed_tree_test.sh BUILD_DIR PLUGIN_DIR SOURCE_DIR
# Exit 77 (skipped) where FUSE cannot be mounted.
set -euo pipefail
build=$1
plugins=$2
source=$3

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vu3-installed.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in vu3 vu3-cli vu3-sq vu3-virtual-dumper vu3-make-test-rom; do
  [ -x "$prefix/bin/$program" ] || { echo "not installed: bin/$program"; exit 1; }
done
for file in share/man/man1/vu3-cli.1.gz share/applications/vu3.desktop share/doc/vu3/README.md \
            share/icons/hicolor/scalable/apps/vu3.svg share/vu3/vu3_jpn.qm; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
# Every script of the source tree is installed.
for script in "$source"/mapper/*.nut; do
  [ -f "$prefix/share/vu3/mapper/$(basename "$script")" ] || { echo "not installed: mapper/$(basename "$script")"; exit 1; }
done
# The interpreter runs a script under its installed name.
echo 'print(6 * 7)' > "$prefix/answer.nut"
[ "$("$prefix/bin/vu3-sq" "$prefix/answer.nut")" = "42" ] || { echo "vu3-sq does not run"; exit 1; }

exec python3 "$source/tests/cli/cli_e2e_test.py" "$prefix/bin" --smoke --plugins "$plugins"
