#!/bin/bash
# The game's error boxes never hold it. With the box of a save that found the score folder locked
# up, the window manager's close, a terminate, hang-up or interrupt request and the end of the X
# server each close the game within seconds, through its close, which stores the entry once; the
# box goes with the game. Boxes about the same problem are not stacked, and one that has ended is
# reaped. A game that could not start waits on its box, but not through a request to terminate.
# Usage: box_close_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop_with_menu
LOCK_PID=""

# hold_lock FOLDER: another program takes the score folder's lock and holds it (LOCK_PID) until
# it is stopped.
hold_lock() {
    local i
    (flock 9 && exec sleep 600) 9>"$1/scores.lock" &
    LOCK_PID=$!
    for i in $(seq 100); do
        flock -n "$1/scores.lock" true || return 0
        sleep 0.1
    done
    fail "the score folder's lock is not taken"
}

# box_after_enter NAME: a game in a folder of its own, played to the prompt; NAME is entered while
# another program holds the lock, so after the lock's wait the box says the entry is not saved.
# The lock is then given back. Sets FOLDER.
box_after_enter() {
    FOLDER="$WORK/$1"
    make_game_folder "$FOLDER"
    old_table "$FOLDER/tetscores.res"
    hold_lock "$FOLDER"
    start_game "$FOLDER"
    find_window
    wait_for_picture "$menu"
    play_to_the_prompt
    type_text "$1"
    keys Return
    wait_for_error_box 30
    stop_process "$LOCK_PID"
    LOCK_PID=""
}

# no_box_left: the boxes are gone (the X server takes a moment to drop a dead client's windows).
no_box_left() {
    local i
    for i in $(seq 50); do
        [ -z "$(find_error_box)" ] && return 0
        sleep 0.1
    done
    fail "a box is left: $(find_error_box)"
}

# closed_with_entry NAME HOW: the game ends within 10 s of the close, its entry once in the file.
closed_with_entry() {
    wait_game_exit 10
    local names
    names=$(table_names "$FOLDER/tetscores.res")
    [ "$names" = "$1" ] || fail "after $2 the file holds \"$names\""
}

box_after_enter Wm
close_window
closed_with_entry Wm "the window manager's close"
no_box_left
ok "the window manager's close while the box shows ends the game, the entry saved once"

for signal in TERM HUP INT; do
    box_after_enter "Sig$signal"
    kill -"$signal" "$GAME_PID"
    closed_with_entry "Sig$signal" "SIG$signal"
    no_box_left
    ok "SIG$signal while the box shows ends the game, the entry saved once"
done

# A game's background gone bad: each press of its button is told of on stderr and in a box, one
# box while it shows; the box gone, the game reaps it, and the next press shows it again.
mkdir -p "$WORK/pictures"
cp "$SOURCE_DIR"/images/*.bmp "$WORK/pictures/"
FOLDER="$WORK/stacked"
make_game_folder "$FOLDER" "$WORK/pictures"
start_game "$FOLDER"
find_window
wait_for_picture "$menu"
rm "$WORK/pictures/tetrisback.bmp"
# told: how many times stderr told of the missing background.
told() { grep -c 'tetrisback\.bmp is missing' "$GAME_STDERR"; }
# press_until_told N: Space presses the menu's button in focus, Falling blocks, until the game has
# told of the background N times. A box takes the keyboard focus as it shows, even just after the
# game's window was given it, and Space does not answer it: a press the box took is made again.
press_until_told() {
    local round i
    for round in $(seq 20); do
        wmctrl -i -a "$WINDOW"
        for i in $(seq 20); do
            [ "$(active_window)" = "$((WINDOW))" ] && break
            sleep 0.1
        done
        keys space
        for i in $(seq 30); do
            [ "$(told)" -ge "$1" ] && return 0
            sleep 0.1
        done
    done
    fail "the game told of the background $(told) times, not $1"
}
for press in $(seq 10); do
    press_until_told "$press"
done
[ "$(told)" = 10 ] || fail "the game told of the background $(told) times for 10 presses"
wait_for_error_box
children=$(pgrep -c -P "$GAME_PID")
[ "$children" = 1 ] || fail "$children boxes for 10 presses: $(ps -o pid,stat,args --ppid "$GAME_PID")"
# The box ends as when it is answered (error_box_e2e.sh answers one): its process group ends,
# without a key that might reach the game instead.
kill -TERM -- "-$(pgrep -P "$GAME_PID")"
for i in $(seq 100); do
    [ -z "$(ps -o pid= --ppid "$GAME_PID")" ] && break
    sleep 0.1
done
[ -z "$(ps -o pid= --ppid "$GAME_PID")" ] ||
    fail "the ended box is not reaped: $(ps -o pid,stat,args --ppid "$GAME_PID")"
press_until_told 11
wait_for_error_box
close_window
wait_game_exit 10
no_box_left
ok "ten presses give one box; once it has ended it is reaped; the next press shows it again"

# A picture missing at the start: the game waits on its box, and a request to terminate ends both.
FOLDER="$WORK/missing"
rm "$WORK/pictures/cell7.bmp"
make_game_folder "$FOLDER" "$WORK/pictures"
start_game "$FOLDER"
wait_for_error_box
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game did not wait on its box"
kill -TERM "$GAME_PID"
wait_game_exit 10
[ "$GAME_STATUS" = 1 ] || fail "the game that could not start ended with status $GAME_STATUS"
no_box_left
ok "a game that could not start waits on its box; SIGTERM ends both"

# Last, as it takes the desktop away: the X server ends while the box shows, as at logout.
box_after_enter XGone
stop_process "$XVFB_PID"
XVFB_PID=""
closed_with_entry XGone "the X server's end"
ok "the X server's end while the box shows ends the game, the entry saved once"
