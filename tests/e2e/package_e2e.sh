#!/bin/bash
# The Debian package, as a player meets it: built from the source folder without writing into
# it, clean under lintian, installed with apt-get; its files where Debian puts games, a valid menu
# entry and AppStream metadata, the icon at every size and the window's own icon the same picture.
# The game started with the menu entry's command under Xvfb and a window manager shows the menu,
# starts and leaves a game, closes through the window manager and leaves its three score files in
# the player's folder, made private; a player's folder from an earlier install keeps its table and
# its mode and gets its link to the pictures mended; a file in the folder's way is shown in a box.
# Its translations: a catalogue and the pictures with words for every language of po/LINGUAS, the
# menu entry and the metainfo translated; started in Russian, the menu is the Russian picture and
# the launcher's box speaks Russian. Removed with --purge, none of the package's files remain.
# Installing needs root (or sudo without a password); without it the test is skipped.
# Usage: package_e2e.sh <built game> <source folder>
set -eEuo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
SKIPPED=77
SCORE_FILES="tetscores.res linscores.res brixolorscores.res"
SCORE_FILE_BYTES=400
ICON_SIZES="16 24 32 48 64 128 256"
PICTURE_COUNT=19
# The pictures that carry words, which each language has of its own.
LANGUAGE_PICTURES="firstscreen.bmp tetrisback.bmp linesback.bmp brixolorback.bmp"
read -ra LANGUAGES <<<"$(grep -v '^#' "$SOURCE_DIR/po/LINGUAS" | tr '\n' ' ')"
GAMES=/usr/share/games/brixolor

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "skipped: installing the package needs root or sudo without a password"
        exit $SKIPPED
    fi
    as_root=(sudo -n)
fi
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}
for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done

# One package test on the machine at a time: each installs and removes the same package.
exec 9>"${TMPDIR:-/tmp}/brixolor-package-e2e.lock"
flock 9
installed() { dpkg-query -W -f='${Status}' brixolor 2>/dev/null | grep -q 'ok installed'; }
if installed; then
    echo "skipped: brixolor is installed on this machine, and the test would remove it"
    exit $SKIPPED
fi

INSTALLED_BY_TEST=""
package_cleanup() {
    if [ -n "$INSTALLED_BY_TEST" ] && installed; then
        apt_get remove --purge brixolor >/dev/null 2>&1
    fi
}
# A command that stops the script names itself.
trap 'set +e; package_cleanup; e2e_cleanup' EXIT
trap '[ "$BASH_SUBSHELL" -gt 0 ] || echo "FAIL: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

# ---- Building -----------------------------------------------------------------------------

# The source folder as it stands, build trees and version control aside.
source_listing() {
    find "$SOURCE_DIR" \( -name .git -o -path "$SOURCE_DIR/build*" \) -prune -o -printf '%P %s %T@\n' |
        sort
}
source_listing >"$WORK/source.before"
mkdir "$WORK/out"
bash "$SOURCE_DIR/scripts/build-deb.sh" "$WORK/out" >"$WORK/build.log" 2>&1 ||
    fail "the package was not built: $(tail -30 "$WORK/build.log")"
source_listing >"$WORK/source.after"
diff "$WORK/source.before" "$WORK/source.after" >/dev/null ||
    fail "building the package changed the source folder: $(diff "$WORK/source.before" "$WORK/source.after" | head)"
version=$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version)
deb=$WORK/out/brixolor_${version}_$(dpkg --print-architecture).deb
[ "$(ls "$WORK/out")" = "$(basename "$deb")" ] || fail "the build left $(ls "$WORK/out"), not $(basename "$deb")"
ok "built $(basename "$deb") ($(stat -c %s "$deb") bytes) without writing into the source folder"
# One version everywhere: the package's, the window's caption, the metainfo's newest release and
# the manual page's header.
[ "v$version" = "${WINDOW_TITLE#Brixolor }" ] || fail "the package is $version, the window says $WINDOW_TITLE"
grep -q "<release version=\"$version\"" "$SOURCE_DIR/desktop/org.brixolor.brixolor.metainfo.xml" ||
    fail "the metainfo has no release $version"
head -n 1 "$SOURCE_DIR/desktop/brixolor.6" | grep -qF "\"Brixolor $version\"" ||
    fail "the manual page's header is not of $version: $(head -n 1 "$SOURCE_DIR/desktop/brixolor.6")"
