#!/bin/bash
# The game in Russian and in German, as a player whose desktop speaks the language starts it
# (LANG=ru_RU.UTF-8, de_DE.UTF-8): the menu and the falling-block screen are the generated
# pictures of that language pixel for pixel, with the keys line the game writes in it; F1 shows
# the falling-block game's first how-to-play page as the replay tool draws it in the language;
# the pause line, that page and the name prompt are written in it, unlike English's and each
# other's; a box that tells why the start stops says it in the catalogue's words. The locales
# are made for this test alone (the clean machine has none).
# Usage: language_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The language pictures and the catalogues lie in the build tree beside the game.
BUILD_DIR=$(cd "$(dirname "$GAME")" && pwd)
if [ ! -f "$BUILD_DIR/images/ru/firstscreen.bmp" ] || [ ! -f "$BUILD_DIR/images/de/firstscreen.bmp" ]; then
    echo "skipped: no language pictures in $BUILD_DIR/images (-DBRIXOLOR_PICTURE_GENERATOR=ON)"
    exit 77
fi
command -v localedef >/dev/null || fail "localedef is missing (the locales package)"
export LOCPATH=$WORK/locales
mkdir -p "$LOCPATH"
for locale in ru_RU de_DE; do
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>"$WORK/localedef.log" ||
        fail "cannot make the locale $locale.UTF-8: $(cat "$WORK/localedef.log")"
done
unset LANGUAGE LC_ALL LC_MESSAGES LANG
start_desktop

