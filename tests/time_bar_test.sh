#!/usr/bin/env bash
# The time keys and the time bar in a real window on a 1280x720 screen, with real keys and clicks:
# the bar shows itself at the first time key, below the whole scene; the help over the scene closes
# with F1 or Esc and that Esc leaves the demo running; a drive that goes back and continues is
# recorded so that it replays, headless and in the window, to the state and the picture the window
# showed; Ctrl+S saves the figures of the drive; Home, End and the slider go to moments of it; no
# time key reaches the model or the recording; zoomed in, the view moves and presses still land
# where the pointer is.
#   time_bar_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x720 "$@"

bar=40  # the bar's height in pixels

# dark NAME X0 Y0 X1 Y1: does the box hold a black pixel (a glyph of a black caption)?
dark() {
  convert "$work/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -threshold 10% -format '%[fx:minima.r < 0.5 ? 1 : 0]' info:
}
# px SCALE TWIPS: where a twip lands in window pixels at that scale (whole pixels, half away from 0)
px() { awk -v s="$1" -v t="$2" 'BEGIN { v = t * s / 15; printf "%d", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }
# same NAME NAME: how many pixels differ between two screenshots
same() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1; }
# same_scene NAME NAME: the same above the bar (the bar's clock and slider may differ)
same_scene() {
  convert "$work/$1.png" -crop "${w}x$((h - bar))+0+0" "$work/$1-scene.png"
  convert "$work/$2.png" -crop "${w}x$((h - bar))+0+0" "$work/$2-scene.png"
  same "$1-scene" "$2-scene"
}
# same_state A B: the two state lines agree in every field; prints the fields that differ.
same_state() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.loads(open(p).read().splitlines()[-1]) for p in sys.argv[1:3])
diff = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
print(" ".join(diff) if diff else "same")
PY
}
bar_top() { pixel "$1" 5 $((h - bar)); }
bar_gone() { [[ "$(bar_top "$1")" != 808080 ]] && echo yes; }
# The help's background around the middle, mostly (a glyph of its text may lie on the very pixel).
help_at() {
  local mostly
  mostly=$(convert "$work/$1.png" -crop "40x40+$((w / 2 - 20))+$(((h - bar) / 2 - 20))" +repage \
    -fill black +opaque '#FFFFF4' -fill white -opaque '#FFFFF4' -format '%[fx:mean > 0.5 ? 1 : 0]' info:)
  [[ $mostly == 1 ]] && echo FFFFF4 || echo other
}
help_gone() { [[ "$(help_at "$1")" != FFFFF4 ]] && echo yes; }
differs() { (( $(same "$1" "$2") > 0 )) && echo yes; }

cd "$work" || exit 1
"$demo" --record "$work/drive.txt" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised
activate
eval "$(xwininfo -id "$wid" | awk '/Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
echo "client area ${w}x${h}"
# With the bar the scene (15360 x 11205 twips) fits above it, never above 1:1.
scale=$(awk -v w="$w" -v h="$h" -v b="$bar" 'BEGIN { s = w * 15 / 15360; t = (h - b) * 15 / 11205; if (t < s) s = t; if (s > 1) s = 1; printf "%.17g", s }')
echo "scale with the bar $scale"

# ---- no bar at the start; T shows it without touching the model ---------------------------------
settled plain
check "no bar before a time key" "$(pixel plain 5 $((h - bar)))" "$(pixel plain 5 $((h - bar - 1)))"
xdotool key t; shows start 808080 bar_top; settled start
check "T shows the bar: its top line" "$(pixel start 5 $((h - bar)))" 808080
xdotool key t; shows plain-again yes bar_gone; settled plain-again
check "T again hides it: the scene as before" "$(same plain plain-again)" 0
xdotool key t

# ---- a drive and a step, with the bar below the whole scene -------------------------------------
# The drive: the time between the keys is the input, not a wait.
xdotool key space; sleep 1.2
xdotool key Right; sleep 0.9
xdotool key period
settled stepped
check "the step paused the demo" "$(sleep 0.4; shoot stepped-later; same stepped stepped-later)" 0
# The whole scene above the bar: the map's outline on all four sides, the last panel row, the stripes.
l=$(px "$scale" 7080); t=$(px "$scale" 7515); r=$(( $(px "$scale" 10445) - 1 )); b=$(( $(px "$scale" 10770) - 1 ))
check "map border inside above the bar" \
  "$(pixel stepped "$l" $(((t + b) / 2))) $(pixel stepped "$r" $(((t + b) / 2))) $(pixel stepped $(((l + r) / 2)) "$t") $(pixel stepped $(((l + r) / 2)) "$b")" \
  "808080 808080 808080 808080"
