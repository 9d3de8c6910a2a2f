#!/bin/bash
# Shared functions of the end-to-end tests: the real program on a desktop of its own (Xvfb with
# the openbox window manager), driven with real X events. Source it from a *_e2e.sh script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                 # GAME, SOURCE_DIR, WORK (a temp folder removed at exit), and
#                                 # XDG_CONFIG_HOME in WORK: the games' settings stay there
#   start_desktop [1920x1080]     # own Xvfb on a free display and openbox; exports DISPLAY
#   make_game_folder "$WORK/run"  # a folder with images/ linked to the project's pictures
#   start_game "$WORK/run"        # GAME_PID; its stderr goes to $WORK/run/stderr
#   find_window                   # WINDOW: the visible "Brixolor v0.92b" window
#   menu_picture "$SOURCE_DIR/images" "$WORK/menu.png"   # the menu as the game shows it
#   drawn_picture "$SOURCE_DIR/images" "$WORK/help.png" "key 112"   # as the replay tool draws it
#   wait_for_picture "$WORK/menu.png"
#   click 100 275                 # a left click at client (x, y)
#   close_window                  # the window manager's close, as its title bar's button
#   open_other_window             # another window, which takes the focus (OTHER_WINDOW)
#   focus_window "$WINDOW"        # the window manager activates a window, as a click on it would
#   wait_for_error_box            # BOX: the game's error box, once it shows
#   wait_game_exit 10             # GAME_STATUS: the exit status
#
# Every game started here, by start_game or otherwise, gets the fixed seed BRIXOLOR_SEED (set it
# before starting a game for other pieces and balls), so what it deals is the same every run.
# Every function that checks something calls fail (which exits) when the check fails; the
# message ends with the game's standard error. At exit the game, any other process the script
# left in the background, the window manager and the X server are stopped and waited for, and
# WORK is removed.
# ImageMagick is called by full path: a plain `convert` on PATH may be a stand-in.

CONVERT=/usr/bin/convert
COMPARE=/usr/bin/compare
IMPORT=/usr/bin/import
XPYTHON=/usr/bin/python3 # the system Python, which has python3-xlib
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WINDOW_TITLE='Brixolor v0.92b'

export BRIXOLOR_SEED=${BRIXOLOR_SEED:-1}
# The games' sounds go to SDL's silent driver, never to the machine's speakers (a test may ask for
# another driver).
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The games run on the tests' own X server, even when the tests are run on a Wayland desktop
# (whose scale would make the game choose Wayland).
unset WAYLAND_DISPLAY

GAME_PID=""
GAME_STDERR="" # the file the running or last game writes its standard error to
XVFB_PID=""
WM_PID=""
OTHER_PID=""  # the other window's client (open_other_window)
OTHER_WINDOW=""
WINDOW=""
GAME_STATUS=""

fail() {
    {
        echo "FAIL: $*"
        if [ -n "$GAME_STDERR" ] && [ -s "$GAME_STDERR" ]; then
            echo "the game's stderr ($GAME_STDERR):"
            sed 's/^/    /' "$GAME_STDERR"
        elif [ -n "$GAME_STDERR" ]; then
            echo "the game's stderr is empty"
        fi
    } >&2
    exit 1
}

ok() { echo "ok: $*"; }

# stop_process PID: ends a process of ours and waits for it; one already gone is no failure.
stop_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

e2e_cleanup() {
    # Runs under set -e in some scripts: nothing here may stop it half way.
    set +e
    stop_process "$GAME_PID"
    stop_process "$OTHER_PID"
    local helper
    for helper in $(jobs -p); do
        [ "$helper" = "$WM_PID" ] || [ "$helper" = "$XVFB_PID" ] || stop_process "$helper"
    done
    stop_process "$WM_PID"
    stop_process "$XVFB_PID"
    GAME_PID="" OTHER_PID="" WM_PID="" XVFB_PID=""
    [ -n "${WORK:-}" ] && rm -rf "$WORK"
    return 0
}