# The English pictures and, beside them, the folders of the languages, as the package lays out.
PICTURES=$WORK/pictures
mkdir "$PICTURES"
ln -s "$SOURCE_DIR"/images/*.bmp "$PICTURES/"
ln -s "$BUILD_DIR/images/ru" "$BUILD_DIR/images/de" "$PICTURES/"

# region_differs SHOT PICTURE GEOMETRY: prints how many pixels of the region differ.
region_differs() {
    "$CONVERT" "$1" -crop "$3" +repage "$WORK/region-a.png"
    "$CONVERT" "$2" -crop "$3" +repage "$WORK/region-b.png"
    pixels_differing "$WORK/region-a.png" "$WORK/region-b.png"
}

# wait_for_region PICTURE GEOMETRY: waits until the window shows the region of PICTURE.
wait_for_region() {
    local differing="" i
    for i in $(seq 50); do
        if screenshot "$WORK/last.png"; then
            differing=$(region_differs "$WORK/last.png" "$1" "$2")
            [ "$differing" = 0 ] && return 0
        fi
        sleep 0.2
    done
    fail "the window does not show $2 of $(basename "$1"): $differing pixels differ"
}

# paused_shot FILE: waits until the well shows the paused table's plain panel (below its last
# row), and leaves that screenshot in FILE.
paused_shot() {
    local i pixel=""
    for i in $(seq 50); do
        if screenshot "$1"; then
            pixel=$("$CONVERT" "$1" -format '%[hex:p{40,430}]' info: 2>/dev/null)
            [ "${pixel:0:6}" = 141C2C ] && return 0
        fi
        sleep 0.2
    done
    fail "the well shows no table after P: $pixel"
}

# box_shot FILE: waits until the box (BOX) is drawn, its words and button on its background, and
# leaves its picture in FILE.
box_shot() {
    local i colours=""
    for i in $(seq 50); do
        if "$IMPORT" -window "$BOX" "$1" 2>/dev/null; then
            colours=$("$CONVERT" "$1" -format '%k' info:)
            [ "$colours" -gt 2 ] && return 0
        fi
        sleep 0.2
    done
    fail "the box shows no words: $colours colours"
}

# The pause line over the well, and the name prompt's three lines in it.
PAUSE_LINE=200x16+30+46
PROMPT=200x48+30+48
# The falling-block screen right of the well's panel: the keys, the points and the buttons.
BLOCKS_PANEL=230x446+410+34

# play_in NAME LANG: plays a falling-block game to its name prompt with LANG, checking the menu
# and the screen's picture against the language's (English for the empty LANG); leaves the pause
# line and the prompt in $WORK/NAME-pause.png and $WORK/NAME-prompt.png.
play_in() {
    local name=$1 lang=$2 images=$PICTURES
    [ "$name" = en ] || images=$PICTURES/$name
    folder=$WORK/$name
    make_game_folder "$folder" "$PICTURES"
    old_table "$folder/tetscores.res"
    if [ -n "$lang" ]; then export LANG=$lang; else unset LANG; fi
    start_game "$folder"
    unset LANG
    find_window
    # The menu's keys line and the how-to-play pages are written by the game in the language,
    # and the replay tool draws them as the game does, its pictures too.
    LANG=$lang menu_picture "$PICTURES" "$WORK/$name-menu.png"
    LANG=$lang drawn_picture "$PICTURES" "$WORK/$name-help.png" "click 100 60" "key 112"
    wait_for_picture "$WORK/$name-menu.png"
    click 100 60
    wait_for_region "$images/tetrisback.bmp" "$BLOCKS_PANEL"
    keys p
    paused_shot "$WORK/$name-paused.png"
    "$CONVERT" "$WORK/$name-paused.png" -crop "$PAUSE_LINE" +repage "$WORK/$name-pause.png"
    keys F1
    wait_for_picture "$WORK/$name-help.png"
    keys F1
    paused_shot "$WORK/$name-paused-again.png"
    keys p
    play_to_the_prompt
    screenshot "$WORK/$name-prompting.png"
    "$CONVERT" "$WORK/$name-prompting.png" -crop "$PROMPT" +repage "$WORK/$name-prompt.png"
    close_window
    wait_game_exit 20
}

play_in en ""
ok "English: the menu and the falling-block screen are the English pictures"
for name in ru de; do
    play_in "$name" "${name}_${name^^}.UTF-8"
    for other in en ru de; do
        [ "$other" = "$name" ] || [ ! -f "$WORK/$other-pause.png" ] && continue
        [ "$(pixels_differing "$WORK/$name-pause.png" "$WORK/$other-pause.png")" != 0 ] ||
            fail "the $name pause line is the $other one"
        [ "$(pixels_differing "$WORK/$name-prompt.png" "$WORK/$other-prompt.png")" != 0 ] ||
            fail "the $name name prompt is the $other one"
        [ "$(pixels_differing "$WORK/$name-help.png" "$WORK/$other-help.png")" != 0 ] ||
            fail "the $name how-to-play page is the $other one"
    done
    ok "$name: the menu and the falling-block screen are the generated $name pictures; the keys line, the pause line, the how-to-play page and the name prompt are its own"
done

# A picture missing: the box's words, on stderr as in the box, come from the language's catalogue.
mkdir "$WORK/broken"
cp -r "$PICTURES"/. "$WORK/broken/"
rm "$WORK/broken/cell7.bmp"
for name in ru de; do
    lang=${name}_${name^^}.UTF-8
    folder=$WORK/box-$name
    make_game_folder "$folder" "$WORK/broken"
    export LANG=$lang
    start_game "$folder"
    missing=$(TEXTDOMAINDIR=$BUILD_DIR/locale gettext -d brixolor 'the picture %s is missing')
    stops=$(TEXTDOMAINDIR=$BUILD_DIR/locale gettext -d brixolor 'Brixolor cannot start: %s.')
    unset LANG
    # shellcheck disable=SC2059 # the formats are the catalogue's
    picture=$(realpath "$WORK/broken")/cell7.bmp
    expected=$(printf "$stops" "$(printf "$missing" "$picture")")
    [ "$expected" != "Brixolor cannot start: the picture $picture is missing." ] ||
        fail "the $name catalogue has no words for the box"
    wait_for_error_box
    box_shot "$WORK/box-$name.png"
    xdotool windowfocus "$BOX" 2>/dev/null
    xdotool key Return
    wait_game_exit 10
    grep -qFx "$expected" "$folder/stderr" ||
        fail "the $name box's words are not on stderr: $(cat "$folder/stderr")"
    ok "$name: the box says \"$expected\""
done
[ "$(pixels_differing "$WORK/box-ru.png" "$WORK/box-de.png")" != 0 ] ||
    fail "the Russian and the German boxes look the same"
if [ -n "${BRIXOLOR_KEEP_SHOTS:-}" ]; then
    mkdir -p "$BRIXOLOR_KEEP_SHOTS"
    cp "$WORK"/*.png "$BRIXOLOR_KEEP_SHOTS/"
fi
