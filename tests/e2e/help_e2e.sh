#!/bin/bash
# The how-to-play pages on the real window, by keyboard and mouse: F1 at the menu shows the menu's
# page pixel for pixel as the game draws it, and F1 closes it; the keys line's "F1 How to play"
# opens it and a click outside the panel closes it. In a falling-block game F1 pauses the game and
# shows its pages, Right and the back mark turn them, and Escape, F1 or a click outside close them
# with the game still paused, its table over the well, until P plays on. At scale 2 the page shows
# with each pixel a block of 2 x 2. With BRIXOLOR_UPDATE_DOCS=1 it writes the falling-block
# game's first page into docs/help.png.
# Usage: help_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
unset BRIXOLOR_SCALE GDK_SCALE
start_desktop 1920x1080
IMAGES=$SOURCE_DIR/images
SHOT=$WORK/shot.png
menu_picture "$IMAGES" "$WORK/menu.png"
drawn_picture "$IMAGES" "$WORK/menu-help.png" "key 112"
drawn_picture "$IMAGES" "$WORK/blocks-help-1.png" "click 100 60" "key 112"
drawn_picture "$IMAGES" "$WORK/blocks-help-2.png" "click 100 60" "key 112" "key 39"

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
# A high-score table draws hundreds of white pixels over the well; the game's pictures hold none.
table_over_well() { screenshot "$SHOT" && [ "$(white_pixels "$SHOT" 30 40 200 400)" -gt 300 ]; }
well_without_table() { screenshot "$SHOT" && [ "$(white_pixels "$SHOT" 30 40 200 400)" = 0 ]; }

make_game_folder "$WORK/plain"
BRIXOLOR_SCALE=1 start_game "$WORK/plain"
find_window
wait_for_picture "$WORK/menu.png"
keys F1
wait_for_picture "$WORK/menu-help.png"
keys F1
wait_for_picture "$WORK/menu.png"
ok "F1 at the menu shows its page as the game draws it, and F1 closes it on the menu"
click 330 441 # "F1 How to play" on the keys line
wait_for_picture "$WORK/menu-help.png"
click 320 20 # the title, outside the panel
wait_for_picture "$WORK/menu.png"
ok "a click on the keys line's F1 shows the page, and a click outside the panel closes it"

click 100 60
wait_for_screen "the falling-block game does not start" 10 well_without_table
keys F1
wait_for_picture "$WORK/blocks-help-1.png"
save_doc=${BRIXOLOR_UPDATE_DOCS:-}
if [ "$save_doc" = 1 ]; then
    screenshot "$SHOT" && "$CONVERT" "$SHOT" -strip "$SOURCE_DIR/docs/help.png" ||
        fail "cannot write docs/help.png"
fi
keys Right
wait_for_picture "$WORK/blocks-help-2.png"
click 90 417 # the back mark
wait_for_picture "$WORK/blocks-help-1.png"
ok "in a falling-block game F1 shows its pages; Right and the back mark turn them"
keys Escape
wait_for_screen "Escape does not bring back the paused game with its table" 10 table_over_well
keys F1
wait_for_picture "$WORK/blocks-help-1.png"
keys F1
wait_for_screen "F1 does not bring back the paused game with its table" 10 table_over_well
keys F1
wait_for_picture "$WORK/blocks-help-1.png"
click 10 300 # left of the panel
wait_for_screen "a click outside the panel does not bring back the paused game" 10 table_over_well
keys p
wait_for_screen "P does not play on after the pages" 10 well_without_table
ok "Escape, F1 and a click outside close the pages on the game, paused until P"
close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"

# At scale 2 every pixel of the page is a block of 2 x 2: the words stay as sharp as at 1.
"$CONVERT" "$WORK/menu.png" -sample 200% "$WORK/menu-x2.png"
"$CONVERT" "$WORK/menu-help.png" -sample 200% "$WORK/menu-help-x2.png"
make_game_folder "$WORK/scaled"
BRIXOLOR_SCALE=2 start_game "$WORK/scaled"
find_window
[ "$(client_size)" = 1280x960 ] || fail "at scale 2 the client area is $(client_size), not 1280x960"
wait_for_picture "$WORK/menu-x2.png"
keys F1
wait_for_picture "$WORK/menu-help-x2.png"
click 20 20 # outside the panel: the picture's (10, 10)
wait_for_picture "$WORK/menu-x2.png"
ok "at scale 2 the page shows in blocks of 2 x 2, and a click outside it closes it"
close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the scaled game ended with status $GAME_STATUS"
