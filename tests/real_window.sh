# SPDX-License-Identifier: MIT
# What every test and benchmark in a real window shares. Source it, then call under_xvfb first:
#   source "$(dirname "$0")/real_window.sh"
#   under_xvfb 1280x1024 "$@"
# under_xvfb runs the script again inside its own Xvfb screen of that size (through
# $XVFB_WRAPPER too, for example `dbus-run-session --`), then starts openbox, makes a scratch
# directory $work with a runtime folder of its own in it (so that no two tests running at once
# share a socket or a lock), and cleans up at exit: the window manager, every pid in $also_kill,
# and $work (kept when KEEP is set, to look at the screenshots).
# under_xvfb_in_c_locale and under_xvfb_with_accessibility (below) are under_xvfb and more.

also_kill=()
failures=0

under_xvfb() {
  local size=$1
  shift
  if [[ -z "${ZELVORA_IN_XVFB:-}" ]]; then
    export ZELVORA_IN_XVFB=1
    # shellcheck disable=SC2086  # the wrapper is words
    exec xvfb-run -a -s "-screen 0 ${size}x24" ${XVFB_WRAPPER:-} "$0" "$@"
  fi
  work=$(mktemp -d)
  # The words these tests read are German: the language pinned as if chosen in the window, and
  # nothing remembered from the user's own sessions; the first start's explanation already seen.
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_CONFIG_HOME/zelvora"
  printf '[General]\nexplanationSeen=true\nlanguage=de\n' > "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  openbox --sm-disable >/dev/null 2>&1 &
  also_kill+=($!)
  # Only this shell cleans up: a child signalled between its fork and its exec is still this
  # script, with this trap, and must not take the window manager and $work with it.
  main_shell=$BASHPID
  trap '[[ $BASHPID == "$main_shell" ]] || exit; kill "${also_kill[@]}" 2>/dev/null; [[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT
  wait_for "the window manager" 60 wm_running || exit 1
}

# under_xvfb_in_c_locale SIZE "$@": under_xvfb with messages in the C locale's UTF-8, on the X
# screen even where the caller chose another Qt platform.
under_xvfb_in_c_locale() {
  under_xvfb "$@"
  export LC_ALL=C.UTF-8
  unset QT_QPA_PLATFORM
}

# under_xvfb_with_accessibility SIZE "$@": under_xvfb on a session bus of its own, with the
# accessibility bus started (and answering) and Qt's bridge switched on, for an AT-SPI client.
under_xvfb_with_accessibility() {
  XVFB_WRAPPER="dbus-run-session --"
  under_xvfb "$@"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export NO_AT_BRIDGE=0
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & also_kill+=($!)
  wait_for "the accessibility bus" 60 accessibility_bus || exit 1
}

# accessibility_bus: the accessibility bus gives its address.
accessibility_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }

# wait_for WHAT SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, for at
# most SECONDS (generous: a busy machine is slow, not wrong); says what it waited for otherwise.
wait_for() {
  local what=$1 limit=$2 end
  shift 2
  end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    if (( SECONDS >= end )); then
      echo "FAIL waited ${limit} s for $what"
      failures=$((failures + 1))
      return 1
    fi
    sleep 0.1
  done
}

# wm_running: the window manager has taken the screen.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

