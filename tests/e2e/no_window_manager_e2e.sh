#!/bin/bash
# The real window on an X server with no window manager, which nothing can make fill the screen:
# F11 changes nothing there. The window keeps its size and its picture stays at its corner, pixel
# for pixel, through two presses of F11 and a game started after them.
# Usage: no_window_manager_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_x_server
menu="$WORK/menu.png"
menu_picture "$SOURCE_DIR/images" "$menu"
blocks_back="$SOURCE_DIR/images/tetrisback.bmp"

make_game_folder "$WORK/run"
start_game "$WORK/run"
# No window manager lists the window: it is looked for by its name among all windows.
find_window_by_name
wait_for_picture "$menu"
ok "without a window manager the window shows the menu"

# wait_for_part SHOWN LEFT TOP WIDTH HEIGHT: waits until the rectangle of the window equals that of
# the falling-block background (SHOWN 1) or differs from it (SHOWN 0).
wait_for_part() {
    local shown=$1 i now
    shift
    for i in $(seq 50); do
        if screenshot "$WORK/shot.png"; then
            now=0
            shows_part "$WORK/shot.png" "$blocks_back" "$@" && now=1
            [ "$now" = "$shown" ] && return 0
        fi
        sleep 0.2
    done
    return 1
}

# The keys go where the pointer is: onto the window. Events are handled in order, so once what a
# later click or key does shows, F11 has been handled.
position=$(client_position)
xdotool mousemove "$((${position%,*} + 320))" "$((${position#*,} + 240))"
xdotool key F11
click 100 60
wait_for_part 1 560 30 56 420 ||
    fail "after F11 a click on Falling blocks shows no game's side buttons where the picture puts them"
[ "$(client_size)" = 640x480 ] || fail "after F11 the window is $(client_size), not 640x480"
ok "F11 changes nothing: the window keeps its size and its picture, and a click starts a game"
xdotool key F11 p
wait_for_part 0 30 40 200 400 || fail "after F11 again the P key shows no table in the well"
shows_part "$WORK/shot.png" "$blocks_back" 560 30 56 420 ||
    fail "after F11 again the game's side buttons are not where the picture puts them"
[ "$(client_size)" = 640x480 ] || fail "after F11 again the window is $(client_size), not 640x480"
ok "F11 again changes nothing either"
