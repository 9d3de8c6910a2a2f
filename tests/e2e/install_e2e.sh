#!/bin/bash
# The installed game: `cmake --install` of the build tree into a temporary prefix, then the game
# started as the desktop menu starts it, from a player's home, under Xvfb. The launcher makes the
# player's folder with a link to the installed pictures, the menu shows, the exit button closes
# it and the three score files are in that folder; a moved install mends the link and keeps the
# scores. Usage: install_e2e.sh <built game> <source folder>
set -eEuo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# lib.sh's cleanup stops at its first failing kill under errexit; run it without. A command
# that stops the script names itself.
trap 'set +e; e2e_cleanup' EXIT
trap '[ "$BASH_SUBSHELL" -gt 0 ] || echo "FAIL: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: run scripts/install-deps.sh"
MENU=$SOURCE_DIR/images/firstscreen.bmp
SCORE_FILES="tetscores.res linscores.res brixolorscores.res"
SCORE_FILE_BYTES=400

# The game lies at the top of its build tree.
build=$(cd "$(dirname "$GAME")" && pwd)
[ -f "$build/cmake_install.cmake" ] || fail "$build is not a build tree"
prefix=$WORK/prefix
cmake --install "$build" --prefix "$prefix" >"$WORK/install.log" ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"

entry=$prefix/share/applications/brixolor.desktop
for part in bin/brixolor libexec/brixolor/brixolor share/icons/hicolor/64x64/apps/brixolor.png "${entry#"$prefix"/}"; do
    [ -f "$prefix/$part" ] || fail "the install has no $part"
done
[ -x "$prefix/bin/brixolor" ] || fail "the launcher cannot be run"
[ "$(ls "$prefix/share/brixolor/images"/*.bmp | wc -l)" = 19 ] || fail "the install has not the 19 pictures"
[ "$("$CONVERT" "$prefix/share/icons/hicolor/64x64/apps/brixolor.png" -format '%wx%h' info:)" = 64x64 ] ||
    fail "the icon is not 64 x 64"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Icon=brixolor' "$entry" || fail "the menu entry names no icon brixolor"
ok "the install holds the game, its pictures, the launcher, the menu entry and the icon"

# run_as_player COMMAND HOME [XDG_DATA_HOME]: starts the command from the root folder with the
# given home, and data folder when one is given.
run_as_player() {
    GAME_STDERR=$WORK/game.stderr
    (cd / && exec env -u XDG_DATA_HOME HOME="$2" ${3:+XDG_DATA_HOME="$3"} "$1" 2>"$GAME_STDERR") &
    GAME_PID=$!
}

# play_to_menu_and_exit: the menu shows; the exit button ends the game without complaint.
play_to_menu_and_exit() {
    find_window
    wait_for_picture "$MENU"
    click 100 275
    wait_game_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
    [ -s "$GAME_STDERR" ] && fail "the game wrote on stderr"
    return 0
}

# has_score_files FOLDER: the three score files of 400 bytes each.
has_score_files() {
    local name size
    for name in $SCORE_FILES; do
        [ -f "$1/$name" ] || fail "no $name in $1"
        size=$(stat -c %s "$1/$name")
        [ "$size" = $SCORE_FILE_BYTES ] || fail "$name has $size bytes, not $SCORE_FILE_BYTES"
    done
}

start_desktop

# First run: no data folder set, so the player's folder is ~/.local/share/brixolor.
home=$WORK/home
mkdir -p "$home"
run_as_player "$(sed -n 's/^Exec=//p' "$entry")" "$home"
play_to_menu_and_exit
folder=$home/.local/share/brixolor
[ "$(readlink "$folder/images")" = "$prefix/share/brixolor/images" ] ||
    fail "$folder/images does not link to the installed pictures"
has_score_files "$folder"
ok "started from the menu entry, the game shows the menu and keeps its score files in $folder"

# The install moves; a data folder is set and already holds a link to where the install was and
# a falling-block table of the player's. The link is mended and the table read and kept.
moved=$WORK/moved
mv "$prefix" "$moved"
data=$WORK/data
mkdir -p "$data"
cp -a "$folder" "$data/brixolor"
printf '\005Tanya\000\000\000\000\000\000\000\000\000\000\071\060\000\000%.0s' $(seq 20) >"$data/brixolor/tetscores.res"
cp "$data/brixolor/tetscores.res" "$WORK/tetscores.kept"
rm "$data/brixolor/linscores.res" "$data/brixolor/brixolorscores.res"
run_as_player "$moved/bin/brixolor" "$home" "$data"
play_to_menu_and_exit
[ "$(readlink "$data/brixolor/images")" = "$moved/share/brixolor/images" ] ||
    fail "the link to the pictures was not mended: $(readlink "$data/brixolor/images")"
has_score_files "$data/brixolor"
cmp -s "$WORK/tetscores.kept" "$data/brixolor/tetscores.res" || fail "the player's falling-block table was not kept"
ok "moved, the install mends the player's link to its pictures and keeps the player's table"

# Installed into the player's own ~/.local, the pictures already lie in the player's folder: the
# launcher leaves them as they are and the score files go beside them.
home=$WORK/home-local
cmake --install "$build" --prefix "$home/.local" >"$WORK/install.log" ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
run_as_player "$home/.local/bin/brixolor" "$home"
play_to_menu_and_exit
folder=$home/.local/share/brixolor
[ -d "$folder/images" ] && [ ! -L "$folder/images" ] || fail "the installed pictures were replaced by a link"
has_score_files "$folder"
ok "installed into ~/.local, the game runs beside its pictures and keeps its score files there"