check() {  # check WHAT ACTUAL EXPECTED
  if [[ "$2" == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: got '$2', expected '$3'"; failures=$((failures + 1)); fi
}

# find_window [NAME]: waits up to a minute for the demo's window (or the one named NAME, a regular
# expression) to show; sets wid.
find_window() {
  local name=${1:-^Zelvora Demo$} end=$((SECONDS + 60))
  wid=
  while (( SECONDS < end )); do
    wid=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
    [[ -n "$wid" ]] && return 0
    sleep 0.1
  done
  return 1
}

# wait_window TITLE: waits up to a minute for a shown window of exactly that title; prints its id
wait_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep . && return 0
    sleep 0.1
  done
  return 1
}

# save_as TITLE PATH: Ctrl+S, and the file chooser of that title answered with PATH (a relative one
# from the demo's working directory, where the chooser starts); waits until the chooser goes and then
# until the file is there or a window of that title says why not. Prints "dialog".
save_as() {
  xdotool key ctrl+s
  local dialog
  dialog=$(wait_window "$1") || { echo "no dialog"; return 1; }
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  xdotool key ctrl+a
  xdotool type --delay 40 "$2"
  xdotool key Return
  wait_for "the dialog to close" 60 window_gone "$1" "$dialog" >&2
  wait_for "the file or a message" 60 saved_or_refused "$1" "$2" >&2
  echo dialog
}
window_gone() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
saved_or_refused() { [[ -s "$2" ]] || xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# activate: gives the window the keyboard.
activate() { xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid"; }

# finish WHAT: the closing line and the exit status.
finish() {
  if (( failures )); then echo "$failures failed"; exit 1; fi
  echo "all $1 checks passed"
}

# shoot NAME: a screenshot of the window into $work/NAME.png
shoot() { import -window "$wid" "$work/$1.png"; }
# pixel NAME X Y: the colour at a window pixel of that screenshot, as RRGGBB
pixel() { convert "$work/$1.png" -format '%[hex:p{'"$2,$3"'}]' info: | tail -c 6; }

# wait_pixel NAME X Y RRGGBB: takes screenshots NAME until the window pixel has that colour (at most
# 30 s), so a check reads the picture once the window has drawn what it was asked to.
wait_pixel() {
  local end=$((SECONDS + 30))
  while :; do
    shoot "$1"
    [[ "$(pixel "$1" "$2" "$3")" == "$4" ]] && return 0
    (( SECONDS < end )) || return 1
    sleep 0.1
  done
}

# settled NAME: takes screenshots NAME until three in a row, a fifth of a second apart, are the
# same picture (at most 30 s): a paused window has drawn everything it had to.
settled() {
  local end=$((SECONDS + 30)) still=0
  shoot "$1"
  while (( still < 2 && SECONDS < end )); do
    sleep 0.2
    mv "$work/$1.png" "$work/$1-before.png"
    shoot "$1"
    if [[ "$(compare -metric AE "$work/$1-before.png" "$work/$1.png" null: 2>&1)" == 0 ]]; then
      still=$((still + 1))
    else
      still=0
    fi
  done
  rm -f "$work/$1-before.png"
}

# shows NAME EXPECTED FUNCTION ARG...: takes screenshots NAME until `FUNCTION NAME ARG...` prints
# EXPECTED (at most 30 s), so that the check after it reads the picture the input led to.
shows() {
  local name=$1 expected=$2 f=$3 end=$((SECONDS + 30))
  shift 3
  while :; do
    shoot "$name"
    [[ "$("$f" "$name" "$@")" == "$expected" ]] && return 0
    (( SECONDS < end )) || return 1
    sleep 0.1
  done
}

# maximised: the window manager has maximised the demo's window.
maximised() {
  local state
  state=$(xprop -id "$wid" _NET_WM_STATE) && [[ "$state" == *MAXIMIZED_VERT* && "$state" == *MAXIMIZED_HORZ* ]]
}

# gone PID: the process has ended (waited for up to a minute).
gone() { ! kill -0 "$1" 2>/dev/null; }

# redrawn NAME FROM: takes screenshots NAME until the picture differs from FROM's, then until it
# holds still: the window has drawn what an input changed.
redrawn() {
  local end=$((SECONDS + 30))
  while :; do
    shoot "$1"
    [[ "$(compare -metric AE "$work/$2.png" "$work/$1.png" null: 2>&1)" != 0 ]] && break
    (( SECONDS < end )) || break
    sleep 0.1
  done
  settled "$1"
}
