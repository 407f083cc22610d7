#!/usr/bin/env bash
# A drive recorded in a real window replays exactly: headless, zelvora-script ends in the state the
# window's own replay prints, field by field; the replayed window shows the very picture the
# recording window showed; a replay that holds Esc ends the program by itself; the operator's keys
# do nothing during a replay.
#   record_replay_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1600x900 "$@"

# same_state A B: the two state lines agree in every field; prints the fields that differ.
same_state() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.loads(open(p).read().splitlines()[-1]) for p in sys.argv[1:3])
diff = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
print(" ".join(diff) if diff else "same")
PY
}

# ---- record: keys, a right click on the band, a left click on the surface, pause, Esc ----------
"$demo" --record "$work/drive.txt" 2>"$work/record.err" & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised  # before any key: the recording's first width is the maximised one
activate
# The drive: the time between the events is the input, not a wait.
xdotool key space; sleep 1.2
xdotool key Right Right Right; sleep 0.9
xdotool key Down; sleep 0.6
xdotool mousemove --window "$wid" 1100 700 click 3; sleep 0.5   # on the band: the car goes back
xdotool key Up Left; sleep 0.8
xdotool mousemove --window "$wid" 1300 300 click 1; sleep 0.3   # on the surface: a click
xdotool mousemove --window "$wid" 200 200 click 3; sleep 0.3    # on the field: reaches nothing
xdotool key space
settled recorded
xdotool key Escape
wait "$pid"; check "recording window exits with 0" "$?" 0
check "the recording's file named at the end, in the window's German" "$(grep -c "^zelvora-demo: die Fahrt ist in „$work/drive.txt“ aufgezeichnet\$" "$work/record.err")" 1

commands=$(grep -v '^#' "$work/drive.txt")
# Maximised on a 1600 pixel wide screen, the window is 24000 twips wide inside; the moment it had
# its restored size before the window manager maximised it is not in the recording.
check "first command is the shown width" "$(head -1 <<<"$commands")" "resize 24000"
check "one resize only" "$(grep -c '^resize' <<<"$commands")" 1
check "last command is Esc" "$(tail -1 <<<"$commands")" "key 27"
check "the band's right click recorded" "$(grep -c '^press 2 16500 10500$' <<<"$commands")" 1
check "the left click recorded once, where released" "$(grep -c '^press 1 19500 4500$' <<<"$commands")" 1
check "the press on the field not recorded" "$(grep -c '^press 2 3000 3000$' <<<"$commands")" 0
check "time between events as advance" "$(grep -c '^advance [0-9]*$' <<<"$commands")" "$(grep -c '^advance' <<<"$commands")"

# ---- headless and in the window, the state before the Esc --------------------------------------
sed '$d' "$work/drive.txt" > "$work/open.txt"
{ cat "$work/open.txt"; echo state; } > "$work/open-state.txt"
{ cat "$work/open-state.txt"; echo "key 27"; } > "$work/closing.txt"
"$script" < "$work/open-state.txt" > "$work/headless.json"
check "headless replay runs" "$?" 0

# The replay that holds Esc ends the program by itself, and prints the window's own state first.
timeout 60 "$demo" --replay "$work/closing.txt" > "$work/window.json" 2>/dev/null
check "replay with Esc ends by itself with 0" "$?" 0
check "replayed window's state equals the headless one" "$(same_state "$work/window.json" "$work/headless.json")" same
check "state lines identical byte for byte" "$(cmp -s "$work/window.json" "$work/headless.json" && echo yes)" yes

# The replay without Esc leaves the window open, showing what the recording window showed; keys
# pressed during the replay change nothing (Space twice pauses and plays it again).
"$demo" --replay "$work/open-state.txt" > "$work/open.json" 2>/dev/null & pid=$!
find_window || { echo "FAIL no replay window"; exit 1; }
activate
# The keys go in while the replay plays: its bar shows, and its state line is not yet out.
bar_top() { pixel "$1" 5 $(( $(xwininfo -id "$wid" | awk '/Height:/ { print $2 }') - 40 )); }
shows playing 808080 bar_top
xdotool key Left Left space space
xdotool mousemove --window "$wid" 1100 700 click 3
check "the keys came during the replay" "$([[ -s "$work/open.json" ]] && echo after || echo during)" during
wait_for "the replay's state line" 120 test -s "$work/open.json"
check "operator's keys ignored during the replay" "$(same_state "$work/open.json" "$work/headless.json")" same
xdotool key t  # the time bar a replay shows, hidden: the scene alone, as recorded
bar_gone() { [[ "$(bar_top "$1")" != 808080 ]] && echo yes; }
shows replayed yes bar_gone
settled replayed
check "the replayed picture is the recorded one" "$(compare -metric AE "$work/recorded.png" "$work/replayed.png" null: 2>&1)" 0
kill -0 "$pid" 2>/dev/null; check "window stays after a replay without Esc" "$?" 0
xdotool key Escape
wait "$pid"; check "Esc after the replay exits with 0" "$?" 0

# ---- a hand-written script without resize plays at the width the window is shown with ------------
printf 'key 32\nadvance 600\nkey 39\nadvance 450\nstate\nkey 27\n' > "$work/plain.txt"
timeout 60 "$demo" --replay "$work/plain.txt" > "$work/plain.json" 2>/dev/null
check "a script without resize replays and ends with 0" "$?" 0
{ echo "resize 24000"; cat "$work/plain.txt"; } | "$script" > "$work/plain-headless.json"
check "it plays as if it began with the shown width" "$(cmp -s "$work/plain.json" "$work/plain-headless.json" && echo yes)" yes
title=$(/usr/bin/python3 -c 'import json,sys; s=json.loads(open(sys.argv[1]).read()); print(s["background"]["width"], s["lblTitle"]["left"] + s["lblTitle"]["width"])' "$work/plain.json")
check "the band and the title follow the shown right edge" "$title" "24000 23600"

finish "record and replay"
