#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metainfo pass their validators, the metainfo has a release
# entry for this version, and the theme has the icon at every size it looks for.
#   desktop_integration_test.sh PACKAGING-DIR VERSION
set -uo pipefail
dir=$1 version=$2 id=io.github.zelvora.demo
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

desktop-file-validate "$dir/$id.desktop" || fail "desktop-file-validate $id.desktop"
for key in 'Name\[de\]' 'Comment\[de\]'; do
  grep -q "^$key=" "$dir/$id.desktop" || fail "$id.desktop has no ${key//\\/}"
done
appstreamcli validate --no-net --pedantic "$dir/$id.metainfo.xml" || fail "appstreamcli validate $id.metainfo.xml"
grep -q "<release version=\"$version\"" "$dir/$id.metainfo.xml" || fail "the metainfo has no release $version"
head -1 <(zcat -f "$dir/changelog") | grep -q "^zelvora-demo ($version)" || fail "the changelog does not begin with $version"
for side in 16 22 24 32 48 64 128 256; do
  png="$dir/icons/hicolor/${side}x${side}/apps/$id.png"
  got=$(identify -format '%wx%h' "$png" 2>/dev/null)
  [[ "$got" == "${side}x${side}" ]] || fail "icon $png is '$got', not ${side}x${side}"
done
[[ $failures -eq 0 ]] && echo "desktop entry, metainfo and icons are valid"
exit $((failures > 0))
