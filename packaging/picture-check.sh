#!/usr/bin/env bash
# Renders the window offscreen with two builds of desktop_render and counts the pixels that differ:
# the still scene and a replayed drive, at 1280x1024, 1280x720 and 900x600, at device-pixel ratios 1,
# 1.25, 1.5, 1.75 and 2 (the window's own, as a screen of that ratio gives it). Usage: picture-check.sh BASE_DESKTOP_RENDER NEW_DESKTOP_RENDER [SCRIPT]
# Exits 1 if any picture differs, except those named in picture-divergences.txt beside this script
# (a difference decided on purpose, with its reason). The pictures stay in a scratch folder that is removed at the end.
set -euo pipefail
base=$1 new=$2
drive=${3:-$(dirname "$0")/../tests/scripts/drive.script}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: > "$scratch/still.script"
status=0
for script in "$scratch/still.script" "$drive"; do
  for size in "1280 1024" "1280 720" "900 600"; do
    for ratio in 1 1.25 1.5 1.75 2; do
      set -- $size
      name="$(basename "$script" .script)-$1x$2@$ratio"
      QT_SCALE_FACTOR=$ratio "$base" "$script" "$scratch/base.png" "$1" "$2" "$ratio"
      QT_SCALE_FACTOR=$ratio "$new" "$script" "$scratch/new.png" "$1" "$2" "$ratio"
      differ=$(compare -metric AE "$scratch/base.png" "$scratch/new.png" null: 2>&1 || true)
      decided=$(awk -v n="$name" '$1 == n { $1 = ""; print substr($0, 2) }' "$(dirname "$0")/picture-divergences.txt")
      if [ "$differ" != 0 ] && [ -n "$decided" ]; then
        printf '%-28s %s pixels different (decided: %s)\n' "$name" "$differ" "$decided"
        continue
      fi
      printf '%-28s %s pixels different\n' "$name" "$differ"
      [ "$differ" = 0 ] || status=1
    done
  done
done
exit $status
