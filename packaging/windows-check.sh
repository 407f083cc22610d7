#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Qt-free core, zelvora-script and the core tests for 64-bit Windows (the windows preset)
# and runs them under Wine: the GoogleTest suite, the example scripts against the output the Linux
# build is held to, byte for byte, and the fuzz corpus. Wine gets a prefix of its own and no
# display; its prefix and its server's socket directory both live in one scratch directory.
#   windows-check.sh BUILD-DIR
set -euo pipefail
build=$1
jobs=$(nproc 2>/dev/null || echo 2)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-wine.XXXXXX")
mkdir "$scratch/prefix" "$scratch/tmp"
export WINEPREFIX=$scratch/prefix TMPDIR=$scratch/tmp WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT

cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target zelvora-script core_tests script_fuzz_replay
echo "windows-check: $(file -b "$build/zelvora-script.exe")"
if x86_64-w64-mingw32-objdump -p "$build/zelvora-script.exe" | grep -i 'DLL Name' | grep -Eiv 'KERNEL32|msvcrt|api-ms-win|USER32|ADVAPI32|ucrt'; then
  echo "windows-check: zelvora-script.exe needs a DLL that Windows does not bring" >&2
  exit 1
fi
wineboot --init >/dev/null 2>&1 || true
ctest --test-dir "$build" --output-on-failure -j "$jobs"
