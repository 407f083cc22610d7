# SPDX-License-Identifier: MIT
# What every test and benchmark in a real window shares. Source it, then call under_xvfb first:
#   source "$(dirname "$0")/real_window.sh"
#   under_xvfb 1280x1024 "$@"
# under_xvfb runs the script again inside its own Xvfb screen of that size (through
# $XVFB_WRAPPER too, for example `dbus-run-session --`), then starts openbox, makes a scratch
# directory $work, and cleans up at exit: the window manager, every pid in $also_kill, and $work
# (kept when KEEP is set, to look at the screenshots).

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
  # nothing remembered from the user's own sessions.
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_CONFIG_HOME/zelvora"
  printf '[General]\nlanguage=de\n' > "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf"
  openbox --sm-disable >/dev/null 2>&1 &
  also_kill+=($!)
  trap 'kill "${also_kill[@]}" 2>/dev/null; [[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT
  sleep 1
}

check() {  # check WHAT ACTUAL EXPECTED
  if [[ "$2" == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: got '$2', expected '$3'"; failures=$((failures + 1)); fi
}

# find_window: waits up to 5 s for the demo's window to show; sets wid.
find_window() {
  wid=
  for _ in $(seq 50); do
    wid=$(xdotool search --onlyvisible --name '^Zelvora Demo$' 2>/dev/null | head -1)
    [[ -n "$wid" ]] && return 0
    sleep 0.1
  done
  return 1
}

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
