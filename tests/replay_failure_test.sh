#!/usr/bin/env bash
# A replay in the real window that cannot keep a state line's marks (here: no temporary folder for
# the 25 minutes before it) ends as zelvora-script's run does: End goes there, the script's message
# on standard error in the window's language (German here), a German box over the window, no state
# line without its marks, status 1.
#   replay_failure_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
runner=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x1024 "$@"

printf 'key 32\nadvance 1500000\nstate\nkey 27\n' > "$work/long.txt"
TMPDIR=/nonexistent/zelvora LANGUAGE=de "$runner" < "$work/long.txt" > "$work/script.out" 2> "$work/script.err"
check "the script's status" "$?" 1
said=$(sed 's/^line [0-9]*: //' "$work/script.err")

TMPDIR=/nonexistent/zelvora "$demo" --replay "$work/long.txt" > "$work/window.out" 2> "$work/window.err" & pid=$!
also_kill+=("$pid")
find_window || { echo "FAIL no window"; exit 1; }
activate
xdotool key End
if find_window '^Abspielen fehlgeschlagen$'; then
  box=$wid
  import -window "$box" "$work/box.png"
  [[ -n "${KEEP:-}" ]] && echo "# the box: $work/box.png"
  check "the box says why, in German" \
    "$(xdotool getwindowname "$box")" "Abspielen fehlgeschlagen"
  wait_for "the message on standard error" 30 grep -q 'Marken' "$work/window.err"
  check "standard error holds the script's message" "$(grep -c -F "zelvora-demo: $said" "$work/window.err")" 1
  check "no state line without its marks" "$(wc -c < "$work/window.out")" 0
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key Return
else
  echo "FAIL no box over the window"; failures=$((failures + 1))
fi
wait_for "the window to close" 60 gone "$pid"
wait "$pid"; check "status 1" "$?" 1
finish "replay failure"
