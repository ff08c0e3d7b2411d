#!/usr/bin/env bash
# Regenerates the bitmap font of the map labels from DejaVu Sans at 20 pixels:
# the descriptor resources/data/Fonts/calibri20.fnt (read at run time from the
# program's data folder) and its page image resources/fonts/calibri20_0.png
# (compiled into the program). Both are committed; run this after changing
# the generator, then commit the two files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ttf=${1:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 -fPIC -Wall -Wextra -o "$work/make-bitmap-font" "$root/scripts/make-bitmap-font.cpp" \
  $(pkg-config --cflags --libs Qt5Gui)

mkdir -p "$root/resources/data/Fonts" "$root/resources/fonts"
QT_QPA_PLATFORM=offscreen "$work/make-bitmap-font" "$ttf" 20 \
  "$root/resources/data/Fonts/calibri20.fnt" "$root/resources/fonts/calibri20_0.png"
echo "Wrote resources/data/Fonts/calibri20.fnt and resources/fonts/calibri20_0.png"
