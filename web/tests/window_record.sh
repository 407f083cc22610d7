#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A short drive in the desktop window, recorded: run under xvfb-run. Real keys and clicks through
# xdotool, ended with Esc.   window_record.sh ZELVORA-DEMO OUT.txt
set -euo pipefail
demo=$1 out=$2
# Settings and a runtime folder of its own: nothing remembered from the user's sessions, nothing
# shared with another window at the same time.
scratch=$(mktemp -d)
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The window manager first, then the window maximised by it before any key (a minute at most).
for _ in $(seq 600); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "window_record.sh: no window manager on $DISPLAY within a minute" >&2; exit 1; }
"$demo" --record "$out" >/dev/null 2>"$scratch/demo.err" &
pid=$!
# The window itself, once shown (Qt also makes an unmapped leader window), given the keyboard.
wid=
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --name '^Zelvora Demo$' 2>/dev/null | head -1) || true
  [[ -n "$wid" ]] && break
  sleep 0.1
done
[[ -n "$wid" ]] || { echo "window_record.sh: no window; the demo said:" >&2; cat "$scratch/demo.err" >&2; exit 1; }
for _ in $(seq 600); do xprop -id "$wid" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break; sleep 0.1; done
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid"
# The drive: the time between the events is the input, not a wait.
xdotool key space; sleep 1.2
xdotool key Left; sleep 0.8
xdotool key Up; sleep 0.6
# On the band, right of the panel: a click reveals the cells, a right press resets the car.
xdotool mousemove 1100 760
xdotool click 1; sleep 0.5
xdotool click 3; sleep 0.8
xdotool key space; sleep 0.3
xdotool key Escape
timeout 60 tail --pid="$pid" -f /dev/null || kill "$pid"
