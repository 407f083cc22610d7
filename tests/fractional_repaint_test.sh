#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# At fractional scales the window repaints exactly: after a drive with real keys (Space, Up held,
# Right three times, Up held, Space to pause), the screen equals the window painted whole, to the
# pixel. The whole repaint is forced by zooming in and back (Ctrl+Plus, Ctrl+0), which reaches no
# command of the model.
#   fractional_repaint_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x1024 "$@"

for scale in 1.25 1.5 1.75; do
  QT_SCALE_FACTOR=$scale "$demo" 2>/dev/null & pid=$!
  find_window || { echo "FAIL no window at $scale"; exit 1; }
  wait_for "the window maximised" 60 maximised
  activate
  # The drive: how long each key is held is the input, not a wait.
  xdotool key space; sleep 0.2
  xdotool keydown Up; sleep 1.2; xdotool keyup Up
  for _ in 1 2 3; do xdotool key Right; sleep 0.1; done
  xdotool keydown Up; sleep 1.5; xdotool keyup Up
  xdotool key space
  settled "drive-$scale"
  xdotool key ctrl+plus
  redrawn "zoomed-$scale" "drive-$scale"
  xdotool key ctrl+0
  redrawn "whole-$scale" "zoomed-$scale"
  xdotool key Escape; wait "$pid"
  differ=$(compare -metric AE "$work/drive-$scale.png" "$work/whole-$scale.png" null: 2>&1)
  check "pixels left stale at $scale" "$differ" 0
done
finish "fractional repaint"
