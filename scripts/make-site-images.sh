#!/usr/bin/env bash
# Draws the map symbols of the environmental-site layers with ImageMagick into
# resources/images/GeoTracker/: one 16 x 16 symbol per GeoTracker site type, its
# "x_" variant for closed cases (the same shape greyed, with the type's colour as
# outline and a dark cross), and the 32 x 32 hazardous-waste permit glyph.
# "other.png" (the open cleanup-program site) is kept as it is.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/resources/images/GeoTracker
draw() { # name size drawing...
  local name=$1 size=$2; shift 2
  convert -size "${size}x${size}" xc:none -strokewidth 1 "$@" "PNG32:$out/$name.png"
}
site() { # name colour shape
  local name=$1 colour=$2 shape=$3
  draw "$name" 16 -fill "$colour" -stroke '#202020' -draw "$shape"
  draw "x_$name" 16 -fill '#d0d0d0' -stroke "$colour" -draw "$shape" \
    -stroke '#303030' -draw "line 5,5 10,10" -draw "line 10,5 5,10"
}
site landdisposal '#a0522d' "rectangle 2,2 13,13"
site militaryPrivatizedSite '#3c8c3c' "polygon 8,1 15,14 1,14"
site militaryUSTSite '#2f6f4f' "polygon 8,1 15,8 8,15 1,8"
site militaryCleanUpSite '#808000' "polygon 8,1 15,6 12,14 4,14 1,6"
site lust '#d03030' "circle 8,8 8,2"
# The closed cleanup-program site follows the open one's round yellow symbol.
draw x_other 16 -fill '#d0d0d0' -stroke '#e0b000' -draw "circle 8,8 8,2" \
  -stroke '#303030' -draw "line 5,5 10,10" -draw "line 10,5 5,10"
# Hazardous-waste permit: a yellow warning diamond with an exclamation mark.
draw DTSCHazWastePermit 32 -fill '#f0c020' -stroke '#202020' -strokewidth 2 -draw "polygon 16,1 31,16 16,31 1,16" \
  -fill '#202020' -stroke none -draw "rectangle 14,8 18,19" -draw "circle 16,24 16,22"
