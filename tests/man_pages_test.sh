#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Both manual pages format without a single groff warning, and are installed compressed.
#   man_pages_test.sh BUILD-MAN-DIR
set -uo pipefail
failures=0
for page in zelvora-demo zelvora-script; do
  src="$1/$page.1"
  warnings=$(groff -man -ww -z "$src" 2>&1)
  [[ -z "$warnings" ]] || { echo "FAIL $page(1):"; echo "$warnings"; failures=$((failures + 1)); }
  cmp -s <(zcat "$src.gz") "$src" || { echo "FAIL $src.gz is not $src compressed"; failures=$((failures + 1)); }
  grep -q '@PROJECT_VERSION@' "$src" && { echo "FAIL $page(1) has no version"; failures=$((failures + 1)); }
done
[[ $failures -eq 0 ]] && echo "both manual pages are clean"
exit $((failures > 0))
