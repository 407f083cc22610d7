#!/usr/bin/env bash
# The window in English on a 1280x720 screen, read by an AT-SPI client and driven with real keys
# and clicks: the panel's captions, the figures' names, the field and the help in English; L
# switches to German at once without touching the drive, tells a reader so in German, and is remembered for the next start; the
# help holds the demo's input (a click closes it and reaches nothing); a drive recorded in English
# is the drive recorded in German.
#   language_window_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb_with_accessibility 1280x720 "$@"

# names WHAT...: the accessible names and descriptions of the window's objects, one a line
names() {
  /usr/bin/python3 - <<'PY'
import pyatspi
from gi.repository import GLib
desktop = pyatspi.Registry.getDesktop(0)
for _ in range(600):
    frames = [c for app in desktop if app is not None and app.name == "Zelvora Demo" for c in app
              if c.getRole() == pyatspi.ROLE_FRAME]
    if frames:
        break
    GLib.usleep(100_000)
for c in frames[0] if frames else []:
    print(c.name)
    if c.description:
        print("description: " + c.description.split("\n")[0])
PY
}
# has NAMES TEXT: whether an object's name or description is TEXT, or TEXT followed by its figure
has() { grep -qE -- "^$(sed 's/[][\\.^$*+?(){}|/]/\\&/g' <<<"$2")( [0-9]+)?\$" <<<"$1" && echo yes || echo no; }
# paper NAME: whether the help's paper white covers a good part of that screenshot
paper() { convert "$work/$1.png" -fill black +opaque '#FFFFF4' -fill white -opaque '#FFFFF4' -format '%[fx:mean > 0.1 ? 1 : 0]' info:; }

# ---- in English, as chosen in an earlier session ---------------------------------------------------
printf '[General]\nexplanationSeen=true\nlanguage=en\n' > "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf"
"$demo" --record "$work/en.txt" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
activate
sleep 0.5
shoot english
all=$(names)
check "a caption in English" "$(has "$all" "Central (extreme)")" yes
check "the interval count's caption" "$(has "$all" "Measurements:")" yes
check "a figure named in English" "$(has "$all" "Central (extreme), Multi-hop to base:")" yes
check "the field in English" "$(has "$all" "description: Car on the field, not yet measured")" yes
check "no German caption left" "$(has "$all" "Zentraler Ansatz (extrem)")" no
xdotool key F1; shows help 1 paper
all=$(names)
check "the help in English" "$(has "$all" "Keys and mouse")" yes
check "F1 shows the help" "$(paper help)" 1
# The help holds the input: a click on the band closes it and presses nothing.
xdotool mousemove 1100 650 click 1; shows after-click 0 paper
check "a click closes the help" "$(paper after-click)" 0
xdotool key space; sleep 1.2; xdotool key Right; sleep 0.6; xdotool key space; sleep 0.3
# Ctrl+S: the file chooser in English, offering the English file name.
xdotool key ctrl+s
dialog=""
for _ in $(seq 600); do dialog=$(xdotool search --onlyvisible --name '^Save figures$' 2>/dev/null | head -1); [[ -n "$dialog" ]] && break; sleep 0.1; done
check "the file chooser in English" "$([[ -n "$dialog" ]] && echo yes)" yes
if [[ -n "$dialog" ]]; then
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  xdotool key Escape
  chooser_gone() { ! xdotool search --onlyvisible --name '^Save figures$'; }
  wait_for "the file chooser to close" 30 chooser_gone
fi
activate
# The explanation beside the scene, built in English; L: German at once, the drive as it was.
xdotool key e
explanation_shown() { [[ "$(has "$(names)" "Explanation")" == yes ]]; }
wait_for "the explanation in English" 30 explanation_shown
# What the window says of its own accord, as a reader hears it: each notification that shows.
/usr/bin/python3 - "$work/said.txt" <<'PY' & listener=$!
import sys
import pyatspi
out = open(sys.argv[1], "w", buffering=1)
pyatspi.Registry.registerEventListener(
    lambda e: print(e.source.name, file=out) if e.detail1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION else None,
    "object:state-changed:showing")
