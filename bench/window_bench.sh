#!/usr/bin/env bash
# The demo in a real window under Xvfb + openbox, measured from outside so that any build can be
# compared with any other in one run on one machine:
#   - CPU in % of one core (all threads, /proc/PID/task/*/schedstat) and wake-ups a second
#     (voluntary context switches of the main thread, /proc/PID/status), over 10 s each: running with the car on the field,
#     running with the car off the field (driven out at the top), running with the time bar shown,
#     running with the chart shown (the car off the field),
#     paused, and waiting;
#   - repaints a second and repainted pixels a second (X damage reports on the window);
#   - the car's speed over 10 s of real time (its picture's position before and after).
#   window_bench.sh NAME=PATH/TO/zelvora-demo [NAME=PATH ...]
set -uo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/../tests/real_window.sh"
under_xvfb 1920x1080 "$@"
gcc -O2 "$here/damage_counter.c" -o "$work/damage_counter" -lxcb -lxcb-damage || exit 1
seconds=${BENCH_SECONDS:-10}

start() {  # start DEMO: sets pid and wid
  "$1" 2>/dev/null & pid=$!
  find_window || { echo "no window for $1"; exit 1; }
  sleep 1
  activate
}
stop() { xdotool key Escape; wait "$pid" 2>/dev/null; }
# CPU time of every thread of the process in nanoseconds (finer than the clock ticks of
# /proc/PID/stat, which are 10 ms: a fifth of the budget over a 5 s window).
cpu_ns() { cat /proc/$pid/task/*/schedstat | awk '{ns += $1} END {printf "%d", ns}'; }
# The X server's share: what the window costs the display, beside what it costs itself.
xserver=$(pgrep -n -x Xvfb)
xserver_ns() { awk '{printf "%d", $1}' "/proc/$xserver/schedstat"; }
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
# measure LABEL: CPU, wake-ups and repaints over $seconds
measure() {
  local t0 s0 t1 s1 damage
  t0=$(cpu_ns); s0=$(switches); x0=$(xserver_ns)
  damage=$("$work/damage_counter" "$wid" "$seconds")
  t1=$(cpu_ns); s1=$(switches); x1=$(xserver_ns)
  read -r _ repaints _ _ _ pixels <<<"$damage"
  printf '%-10s %-22s %6.2f %8.1f %9.1f %12.0f %8.2f\n' "$name" "$1" \
    "$(bc -l <<<"($t1 - $t0) / 10000000 / $seconds")" "$(bc -l <<<"($s1 - $s0) / $seconds")" \
    "$(bc -l <<<"$repaints / $seconds")" "$(bc -l <<<"$pixels / $seconds")" \
    "$(bc -l <<<"($x1 - $x0) / 10000000 / $seconds")"
}
# The car's left edge in window pixels: the first column of its red body.
car_left() {
  import -window "$wid" "$work/shot.png"
  convert "$work/shot.png" -crop 700x720+24+69 +repage -fx 'r > g + 0.25 ? 1 : 0' -format '%@' info: | sed 's/.*+\([0-9]*\)+.*/\1/'
}

printf '%-10s %-22s %6s %8s %9s %12s %8s\n' build scenario cpu% wakeups/s repaints/s pixels/s Xvfb-cpu%
for build in "$@"; do
  name=${build%%=*}; demo=${build#*=}
  start "$demo"; measure waiting
  xdotool key space; sleep 0.5; measure "running, car on field"
  # The same with the time bar shown (T), the car still on the field.
  xdotool key t; sleep 0.5; measure "running, time bar"; xdotool key t; sleep 0.3
  xdotool key Left Left Left; sleep 2.5; measure "running, car off field"
  # The chart shown (G) beside the scene, the car still off the field: what the chart costs.
  xdotool key g; sleep 0.5; measure "running, chart"; xdotool key g; sleep 0.3
  xdotool key space; sleep 0.5; measure paused
  stop
done

# The speed again on a machine made busy (BENCH_LOAD busy processes, one a core by default), as a
# classroom laptop that indexes files or plays a video is: late ticks must run late, not vanish.
load=${BENCH_LOAD:-$(nproc)}
busy=()
speed_loaded() { for _ in $(seq "$load"); do (while :; do :; done) & busy+=($!); also_kill+=($!); done; }
echo
printf '%-10s %-10s %14s %10s %14s\n' build machine "real time ms" twips "twips/s"
# And once with the program stalled for 40 ms every 200 ms (stopped and continued by a signal), as a
# display server that blocks or a page that is swapped in would stall it.
stall() { while kill -STOP "$1" 2>/dev/null; do sleep 0.04; kill -CONT "$1"; sleep 0.16; done; }
for round in idle busy stalled; do
[[ $round == busy ]] && speed_loaded
[[ $round == stalled ]] && { kill "${busy[@]}" 2>/dev/null; busy=(); }
for build in "$@"; do
  name=${build%%=*}; demo=${build#*=}
  start "$demo"
  x0=$(car_left)
  # One xdotool for both keys: exactly 10 s lie between them, whatever it takes to start it.
  [[ $round == stalled ]] && { stall "$pid" & staller=$!; }
  xdotool key space sleep 10 key space
  [[ $round == stalled ]] && { kill "$staller"; wait "$staller" 2>/dev/null; kill -CONT "$pid"; }
  sleep 0.3
  x1=$(car_left)
  stop
  ms=10000
  twips=$(( (x1 - x0) * 15 ))
  printf '%-10s %-10s %14d %10d %14.1f\n' "$name" "$round" "$ms" "$twips" "$(bc -l <<<"$twips * 1000 / $ms")"
done
done
(( ${#busy[@]} )) && kill "${busy[@]}" 2>/dev/null
