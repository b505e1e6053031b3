#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the tool.
#   ./setup.sh            the Linux build
#   ./setup.sh --windows  also the Windows cross build and wine to test it
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  qtbase5-dev qttools5-dev qttools5-dev-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  libfuse3-dev fuse3
  lua5.4 xvfb xauth
  groff-base desktop-file-utils
  qttranslations5-l10n fonts-wqy-microhei fonts-ipafont-gothic
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--windows" ]; then
  # mingw-w64 with POSIX threads (std::thread), GoogleTest's sources to build it
  # for Windows, and wine to run the Windows programs.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
