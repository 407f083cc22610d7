#!/usr/bin/env bash
# The demo on a 1280x720 projector, in a real window under Xvfb with a window manager: the whole
# content shows (the map's border on all four sides and the last panel row inside the client
# area), the zoom keys step the scale by 10% and back, the map keeps every mark through the zoom,
# and neither the model nor the recording ever sees a zoom key.
#   projector_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x720 "$@"

# dark NAME X0 Y0 X1 Y1: does the box hold a black pixel (a glyph of a black caption)?
dark() {
  convert "$work/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -threshold 10% -format '%[fx:minima.r < 0.5 ? 1 : 0]' info:
}
# has NAME X0 Y0 X1 Y1 RRGGBB: does the box hold a pixel of exactly that colour?
has() {
  convert "$work/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -fill black +opaque "#$6" -fill white -opaque "#$6" \
    -format '%[fx:maxima.r > 0.5 ? 1 : 0]' info:
}
# px SCALE TWIPS: where a twip lands in window pixels at that scale (whole pixels, half away from 0)
px() { awk -v s="$1" -v t="$2" 'BEGIN { v = t * s / 15; printf "%d", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
# map_border NAME SCALE: the map's outline at that scale, all four sides, as one word per side
map_border() {
  local l t r b mx my
  l=$(px "$2" 7080); t=$(px "$2" 7515); r=$(( $(px "$2" 10445) - 1 )); b=$(( $(px "$2" 10770) - 1 ))
  mx=$(( (l + r) / 2 )); my=$(( (t + b) / 2 ))
  echo "$(pixel "$1" "$l" "$my") $(pixel "$1" "$r" "$my") $(pixel "$1" "$mx" "$t") $(pixel "$1" "$mx" "$b")"
}
grey4="808080 808080 808080 808080"

"$demo" --record "$work/drive.txt" & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised
activate
eval "$(xwininfo -id "$wid" | awk '/Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
echo "client area ${w}x${h}"
# The automatic scale: the content (15360 x 11205 twips) just fits, never above 1:1.
auto=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w * 15 / 15360; t = h * 15 / 11205; if (t < s) s = t; if (s > 1) s = 1; printf "%.17g", s }')
echo "automatic scale $auto"
check "scale at least 0.8" "$(awk -v s="$auto" 'BEGIN { print (s >= 0.8 && s < 1) ? "yes" : "no (" s ")" }')" yes

# ---- the whole content inside the client area -------------------------------------------------
shows fit "$grey4" map_border "$auto"
settled fit
check "map border inside the window" "$(map_border fit "$auto")" "$grey4"
check "map's bottom edge inside" "$(( $(px "$auto" 10770) <= h ))" 1
top=$(px "$auto" 10320); bottom=$(px "$auto" 10650)
check "last panel row inside" "$(( bottom <= h ))" 1
check "last panel row shows its caption" "$(dark fit "$(px "$auto" 11160)" "$top" "$(px "$auto" 13000)" "$bottom")" 1
check "last panel row shows its figure" "$(dark fit "$(px "$auto" 14000)" "$top" "$(px "$auto" 15000)" "$bottom")" 1
check "the frame's stripes end inside" "$(( $(px "$auto" 11205) <= h ))" 1
# The title still ends 400 twips from the right edge, in the model's twips: navy there, white beyond.
title_right=$((w - $(px "$auto" 400)))
check "the title at the right edge" "$(has fit $((title_right - 40)) "$(px "$auto" 120)" "$title_right" "$(px "$auto" 960)" 000080) \
$(has fit "$title_right" 0 "$w" "$(px "$auto" 960)" 000080)" "1 0"

# ---- a short run, then the zoom keys ----------------------------------------------------------
xdotool key space; sleep 1.5; xdotool key space  # a drive of a second and a half
settled before
# zoom NAME KEY...: the keys, then the picture once the window has drawn the new scale.
zoom() {
  local name=$1 last=$prev
  shift
  xdotool key "$@"
  redrawn "$name" "$last"
  prev=$name
}
prev=before
zoom z100 ctrl+plus
# Larger than the window: the map's bottom edge lies below it, the other three sides show.
check "Ctrl+Plus: 100%, the design's map border" "$(map_border z100 1 | cut -d' ' -f1-3)" "808080 808080 808080"
zoom z110 ctrl+plus
check "Ctrl+Plus again: 110%" "$(map_border z110 1.1 | cut -d' ' -f1-3)" "808080 808080 808080"
zoom z80 ctrl+minus ctrl+minus ctrl+minus
check "Ctrl+Minus three times: 80%" "$(map_border z80 0.8)" "$grey4"
zoom z90 ctrl+equal
check "Ctrl+= : 90%" "$(map_border z90 0.9)" "$grey4"
zoom z50 $(printf 'ctrl+minus %.0s' $(seq 8))
check "never below 50%" "$(map_border z50 0.5)" "$grey4"
zoom z300 $(printf 'ctrl+plus %.0s' $(seq 30))
# At 300% the frame starts at window row 120 with a stripe six rows high; at 310% it would start at 124.
check "never above 300%: the frame's first stripe at three times" \
  "$(pixel z300 5 119) $(pixel z300 5 120) $(pixel z300 5 125) $(pixel z300 5 126)" "FFFFFF EAEAEA EAEAEA FFFFFF"
zoom back ctrl+0
check "Ctrl+0: the automatic scale again" "$(map_border back "$auto")" "$grey4"
check "every pixel as before the zoom, every mark kept" "$(compare -metric AE "$work/before.png" "$work/back.png" null: 2>&1)" 0

# ---- a press on the band still reaches the model through the scale -----------------------------
xdotool mousemove --window "$wid" $((w - 100)) $((h - 30)) click 3
xdotool key Escape  # after the press: the window takes X's events in order
wait "$pid"; check "Esc exits with 0" "$?" 0

# ---- the recording: every resize the zoom caused, but no zoom key --------------------------------
check "recording has the run's keys" "$(grep -c '^key 32$' "$work/drive.txt")" 2
check "recording has no zoom key" "$(grep -cE '^key (0|48|61|107|109|187|189)( |$)' "$work/drive.txt")" 0
check "the right press reached the model" "$(grep -c '^press 2 ' "$work/drive.txt")" 1
# ... at the model's twips of that window point: the pixel x 15 / scale, not x 15.
check "the press mapped back through the scale" \
  "$(grep '^press 2 ' "$work/drive.txt" | awk -v x=$((w - 100)) -v y=$((h - 30)) -v s="$auto" \
     '{ dx = $3 - x * 15 / s; dy = $4 - y * 15 / s; print (dx * dx < 1 && dy * dy < 1) ? "yes" : "no (" $3 " " $4 ")" }')" yes
# The first resize is the maximised window: its pixels x 15 / scale, so the band reaches the edge.
check "the model's width follows the scale" \
  "$(grep '^resize ' "$work/drive.txt" | sed -n 1p | awk -v w="$w" -v s="$auto" '{ d = $2 - w * 15 / s; print (d < 0.01 && d > -0.01) ? "yes" : "no (" $2 ")" }')" yes

finish projector
