#!/usr/bin/env bash
# Random keys and clicks in a real window for a long time (SOAK_SECONDS, 600 by default), recorded:
# resident memory at the start and the end, and whether the simulated time kept up with the real
# time (no tick lost: the recording's advances add up to the time that passed, less the gaps of
# more than 250 ms that the clock skips). The recording then replays headless to the same end.
#   soak.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")
seconds=${SOAK_SECONDS:-600}

source "$(dirname "$(realpath "$0")")/../tests/real_window.sh"
under_xvfb 1920x1080 "$@"

"$demo" --record "$work/soak.txt" 2>/dev/null & pid=$!
find_window || { echo "no window"; exit 1; }
sleep 1
activate
rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }
xdotool key space
sleep 10
rss0=$(rss)
a=$(date +%s%N)
keys=(Left Right Up Down space Left Right Up Down a Tab)
RANDOM=42
end=$((SECONDS + seconds))
while (( SECONDS < end )); do
  case $((RANDOM % 4)) in
    0|1) xdotool key "${keys[RANDOM % ${#keys[@]}]}" ;;
    2) xdotool mousemove --window "$wid" $((RANDOM % 1900)) $((RANDOM % 1000)) click 3 ;;
    3) xdotool mousemove --window "$wid" $((RANDOM % 1900)) $((RANDOM % 1000)) click 1 ;;
  esac
  sleep "0.$((RANDOM % 5))"
done
rss1=$(rss)
b=$(date +%s%N)
xdotool key Escape
wait "$pid"
first=$(grep -n '^key 32' "$work/soak.txt" | head -1 | cut -d: -f1)
simulated=$(tail -n +"$first" "$work/soak.txt" | awk '/^advance/ {s += $2} END {print s}')
echo "soak: ${seconds} s of random keys and clicks, $(grep -c '^key\|^press' "$work/soak.txt") events recorded"
echo "resident memory: ${rss0} kB after 10 s, ${rss1} kB at the end: $((rss1 - rss0)) kB more"
echo "simulated ms from the first Space to Esc: $simulated; real ms from 10 s after it to the end: $(( (b - a) / 1000000 )) (+10000)"
{ cat "$work/soak.txt"; echo state; } | "$script" > "$work/state.json"; echo "headless replay exit status: $?"
