#!/bin/bash
# Draws desktop/brixolor.png, the 64 x 64 menu icon, from the game's own pictures: a turned
# piece of blocks with a red ball over it. Run it after the pictures change and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
images=images
# The balls leave out the colour of their bottom-left pixel, as the game draws them.
ball_background=$("$convert" "$images/redball1.bmp" -format '%[pixel:p{0,44}]' info:)
"$convert" -size 64x64 xc:none \
    "$images/blueblock.bmp" -geometry +2+42 -composite \
    "$images/blueblock.bmp" -geometry +22+42 -composite \
    "$images/blueblock.bmp" -geometry +42+42 -composite \
    "$images/yellowblock.bmp" -geometry +22+22 -composite \
    \( "$images/redball1.bmp" -transparent "$ball_background" -resize 34x34 \) \
    -geometry +1+1 -composite \
    -depth 8 -strip desktop/brixolor.png
