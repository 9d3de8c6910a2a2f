#!/bin/bash
# A running falling-block or combined game pauses itself when the window loses the focus or is
# minimised, and P or the Pause key resumes it; P and the Pause key do what the pause button
# does. On a desktop under Xvfb, with another window to take the focus. (That the colour-lines
# game and the name prompt are left alone is the unit tests': no screen shows when the game has
# taken the loss of focus in.)
# Usage: focus_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop
IMAGES=$SOURCE_DIR/images
MENU=$WORK/menu.png
menu_picture "$IMAGES" "$MENU"
SHOT=$WORK/shot.png

# wait_for WHAT CONDITION...: screenshots into $SHOT until the condition holds.
wait_for() {
    local what=$1 i
    shift
    for i in $(seq 100); do
        screenshot "$SHOT" && "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}
# A high-score table draws hundreds of white pixels over the well; the games' own pictures hold
# none.
TABLE_WHITE_PIXELS=300
table_over_well() { [ "$(white_pixels "$SHOT" 30 40 200 400)" -gt $TABLE_WHITE_PIXELS ]; }
well_in_play() { [ "$(white_pixels "$SHOT" 30 40 200 400)" = 0 ]; }

open_other_window
make_game_folder "$WORK/game"
start_game "$WORK/game"
find_window
wait_for_picture "$MENU"
focus_window "$WINDOW"

# ---- The falling-block game ---------------------------------------------------------------

click 100 60
wait_for "the falling-block game does not start" well_in_play
focus_window "$OTHER_WINDOW"
wait_for "the falling-block game does not pause when another window takes the focus" table_over_well
ok "another window takes the focus: the falling-block game shows its table, paused"
focus_window "$WINDOW"
keys p
wait_for "P does not resume the game paused by the loss of focus" well_in_play
ok "the focus back, P resumes the game"

xdotool windowminimize "$WINDOW" || fail "xdotool cannot minimise the window"
for i in $(seq 100); do
    [ "$(map_state)" = IsViewable ] || break
    sleep 0.1
done
[ "$(map_state)" = IsViewable ] && fail "the window is not minimised"
focus_window "$WINDOW"
wait_for "minimised and brought back, the falling-block game is not paused" table_over_well
keys Pause
wait_for "the Pause key does not resume the game paused by minimising" well_in_play
ok "minimised: the game pauses; brought back, the Pause key resumes it"

keys P
wait_for "P does not pause the running game" table_over_well
keys Pause
wait_for "the Pause key does not resume the game paused by P" well_in_play
keys Pause
wait_for "the Pause key does not pause the running game" table_over_well
ok "P and the Pause key pause and resume the falling-block game as its pause button does"
click 588 90 # back to the menu
wait_for_picture "$MENU"

# ---- The combined game --------------------------------------------------------------------

combined_screen() { shows_part "$SHOT" "$IMAGES/brixolorback.bmp" 500 18 26 56; }
click 100 200
wait_for "the combined game does not start" combined_screen
focus_window "$OTHER_WINDOW"
wait_for "the combined game does not pause when another window takes the focus" table_over_well
focus_window "$WINDOW"
keys P
wait_for "P does not resume the combined game" well_in_play
ok "another window takes the focus: the combined game pauses until P resumes it"

close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
