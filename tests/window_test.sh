#!/usr/bin/env bash
# The demo in a real window under Xvfb with a window manager, driven by real key and mouse events:
# it opens maximised with its caption, Space starts the car and the tracking, a right click on the
# band puts the car back, Esc and the window manager's close both end it with status 0.
#   window_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x1024 "$@"

# redness NAME X Y: is the pixel clearly red (the car's body)?
reddish() {
  local hex; hex=$(pixel "$1" "$2" "$3")
  (( 16#${hex:0:2} > 16#${hex:2:2} + 60 )) && echo yes || echo "no ($hex)"
}

# ---- start, maximised, caption ---------------------------------------------------------------
"$demo" & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised
state=$(xprop -id "$wid" _NET_WM_STATE)
check "maximised" "$(grep -c '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT' <<<"$state")" 1
check "caption" "$(xprop -id "$wid" _NET_WM_NAME | sed 's/.*= //')" '"Zelvora Demo"'
activate

# Field pixel of a field point: ((360 + x) / 15, (1035 + y) / 15).
shows start yes reddish 112 140  # drawn
check "cells hidden at start" "$(pixel start 248 402)" "FFFFFF"
check "car at (720, 720)" "$(reddish start 112 140)" yes

# ---- Space: the car runs right, cell 0 light grey, node 1 navy ----------------------------------
xdotool key space
# Running: the cells revealed, node 1 the leader, and the car gone from where it started.
running() { echo "$(pixel "$1" 37 269) $(pixel "$1" 248 402) $(pixel "$1" 108 101) $(reddish "$1" 112 140 | cut -c1-2)"; }
shows running "EAEAEA EAEAEA 000080 no" running
check "cell 0 highlighted" "$(pixel running 37 269)" "EAEAEA"
check "cells revealed" "$(pixel running 248 402)" "EAEAEA"
check "node 1 leader and nearest" "$(pixel running 108 101)" "000080"
check "car moved on" "$(reddish running 112 140 | cut -c1-2)" no

# ---- pause, right click on the band: the car jumps to (20, 20), everything else stays -----------
# Node 1 is compared with the paused picture: on a busy machine the car may have driven on far
# enough, before Space reaches it, that node 1 is no longer the leader.
xdotool key space
settled paused
xdotool mousemove --window "$wid" 1100 700 click 3
shows reset yes reddish 66 91
settled reset
check "car back at (20, 20)" "$(reddish reset 66 91)" yes
check "paused: node 1 as it was" "$(pixel reset 108 101)" "$(pixel paused 108 101)"

# ---- minimised and restored, the map still shows the first track segment (node 0 to node 1) -------
xdotool windowminimize --sync "$wid"
wait_for "the window minimised" 60 sh -c "xprop -id $wid _NET_WM_STATE | grep -q HIDDEN"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
bluish() {
  local hex; hex=$(pixel "$1" "$2" "$3")
  (( 16#${hex:4:2} > 16#${hex:0:2} + 40 )) && echo yes || echo "no ($hex)"
}
shows restored yes bluish 493 514
check "track kept across minimise and restore" "$(bluish restored 493 514)" yes

# ---- Esc ends with status 0 ------------------------------------------------------------------
xdotool key Escape
wait "$pid"; check "Esc exits with 0" "$?" 0

# ---- the window manager's close does the same ----------------------------------------------------
"$demo" & pid=$!
find_window || { echo "FAIL no window the second time"; exit 1; }
wait_for "the window maximised" 60 maximised
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key alt+F4
wait_for "the window to close" 60 gone "$pid"
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
wait "$pid"; check "window manager close exits with 0" "$?" 0

finish window
