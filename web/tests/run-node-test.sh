#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one of the page's Node tests; without Node (make web installs it) the test is skipped.
command -v node >/dev/null 2>&1 || { echo "SKIP: node is not installed (make web installs it)"; exit 77; }
exec node "$@"
