#!/usr/bin/env bash
# Regenerates the lithology symbols of the cross sections: the picture
# resources/data/lithology/material_symbols_100c.png and its definitions file
# resources/data/lithology/material_definition_100.txt, both read at run time
# from the program's data folder. Both are committed; run this after changing
# the generator, then commit the two files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 -fPIC -Wall -Wextra -o "$work/make-lithology-symbols" \
  "$root/scripts/make-lithology-symbols.cpp" $(pkg-config --cflags --libs Qt5Gui)

mkdir -p "$root/resources/data/lithology"
QT_QPA_PLATFORM=offscreen "$work/make-lithology-symbols" \
  "$root/resources/data/lithology/material_symbols_100c.png" \
  "$root/resources/data/lithology/material_definition_100.txt"
echo "Wrote resources/data/lithology/material_symbols_100c.png and material_definition_100.txt"
