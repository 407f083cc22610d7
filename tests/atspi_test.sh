#!/usr/bin/env bash
# Runs the AT-SPI client test against the demo in a real window: Xvfb at 1280x720, a window
# manager, a session bus of its own with the accessibility bus, and Qt's bridge switched on.
#   atspi_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [[ -z "${ZELVORA_IN_XVFB:-}" ]]; then
  export ZELVORA_IN_XVFB=1
  exec xvfb-run -a -s '-screen 0 1280x720x24' dbus-run-session -- "$0" "$@"
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
openbox --sm-disable >/dev/null 2>&1 & wm=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
"$demo" 2>/dev/null & pid=$!
trap 'kill $pid $bus $wm 2>/dev/null' EXIT
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name '^Zelvora Demo$' 2>/dev/null | head -1)
  [[ -n "$wid" ]] && break
  sleep 0.1
done
[[ -n "$wid" ]] || { echo "FAIL no window"; exit 1; }
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid"
sleep 0.5
/usr/bin/python3 "$here/atspi_test.py"
