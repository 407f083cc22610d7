#!/usr/bin/env bash
# Renders ui/pictures/logo.bmp and icon-32.png from their drawings (logo.svg, icon.svg), and the
# desktop icons in packaging/icons/hicolor at every size the icon theme looks for.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC "$here/packaging/make_pictures.cpp" -o "$out/make-pictures" \
    $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
QT_QPA_PLATFORM=offscreen "$out/make-pictures" "$here/ui/pictures" "$here/packaging/icons/hicolor"
