#!/bin/bash
# The high-score files of the real program under Xvfb: written at close when there were none, and
# a read-only table file kept while the other two are still written.
# Usage: scores_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop

# The 400 bytes of a default table: "Player" with 20 x step down to step.
default_table() {
    local step=$1 i score
    for i in $(seq 1 20); do
        score=$(((21 - i) * step))
        printf '\x06Player\0\0\0\0\0\0\0\0\0'
        printf "\\x$(printf %02x $((score & 255)))\\x$(printf %02x $((score >> 8 & 255)))\0\0"
    done
}

# Runs the game in the folder, optionally as another user, and leaves it by the menu's exit.
run_and_exit() {
    start_game "$@"
    find_window
    menu_picture "$SOURCE_DIR/images" "$WORK/menu.png"
    wait_for_picture "$WORK/menu.png"
    click 100 275
    wait_game_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "the exit button ended the game with status $GAME_STATUS"
}

default_table 100 >"$WORK/blocks.expected"
default_table 10 >"$WORK/tens.expected"
[ "$(stat -c %s "$WORK/blocks.expected")" = 400 ] || fail "the expected table is not 400 bytes"

# No score files at start: three full default files after the exit.
fresh="$WORK/fresh"
make_game_folder "$fresh"
run_and_exit "$fresh"
for name in tetscores.res linscores.res brixolorscores.res; do
    [ -f "$fresh/$name" ] || fail "$name was not written"
    [ "$(stat -c %s "$fresh/$name")" = 400 ] || fail "$name is not 400 bytes"
done
cmp "$fresh/tetscores.res" "$WORK/blocks.expected" || fail "tetscores.res is not the default table"
cmp "$fresh/linscores.res" "$WORK/tens.expected" || fail "linscores.res is not the default table"
cmp "$fresh/brixolorscores.res" "$WORK/tens.expected" ||
    fail "brixolorscores.res is not the default table"
ok "no score files: three default tables of 400 bytes written at the exit"

# A read-only falling-block table. Root ignores file modes, so the game runs as nobody, in a
# folder nobody owns.
kept="$WORK/kept"
make_game_folder "$kept"
chown nobody:nogroup "$kept"
default_table 7 >"$kept/tetscores.res"
cp "$kept/tetscores.res" "$WORK/kept.expected"
chmod 0444 "$kept/tetscores.res"
inode=$(stat -c %i "$kept/tetscores.res")
run_and_exit "$kept" nobody
# Saved unchanged, a replacement would hold the same bytes: only a new inode would show it.
[ "$(stat -c %i "$kept/tetscores.res")" = "$inode" ] || fail "the read-only tetscores.res was replaced"
cmp "$kept/tetscores.res" "$WORK/kept.expected" || fail "the read-only tetscores.res changed"
[ "$(stat -c %a "$kept/tetscores.res")" = 444 ] || fail "tetscores.res is no longer read-only"
# Nothing new was made for it in the window, so nothing is lost and nothing reported.
[ -s "$kept/stderr" ] && fail "a table with nothing new was reported: $(cat "$kept/stderr")"
cmp "$kept/linscores.res" "$WORK/tens.expected" || fail "linscores.res was not written"
cmp "$kept/brixolorscores.res" "$WORK/tens.expected" || fail "brixolorscores.res was not written"
leftover=$(find "$kept" -mindepth 1 -maxdepth 1 -name '*.res.*')
[ -z "$leftover" ] || fail "temporary files left: $leftover"
ok "read-only tetscores.res kept as it was, linscores.res and brixolorscores.res written"
