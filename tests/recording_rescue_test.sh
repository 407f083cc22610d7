#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Nothing a person made is left where nobody finds it, and nothing is emptied: a recording of a run
# killed with SIGKILL is named on the next start that records to that file and kept beside it; a
# drive ended by SIGTERM before the operator did anything leaves an existing recording as it was,
# at whatever moment of the start the signal comes. In a real window under Xvfb, with real keys.
#   recording_rescue_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb_in_c_locale 1280x1024 "$@"
export TZ=UTC
cd "$work" || exit 1

# ---- SIGKILL in the middle of a drive, then the next start --------------------------------------
echo precious > fahrt.txt
"$demo" --record fahrt.txt > /dev/null 2>&1 & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
activate
xdotool key space; sleep 0.3
xdotool keydown Right; sleep 0.5; xdotool keyup Right
xdotool key space
recorded() { grep -qs "^$1\$" .fahrt.txt.??????; }  # the file matched anew at each try
wait_for "the key in the recording" 60 recorded 'key 39'
kill -KILL "$pid"; wait "$pid" 2>/dev/null
left=$(ls -A | grep -c '^\.fahrt\.txt\.')
check "a killed run leaves its recording beside the target" "$left" 1
check "and the target as it was" "$(cat fahrt.txt)" precious

# The temporary's time stamp (an hour ago) is what names the rescued recording.
when=$(( $(date +%s) - 3600 ))
touch -d "@$when" .fahrt.txt.??????
rescued="fahrt.gerettet-$(date -d "@$when" +%Y-%m-%d-%H%M).txt"
"$demo" --record fahrt.txt > /dev/null 2> "$work/second.err" & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
box=
told_in_a_box() { box=$(xdotool search --onlyvisible --name '^Aufzeichnung gerettet$' 2>/dev/null | head -1); [[ -n "$box" ]]; }
wait_for "the box" 60 told_in_a_box
check "the next start names it on standard error, in the window's German" \
  "$(grep -c "^zelvora-demo: die Aufzeichnung eines früheren Laufs, der abgebrochen wurde, ist als „${rescued//./\\.}“ aufbewahrt$" "$work/second.err")" 1
check "and in the window, in German" "$([[ -n "$box" ]] && echo told)" told
check "it is kept under a name a person understands" "$(ls "$rescued" 2>/dev/null)" "$rescued"
check "it holds the drive" "$(grep -q '^key 39$' "$rescued" && echo held)" held
"$script" < "$rescued" > /dev/null
check "it plays headless" "$?" 0
[[ -n "$box" ]] && xdotool windowclose "$box" 2>/dev/null
kill -TERM "$pid"; wait "$pid"
check "the second run, ended by SIGTERM with nothing done, exits with 0" "$?" 0
check "and leaves the recording as it was" "$(cat fahrt.txt)" precious
check "nothing else is left beside it" "$(ls -A | grep -c '^\.fahrt')" 0
grep -q "in dieser Fahrt wurde nichts getan; die Aufzeichnung „fahrt.txt“ bleibt, wie sie war" "$work/second.err"
check "which it says" "$?" 0

# ---- SIGTERM at every moment of the start ------------------------------------------------------
emptied=0 lost=0
for delay in 0 0.02 0.04 0.052 0.056 0.06 0.064 0.08 0.1 0.15 0.2 0.3 0.5 0.8 1.2 2; do
  echo precious > kurz.txt
  "$demo" --record kurz.txt > /dev/null 2>&1 & pid=$!
  sleep "$delay"; kill -TERM "$pid"; wait "$pid"
  [[ "$(cat kurz.txt 2>/dev/null)" == precious ]] || emptied=$((emptied + 1))
  [[ -z "$(ls -A | grep '^\.kurz\.txt\.')" ]] || lost=$((lost + 1))
  rm -f .kurz.txt.??????
done
check "SIGTERM at the start never replaces a recording" "$emptied" 0
check "nor leaves a file beside it" "$lost" 0

# ---- a drive with input does replace it --------------------------------------------------------
echo precious > fahrt.txt
"$demo" --record fahrt.txt > /dev/null 2>&1 & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
activate
xdotool key space; sleep 0.3; xdotool key space
wait_for "the key in the recording" 60 recorded 'key 32'
kill -TERM "$pid"; wait "$pid"
check "a drive with input ended by SIGTERM replaces the recording" "$(tail -1 fahrt.txt)" "key 27"

finish "recording rescue"
