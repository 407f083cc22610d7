#!/usr/bin/env bash
# The chart and the explanation in a real window on a 1280x720 screen under Xvfb, with real keys:
# T and G show the time bar and the chart, and the scene, the bar and the chart fit together
# (the map's border whole, the title navy at the right edge of the scene's room, the chart's
# curves right of it); E shows the explanation in the chart's place; a click on the chart goes to
# that moment; none of G, E or the click is a line of the recording. The first start shows the
# explanation once, remembered, unless --no-explanation.
#   chart_real_window_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x720 "$@"

# has NAME X0 Y0 X1 Y1 RRGGBB: does the box hold a pixel of exactly that colour?
has() {
  convert "$work/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -fill black +opaque "#$6" -fill white -opaque "#$6" \
    -format '%[fx:maxima.r > 0.5 ? 1 : 0]' info:
}
# wait_for WHAT COMMAND...: polls the command (up to 20 s) until it succeeds.
wait_for() {
  local what=$1; shift
  for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
  echo "FAIL timed out waiting for $what"; failures=$((failures + 1)); return 1
}

started=$(date +%s%N)
"$demo" --record "$work/drive.txt" & pid=$!
also_kill+=($pid)
find_window || { echo "FAIL no window"; exit 1; }
sleep 0.5
activate
eval "$(xwininfo -id "$wid" | awk '/Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
echo "client area ${w}x${h}"

xdotool key space; sleep 2.5; xdotool key Right; sleep 1.5; xdotool key space
xdotool key t g
chart_shows() { shoot chart; [[ "$(has chart $((w - 250)) 100 "$w" $((h - 60)) D55E00)" == 1 ]]; }
wait_for "the chart's vermilion curves" chart_shows
# The chart's room: from the panel's left edge (where the scene's room ends) to the window's right.
left=$(convert "$work/chart.png" -crop "${w}x1+0+$((h / 2))" txt:- | awk -F'[,:]' '/#808080/ { x = $1 } END { print x + 0 }')
echo "the chart's room begins at $left"
check "the chart takes about a quarter of the width" "$(( left > w * 6 / 10 && left < w * 8 / 10 ))" 1
check "no curve of the chart left of its room" "$(has chart 0 0 $((left - 1)) "$h" D55E00)" 0
# The scene in the room left of the chart: its title navy near that room's right edge, the map's
# border grey, nothing of it cut (the scale keeps 15360 x 11205 twips inside the room above the bar).
scale=$(awk -v w="$left" -v h="$((h - 40))" 'BEGIN { s = w * 15 / 15360; t = h * 15 / 11205; if (t < s) s = t; if (s > 1) s = 1; printf "%.6f", s }')
echo "the scene's scale $scale"
check "the scene stays readable (scale at least 0.85)" "$(awk -v s="$scale" 'BEGIN { print (s >= 0.85) ? 1 : 0 }')" 1
check "the title at the right edge of the scene's room" "$(has chart $((left - 120)) 0 "$left" 80 000080)" 1
map_bottom=$(awk -v s="$scale" 'BEGIN { printf "%d", 10770 * s / 15 }')
check "the map's bottom above the time bar" "$(( map_bottom <= h - 40 ))" 1

# E: the explanation in the chart's place, the scene as it was.
xdotool key e
explained() { shoot explained; [[ "$(has explained "$left" 60 "$w" $((h - 60)) FFFF00)" == 1 ]]; }
wait_for "the explanation's yellow node" explained
check "the chart's curves gone with it" "$(has explained "$left" 60 "$w" $((h - 60)) D55E00)" 0
xdotool key g
wait_for "the chart again" chart_shows

# A click in the chart's first quarter goes back there; a turn there continues the drive from that
# moment, so the recording is the drive up to it: far shorter than the time the window was open.
xdotool mousemove --window "$wid" $((left + (w - left) / 4)) $((h / 2)) click 1
sleep 0.5
xdotool key Left
sleep 0.3
xdotool key Escape
open_ms=$(( ($(date +%s%N) - started) / 1000000 ))
wait_for "the window to close" gone "$pid"  # the recording is complete only then
check "the recording holds no G, E or click of the chart" "$(grep -cE '^(key (71|69)|press)' "$work/drive.txt")" 0
check "the turn after the click is recorded" "$(grep -c '^key 37$' "$work/drive.txt")" 1
check "the recording ends with Esc" "$(tail -1 "$work/drive.txt")" "key 27"
recorded=$(awk '$1 == "advance" { t += $2 } END { print t + 0 }' "$work/drive.txt")
echo "recorded ${recorded} ms of a window open ${open_ms} ms"
check "the click went back: the drive ends where it went" "$(( recorded * 2 < open_ms ))" 1

# The first start, nothing remembered: --no-explanation keeps the explanation closed and remembers
# nothing; without it the explanation shows in the chart's room, once, and is remembered.
wait_for "the drive's window to close" gone "$pid"
conf="$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf"
printf '[General]\nlanguage=de\n' > "$conf"
# The explanation's yellow node, in the room right of the scene, below the logo's yellow node.
explains() { [[ "$(has "$1" $((w * 7 / 10)) 100 "$w" $((h - 60)) FFFF00)" == 1 ]]; }
start_demo() {
  "$demo" "$@" & pid=$!
  also_kill+=($pid)
  sleep 0.5
  find_window || { echo "FAIL no window"; exit 1; }
}
end_demo() { activate; xdotool key Escape; wait_for "the window to close" gone "$pid"; }
start_demo --no-explanation
settled kept
check "--no-explanation: no explanation on the first start" "$(explains kept && echo shown)" ""
end_demo
check "and nothing remembered" "$(grep -c explanationSeen "$conf")" 0
start_demo
first_start() { shoot first; explains first; }
wait_for "the first start's explanation" first_start
end_demo
check "the first start's explanation is remembered" "$(grep -c '^explanationSeen=true$' "$conf")" 1
finish chart
