#!/usr/bin/env bash
# Renders the window offscreen with two builds of desktop_render and counts the pixels that differ:
# the still scene and a replayed drive, at 1280x1024, 1280x720 and 900x600, at device-pixel ratios 1
# and 2. Usage: picture-check.sh BASE_DESKTOP_RENDER NEW_DESKTOP_RENDER [SCRIPT]
# Exits 1 if any picture differs. The pictures stay in a scratch folder that is removed at the end.
set -euo pipefail
base=$1 new=$2
drive=${3:-$(dirname "$0")/../tests/scripts/drive.script}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: > "$scratch/still.script"
status=0
for script in "$scratch/still.script" "$drive"; do
  for size in "1280 1024" "1280 720" "900 600"; do
    for ratio in 1 2; do
      set -- $size
      name="$(basename "$script" .script)-$1x$2@$ratio"
      "$base" "$script" "$scratch/base.png" "$1" "$2" "$ratio"
      "$new" "$script" "$scratch/new.png" "$1" "$2" "$ratio"
      differ=$(compare -metric AE "$scratch/base.png" "$scratch/new.png" null: 2>&1 || true)
      printf '%-28s %s pixels different\n' "$name" "$differ"
      [ "$differ" = 0 ] || status=1
    done
  done
done
exit $status
