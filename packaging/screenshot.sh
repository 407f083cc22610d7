#!/usr/bin/env bash
# Drives the demo in a real window with real keys and saves a picture of the window.
#   screenshot.sh PATH/TO/zelvora-demo OUT.png [--time-bar] [LANGUAGE]
# (run under xvfb-run; `make screenshot` does). LANGUAGE is de (the default) or en.
# With --time-bar the drive ends with a step forward and two back instead of a pause, so that the
# time bar shows itself.
set -euo pipefail
demo=$1
out=$2
bar=${3:-}
lang=${4:-de}
openbox --sm-disable >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 1
"$demo" --lang "$lang" & pid=$!
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name '^Zelvora Demo$' 2>/dev/null | head -1) && [[ -n "$wid" ]] && break
  sleep 0.1
done
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
if [[ "$bar" == --time-bar ]]; then
  xdotool key space; sleep 4              # to the right, into cell 1
  xdotool key Right Right Right; sleep 3  # down, into cell 4
  xdotool key Left Left Left; sleep 1.5   # right again
  xdotool key period                      # pause, one interval on: the bar shows itself
  sleep 0.3
  xdotool key comma comma                 # and two intervals back
  sleep 0.6
else
  xdotool key space; sleep 4              # to the right, into cell 1
  xdotool key Right Right Right; sleep 4  # down, into cell 4
  xdotool key Left Left Left; sleep 2.5   # right again
  xdotool key space                       # pause, everything frozen
  sleep 0.3
fi
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
xdotool key Escape
wait "$pid"
echo "wrote $out"
