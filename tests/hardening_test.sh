#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each executable is a position-independent executable with a read-only relocation table bound at
# start-up, has a stack protector and calls the checked (FORTIFY) variants of the C library.
#   hardening_test.sh EXECUTABLE...
set -uo pipefail
failures=0
for exe in "$@"; do
  name=$(basename "$exe")
  check() {  # check WHAT COMMAND...
    local what=$1; shift
    if "$@" >/dev/null; then echo "ok   $name: $what"; else echo "FAIL $name: $what"; failures=$((failures + 1)); fi
  }
  header=$(readelf -hW "$exe") dynamic=$(readelf -dW "$exe") segments=$(readelf -lW "$exe")
  symbols=$(readelf --dyn-syms -W "$exe")
  check "position-independent (DYN)" grep -q 'Type: *DYN' <<<"$header"
  check "PIE flag" grep -q 'FLAGS_1.*PIE' <<<"$dynamic"
  check "GNU_RELRO segment" grep -q GNU_RELRO <<<"$segments"
  check "BIND_NOW" grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic"
  check "stack protector (__stack_chk_fail)" grep -q '__stack_chk_fail' <<<"$symbols"
  check "FORTIFY (__*_chk)" grep -Eq '__[a-z_]+_chk(@|$| )' <<<"$(grep -v __stack_chk_fail <<<"$symbols")"
done
exit $((failures > 0))
