#!/bin/bash
# The window on a 1920 x 1080 desktop that asks for a scale: each pixel of the picture shows as a
# block of 2 x 2, clicks land on the pixel under them, the scale comes from BRIXOLOR_SCALE or the
# desktop's Xft.dpi and is capped to what the screen holds; F11 and the window manager's own
# fullscreen request fill the screen with the picture at the largest whole scale, centred on
# black, and give the window back its size again.
# Usage: scale_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
unset BRIXOLOR_SCALE GDK_SCALE
SCREEN_WIDTH=1920
SCREEN_HEIGHT=1080
start_desktop ${SCREEN_WIDTH}x${SCREEN_HEIGHT}
IMAGES=$SOURCE_DIR/images
MENU=$WORK/menu.png
menu_picture "$IMAGES" "$MENU"
SHOT=$WORK/shot.png

# magnified PICTURE N OUT: the picture with each pixel a block of N x N.
magnified() { "$CONVERT" "$1" -sample "$((100 * $2))%" "$3"; }
magnified "$MENU" 2 "$WORK/menu-x2.png"

# game_picture N: a screenshot of the window scaled by N, shrunk back by N into $SHOT: the
# picture as the game drew it, once the window shows whole blocks.
game_picture() {
    screenshot "$WORK/window.png" && "$CONVERT" "$WORK/window.png" -sample "$((100 / $1))%" "$SHOT"
}

# wait_for_screen WHAT SECONDS CONDITION...: screenshots until the condition holds.
wait_for_screen() {
    local what=$1 seconds=$2 i
    shift 2
    for i in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}

# The lines game's own menu button and the falling-block game's pause button, as drawn on their
# backgrounds: either on screen tells which game runs.
lines_screen() { game_picture "$1" && shows_part "$SHOT" "$IMAGES/linesback.bmp" 51 271 113 41; }
blocks_screen() { game_picture "$1" && shows_part "$SHOT" "$IMAGES/tetrisback.bmp" 568 185 41 112; }
# A high-score table draws hundreds of white pixels over the well; the game's pictures hold none.
table_over_well() { game_picture "$1" && [ "$(white_pixels "$SHOT" 30 40 200 400)" -gt 300 ]; }
well_without_table() { game_picture "$1" && [ "$(white_pixels "$SHOT" 30 40 200 400)" = 0 ]; }

# ---- The desktop's scale -------------------------------------------------------------------