# e2e_init GAME SOURCE_DIR: checks the tools and makes the work folder.
e2e_init() {
    GAME=${1:?usage: $0 <built game> <source folder>}
    SOURCE_DIR=${2:?usage: $0 <built game> <source folder>}
    [ -x "$GAME" ] || fail "no game at $GAME"
    # The replay tool, built beside the game, draws what the game writes over its pictures.
    REPLAY=${BRIXOLOR_REPLAY:-$(dirname "$GAME")/tests/brixolor-replay}
    [ -x "$REPLAY" ] || fail "no replay tool at $REPLAY"
    local tool
    for tool in Xvfb openbox wmctrl xdotool xwininfo xprop "$CONVERT" "$COMPARE" "$IMPORT" "$XPYTHON"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    "$XPYTHON" -c 'import Xlib' 2>/dev/null || fail "python3-xlib is missing"
    WORK=$(mktemp -d /tmp/brixolor-e2e-XXXXXX)
    trap e2e_cleanup EXIT
    # The games keep the name entered last in the test's own settings folder, never the home's.
    export XDG_CONFIG_HOME=$WORK/config
    # Stopped by ctest's timeout or by hand, the script still stops what it started.
    trap 'exit 143' TERM
    trap 'exit 130' INT
    trap 'exit 129' HUP
}

# start_x_server [WIDTHxHEIGHT]: an Xvfb of our own, on a display number it picks itself, of the
# size given (default 1024x768) at 24 bits, with no window manager; exports DISPLAY.
start_x_server() {
    local size=${1:-1024x768}
    # Both end with the script even when it is killed outright and its cleanup never runs.
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
    for i in $(seq 50); do
        xwininfo -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    xwininfo -root >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
}

# start_desktop [WIDTHxHEIGHT]: start_x_server with openbox as its window manager: a game window
# gets a frame and the focus, and is closed as on a desktop. Returns once openbox manages the
# screen, so that no window maps before it.
start_desktop() {
    start_x_server "$@"
    local i
    # The Debian configuration, whatever the user running the tests has set up for openbox.
    setpriv --pdeathsig TERM openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
        >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    # openbox names its check window on the root once it has taken the screen.
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #' && return 0
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "openbox does not manage the screen: $(cat "$WORK/openbox.log")"
}

# make_game_folder FOLDER [IMAGES]: a new folder whose images/ links to IMAGES (default the
# project's pictures).
make_game_folder() {
    local folder=$1 images=${2:-$SOURCE_DIR/images}
    mkdir -p "$folder"
    ln -s "$images" "$folder/images"
}

# start_game FOLDER [USER]: starts the game with FOLDER as working directory, as USER (with the
# group nogroup) when one is given; sets GAME_PID. Its stderr goes to FOLDER/stderr.
start_game() {
    local folder=$1 user=${2:-}
    GAME_STDERR=$folder/stderr
    if [ -z "$user" ]; then
        (cd "$folder" && exec "$GAME" 2>"$GAME_STDERR" >"$folder/stdout") &
        GAME_PID=$!
        return 0
    fi
    # The project may lie where USER cannot go (root's home is closed to others), and so may
    # WORK: the game gets copies of the pictures and of the leak checker's suppressions in
    # FOLDER, which it reaches from its working directory.
    if [ -L "$folder/images" ]; then
        local images
        images=$(readlink "$folder/images")
        rm "$folder/images"
        cp -r "$images" "$folder/images"
    fi
    local leak_options i
    IFS=: read -ra leak_options <<<"${LSAN_OPTIONS:-}"
    for i in "${!leak_options[@]}"; do
        if [[ ${leak_options[i]} == suppressions=* ]]; then
            cp "${leak_options[i]#suppressions=}" "$folder/lsan.supp"
            leak_options[i]=suppressions=lsan.supp
        fi
    done
    local leak_setting
    leak_setting=$(IFS=:; echo "${leak_options[*]}")
    (cd "$folder" && exec env LSAN_OPTIONS="$leak_setting" \
        setpriv --reuid="$user" --regid=nogroup --clear-groups "$GAME" \
        2>"$GAME_STDERR" >"$folder/stdout") &
    GAME_PID=$!
}

