#!/bin/bash
# No entry rides on a clean close: the real program under Xvfb, its falling-block games stepped
# down to their end against a table that every game beats. An entry is in its file as soon as
# Enter is pressed, and stays there when the game is then killed outright; a name waiting at the
# prompt is entered and saved when the terminal hangs up, at SIGTERM and SIGINT, or when the X
# server ends; and a click made while the table shows after Enter is dropped rather than carried
# out at the menu.
# Usage: save_at_enter_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop_with_menu
game_folder_with_old_table

# start_and_type NAME: from a new game's start to the prompt, with NAME typed into the field.
start_and_type() {
    start_game "$folder"
    find_window
    wait_for_picture "$menu"
    play_to_the_prompt
    type_text "$1"
}

start_and_type "Kill"
# Enter, and at once a click where the menu's colour-lines button lies, in one go: the click
# comes while the table is held for two seconds.
position=$(client_position)
xdotool key --window "$WINDOW" Return \
    mousemove "$((${position%,*} + 100))" "$((${position#*,} + 130))" click 1
wait_for_picture "$menu" 10
sleep 1
screenshot "$WORK/after.png" || fail "no screenshot after the table"
[ "$(pixels_differing "$WORK/after.png" "$menu")" = 0 ] ||
    fail "the click made during the table acted at the menu"
ok "a click made while the table shows is dropped: the menu stays"
[ "$(table_names "$table")" = "Kill" ] || fail "after Enter the file holds \"$(table_names "$table")\""
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
[ "$(table_names "$table")" = "Kill" ] || fail "after SIGKILL the file holds \"$(table_names "$table")\""
ok "the entry is in its file at Enter, and stays there when the game is killed"

# The hang-up, a request to terminate and an interrupt: each closes the window as its close
# button does.
saved="Kill"
for signal in HUP TERM INT; do
    start_and_type "$signal"
    kill -"$signal" "$GAME_PID"
    wait_game_exit 20
    saved=$(printf '%s,%s' "$saved" "$signal" | tr , '\n' | LC_ALL=C sort | paste -sd,)
    [ "$(table_names "$table")" = "$saved" ] ||
        fail "after SIG$signal the file holds \"$(table_names "$table")\""
    ok "SIG$signal at the prompt enters the name in the field and saves it (status $GAME_STATUS)"
done

start_and_type "XEnter"
keys Return
wait_for_picture "$menu" 10
play_to_the_prompt
type_text "XGone"
# The X server ends, as at logout; the window manager goes with it.
stop_process "$XVFB_PID"
XVFB_PID=""
wait_game_exit 20
[ "$(table_names "$table")" = "$saved,XEnter,XGone" ] ||
    fail "after the X server ended the file holds \"$(table_names "$table")\""
grep -q "connection to the display was lost" "$GAME_STDERR" ||
    fail "the game did not say that the display went away"
ok "the X server ends: the entry made before and the name waiting at the prompt are saved"
