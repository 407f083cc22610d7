#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the .deb from this build, checks its control fields, unpacks it into a scratch root and runs
# the installed zelvora-script there on the example scripts; lintian, where installed, finds no error.
#   packaging_test.sh BUILD-DIR SCRIPTS-DIR
set -uo pipefail
build=$1 scripts=$2
if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
  echo "SKIP: dpkg-deb or cpack is not installed, no .deb can be made here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL cpack"; exit 1; }
deb=$(ls "$work"/out/zelvora-demo_*.deb 2>/dev/null | head -1)
[[ -n "$deb" ]] || { cat "$work/cpack.log"; echo "FAIL no .deb made"; exit 1; }
echo "made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package is zelvora-demo" test "$(field Package)" = zelvora-demo
check "Section is education" test "$(field Section)" = education
check "Depends has libqt6widgets6" grep -q 'libqt6widgets6' <<<"$(field Depends)"
check "Depends has libqt6svg6" grep -q 'libqt6svg6' <<<"$(field Depends)"
check "Recommends the fonts, Wayland and Qt's translations" test "$(field Recommends)" = "fonts-liberation2, fonts-ebgaramond, qt6-wayland, qt6-translations-l10n"

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/zelvora-demo usr/bin/zelvora-script \
         usr/share/applications/io.github.zelvora.demo.desktop \
         usr/share/metainfo/io.github.zelvora.demo.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/io.github.zelvora.demo.svg \
         usr/share/icons/hicolor/256x256/apps/io.github.zelvora.demo.png \
         usr/share/man/man1/zelvora-demo.1.gz usr/share/man/man1/zelvora-script.1.gz \
         usr/share/man/de/man1/zelvora-demo.1.gz usr/share/man/de/man1/zelvora-script.1.gz \
         usr/share/doc/zelvora-demo/copyright usr/share/doc/zelvora-demo/changelog.gz; do
  check "installs /$f" test -s "$root/$f"
done
check "installed binaries are stripped" bash -c "! file '$root/usr/bin/zelvora-script' | grep -q 'not stripped'"

# The installed runner prints exactly what the build's own one is known to print.
for script in "$scripts"/*.script; do
  name=$(basename "$script" .script)
  "$root/usr/bin/zelvora-script" <"$script" >"$work/$name.out" 2>"$work/$name.err"
  check "installed zelvora-script runs $name.script" cmp "$work/$name.out" "$scripts/$name.out"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
  status=$?
  cat "$work/lintian.log"
  check "lintian reports no error" test $status -eq 0
else
  echo "note: lintian is not installed; the package was not linted"
fi
exit $((failures > 0))
