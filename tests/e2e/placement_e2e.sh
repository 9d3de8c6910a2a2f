#!/bin/bash
# Where the window opens. Under openbox the window manager places it: a second copy started while
# the first shows must not open exactly over it. With no window manager the window opens centred
# on the screen.
# Usage: placement_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
start_desktop "${SCREEN_WIDTH}x${SCREEN_HEIGHT}"
menu="$WORK/menu.png"
menu_picture "$SOURCE_DIR/images" "$menu"

make_game_folder "$WORK/first"
start_game "$WORK/first"
find_window
wait_for_picture "$menu"
first_window=$WINDOW first_pid=$GAME_PID
first=$(client_position)

make_game_folder "$WORK/second"
start_game "$WORK/second"
# The window of the second copy: the one named so that is not the first's.
second_window=""
for i in $(seq 200); do
    second_window=$(xdotool search --onlyvisible --name "^$WINDOW_TITLE\$" 2>/dev/null |
        grep -vx "$((first_window))" | head -n 1) || true
    [ -n "$second_window" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the second copy ended before showing its window"
    sleep 0.1
done
[ -n "$second_window" ] || fail "the second copy shows no window"
WINDOW=$second_window
wait_for_picture "$menu"
second=$(client_position)
[ "$first" != "$second" ] || fail "the second copy opened exactly over the first, at $first"
ok "the first copy opened at $first, the second at $second"
stop_process "$GAME_PID"
stop_process "$first_pid"
GAME_PID=""
stop_process "$WM_PID"
WM_PID=""

# Without a window manager: centred on the screen.
start_game "$WORK/first"
find_window_by_name
wait_for_picture "$menu"
centred="$(((SCREEN_WIDTH - 640) / 2)),$(((SCREEN_HEIGHT - 480) / 2))"
[ "$(client_position)" = "$centred" ] ||
    fail "without a window manager the window opened at $(client_position), not centred at $centred"
ok "without a window manager the window opens centred, at $centred"
