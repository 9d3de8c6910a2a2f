#!/bin/bash
# The window answers at every moment: a close while the table shows after a game ends the game
# at once, the entry saved, rather than two seconds later; and a close after a flood of keys at
# the menu is not held up by them, since moving the menu's focus reads no file.
# Usage: answers_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop_with_menu
game_folder_with_old_table

# The most a close may take to end the game: the table would hold it for two seconds, and 5000
# keys that each read the menu's picture took 26 s. Both limits leave room for a machine under
# load, where a close that answers at once has been seen to take 1.4 s.
MostTableCloseMs=1500
MostFloodedCloseMs=10000

# close_and_time: asks the window manager to close the window and waits for the game to end;
# CLOSE_MS is how long it took.
close_and_time() {
    local start
    start=$(date +%s%N)
    close_window
    wait_game_exit 60
    CLOSE_MS=$((($(date +%s%N) - start) / 1000000))
}

start_game "$folder"
find_window
wait_for_picture "$menu"
play_to_the_prompt
type_text "Quick"
keys Return
# The entry is in its file as Enter is handled, and the table shows from then on.
for i in $(seq 50); do
    [ "$(table_names "$table")" = "Quick" ] && break
    sleep 0.02
done
[ "$(table_names "$table")" = "Quick" ] || fail "the entry is not in its file after Enter"
close_and_time
[ "$CLOSE_MS" -le "$MostTableCloseMs" ] || fail "the close during the table took $CLOSE_MS ms"
[ "$(table_names "$table")" = "Quick" ] || fail "after the close the file holds \"$(table_names "$table")\""
ok "a close while the table shows ends the game in $CLOSE_MS ms, the entry saved"

start_game "$folder"
find_window
wait_for_picture "$menu"
xdotool key --window "$WINDOW" --delay 0 --repeat 5000 Down
close_and_time
[ "$CLOSE_MS" -le "$MostFloodedCloseMs" ] || fail "the close after 5000 keys at the menu took $CLOSE_MS ms"
ok "a close after 5000 keys at the menu ends the game in $CLOSE_MS ms"