# As a reader does: it keeps the names it has read and learns a new one from the change.
pyatspi.Registry.registerEventListener(lambda e: None, "object:property-change:accessible-name")
print("listening", file=out)
pyatspi.Registry.start()
PY
listening() { grep -q '^listening$' "$work/said.txt" 2>/dev/null; }
wait_for "the listener" 30 listening
# A note told before the switch, so that the switch's note is heard by a new name.
xdotool key z
told_summary() { grep -q '^After ' "$work/said.txt"; }
wait_for "the summary told" 30 told_summary
xdotool key l; sleep 0.5; shoot german
german_heading() { [[ "$(has "$(names)" "Zentraler Ansatz (extrem)")" == yes ]]; }
wait_for "the heading in German" 30 german_heading
check "L shows German" "$(german_heading && echo yes)" yes
# And a reader hears it at once, in German: the window's note names the language.
told_german() { grep -q '^Sprache: Deutsch' "$work/said.txt"; }
told=no; wait_for "the switch told in German" 30 told_german && told=yes
[[ $told == yes ]] || sed 's/^/  heard: /' "$work/said.txt"
kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null
check "the switch is told in German" "$told" yes
check "the explanation built before follows" "$(has "$(names)" "Erklärung")" yes
# The figures' names are told anew at the reader's pace (at most once a second while driving).
german_figures() { [[ "$(has "$(names)" "Verteilter Ansatz (VE-VIR), Aktive Knoten:")" == yes ]]; }
wait_for "the figures' names in German" 30 german_figures
check "the help's words follow" "$(german_figures && echo yes)" yes
check "the choice is remembered" "$(grep -c '^language=de$' "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf" 2>/dev/null)" 1
xdotool key Escape
wait "$pid"

# The recording holds the model's input only: no F1, no L, no click on the help.
check "no press recorded for the click on the help" "$(grep -c '^press' "$work/en.txt")" 0
check "L and F1 are not recorded" "$(grep -cE '^key (76|112)( |$)' "$work/en.txt")" 0
# The model's keys as ever: Space, Right, Space, the Ctrl of Ctrl+S (a key like any other), Esc.
check "Space, Right, Space, Ctrl, Esc recorded" "$(grep -E '^key ' "$work/en.txt" | cut -d' ' -f2 | tr '\n' ' ')" "32 39 32 17 27 "

# ---- the same recording replayed in German and in English gives the same state lines --------------
printf 'state\n' >> "$work/en.txt"
"$script" < "$work/en.txt" > "$work/headless.out"
for lang in de en; do
  "$demo" --lang "$lang" --replay "$work/en.txt" > "$work/$lang.out" 2>/dev/null & pid=$!
  for _ in $(seq 100); do [[ -s "$work/$lang.out" ]] && break; sleep 0.1; done
  wait "$pid"
done
check "the replay prints the same in German and English" "$(cmp -s "$work/de.out" "$work/en.out" && echo same)" same
check "and what the script prints" "$(cmp -s "$work/en.out" "$work/headless.out" && echo same)" same

# ---- remembered for the next start, and --lang for one run --------------------------------------
"$demo" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the heading in German" 30 german_heading
all=$(names)
check "the next start shows the language chosen" "$(has "$all" "Zentraler Ansatz (extrem)")" yes
kill "$pid"; wait "$pid" 2>/dev/null
"$demo" --lang en 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
english_heading() { [[ "$(has "$(names)" "Distributed (VE-VIR)")" == yes ]]; }
wait_for "the heading in English" 30 english_heading
all=$(names)
check "--lang en for this run" "$(has "$all" "Distributed (VE-VIR)")" yes
kill "$pid"; wait "$pid" 2>/dev/null
check "and not remembered" "$(grep -c '^language=de$' "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf")" 1
[[ $failures -eq 0 ]] && echo "the window speaks English and German"
exit $((failures > 0))
