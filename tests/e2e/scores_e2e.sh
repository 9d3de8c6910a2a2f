#!/bin/bash
# The high-score files of the real program under Xvfb: written at close when there were none, and
# a read-only table file kept while the other two are still written.
# Usage: scores_e2e.sh <built game> <source folder>
set -u
game=$1
source_dir=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d /tmp/brixolor-scores-e2e-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and reports its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The 400 bytes of a default table: "Player" with 20 x step down to step.
default_table() {
    local step=$1 i score
    for i in $(seq 1 20); do
        score=$(((21 - i) * step))
        printf '\x06Player\0\0\0\0\0\0\0\0\0'
        printf "\\x$(printf %02x $((score & 255)))\\x$(printf %02x $((score >> 8 & 255)))\0\0"
    done
}

# A game folder holding a link to the pictures, readable and writable by the user nobody.
make_folder() {
    local folder=$1
    mkdir -p "$folder"
    ln -s "$source_dir/images" "$folder/images"
    chown nobody:nogroup "$folder"
}

# Runs the game in the folder as the given user, then closes it with the menu's exit button.
run_and_exit() {
    local folder=$1 user=$2 window
    local run=()
    [ "$user" != root ] && run=(setpriv --reuid="$user" --regid=nogroup --clear-groups)
    (cd "$folder" && exec "${run[@]}" "$game" 2>"$folder/../stderr-$(basename "$folder")") &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brixolor v0\.92b$' | head -1)
    [ -n "$window" ] || fail "no game window in $folder"
    sleep 0.5 # let the menu reach the window
    xdotool mousemove --window "$window" 100 275 click 1
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the exit button did not close the game"
    wait "$game_pid" || fail "the game ended with status $?"
    game_pid=""
}

default_table 100 >"$work/blocks.expected"
default_table 10 >"$work/tens.expected"
[ "$(stat -c %s "$work/blocks.expected")" = 400 ] || fail "expected table is not 400 bytes"

# No score files at start: three full default files after the exit.
fresh="$work/fresh"
make_folder "$fresh"
run_and_exit "$fresh" root
for name in tetscores.res linscores.res brixolorscores.res; do
    [ -f "$fresh/$name" ] || fail "$name was not written"
    [ "$(stat -c %s "$fresh/$name")" = 400 ] || fail "$name is not 400 bytes"
done
cmp "$fresh/tetscores.res" "$work/blocks.expected" || fail "tetscores.res is not the default table"
cmp "$fresh/linscores.res" "$work/tens.expected" || fail "linscores.res is not the default table"
cmp "$fresh/brixolorscores.res" "$work/tens.expected" ||
    fail "brixolorscores.res is not the default table"
echo "ok: three default tables written"

# A read-only falling-block table: root ignores file modes, so the game runs as nobody.
kept="$work/kept"
make_folder "$kept"
default_table 7 >"$kept/tetscores.res"
cp "$kept/tetscores.res" "$work/kept.expected"
chmod 0444 "$kept/tetscores.res"
run_and_exit "$kept" nobody
cmp "$kept/tetscores.res" "$work/kept.expected" || fail "the read-only tetscores.res changed"
[ "$(stat -c %a "$kept/tetscores.res")" = 444 ] || fail "tetscores.res is no longer read-only"
grep -q tetscores.res "$work/stderr-kept" || fail "the kept file was not reported"
cmp "$kept/linscores.res" "$work/tens.expected" || fail "linscores.res was not written"
cmp "$kept/brixolorscores.res" "$work/tens.expected" || fail "brixolorscores.res was not written"
leftover=$(find "$kept" -mindepth 1 -maxdepth 1 -name '*.res.*')
[ -z "$leftover" ] || fail "temporary files left: $leftover"
echo "ok: read-only tetscores.res kept, the other two written"
