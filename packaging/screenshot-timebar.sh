#!/usr/bin/env bash
# Drives the demo a little in a real window on a 1280x720 screen with real keys, steps it once so
# that it pauses with the time bar shown, and saves a picture of the window.
#   screenshot-timebar.sh PATH/TO/zelvora-demo OUT.png
# It runs itself under its own Xvfb screen of 1280x720 when no display is given.
set -euo pipefail
if [[ -z "${ZELVORA_SCREENSHOT_IN_XVFB:-}" ]]; then
  export ZELVORA_SCREENSHOT_IN_XVFB=1
  exec xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
demo=$1
out=$2
openbox --sm-disable >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 1
"$demo" & pid=$!
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name '^Zelvora Demo$' 2>/dev/null | head -1) && [[ -n "$wid" ]] && break
  sleep 0.1
done
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xdotool key space; sleep 4              # to the right, into cell 1
xdotool key Right Right Right; sleep 3  # down, into cell 4
xdotool key Left Left Left; sleep 1.5   # right again
xdotool key period                      # pause, one interval on: the bar shows itself
sleep 0.3
xdotool key comma comma                 # and two intervals back
sleep 0.6
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
xdotool key Escape
wait "$pid"
echo "wrote $out"