ok "the package, the caption, the metainfo and the manual page are all of version $version"
# One licence: LICENSE's MIT text and holder, Expat (Debian's name for it) in debian/copyright, MIT
# in the metainfo.
grep -qx 'Copyright (c) 2026 The Brixolor developers' "$SOURCE_DIR/LICENSE" &&
    grep -qx 'MIT License' "$SOURCE_DIR/LICENSE" || fail "LICENSE is not the MIT licence of its holder"
grep -qx 'License: Expat' "$SOURCE_DIR/debian/copyright" || fail "debian/copyright names another licence"
grep -q '<project_license>MIT</project_license>' "$SOURCE_DIR/desktop/org.brixolor.brixolor.metainfo.xml" ||
    fail "the metainfo names another licence"
# A native window on Wayland needs a title bar's plugin, and SDL's message boxes there zenity; on
# X they write with the server's fonts, which need xfonts-base for any letter beyond Latin-1.
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in libdecor-0-plugin-1-cairo zenity xfonts-base; do
    [[ ", $recommends," == *", $package,"* ]] || fail "the package does not recommend $package: $recommends"
done
ok "the licence is MIT throughout, and the package recommends what a Wayland window needs"

lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$WORK/lintian.log")"
ok "lintian reports no error and no warning"

# ---- Installing ---------------------------------------------------------------------------

INSTALLED_BY_TEST=yes
apt_get install "$deb" >"$WORK/install.log" 2>&1 || fail "apt-get install: $(tail -20 "$WORK/install.log")"
installed || fail "apt-get did not install brixolor"
dpkg-query -L brixolor >"$WORK/files"

for part in /usr/games/brixolor /usr/lib/games/brixolor/brixolor /usr/share/applications/brixolor.desktop \
    /usr/share/metainfo/org.brixolor.brixolor.metainfo.xml /usr/share/man/man6/brixolor.6.gz \
    /usr/share/doc/brixolor/copyright "$GAMES/images/icon.bmp"; do
    [ -f "$part" ] || fail "the package has no $part"
done
[ -x /usr/games/brixolor ] || fail "the launcher cannot be run"
[ "$(find "$GAMES/images" -maxdepth 1 -name '*.bmp' ! -name icon.bmp | wc -l)" = $PICTURE_COUNT ] ||
    fail "the package has not the $PICTURE_COUNT pictures: $(ls "$GAMES/images")"
for size in $ICON_SIZES; do
    icon=/usr/share/icons/hicolor/${size}x$size/apps/brixolor.png
    [ "$("$CONVERT" "$icon" -format '%wx%h' info:)" = "${size}x$size" ] || fail "$icon is not $size x $size"
done
man -l /usr/share/man/man6/brixolor.6.gz 2>&1 | grep -q '^NAME' || fail "the manual page does not show"
ok "the game, its pictures, the launcher, the icon at every size and the manual page are in place"
for language in "${LANGUAGES[@]}"; do
    [ -f "/usr/share/locale/$language/LC_MESSAGES/brixolor.mo" ] || fail "the package has no $language catalogue"
    for picture in $LANGUAGE_PICTURES; do
        [ "$("$CONVERT" "$GAMES/images/$language/$picture" -format '%wx%h' info:)" = 640x480 ] ||
            fail "the package has no $language $picture of 640 x 480"
    done
done
ok "every language (${LANGUAGES[*]}) has its catalogue and its pictures with words"

entry=/usr/share/applications/brixolor.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Icon=brixolor' "$entry" || fail "the menu entry names no icon brixolor"
# With the network checks: an address that cannot be reached is a warning.
appstreamcli validate /usr/share/metainfo/org.brixolor.brixolor.metainfo.xml >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$WORK/appstream.log")"
grep -q '^[EW]:' "$WORK/appstream.log" && fail "appstreamcli: $(cat "$WORK/appstream.log")"
for language in "${LANGUAGES[@]}"; do
    grep -q "^Comment\[$language\]=" "$entry" || fail "the menu entry has no $language comment"
    grep -q "<summary xml:lang=\"$language\">" /usr/share/metainfo/org.brixolor.brixolor.metainfo.xml ||
        fail "the metainfo has no $language summary"
done
ok "the menu entry and the AppStream metadata validate, translated into every language"

# ---- Playing ------------------------------------------------------------------------------

start_desktop

