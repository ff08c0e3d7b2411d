#!/usr/bin/env bash
# Draws the simple menu and tool-bar icons of the program with ImageMagick:
# 16 x 16 pictures (one 128 x 128 camera, 32 x 32 point symbols) on a transparent background,
# written into resources/images/. Rerun after changing a drawing.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/resources/images
draw() { # name size drawing...
  local name=$1 size=$2; shift 2
  convert -size "${size}x${size}" xc:none -strokewidth 1 "$@" "PNG32:$out/$name.png"
}
# Documents and files
draw filenew 16 -fill white -stroke '#404040' -draw "polygon 3,1 10,1 13,4 13,14 3,14" -fill '#c0c0c0' -draw "polygon 10,1 10,4 13,4"
draw fileopen 16 -fill '#e8c060' -stroke '#806020' -draw "polygon 1,4 6,4 7,5 14,5 14,13 1,13" -fill '#f8dc90' -draw "polygon 3,8 15,8 13,13 1,13"
draw filesave 16 -fill '#3060b0' -stroke '#203060' -draw "rectangle 2,2 13,13" -fill white -stroke none -draw "rectangle 4,3 11,7" -fill '#c0c0c0' -draw "rectangle 5,10 10,13"
draw filesaveas 16 -fill '#3060b0' -stroke '#203060' -draw "rectangle 1,3 11,13" -fill white -stroke none -draw "rectangle 3,4 9,7" -stroke '#c04000' -strokewidth 2 -draw "line 9,13 15,7"
draw import 16 -fill white -stroke '#404040' -draw "rectangle 6,2 14,14" -stroke '#208020' -strokewidth 2 -draw "line 1,8 9,8" -fill '#208020' -stroke none -draw "polygon 7,4 11,8 7,12"
draw print 16 -fill white -stroke '#404040' -draw "rectangle 4,1 11,6" -fill '#a0a0a0' -draw "rectangle 1,6 14,12" -fill white -draw "rectangle 4,10 11,15"
draw document 16 -fill white -stroke '#404040' -draw "polygon 3,1 10,1 13,4 13,14 3,14" -stroke '#6080c0' -draw "line 5,6 11,6" -draw "line 5,8 11,8" -draw "line 5,10 11,10"
draw photo 16 -fill '#80b0e0' -stroke '#404040' -draw "rectangle 1,3 14,12" -fill '#40a040' -stroke none -draw "polygon 2,11 6,6 9,9 11,7 14,11" -fill '#f0d040' -draw "circle 11,5 12,5"
draw table 16 -fill white -stroke '#404040' -draw "rectangle 1,2 14,13" -fill '#6080c0' -draw "rectangle 1,2 14,5" -stroke '#808080' -draw "line 1,9 14,9" -draw "line 6,5 6,13" -draw "line 10,5 10,13"
draw edit 16 -stroke '#a06020' -strokewidth 3 -draw "line 3,13 12,4" -stroke '#f0c040' -strokewidth 2 -draw "line 11,5 13,3" -fill '#404040' -stroke none -draw "polygon 1,15 2,12 4,14"
# Selection
draw select 16 -fill '#ffe060' -stroke '#806000' -draw "circle 8,8 8,3" -stroke '#208020' -strokewidth 2 -draw "line 5,8 7,10" -draw "line 7,10 11,5"
draw unselect 16 -fill '#e0e0e0' -stroke '#606060' -draw "circle 8,8 8,3" -stroke '#c02020' -strokewidth 2 -draw "line 5,5 11,11" -draw "line 11,5 5,11"
draw delete_selection 16 -fill '#ffe060' -stroke '#806000' -draw "rectangle 2,2 10,10" -stroke '#c02020' -strokewidth 2 -draw "line 8,8 14,14" -draw "line 14,8 8,14"
draw radius 16 -fill none -stroke '#2060c0' -draw "circle 8,8 8,1" -fill '#c02020' -stroke none -draw "circle 8,8 9,8" -stroke '#c02020' -draw "line 8,8 14,5"
draw zoomto 16 -fill none -stroke '#404040' -strokewidth 2 -draw "circle 6,6 6,2" -draw "line 9,9 14,14" -stroke '#2080c0' -strokewidth 1 -draw "line 6,4 6,8" -draw "line 4,6 8,6"
# Wells and data
draw waterlevel 16 -fill '#c0c0c0' -stroke '#606060' -draw "rectangle 5,1 10,14" -fill '#3080e0' -stroke none -draw "rectangle 6,8 9,13" -stroke '#1040a0' -draw "line 2,8 13,8"
draw waterquality 16 -fill '#e0f0ff' -stroke '#404040' -draw "polygon 5,1 10,1 10,5 14,13 14,15 1,15 1,13 5,5" -fill '#30a0c0' -stroke none -draw "polygon 3,10 12,10 13,14 2,14"
draw wellconstruction 16 -fill '#a08060' -stroke '#604020' -draw "rectangle 1,6 14,15" -fill '#d0d0d0' -stroke '#404040' -draw "rectangle 6,1 9,15" -stroke '#2060c0' -draw "line 7,10 8,10" -draw "line 7,12 8,12"
draw xsection 16 -fill '#e8d090' -stroke none -draw "polygon 0,6 5,4 10,5 15,3 15,9 0,10" -fill '#b08050' -draw "polygon 0,10 15,9 15,15 0,15" -stroke '#408020' -draw "polyline 0,6 5,4 10,5 15,3" -stroke '#404040' -draw "line 4,3 4,14" -draw "line 11,4 11,14"
# The on/off column of the viewers' well tables: a switch
draw onoff 16 -fill '#40a040' -stroke '#205020' -draw "roundrectangle 1,4 14,11 3,3" -fill white -stroke '#404040' -draw "circle 10,7 10,5"
draw chart 16 -fill white -stroke '#404040' -draw "rectangle 1,1 14,14" -fill none -stroke '#c02020' -strokewidth 2 -draw "polyline 2,12 5,7 8,9 13,3"
draw flow 16 -fill none -stroke '#2060c0' -strokewidth 2 -draw "bezier 1,5 5,2 9,8 15,5" -draw "bezier 1,11 5,8 9,14 15,11"
draw discharge 16 -fill '#a0a0a0' -stroke '#404040' -draw "rectangle 1,3 9,8" -fill '#3080e0' -stroke none -draw "polygon 9,5 13,5 14,14 11,14 11,7 9,7"
# The chart dashboards' chart menu
draw ZoomoutCharts 16 -fill none -stroke '#404040' -strokewidth 2 -draw "circle 6,6 6,2" -draw "line 9,9 14,14" -stroke '#2080c0' -strokewidth 1 -draw "line 4,6 8,6"
draw legend 16 -fill white -stroke '#404040' -draw "rectangle 1,2 14,13" -stroke '#c02020' -draw "line 3,5 6,5" -stroke '#2060c0' -draw "line 3,8 6,8" -stroke '#40a040' -draw "line 3,11 6,11" -stroke '#808080' -draw "line 8,5 12,5" -draw "line 8,8 12,8" -draw "line 8,11 12,11"
draw addAbove 16 -fill white -stroke '#404040' -draw "rectangle 1,8 14,14" -fill '#208020' -stroke none -draw "rectangle 7,1 8,7" -draw "rectangle 4,3 11,4"
draw addBelow 16 -fill white -stroke '#404040' -draw "rectangle 1,1 14,7" -fill '#208020' -stroke none -draw "rectangle 7,8 8,14" -draw "rectangle 4,10 11,11"
# Project and service
draw db 16 -fill '#80a0d0' -stroke '#304060' -draw "ellipse 8,3 6,2 0,360" -draw "rectangle 2,3 14,12" -draw "ellipse 8,12 6,2 0,180" -stroke none -draw "rectangle 3,4 13,11" -stroke '#304060' -fill none -draw "ellipse 8,3 6,2 0,360"
draw project 16 -fill '#e8c060' -stroke '#806020' -draw "polygon 1,3 6,3 7,4 14,4 14,13 1,13" -fill '#3080e0' -stroke none -draw "circle 8,9 8,6"
draw library 16 -fill '#c04040' -stroke '#602020' -draw "rectangle 1,3 4,14" -fill '#4060c0' -stroke '#203060' -draw "rectangle 5,2 8,14" -fill '#40a040' -stroke '#205020' -draw "polygon 9,4 12,3 15,13 12,14"
draw lock 16 -fill none -stroke '#606060' -strokewidth 2 -draw "arc 4,1 11,10 180,360" -strokewidth 1 -fill '#e0b040' -stroke '#806000' -draw "rectangle 2,7 13,14"
draw users 16 -fill '#4070c0' -stroke none -draw "circle 5,5 5,2" -draw "ellipse 5,13 4,4 180,360" -fill '#40a060' -draw "circle 11,5 11,2" -draw "ellipse 11,13 4,4 180,360"
draw preferences 16 -fill '#808080' -stroke '#404040' -draw "circle 8,8 8,2" -fill white -draw "circle 8,8 8,6" -stroke '#404040' -strokewidth 2 -draw "line 8,0 8,3" -draw "line 8,13 8,16" -draw "line 0,8 3,8" -draw "line 13,8 16,8"
draw camera128 128 -fill '#404040' -stroke '#202020' -draw "roundrectangle 8,32 120,108 10,10" -draw "rectangle 44,20 84,34" -fill '#a0c0e0' -stroke '#202020' -strokewidth 4 -draw "circle 64,70 64,42" -fill '#304060' -draw "circle 64,70 64,56"
# Point symbols of map layers: 32 x 32 white shapes with a dark outline, tinted by the class colour
symbol() { # name drawing
  local name=$1; shift
  draw "$name" 32 -fill white -stroke '#303030' -strokewidth 2 -draw "$@"
}
symbol Triangle_Solid "polygon 16,3 29,28 3,28"
symbol Triangle_Solid_Left "polygon 3,16 28,3 28,29"
symbol Triangle_Solid_Down "polygon 3,4 29,4 16,29"
symbol Triangle_Solid_Right "polygon 4,3 29,16 4,29"
symbol Diamond_Solid "polygon 16,2 30,16 16,30 2,16"
symbol Rectangle_Solid "rectangle 5,5 27,27"
symbol Pentagon_Solid "polygon 16,3 29,13 24,28 8,28 3,13"
symbol Hexagon_Solid "polygon 16,2 28,9 28,23 16,30 4,23 4,9"
symbol Circle_Solid "circle 16,16 16,3"
symbol Star_Solid "polygon 16,2 20,12 30,12 22,19 25,29 16,23 7,29 10,19 2,12 12,12"
# Weather-station network symbols, 32 x 32: textures of the map symbols and icons of the legend rows
draw ghcnd 32 -fill '#3070c0' -stroke '#183860' -strokewidth 2 -draw "circle 16,16 16,3" -fill none -stroke white -strokewidth 1 -draw "ellipse 16,16 6,13 0,360" -draw "line 3,16 29,16" -draw "line 6,9 26,9" -draw "line 6,23 26,23"
draw coop 32 -fill '#e8e0c8' -stroke '#404040' -strokewidth 2 -draw "rectangle 7,9 25,25" -fill '#c04030' -draw "polygon 4,11 16,3 28,11" -fill white -stroke '#404040' -strokewidth 1 -draw "rectangle 11,14 21,22" -draw "line 11,18 21,18"
draw cimis 32 -fill '#40a040' -stroke '#205020' -strokewidth 2 -draw "rectangle 2,20 29,29" -fill '#f0c020' -stroke '#a07000' -draw "circle 16,13 16,6" -strokewidth 2 -draw "line 16,1 16,3" -draw "line 4,13 6,13" -draw "line 26,13 28,13" -draw "line 7,4 9,6" -draw "line 25,4 23,6"
draw cdec 32 -fill '#30a0e0' -stroke '#104870' -strokewidth 2 -draw "path 'M 16,2 C 16,2 6,15 6,20 A 10,10 0 0,0 26,20 C 26,15 16,2 16,2 Z'" -fill white -stroke none -draw "ellipse 12,20 2,4 0,360"
draw weatherstation 32 -stroke '#505050' -strokewidth 2 -draw "line 16,6 16,29" -draw "line 9,29 23,29" -fill '#e04020' -stroke '#802010' -strokewidth 1 -draw "polygon 17,4 29,7 29,11 17,12" -fill white -stroke '#404040' -draw "rectangle 10,15 22,22"
# GeoTracker monitoring wells, 32 x 32: the map symbol and the legend row, a cased well in a blue disc
draw GeoTracker/monitoringwells 32 -fill '#2f74c8' -stroke '#143c70' -strokewidth 2 -draw "circle 16,16 16,3" -fill white -stroke '#143c70' -strokewidth 1 -draw "rectangle 12,7 20,26" -fill '#60b0f0' -stroke none -draw "rectangle 13,17 19,25"
# USGS sites of the NWIS layers, 32 x 32: the map symbols and legend rows, a cased well and a stream
# gauge on a green square
draw NWIS/usgs_well 32 -fill '#2a8a4a' -stroke '#12401f' -strokewidth 2 -draw "roundrectangle 3,3 28,28 5,5" -fill white -stroke '#12401f' -strokewidth 1 -draw "rectangle 12,6 20,26" -fill '#4090e0' -stroke none -draw "rectangle 13,16 19,25"
draw NWIS/usgs_flow 32 -fill '#2a8a4a' -stroke '#12401f' -strokewidth 2 -draw "roundrectangle 3,3 28,28 5,5" -fill none -stroke white -strokewidth 3 -draw "path 'M 6,13 C 10,9 13,9 16,13 C 19,17 22,17 26,13'" -draw "path 'M 6,21 C 10,17 13,17 16,21 C 19,25 22,25 26,21'"
# Sites of the Piper layers: a disc in the kind's colour (green wells, blue stations, yellow other
# sites) holding the white diamond of the diagram
piper() { # name colour
  draw "$1" 16 -fill "$2" -stroke '#202020' -draw "circle 8,8 8,1" -fill white -stroke none -draw "polygon 8,4 11,8 8,12 5,8"
}
piper greenpiper '#20b040'
piper bluepiper '#2060e0'
piper yellowpiper '#e0c020'
# Water Quality Portal site symbols, 32 x 32: white shapes on a transparent ground, tinted by
# the site type's colour on the map and in the legend rows
mkdir -p "$out/NWQMC"
nwqmc() { # name drawing
  local name=$1; shift
  draw "NWQMC/$name" 32 -fill white -stroke none -draw "$@"
}
nwqmc Triangle_Solid "polygon 16,3 29,28 3,28"
nwqmc Triangle_Solid_Left "polygon 3,16 28,3 28,29"
nwqmc Triangle_Solid_Down "polygon 3,4 29,4 16,29"
nwqmc Triangle_Solid_Right "polygon 4,3 29,16 4,29"
nwqmc Diamond_Solid "polygon 16,2 30,16 16,30 2,16"
nwqmc Rectangle_Solid "rectangle 5,5 27,27"
nwqmc Pentagon_Solid "polygon 16,3 29,13 24,28 8,28 3,13"
nwqmc Hexagon_Solid "polygon 16,2 28,9 28,23 16,30 4,23 4,9"
nwqmc Circle_Solid "circle 16,16 16,3"
nwqmc Star_Solid "polygon 16,2 20,12 30,12 22,19 25,29 16,23 7,29 10,19 2,12 12,12"
# The View menu's map tools, find tools, measure tool and zooms, and the play actions of the Animation tool bar
draw handtool 16 -fill '#f0d0a0' -stroke '#604020' -draw "polygon 4,15 2,9 3,8 5,10 5,3 6,2 7,3 7,8 7,1 8,0 9,1 9,8 9,2 10,1 11,2 11,8 11,4 12,3 13,4 13,11 11,15"
draw zoomtool 16 -fill '#d0e8ff' -stroke '#404040' -strokewidth 2 -draw "circle 6,6 6,2" -draw "line 9,9 14,14" -stroke '#2080c0' -strokewidth 1 -draw "line 6,4 6,8" -draw "line 4,6 8,6"
draw selectionTool 16 -fill none -stroke '#2060c0' -draw "rectangle 1,1 10,10" -fill white -stroke '#202020' -draw "polygon 6,5 6,15 8,13 10,16 11,15 9,12 12,12"
draw selection_disabled 16 -fill none -stroke '#a0a0a0' -draw "rectangle 1,1 10,10" -fill '#e0e0e0' -stroke '#909090' -draw "polygon 6,5 6,15 8,13 10,16 11,15 9,12 12,12"
draw zoomextent 16 -fill none -stroke '#404040' -draw "rectangle 1,1 14,14" -stroke '#2080c0' -strokewidth 2 -draw "line 4,4 7,7" -draw "line 11,4 8,7" -draw "line 4,11 7,8" -draw "line 11,11 8,8"
draw usa 16 -fill '#60a060' -stroke '#305030' -draw "polygon 1,4 7,4 10,5 15,3 14,8 12,10 12,14 10,11 6,11 4,12 2,9"
draw world 16 -fill '#4080d0' -stroke '#204070' -draw "circle 8,8 8,1" -fill '#60b060' -stroke none -draw "polygon 4,4 8,3 8,7 5,9 3,7" -draw "polygon 9,9 13,8 12,13 10,13"
draw searchwells 16 -fill '#c0c0c0' -stroke '#606060' -draw "rectangle 2,2 6,13" -fill '#3080e0' -stroke none -draw "rectangle 3,8 5,12" -fill none -stroke '#404040' -strokewidth 2 -draw "circle 10,7 10,4" -draw "line 12,9 15,13"
draw searchstations 16 -fill none -stroke '#2060c0' -strokewidth 2 -draw "bezier 0,11 3,8 5,13 8,10" -stroke '#404040' -draw "circle 10,6 10,3" -draw "line 12,8 15,12"
draw locator 16 -fill none -stroke '#c02020' -strokewidth 2 -draw "circle 8,8 8,3" -strokewidth 1 -draw "line 8,0 8,4" -draw "line 8,12 8,16" -draw "line 0,8 4,8" -draw "line 12,8 16,8"
draw ruler 16 -fill '#f0d060' -stroke '#806000' -draw "polygon 1,11 11,1 15,5 5,15" -stroke '#604000' -draw "line 4,8 6,10" -draw "line 6,6 7,7" -draw "line 8,4 10,6" -draw "line 10,2 11,3"
draw backward 16 -fill '#2060c0' -stroke none -draw "polygon 8,3 8,13 1,8" -draw "polygon 15,3 15,13 8,8"
draw stepbackward 16 -fill '#2060c0' -stroke none -draw "rectangle 2,3 4,13" -draw "polygon 13,3 13,13 5,8"
draw stopplaying 16 -fill '#c02020' -stroke none -draw "rectangle 3,3 12,12"
draw stepforward 16 -fill '#2060c0' -stroke none -draw "polygon 3,3 3,13 11,8" -draw "rectangle 12,3 14,13"
draw forward 16 -fill '#2060c0' -stroke none -draw "polygon 1,3 1,13 8,8" -draw "polygon 8,3 8,13 15,8"
