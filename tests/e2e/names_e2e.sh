#!/bin/bash
# The name offered at the prompt, with a real keyboard under Xvfb: falling-block games stepped
# down to their end against a table that every game beats. The first prompt offers the login
# name; Enter on the emptied field enters it. A typed name is kept in the settings file, and after
# a restart the field offers it: Enter on the emptied field, a name of spaces and a close at the
# prompt all enter it.
# Usage: names_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop
menu="$WORK/menu.png"
menu_picture "$SOURCE_DIR/images" "$menu"
folder="$WORK/game"
make_game_folder "$folder"
table="$folder/tetscores.res"
old_table "$table"
settings="$XDG_CONFIG_HOME/brixolor/settings"
login=$(id -un | cut -c1-15)

start_and_play() {
    start_game "$folder"
    find_window
    wait_for_picture "$menu"
    play_to_the_prompt
}

# expect_names NAMES WHAT: the table file holds NAMES (sorted, comma-separated) after WHAT.
expect_names() {
    [ "$(table_names "$table")" = "$1" ] || fail "after $2 the table holds \"$(table_names "$table")\""
}

start_and_play
keys BackSpace Return
wait_for_picture "$menu" 10
expect_names "$login" "Enter on the emptied field at the first prompt"
ok "the first prompt offers the login name ($login), and Enter on the emptied field enters it"

play_to_the_prompt
type_text "Ann"
keys Return
wait_for_picture "$menu" 10
close_window
wait_game_exit 20
grep -qx "name=Ann" "$settings" || fail "the settings file does not hold the name: $(cat "$settings")"
ok "the name entered is kept in $settings"

start_and_play
keys BackSpace Return
wait_for_picture "$menu" 10
expect_names "Ann,Ann,$login" "Enter on the emptied field after a restart"
ok "after a restart the field offers the name entered last; Enter on the emptied field enters it"

play_to_the_prompt
type_text "   "
keys Return
wait_for_picture "$menu" 10
expect_names "Ann,Ann,Ann,$login" "a name of spaces"
ok "a name of spaces is entered as the offered name"

play_to_the_prompt
keys BackSpace
close_window
wait_game_exit 20
expect_names "Ann,Ann,Ann,Ann,$login" "a close at the prompt"
ok "a close at the prompt with an empty field enters the offered name"