MENU=$WORK/menu.png
menu_picture "$GAMES/images" "$MENU"
MENU_HELP=$WORK/menu-help.png
drawn_picture "$GAMES/images" "$MENU_HELP" "key 112"
BLOCKS_SCREEN=$GAMES/images/tetrisback.bmp
# The falling-block screen's side buttons, which the game never draws over.
SIDE_BUTTONS=41x406+568+37

# run_as_player HOME [XDG_DATA_HOME]: the menu entry's command, run as the desktop runs it, with
# the given home, and data folder when one is given.
run_as_player() {
    local command
    command=$(sed -n 's/^Exec=//p' "$entry")
    GAME_STDERR=$WORK/game.stderr
    (cd / && exec env -u XDG_DATA_HOME HOME="$1" ${2:+XDG_DATA_HOME="$2"} $command 2>"$GAME_STDERR") &
    GAME_PID=$!
}

# wait_for_part PICTURE GEOMETRY: waits until that part of the window shows that part of PICTURE.
wait_for_part() {
    "$CONVERT" "$1" -crop "$2" +repage "$WORK/part.png"
    local differing="" i
    for i in $(seq 50); do
        if screenshot "$WORK/shot.png"; then
            "$CONVERT" "$WORK/shot.png" -crop "$2" +repage "$WORK/shot-part.png"
            differing=$(pixels_differing "$WORK/shot-part.png" "$WORK/part.png")
            [ "$differing" = 0 ] && return 0
        fi
        sleep 0.2
    done
    fail "the window does not show $(basename "$1") at $2: $differing pixels differ"
}

# window_icon: the window's icon as the window manager reads it, one ARGB number a line after
# the width and the height.
window_icon() {
    xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n'
}

# png_argb PNG: the picture's size and its pixels as ARGB numbers, as window_icon prints them.
png_argb() {
    "$CONVERT" "$1" -format '%w\n%h\n' info:
    "$CONVERT" "$1" -depth 8 rgba:- | od -An -v -tu1 |
        awk '{ for (i = 1; i <= NF; i++) { c[n % 4] = $i; n++
                 if (n % 4 == 0) printf "%.0f\n", ((c[3] * 256 + c[0]) * 256 + c[1]) * 256 + c[2] } }'
}

