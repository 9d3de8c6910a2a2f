#!/bin/bash
# The name field with a real keyboard under Xvfb: four falling-block games stepped down to their
# end against a table of negative scores, so each earns a place. The first name is typed in
# Cyrillic, the second prompt offers it selected and Enter alone keeps it, the third is typed over
# it, and the fourth game is played with the space bar held down into the prompt, whose repeats
# must not type. The table file then holds the names in Windows-1251.
# Usage: namefield_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop_with_menu
folder="$WORK/game"
make_game_folder "$folder"

old_table "$folder/tetscores.res"

start_game "$folder"
find_window
wait_for_picture "$menu"

play_to_the_prompt
type_text "Пётр"
keys Return
wait_for_picture "$menu" 10
ok "a Cyrillic name is typed and Enter confirms it"

play_to_the_prompt
keys KP_Enter
wait_for_picture "$menu" 10
ok "the second prompt offers the name and Enter (keypad) alone keeps it"

play_to_the_prompt
type_text "Ivan"
keys shift+Return
wait_for_picture "$menu" 10
ok "typing replaces the offered name; Shift+Enter confirms"

# The space bar held down from the game into the prompt: the game drops piece after piece to
# its end, and the key's auto-repeat goes on through the prompt and long past its first half
# second. None of it reaches the field, so Enter keeps the offered name where one space would
# have replaced it. The key is pressed through the X server's keyboard (XTest), which repeats it
# as a real keyboard does, into the window that has the focus.
click 100 60
xdotool keydown space
for round in $(seq 50); do
    field_shown && break
    sleep 0.2
done
field_shown || { xdotool keyup space; fail "no name prompt while the space bar was held"; }
sleep 1.5
xdotool keyup space
sleep 0.2
keys Return
wait_for_picture "$menu" 10
ok "the space bar held from the game into the prompt, then Enter"

click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"

names=$(table_names "$folder/tetscores.res")
[ "$names" = "Ivan,Ivan,Пётр,Пётр" ] || fail "the table's new names are \"$names\""
ok "the table holds Пётр twice and Ivan twice (the held space bar typed nothing), in Windows-1251"