make_game_folder "$WORK/scaled"
BRIXOLOR_SCALE=2 start_game "$WORK/scaled"
find_window
[ "$(client_size)" = 1280x960 ] || fail "at scale 2 the client area is $(client_size), not 1280x960"
# The window manager places the larger window too, wholly on the screen.
client=$(client_position)
[ "${client%,*}" -ge 0 ] && [ $((${client%,*} + 1280)) -le $SCREEN_WIDTH ] &&
    [ $((${client#*,} + 960)) -le $SCREEN_HEIGHT ] || fail "the window at $client runs off the screen"
wait_for_picture "$WORK/menu-x2.png"
ok "BRIXOLOR_SCALE=2: a 1280 x 960 window at $client shows the menu with each pixel a 2 x 2 block"

# The falling-block button spans x 31..191: the window's x 61 is the picture's 30, outside it.
# Had that click started the falling-block game, the colour-lines button would then do nothing.
click 61 120
click 200 260
wait_for_screen "the colour-lines button at (200, 260) of the window does not start that game" 5 \
    lines_screen 2
ok "at scale 2, a click just left of a button does nothing and one on the colour-lines button starts its game"
click 214 580 # the colour-lines game's menu button: (107, 290) in the picture
wait_for_picture "$WORK/menu-x2.png"
click 62 82 # the falling-block button's top-left pixel (31, 41)
wait_for_screen "the falling-block button's top-left block does not start that game" 5 blocks_screen 2
click 1177 481 # the pause button (588, 240)
wait_for_screen "the pause button at scale 2 does not show the table" 5 table_over_well 2
click 1177 481
wait_for_screen "the pause button at scale 2 does not bring back the well" 5 well_without_table 2
ok "at scale 2, the falling-block button and its pause button answer where they show"
close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the scaled game ended with status $GAME_STATUS"

# A scale of 3 would need 1920 x 1440: the screen holds 2.
make_game_folder "$WORK/capped"
BRIXOLOR_SCALE=3 start_game "$WORK/capped"
find_window
[ "$(client_size)" = 1280x960 ] || fail "BRIXOLOR_SCALE=3 gives $(client_size), not the 1280x960 the screen holds"
wait_for_picture "$WORK/menu-x2.png"
close_window
wait_game_exit 10
ok "a scale of 3, too large for 1920 x 1080, is lowered to 2"

# The desktop's Xft.dpi: 192 dots per inch are twice the plain 96.
set_resources $'Xft.dpi:\t192\n'
make_game_folder "$WORK/dpi"
start_game "$WORK/dpi"
find_window
[ "$(client_size)" = 1280x960 ] || fail "with Xft.dpi 192 the client area is $(client_size), not 1280x960"
wait_for_picture "$WORK/menu-x2.png"
close_window
wait_game_exit 10
ok "Xft.dpi 192 gives a window of 1280 x 960"

# ---- Fullscreen ----------------------------------------------------------------------------

# On 1920 x 1080 the largest whole scale is 2: the picture is 1280 x 960 at (320, 60).
FULL_LEFT=320
FULL_TOP=60
"$CONVERT" -size ${SCREEN_WIDTH}x${SCREEN_HEIGHT} xc:black "$WORK/menu-x2.png" \
    -geometry +$FULL_LEFT+$FULL_TOP -composite "$WORK/menu-full.png"
# The pointer first goes to the screen's top-left corner, black around the full-screen picture:
# a button under it would show its look.
screen_shows() { xdotool mousemove 0 0 && "$IMPORT" -window root "$WORK/screen.png" 2>/dev/null &&
    [ "$(pixels_differing "$WORK/screen.png" "$1")" = 0 ]; }
fills_screen() { [ "$(client_size)" = ${SCREEN_WIDTH}x${SCREEN_HEIGHT} ]; }
plain_size() { [ "$(client_size)" = 640x480 ]; }

# The environment's scale comes before the desktop's Xft.dpi, still 192.
make_game_folder "$WORK/full"
BRIXOLOR_SCALE=1 start_game "$WORK/full"
find_window
[ "$(client_size)" = 640x480 ] || fail "BRIXOLOR_SCALE=1 with Xft.dpi 192 gives $(client_size), not 640x480"
wait_for_picture "$MENU"
keys F11
wait_for_screen "F11 does not make the window fill the screen" 10 fills_screen
wait_for_screen "filling the screen, the window does not show the menu at scale 2 centred on black" 10 \
    screen_shows "$WORK/menu-full.png"
ok "F11: the window fills the screen, the picture at scale 2 centred on black"
# The colour-lines button (100, 130) of the picture lies at (520, 320) of the screen. The screen's
# (100, 60) is black, left of the picture: a click there that reached the game as the picture's
# (100, 60) would start the falling-block game, and the colour-lines button would then do nothing.
click 100 60
click 520 320
full_picture() {
    "$IMPORT" -window root "$WORK/screen.png" 2>/dev/null &&
        "$CONVERT" "$WORK/screen.png" -crop 1280x960+$FULL_LEFT+$FULL_TOP +repage -sample 50% "$SHOT"
}
full_lines() { full_picture && shows_part "$SHOT" "$IMAGES/linesback.bmp" 51 271 113 41; }
wait_for_screen "a click on the colour-lines button of the full screen does not start that game" 5 full_lines
ok "filling the screen, a click on the black does nothing and one on a button starts its game"
keys F11
wait_for_screen "F11 again does not give the window back its size" 10 plain_size
wait_for_screen "back at its size, the window does not show the colour-lines game" 5 lines_screen 1
click 107 290
wait_for_picture "$MENU"
ok "F11 again: the window is 640 x 480 again and its clicks land as before"

# The window manager's own request, and F11 to leave it; then F11, and the window manager's
# request to leave.
wmctrl -i -r "$WINDOW" -b add,fullscreen || fail "wmctrl cannot ask for fullscreen"
wait_for_screen "the window manager's fullscreen does not make the window fill the screen" 10 fills_screen
wait_for_screen "the window manager's fullscreen does not centre the picture on black" 10 \
    screen_shows "$WORK/menu-full.png"
keys F11
wait_for_screen "F11 does not end the window manager's fullscreen" 10 plain_size
wait_for_picture "$MENU"
keys F11
wait_for_screen "F11 does not make the window fill the screen a second time" 10 fills_screen
wmctrl -i -r "$WINDOW" -b remove,fullscreen || fail "wmctrl cannot ask to leave fullscreen"
wait_for_screen "the window manager's request does not end the fullscreen F11 began" 10 plain_size
wait_for_picture "$MENU"
fixed_size() { xprop -id "$WINDOW" WM_NORMAL_HINTS | grep -q 'maximum size: 640 by 480'; }
wait_for_screen "back at its size, the window does not ask for a fixed 640 x 480 again" 10 fixed_size
ok "the window manager's fullscreen request fills the screen the same way; F11 and the window manager end either"
close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