# play_and_close: the menu, its how-to-play page shown and closed with F1, a falling-block game
# started and left for the menu, and the close through the window manager; the game ends cleanly.
play_and_close() {
    find_window
    wait_for_picture "$MENU"
    keys F1
    wait_for_picture "$MENU_HELP"
    keys F1
    wait_for_picture "$MENU"
    click 100 60
    wait_for_part "$BLOCKS_SCREEN" "$SIDE_BUTTONS"
    click 588 90
    wait_for_picture "$MENU"
    close_window
    wait_game_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS: $(cat "$WORK/game.stderr")"
    [ -s "$WORK/game.stderr" ] && fail "stderr: $(cat "$WORK/game.stderr")"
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

# A new player, no data folder set: the scores go to ~/.local/share/brixolor.
home=$WORK/home
mkdir -p "$home"
run_as_player "$home"
find_window
# The icon is given once the menu shows.
for _ in $(seq 50); do
    window_icon >"$WORK/window-icon"
    [ "$(head -1 "$WORK/window-icon")" = 64 ] && break
    sleep 0.1
done
png_argb /usr/share/icons/hicolor/64x64/apps/brixolor.png >"$WORK/menu-icon"
cmp -s "$WORK/window-icon" "$WORK/menu-icon" ||
    fail "the window's icon ($(head -2 "$WORK/window-icon" | paste -sd x)) is not the menu's 64 x 64 icon"
ok "the window's icon is the menu's 64 x 64 icon, pixel for pixel"
play_and_close
folder=$home/.local/share/brixolor
[ "$(readlink "$folder/images")" = "$GAMES/images" ] || fail "$folder/images does not link to the pictures"
has_score_files "$folder"
[ "$(stat -c %a "$folder")" = 700 ] || fail "$folder was made with mode $(stat -c %a "$folder"), not 700"
ok "from the menu entry: the menu, a game started and left, closed by the window manager, scores in $folder, private"

# A player's folder from an earlier install elsewhere, in a data folder of the player's choice:
# the link to the pictures is mended and the player's falling-block table read and kept.
data=$WORK/data
mkdir -p "$data/brixolor"
ln -s /usr/local/share/brixolor/images "$data/brixolor/images"
printf '\005Tanya\000\000\000\000\000\000\000\000\000\000\071\060\000\000%.0s' $(seq 20) >"$data/brixolor/tetscores.res"
cp "$data/brixolor/tetscores.res" "$WORK/tetscores.kept"
run_as_player "$home" "$data"
play_and_close
[ "$(readlink "$data/brixolor/images")" = "$GAMES/images" ] ||
    fail "the link to the pictures was not mended: $(readlink "$data/brixolor/images")"
has_score_files "$data/brixolor"
cmp -s "$WORK/tetscores.kept" "$data/brixolor/tetscores.res" || fail "the player's falling-block table was not kept"
[ "$(stat -c %a "$data/brixolor")" = 755 ] || fail "the player's folder changed mode to $(stat -c %a "$data/brixolor")"
ok "a folder from an earlier install: the link to the pictures mended, the player's table and mode kept"

# A file where the player's folder should be: the menu entry's start shows why in a box, without
# the game's window, and ends with status 1 once it is clicked away.
blocked=$WORK/blocked
mkdir -p "$blocked/.local/share"
touch "$blocked/.local/share/brixolor"
run_as_player "$blocked"
wait_for_error_box
wmctrl -l | grep -q "$WINDOW_TITLE" && fail "the game's window shows: $(wmctrl -l)"
xdotool windowfocus "$BOX" 2>/dev/null
xdotool key Return
wait_game_exit 10
[ "$GAME_STATUS" = 1 ] || fail "the blocked start ended with status $GAME_STATUS"
grep -qF "cannot make the folder $blocked/.local/share/brixolor" "$GAME_STDERR" ||
    fail "stderr does not name the folder"
ok "a file in the way of the player's folder: a box says so, and the start ends with status 1"

# In Russian, with the locale made for this test: the menu is the Russian picture, and the
# launcher's box about the folder in its way says so in the catalogue's words.
export LOCPATH=$WORK/locales
mkdir -p "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" 2>"$WORK/localedef.log" ||
    fail "cannot make the locale ru_RU.UTF-8: $(cat "$WORK/localedef.log")"
export LANG=ru_RU.UTF-8
MENU=$WORK/menu-ru.png
menu_picture "$GAMES/images" "$MENU" # the Russian pictures, found as the game finds them
MENU_HELP=$WORK/menu-help-ru.png
drawn_picture "$GAMES/images" "$MENU_HELP" "key 112"
BLOCKS_SCREEN=$GAMES/images/ru/tetrisback.bmp
run_as_player "$home"
play_and_close
ok "in Russian: the menu, its page of how to play and the falling-block screen's buttons are the package's Russian pictures and words"
run_as_player "$blocked"
wait_for_error_box
xdotool windowfocus "$BOX" 2>/dev/null
xdotool key Return
wait_game_exit 10
[ "$GAME_STATUS" = 1 ] || fail "the blocked start in Russian ended with status $GAME_STATUS"
folder=$blocked/.local/share/brixolor
way=$folder
reason=$(folder=$folder way=$way gettext -d brixolor 'cannot make the folder $folder for its scores: $way is not a folder' |
    folder=$folder way=$way envsubst '$folder $way')
[ "${reason#cannot make}" = "$reason" ] || fail "the Russian catalogue has no words for the launcher"
grep -qF "$reason" "$GAME_STDERR" || fail "the launcher's box is not in Russian: $(cat "$GAME_STDERR")"
unset LANG LOCPATH
ok "in Russian: the launcher's box says \"$(cat "$GAME_STDERR")\""

# ---- Removing -----------------------------------------------------------------------------

apt_get remove --purge brixolor >"$WORK/remove.log" 2>&1 || fail "apt-get remove: $(tail -20 "$WORK/remove.log")"
status=$(dpkg-query -W -f='${Status}' brixolor 2>/dev/null || true)
case "$status" in
"" | *not-installed) ;;
*) fail "after the purge dpkg shows brixolor as \"$status\"" ;;
esac
left=""
while read -r path; do
    # Folders the package shares with others (/usr/share/icons/hicolor/...) stay.
    if [ -d "$path" ] && [ "${path#*brixolor}" = "$path" ]; then
        continue
    fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        left="$left $path"
    fi
done <"$WORK/files"
[ -z "$left" ] || fail "left behind:$left"
ok "removed with --purge, none of its $(wc -l <"$WORK/files") files and folders remain"
