#!/bin/bash
# What a player who started the game from a desktop menu sees of a failure to start: a box that
# names the missing picture, which the game waits on before it ends; and the box the launcher asks
# the game for when it cannot give it a folder. Under a driver that shows nothing, as the tests
# ask for, no box comes, so nothing waits for a click there.
# Usage: error_box_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop

# box_waits_then_ends: with the box up, the game waits on it and shows no window of its own; once
# the box is answered it ends with status 1.
box_waits_then_ends() {
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game did not wait for the box to be clicked away"
    wmctrl -l | grep -q "$WINDOW_TITLE" && fail "the game's window shows: $(wmctrl -l)"
    # Return answers the box's one button; the key goes to the box once it has the focus.
    xdotool windowfocus "$BOX" 2>/dev/null
    xdotool key Return
    wait_game_exit 10
    [ "$GAME_STATUS" = 1 ] || fail "the game ended with status $GAME_STATUS"
}

mkdir -p "$WORK/pictures"
cp "$SOURCE_DIR"/images/*.bmp "$WORK/pictures/"
rm "$WORK/pictures/cell7.bmp"

# A picture missing: the box, and the game waiting on it; then no window, status 1, the file
# named on stderr, no score file.
make_game_folder "$WORK/missing" "$WORK/pictures"
start_game "$WORK/missing"
wait_for_error_box
box_waits_then_ends
grep -q 'cell7\.bmp' "$WORK/missing/stderr" || fail "stderr does not name cell7.bmp: $(cat "$WORK/missing/stderr")"
leftover=$(find "$WORK/missing" -mindepth 1 -maxdepth 1 ! -name images ! -name stderr ! -name stdout)
[ -z "$leftover" ] || fail "files left behind: $leftover"
[ -z "$(find_error_box)" ] || fail "the box is left"
wmctrl -l | grep -q "$WINDOW_TITLE" && fail "a window is left: $(wmctrl -l)"
ok "without cell7.bmp a box comes up; once clicked away the game ends with status 1 and writes nothing"

# The launcher's box, asked for with --error-box: the box, titled with the game's name, and no
# window of the game; the text on stderr at once; clicked away, status 1 and nothing written.
mkdir "$WORK/lone"
GAME_STDERR=$WORK/lone/stderr
text="Brixolor cannot start: a test of the box."
(cd "$WORK/lone" && exec "$GAME" --error-box "$text" 2>"$GAME_STDERR" >/dev/null) &
GAME_PID=$!
wait_for_error_box
grep -qFx "$text" "$GAME_STDERR" || fail "stderr does not hold the box's text"
box_waits_then_ends
leftover=$(find "$WORK/lone" -mindepth 1 -maxdepth 1 ! -name stderr)
[ -z "$leftover" ] || fail "files left behind: $leftover"
[ -z "$(find_error_box)" ] || fail "the box is left"
ok "--error-box shows a box of its own with no game window; clicked away, status 1"

# The same under the dummy driver, asked for by name: no box, the game ends at once.
make_game_folder "$WORK/dummy" "$WORK/pictures"
(cd "$WORK/dummy" && SDL_VIDEODRIVER=dummy exec "$GAME" 2>"$WORK/dummy/stderr" >/dev/null) &
GAME_PID=$!
wait_game_exit 20
[ "$GAME_STATUS" = 1 ] || fail "under the dummy driver the game ended with status $GAME_STATUS"
grep -q 'cell7\.bmp' "$WORK/dummy/stderr" || fail "stderr does not name cell7.bmp: $(cat "$WORK/dummy/stderr")"
[ -z "$(find_error_box)" ] || fail "a box came up under the dummy driver"
ok "under the dummy driver no box comes up and the game ends with status 1"