# find_window [SECONDS]: waits for the game's window to show, framed by the window manager;
# sets WINDOW. The window is looked for among the window manager's clients by its name, again
# and again until it shows: a tool that lists windows and then asks about each dies outright
# (BadWindow) when one is destroyed in between, and such a failed look is only a look to repeat.
find_window() {
    local seconds=${1:-20} deadline
    deadline=$((SECONDS + seconds))
    WINDOW=""
    while [ "$SECONDS" -lt "$deadline" ]; do
        # wmctrl -l: the window's id, its desktop, its machine, then its name. A failed look
        # must not stop a script under set -e and pipefail.
        WINDOW=$(wmctrl -l 2>/dev/null | awk -v title="$WINDOW_TITLE" '
            { name = $0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", name) } name == title { print $1; exit }') ||
            true
        [ -n "$WINDOW" ] && [ "$(map_state)" = IsViewable ] && return 0
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            local status=0
            wait "$GAME_PID" || status=$?
            GAME_PID=""
            fail "the game ended with status $status before showing its window"
        fi
        sleep 0.1
    done
    fail "no window named \"$WINDOW_TITLE\" shows within $seconds s: $(wmctrl -l 2>&1)"
}

# map_state: prints WINDOW's map state (IsViewable once shown).
map_state() {
    xwininfo -id "$WINDOW" 2>/dev/null | awk '/Map State:/ { print $3 }'
}

# client_size: prints "WIDTHxHEIGHT" of WINDOW's client area.
client_size() {
    xwininfo -id "$WINDOW" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# client_position: prints "X,Y" of WINDOW's client area on the screen, read anew each time, as
# the window manager's frame puts it where it likes.
client_position() {
    xwininfo -id "$WINDOW" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
}

# frame_position: prints "X,Y" of the window manager's frame around WINDOW: the client's position
# less the frame's left and top edges.
frame_position() {
    local client extents left top
    client=$(client_position)
    extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
    [ -n "$extents" ] || fail "the window manager gives the window no frame"
    left=${extents%%,*}
    top=$(echo "$extents" | awk -F', *' '{ print $3 }')
    echo "$((${client%,*} - left)),$((${client#*,} - top))"
}

# screenshot FILE: the client area of WINDOW as a picture (PNG by the file's name).
screenshot() {
    "$IMPORT" -window "$WINDOW" "$1" 2>/dev/null
}

# pixels_differing A B: prints how many pixels differ between two pictures.
pixels_differing() {
    local count
    count=$("$COMPARE" -metric AE "$1" "$2" null: 2>&1)
    echo "${count%% *}"
}

# point X Y: moves the pointer to client (X, Y), as a player's mouse does, pressing nothing.
point() {
    local position
    position=$(client_position)
    xdotool mousemove "$((${position%,*} + $1))" "$((${position#*,} + $2))"
}

# wait_for_picture PICTURE [SECONDS]: waits until the window shows PICTURE pixel for pixel, with
# the pointer moved to the client's top-left corner first, where no screen has a button: a button
# under the pointer shows a look of its own. On failure leaves the last screenshot in
# $WORK/last.png and fails.
wait_for_picture() {
    local picture=$1 seconds=${2:-10} differing="" i
    point 0 0
    for i in $(seq $((seconds * 5))); do
        if screenshot "$WORK/last.png"; then
            differing=$(pixels_differing "$WORK/last.png" "$picture")
            [ "$differing" = 0 ] && return 0
        fi
        sleep 0.2
    done
    fail "the window does not show $(basename "$picture"): $differing pixels differ"
}

# drawn_picture IMAGES OUT [COMMAND...]: the picture the game draws from the pictures in IMAGES
# after the replay tool's commands given (one an argument), headless, as the tool's shot saves it:
# the words the game writes at run time come out as the window writes them, with the same fonts.
drawn_picture() {
    local images=$1 out=$2 folder
    shift 2
    folder=$(mktemp -d "$WORK/drawn-XXXXXX")
    ln -s "$images" "$folder/images"
    { printf '%s\n' "$@"; echo "shot drawn.bmp"; } | (cd "$folder" && "$REPLAY" >/dev/null) ||
        fail "the replay tool cannot draw $(basename "$out")"
    "$CONVERT" "$folder/drawn.bmp" "$out"
}

# menu_picture IMAGES OUT: the menu as the game shows it: IMAGES/firstscreen.bmp with its line of
# keys and the focus frame round its first button, Falling blocks, where every return to the menu
# puts it.
menu_picture() {
    drawn_picture "$1" "$2"
}

# click X Y [BUTTON]: a press and release of the button (default 1) at client (X, Y), turned
# into screen pixels from where the client area lies now.
click() {
    local position
    position=$(client_position)
    xdotool mousemove "$((${position%,*} + $1))" "$((${position#*,} + $2))" click "${3:-1}"
}

# keys KEY...: presses and releases the keys (xdotool names: Return, Left, space, a, ...).
keys() {
    xdotool key --window "$WINDOW" "$@"
}

# type_text TEXT: types the text as a keyboard does; characters beyond ASCII are first given
# keys of their own (see xclient.py bind).
type_text() {
    "$XPYTHON" "$E2E_DIR/xclient.py" bind "$1" || fail "cannot bind the keys of \"$1\""
    xdotool type --window "$WINDOW" "$1"
}

# close_window: asks the window manager to close WINDOW, as its title bar's close button does;
# openbox sends the window WM_DELETE_WINDOW.
close_window() {
    wmctrl -i -c "$WINDOW" || fail "wmctrl cannot ask to close the window"
}

# cover_window SECONDS: lays another window over the game's for a while, then takes it away.
cover_window() {
    local position
    position=$(client_position)
    "$XPYTHON" "$E2E_DIR/xclient.py" cover "${position%,*}" "${position#*,}" 640 480 "$1"
}

# shows_part SHOT PICTURE LEFT TOP WIDTH HEIGHT: whether the rectangle of SHOT equals that of
# PICTURE pixel for pixel.
shows_part() {
    "$CONVERT" "$1" -crop "${5}x${6}+${3}+${4}" +repage "$WORK/part-shot.png"
    "$CONVERT" "$2" -crop "${5}x${6}+${3}+${4}" +repage "$WORK/part-picture.png"
    [ "$(pixels_differing "$WORK/part-shot.png" "$WORK/part-picture.png")" = 0 ]
}

# white_pixels PICTURE LEFT TOP WIDTH HEIGHT: how many pure white pixels the rectangle holds.
white_pixels() {
    "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque white \
        -format '%[fx:round(mean * w * h)]' info:
}

# active_window: prints the id of the window the window manager has given the focus, as a number.
active_window() {
    local id
    id=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')
    printf '%d\n' "${id:-0}"
}

# wait_active ID [SECONDS]: waits until the window manager has given the focus to window ID.
wait_active() {
    local id=$(($1)) seconds=${2:-10} i
    for i in $(seq $((seconds * 10))); do
        [ "$(active_window)" = "$id" ] && return 0
        sleep 0.1
    done
    fail "window $1 does not get the focus; the active window is $(active_window)"
}

# open_other_window: maps another window, which the window manager frames, and gives it the focus;
# sets OTHER_WINDOW. It stays until the script ends.
open_other_window() {
    local name="Another window" i
    "$XPYTHON" "$E2E_DIR/xclient.py" window "$name" &
    OTHER_PID=$!
    OTHER_WINDOW=""
    for i in $(seq 100); do
        OTHER_WINDOW=$(wmctrl -l 2>/dev/null | awk -v title="$name" '
            { n = $0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", n) } n == title { print $1; exit }')
        [ -n "$OTHER_WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$OTHER_WINDOW" ] || fail "the other window does not show"
    focus_window "$OTHER_WINDOW"
}

# focus_window ID: asks the window manager to activate window ID (raise it, give it the focus,
# bring it back when minimised) and waits until it has.
focus_window() {
    wmctrl -i -a "$1" || fail "wmctrl cannot activate window $1"
    wait_active "$1"
}

# set_resources TEXT: the display's X resources, as xrdb sets them (Xft.dpi and the like).
set_resources() {
    "$XPYTHON" "$E2E_DIR/xclient.py" resources "$1" || fail "cannot set the X resources"
}

# The game's error box: a window named "Brixolor" (the game's own window has the version in its
# name). Its name is a UTF-8 property, which xwininfo reads where xdotool's search does not.
# awk reads the whole tree: stopping early would end xwininfo on a broken pipe, a failure under
# pipefail.
find_error_box() {
    xwininfo -root -tree | awk '/^ *0x[0-9a-f]+ "Brixolor": / && !found {print $1; found = 1}'
}

# wait_for_error_box [SECONDS]: waits for the box of the game started last (GAME_PID); sets BOX.
wait_for_error_box() {
    local seconds=${1:-20} i
    BOX=""
    for i in $(seq $((seconds * 10))); do
        BOX=$(find_error_box) || true # a window gone while the tree is read: look again
        [ -n "$BOX" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without a box"
        sleep 0.1
    done
    fail "no error box after ${seconds} s"
}

# wait_game_exit [SECONDS]: waits for the game to end; sets GAME_STATUS; fails if it runs on.
wait_game_exit() {
    local seconds=${1:-10} i
    for i in $(seq $((seconds * 10))); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running after ${seconds} s"
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}

# find_window_by_name: WINDOW, the game's window looked for by its name among all windows, where
# no window manager lists it.
find_window_by_name() {
    local i
    for i in $(seq 200); do
        WINDOW=$(xdotool search --onlyvisible --name "^$WINDOW_TITLE\$" 2>/dev/null | head -n 1) || true
        [ -n "$WINDOW" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before showing its window"
        sleep 0.1
    done
    fail "no window named \"$WINDOW_TITLE\" shows"
}

# start_desktop_with_menu: start_desktop, and menu: a picture of the menu as the game shows it.
start_desktop_with_menu() {
    start_desktop
    menu="$WORK/menu.png"
    menu_picture "$SOURCE_DIR/images" "$menu"
}

# game_folder_with_old_table: folder, a game folder ($WORK/game) whose falling-block table, table,
# every finished game beats (old_table).
game_folder_with_old_table() {
    folder="$WORK/game"
    make_game_folder "$folder"
    table="$folder/tetscores.res"
    old_table "$table"
}

# old_table FILE: a table of 20 entries "Old" scoring -1000, which any finished game beats.
old_table() {
    /usr/bin/python3 -c '
import struct, sys
record = bytes([3]) + b"Old".ljust(15, b"\0") + struct.pack("<i", -1000)
sys.stdout.buffer.write(record * 20)' >"$1"
    [ "$(stat -c %s "$1")" = 400 ] || fail "the table file $1 is not 400 bytes"
}

# table_names FILE: the names in a table file other than "Old", sorted, comma-separated.
table_names() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
names = []
for i in range(20):
    record = data[20 * i:20 * i + 20]
    names.append(record[1:1 + record[0]].decode("cp1251"))
print(",".join(sorted(n for n in names if n != "Old")))
PY
}

# field_in PICTURE: whether the name field shows in the picture (its border's top-left pixel is
# dark grey, not the menu's or the well's).
field_in() {
    local pixel
    pixel=$("$CONVERT" "$1" -format '%[hex:p{67,104}]' info: 2>/dev/null)
    [ "${pixel:0:6}" = 646464 ]
}

# field_shown: whether the name field shows now.
field_shown() {
    screenshot "$WORK/field.png" && field_in "$WORK/field.png"
}

# play_to_the_prompt: starts a falling-block game from the menu and steps pieces down until the
# name field appears (against old_table, every game earns a place). The Down key, not the space
# bar: a key sent after the prompt appeared reaches the field, and Down is the one key of the
# game that neither types nor edits there. The field takes keys only half a second after it
# appeared; a second's sleep from when it is seen makes sure of that.
play_to_the_prompt() {
    click 100 60
    local round
    for round in $(seq 60); do
        xdotool key --window "$WINDOW" --repeat 25 --delay 5 Down
        if field_shown; then
            sleep 1
            return 0
        fi
    done
    fail "no name prompt after $round rounds of steps down"
}