top=$(px "$scale" 10320); bottom=$(px "$scale" 10650)
check "last panel row above the bar" "$(( bottom <= h - bar ))" 1
check "last panel row shows its caption" "$(dark stepped "$(px "$scale" 11160)" "$top" "$(px "$scale" 13000)" "$bottom")" 1
check "last panel row shows its figure" "$(dark stepped "$(px "$scale" 14000)" "$top" "$(px "$scale" 15000)" "$bottom")" 1
check "the frame's stripes end above the bar" "$(( $(px "$scale" 11205) <= h - bar ))" 1
check "the bar shows its controls" "$(dark stepped 0 $((h - bar + 2)) 400 $((h - 2)))" 1

# ---- F1 over the running demo, then Esc: the help closes and the demo goes on -------------------
xdotool key space; sleep 0.3
xdotool key F1; shows help FFFFF4 help_at
check "F1 shows the help over the scene" "$(help_at help)" FFFFF4
xdotool key Escape; shows after-help yes help_gone
check "Esc closes the help" "$(help_gone after-help)" yes
kill -0 "$pid" 2>/dev/null; check "the demo still runs after that Esc" "$?" 0
shows after-help-later yes differs after-help
check "and the car still drives" "$(( $(same after-help after-help-later) > 0 ))" 1
xdotool key F1; shows help-once FFFFF4 help_at
xdotool key F1; shows help-twice yes help_gone
check "F1 again closes it too" "$(help_gone help-twice)" yes

# ---- back three intervals and on from there, with a key, a step and a run ------------------------
xdotool key comma comma comma; sleep 0.5
xdotool key Down; sleep 0.3
xdotool key space; sleep 1.0
xdotool key less; sleep 0.8
xdotool key greater; sleep 0.6
xdotool key space; sleep 0.3
xdotool key period period
xdotool key t; shows live-end yes bar_gone; settled live-end
xdotool key t
# The drive as the window shows it now: the lines so far, in the file beside the target that takes
# its place when the demo ends.
cp "$(ls "$work"/.drive.txt.* | head -1)" "$work/drive-live.txt"

# ---- Ctrl+S: the figures of the drive so far; a write that fails says so in German ----------------
# The bar's right end: the slider's groove before a save, then the words that say what became of it.
bar_end() { dark "$1" $((w - 160)) $((h - bar + 6)) $((w - 12)) $((h - 6)); }
shows unsaved 0 bar_end
check "Ctrl+S opens the German dialog" "$(save_as 'Messwerte speichern' live.csv)" dialog
check "the figures saved for a German spreadsheet" "$(head -1 "$work/live.csv" 2>/dev/null | cut -c1-13)" $'\xef\xbb\xbfIntervall;'
check "the bar says so" "$(shows saved 1 bar_end && echo said)" said
check "one row per interval" "$(( $(wc -l < "$work/live.csv") - 1 ))" \
  "$(tail -1 "$work/live.csv" | cut -d';' -f1)"
save_as 'Messwerte speichern' /sys/zelvora-messwerte.csv >/dev/null  # no file can be made there, not even by root
message=$(wait_window 'Messwerte speichern')
check "a failed write gives a message" "$([[ -n "$message" ]] && echo yes)" yes
import -window "$message" "$work/message.png" 2>/dev/null
xdotool windowactivate --sync "$message" >/dev/null 2>&1; xdotool key Return
wait_for "the message to close" 60 sh -c "! xdotool search --onlyvisible --name '^Messwerte speichern\$'"
check "which closes" "$(xdotool search --onlyvisible --name '^Messwerte speichern$' 2>/dev/null | wc -l)" 0
kill -0 "$pid" 2>/dev/null; check "and the demo goes on" "$?" 0
activate

