#!/usr/bin/env bash
# Runs the AT-SPI client test against the demo in a real window: Xvfb at 1280x720, a window
# manager, a session bus of its own with the accessibility bus, and Qt's bridge switched on.
#   atspi_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

XVFB_WRAPPER="dbus-run-session --"
source "$here/real_window.sh"
under_xvfb 1280x720 "$@"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & also_kill+=($!)
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_for "the accessibility bus" 60 a11y_bus || exit 1
"$demo" 2>/dev/null & also_kill+=($!)
find_window || { echo "FAIL no window"; exit 1; }
activate
/usr/bin/python3 "$here/atspi_test.py"
