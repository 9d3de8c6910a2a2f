#!/bin/bash
# The records screen and watching, with a real keyboard under Xvfb: a falling-block game stepped
# down to its end against a table that every game beats keeps its game with its entry; the table
# after the name offers it, and F2 there watches it at once; at the menu F2 shows the table with
# that entry marked, Enter watches it, Space pauses, Right steps, Up makes it faster, and it runs
# to its end; Escape goes back, and no file changed.
# Usage: records_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop_with_menu
game_folder_with_old_table

# pixel X Y: the colour of a pixel of the window, as six hex digits.
pixel() {
    screenshot "$WORK/pixel.png" || return 1
    local colour
    colour=$("$CONVERT" "$WORK/pixel.png" -format "%[hex:p{$1,$2}]" info: 2>/dev/null)
    echo "${colour:0:6}"
}

# wait_for_pixel X Y COLOUR WHAT [SECONDS]: polls until the pixel has the colour.
wait_for_pixel() {
    local i
    for i in $(seq $((${5:-10} * 5))); do
        [ "$(pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    fail "$4: pixel ($1, $2) is $(pixel "$1" "$2"), not $3"
}

# The part of the window under the game where the watch's line stands.
watch_line() {
    screenshot "$WORK/whole.png" && "$CONVERT" "$WORK/whole.png" -crop 400x28+0+452 +repage "$1"
}

# Every file of the game's folder with its checksum.
folder_files() {
    (cd "$folder" && find . -path ./images -prune -o -type f ! -name stderr ! -name stdout \
        -print0 | sort -z | xargs -0 md5sum)
}

gold=ECC35D       # the mark of an entry with a game, and the table's frame
bar=0C1226        # the watch's line under the game
first_mark="28 92" # inside the mark of the first entry
second_mark="28 109"
pause_mark="441 465"

start_game "$folder"
find_window
wait_for_picture "$menu"
play_to_the_prompt
# One command: F2 comes as the table after the name shows, within its two seconds.
keys Return F2
wait_for_pixel 5 470 $bar "F2 on the table after the game watches its game"
ok "a game played to its end entered its score, and F2 on its table watches it at once"
keys Escape
wait_for_pixel $first_mark $gold "Escape from the watch shows the records with the new entry"
keys Escape
wait_for_picture "$menu" 10

keys F2
wait_for_pixel $first_mark $gold "the records screen marks the new entry's game"
[ "$(pixel $second_mark)" != $gold ] || fail "an old entry without a game is marked"
ok "F2 shows the table, the new entry marked as a game to watch"

folder_files >"$WORK/before"
keys Return
wait_for_pixel 5 470 $bar "Enter watches the entry's game"
keys space
sleep 0.5
watch_line "$WORK/paused.png"
screenshot "$WORK/paused-a.png"
sleep 1
screenshot "$WORK/paused-b.png"
[ "$(pixels_differing "$WORK/paused-a.png" "$WORK/paused-b.png")" = 0 ] ||
    fail "the paused watch moved on"
ok "Space pauses the watch"

stepped=""
for i in $(seq 10); do
    keys Right
    sleep 0.3
    screenshot "$WORK/stepped.png"
    if [ "$(pixels_differing "$WORK/paused-b.png" "$WORK/stepped.png")" != 0 ]; then
        stepped=yes
        break
    fi
done
[ -n "$stepped" ] || fail "Right while paused did not step the game on"
ok "Right while paused steps to the next input"

keys Up Up Up
sleep 0.5
watch_line "$WORK/faster.png"
[ "$(pixels_differing "$WORK/paused.png" "$WORK/faster.png")" != 0 ] ||
    fail "the line does not show the new speed"
keys space
wait_for_pixel $pause_mark $bar "the watched game runs to its end" 120
ok "Up makes it faster and the watched game runs to its end"

keys Escape
wait_for_pixel $first_mark $gold "Escape goes back to the records screen"
folder_files >"$WORK/after"
cmp -s "$WORK/before" "$WORK/after" || fail "watching changed a file: $(diff "$WORK/before" "$WORK/after")"
keys Escape
wait_for_picture "$menu" 10
ok "Escape goes back to the records screen, then to the menu; no file changed"
close_window
wait_game_exit 10
