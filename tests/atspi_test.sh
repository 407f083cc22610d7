#!/usr/bin/env bash
# Runs the AT-SPI client test against the demo in a real window: Xvfb at 1280x720, a window
# manager, a session bus of its own with the accessibility bus, and Qt's bridge switched on.
#   atspi_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

source "$here/real_window.sh"
under_xvfb_with_accessibility 1280x720 "$@"

"$demo" 2>/dev/null & also_kill+=($!)
find_window || { echo "FAIL no window"; exit 1; }
activate
/usr/bin/python3 "$here/atspi_test.py"
