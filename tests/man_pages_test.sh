#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages format without a single groff warning, are installed compressed, carry the
# version, and describe every option that the program's own --help lists.
#   man_pages_test.sh BUILD-MAN-DIR ZELVORA-SCRIPT [ZELVORA-DEMO]
set -uo pipefail
dir=$1; shift
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
for exe in "$@"; do
  page=$(basename "$exe")
  src="$dir/$page.1"
  warnings=$(groff -man -ww -z "$src" 2>&1)
  [[ -z "$warnings" ]] || fail "$page(1): $warnings"
  cmp -s <(zcat "$src.gz") "$src" || fail "$src.gz is not $src compressed"
  grep -q '@PROJECT_VERSION@' "$src" && fail "$page(1) has no version"
  # Qt's --help-all (its own toolkit options) is left to Qt's documentation.
  for option in $(LANGUAGE=en LC_ALL=en_GB.UTF-8 XDG_CONFIG_HOME=/nonexistent "$exe" --help | grep -o -- '--[a-z][a-z-]*' | grep -vx -- '--help-all' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$src" || fail "$page(1) does not describe $option"
  done
done
# The window's --help lists its keys from the table of actions (the manual pages are held to the
# table by key_tables_test): a row for each of the keys, the time keys among them.
if [[ $# -ge 2 ]]; then
  keys=$("$2" --lang en --help | sed -n '/^Keys and mouse:/,/^$/p')
  for key in Space '.' ',' '<, Shift+,' '>, Shift+.' Home End T 'Ctrl+S' L G E Z 'Ctrl+Z' 'Ctrl+Plus' 'Ctrl+Minus' 'Ctrl+0' 'F1, ?' Esc; do
    grep -qE -- "^  $(printf '%s' "$key" | sed 's/[.+?]/\\&/g')( |\$)" <<<"$keys" || fail "zelvora-demo --help does not list the key $key"
  done
fi
# The German pages: as clean, also as man shows them, and with every option the English one
# describes and the German --help lists.
for exe in "$@"; do
  page=$(basename "$exe")
  de="$dir/de/$page.1"
  warnings=$(groff -man -ww -z "$de" 2>&1)
  [[ -z "$warnings" ]] || fail "the German $page(1): $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$de" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "the German $page(1) in man: $warnings"
  cmp -s <(zcat "$de.gz") "$de" || fail "$de.gz is not $de compressed"
  grep -q '@PROJECT_VERSION@' "$de" && fail "the German $page(1) has no version"
  for option in $(grep -o -- '^\.B[IR]\? \\-\\-[a-z-]*' "$dir/$page.1" | sed 's/.*-//' | sort -u) \
                $(LANGUAGE=de XDG_CONFIG_HOME=/nonexistent "$exe" --help | grep -o -- '--[a-z][a-z-]*' | sed 's/^--//' | grep -vx 'help-all'); do
    grep -qF -- "\-\-${option//-/\\-}" "$de" || fail "the German $page(1) does not describe --$option"
  done
done
[[ $failures -eq 0 ]] && echo "the manual pages are clean and complete"
exit $((failures > 0))