# ---- Home, End and the slider ----------------------------------------------------------------
settled before-home
xdotool key Home; redrawn home before-home
# The start as it showed with the bar: the car where it began, the map empty, the figures zero.
check "Home: the state the drive began with" "$(same_scene start home)" 0
xdotool key End; redrawn end home
check "End: back to the latest moment" "$(same before-home end)" 0
# The slider's groove is filled up to its handle, at the end of the drive: its left end is where
# the filled part begins.
slider=$(convert "$work/end.png" -crop "$((w - 300))x1+300+$((h - bar / 2))" -depth 8 rgb:- | /usr/bin/python3 -c '
import sys
row = sys.stdin.buffer.read()
print(next((300 + i // 3 for i in range(0, len(row), 3) if row[i + 2] > row[i] + 60), ""))')
echo "slider from x=$slider"
xdotool mousemove --window "$wid" $((slider + 2)) $((h - bar / 2)) click 1
xdotool mousemove --window "$wid" 600 20; redrawn slider-start end
check "the slider's left end: the start" "$(same_scene start slider-start)" 0

# ---- zoomed in, the view moves; a press lands where the pointer is ------------------------------
# Each move of the view once the one before it shows: the window takes the next from where it stands.
xdotool key End; redrawn at-end slider-start
for _ in $(seq 12); do xdotool key ctrl+plus; done; redrawn zoomed at-end   # 90%, 100%, ... 200%
for _ in $(seq 10); do xdotool key ctrl+Right; done; redrawn moved zoomed   # 600 pixels to the right
xdotool mousemove --window "$wid" 600 300
xdotool click 5 click 5; redrawn wheeled moved                              # 120 down
xdotool keydown shift click 5 keyup shift; redrawn shifted wheeled          # 60 more to the right
xdotool mousedown 2; xdotool mousemove --window "$wid" 500 300; xdotool mouseup 2  # 100 more
redrawn dragged shifted
# (1040 + 760) x 7.5 = 13500, (80 + 120) x 7.5 = 1500: a point of the panel's surface.
xdotool mousemove --window "$wid" 1040 80 click 3
xdotool key ctrl+0

xdotool key Escape
wait "$pid"; check "Esc exits with 0" "$?" 0

# ---- the recording: no time key, the moved view's press, and it replays to what the window showed --
commands=$(grep -v '^#' "$work/drive.txt")
check "no time key recorded" "$(grep -cE '^key (35|36|84|112|186|188|190|226)( |$)' <<<"$commands")" 0
check "the press through the moved view" "$(grep -c '^press 2 13500 1500$' <<<"$commands")" 1
check "no middle press while the view moved" "$(grep -c '^press 4 ' <<<"$commands")" 0
check "the recording is one script: one comment at its top" "$(grep -c '^#' "$work/drive.txt") $(head -c1 "$work/drive.txt")" "1 #"

{ cat "$work/drive-live.txt"; echo state; } > "$work/open-state.txt"
"$script" < "$work/open-state.txt" > "$work/headless.json"
check "headless replay runs" "$?" 0
{ cat "$work/open-state.txt"; echo "key 27"; } > "$work/closing.txt"
timeout 60 "$demo" --replay "$work/closing.txt" > "$work/window.json" 2>/dev/null
check "the window's replay ends by itself with 0" "$?" 0
check "the window's state equals the headless one" "$(same_state "$work/window.json" "$work/headless.json")" same
check "state lines identical byte for byte" "$(cmp -s "$work/window.json" "$work/headless.json" && echo yes)" yes

# The replay shows the picture the live window showed after going back and on, and the same figures.
"$demo" --replay "$work/open-state.txt" > "$work/open.json" 2>/dev/null & pid=$!
find_window || { echo "FAIL no replay window"; exit 1; }
activate
wait_for "the replay's state line" 120 test -s "$work/open.json"
shows replay-bar 808080 bar_top
check "a replay shows the bar" "$(pixel replay-bar 5 $((h - bar)))" 808080
xdotool key t; shows replayed yes bar_gone; settled replayed
check "the replayed picture is the one the live window showed" "$(same live-end replayed)" 0
check "Ctrl+S in the replay" "$(save_as 'Messwerte speichern' replay.csv)" dialog
"$script" --csv-de < "$work/open-state.txt" > "$work/headless.csv"
check "the replay's export equals zelvora-script --csv-de of the recording" \
  "$(cmp -s "$work/replay.csv" "$work/headless.csv" && echo yes)" yes
# The bar was toggled (a resize held back) before the first key here: the recording still counts
# its time from when the window was shown, as the live drive does.
check "the replay's figures equal the live drive's" \
  "$(cmp -s "$work/live.csv" "$work/replay.csv" && echo yes)" yes
xdotool key Escape
wait "$pid"; check "Esc after the replay exits with 0" "$?" 0

# ---- the first time key shows the bar by itself; the export is the recording's CSV ---------------
"$demo" --record "$work/short.txt" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised
activate
xdotool key space; sleep 1.0  # a second of driving
xdotool key period; shows first 808080 bar_top
check "the first time key shows the bar" "$(pixel first 5 $((h - bar)))" 808080
check "Ctrl+S after a plain drive" "$(save_as 'Messwerte speichern' short.csv)" dialog
xdotool key Escape
wait "$pid"; check "Esc exits with 0" "$?" 0
"$script" --csv-de < "$work/short.txt" > "$work/short-headless.csv"
check "the window's export equals zelvora-script --csv-de of the recording" \
  "$(cmp -s "$work/short.csv" "$work/short-headless.csv" && echo yes)" yes

# ---- looking back keeps the drive: the modifiers, the zoom keys, the speed, Ctrl+S and its Esc ------
"$demo" --record "$work/keep.txt" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
sleep 0.5
activate
xdotool key t; sleep 0.3
xdotool key space; sleep 3; xdotool key space; sleep 0.5
beside=$(ls "$work"/.keep.txt.* | head -1)
kept=$(cat "$beside")
shoot before-back
xdotool key comma comma comma comma comma comma comma comma; sleep 0.3
xdotool key ctrl+plus; sleep 0.3; xdotool key ctrl+0; sleep 0.3
xdotool key shift+period; sleep 0.2; xdotool key less; sleep 0.2
xdotool keydown shift; sleep 0.1; xdotool keyup shift
xdotool keydown alt; sleep 0.1; xdotool keyup alt
xdotool key ctrl+s
dialog=$(wait_window 'Messwerte speichern') && { xdotool windowactivate --sync "$dialog" >/dev/null 2>&1; sleep 0.3; xdotool key Escape; }
for _ in $(seq 600); do xdotool search --onlyvisible --name '^Messwerte speichern$' >/dev/null 2>&1 || break; sleep 0.1; done
activate; sleep 0.3
check "looking back, modifiers, zoom and a cancelled save leave the recording as it was" "$(cat "$beside")" "$kept"
xdotool key End; shows back-at-end 0 same_scene before-back
check "End is the drive's end, as before" "$(same_scene before-back back-at-end)" 0
# Space at an earlier moment plays the drive as it was, up to its end.
xdotool key Home; sleep 0.3; xdotool key space; sleep 3
for _ in $(seq 40); do shoot played-kept; [[ $(same_scene before-back played-kept) == 0 ]] && break; sleep 0.5; done
check "play from the start plays the kept drive to its end" "$(same_scene before-back played-kept)" 0
check "and records nothing" "$(cat "$beside")" "$kept"

# ---- a take-over, undone with Ctrl+Z ---------------------------------------------------------------
xdotool key comma comma comma comma comma; sleep 0.3
xdotool key Left
taken_over() { [[ "$(cat "$beside")" != "$kept" ]]; }
wait_for "the recording to hold the shorter drive" 30 taken_over
check "an arrow at an earlier moment takes over: the recording holds the shorter drive" \
  "$([[ "$(cat "$beside")" != "$kept" ]] && echo yes)" yes
shows taken-over 1 dark $((w - 400)) $((h - bar + 4)) $((w - 2)) $((h - 4))
check "the bar tells of it" "$(dark taken-over $((w - 400)) $((h - bar + 4)) $((w - 2)) $((h - 4)))" 1
xdotool key ctrl+z
undone() { [[ "$(head -c ${#kept} "$beside")" == "$kept" ]]; }
wait_for "the recording back" 30 undone
check "Ctrl+Z brings the drive back, the recording too" "$(head -c ${#kept} "$beside")" "$kept"
check "which begins with its size" "$(grep -v '^#' "$beside" | head -1 | cut -d' ' -f1)" resize
xdotool key End; shows undone-end 0 same_scene before-back
check "and its end" "$(same_scene before-back undone-end)" 0
xdotool key Escape
wait "$pid"; check "Esc exits with 0" "$?" 0
check "the recording ends with the kept drive" "$(head -c ${#kept} "$work/keep.txt")" "$kept"

# ---- Space pauses and plays a replay ---------------------------------------------------------------
{ echo "key 32"; echo "advance 8000"; echo "key 27"; } > "$work/long.txt"
"$demo" --replay "$work/long.txt" > /dev/null 2>&1 & pid=$!
find_window || { echo "FAIL no replay window"; exit 1; }
activate; sleep 1
xdotool key space; settled paused-a; sleep 0.6; shoot paused-b  # then still for 0.6 s
check "Space pauses the replay" "$(same paused-a paused-b)" 0
xdotool key space; shows playing-again yes differs paused-b
check "Space plays it on" "$(( $(same paused-b playing-again) > 0 ))" 1
wait "$pid"; check "the replay ends by itself with 0" "$?" 0

finish "time bar"
