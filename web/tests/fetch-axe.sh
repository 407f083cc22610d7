#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# axe-core checks the page's accessibility in the browser tests. It comes from npm, which may not
# be reachable: then the tests skip that one check and say so. Nothing of it is committed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ -f "$here/node_modules/axe-core/axe.min.js" ]] && exit 0
command -v npm >/dev/null || { echo "make web: npm not found; the accessibility check will be skipped" >&2; exit 0; }
if ! timeout 120 npm install --prefix "$here" --no-save --no-audit --no-fund --silent --fetch-retries=0 --fetch-timeout=20000 axe-core@4 >/dev/null 2>&1; then
  echo "make web: npm registry not reachable; the accessibility check (axe-core) will be skipped" >&2
fi
exit 0
