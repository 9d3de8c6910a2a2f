#!/bin/bash
# Shared functions of the end-to-end tests: the real program under its own Xvfb, driven with
# real X events. Source it from a *_e2e.sh script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"                 # GAME, SOURCE_DIR, WORK (a temp folder removed at exit)
#   start_xvfb                    # own Xvfb on a free display; exports DISPLAY
#   make_game_folder "$WORK/run"  # a folder with images/ linked to the project's pictures
#   start_game "$WORK/run"        # GAME_PID; its stderr goes to $WORK/run/stderr
#   find_window                   # WINDOW: the visible "Brixolor v0.92b" window
#   wait_for_picture "$SOURCE_DIR/images/firstscreen.bmp"
#   click 100 275                 # a left click at client (x, y)
#   wait_game_exit 10             # GAME_STATUS: the exit status
#
# Every function that checks something calls fail (which exits) when the check fails.
# ImageMagick is called by full path: a plain `convert` on PATH may be a stand-in.

CONVERT=/usr/bin/convert
COMPARE=/usr/bin/compare
IMPORT=/usr/bin/import
XPYTHON=/usr/bin/python3 # the system Python, which has python3-xlib
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WINDOW_NAME='^Brixolor v0\.92b$'

GAME_PID=""
XVFB_PID=""
WINDOW=""
GAME_STATUS=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

ok() { echo "ok: $*"; }

e2e_cleanup() {
    # Runs under set -e in the scripts: a process already gone is no failure here.
    if [ -n "${GAME_PID:-}" ]; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${WORK:-}" ]; then
        rm -rf "$WORK"
    fi
}

# e2e_init GAME SOURCE_DIR: checks the tools and makes the work folder.
e2e_init() {
    GAME=${1:?usage: $0 <built game> <source folder>}
    SOURCE_DIR=${2:?usage: $0 <built game> <source folder>}
    [ -x "$GAME" ] || fail "no game at $GAME"
    local tool
    for tool in Xvfb xdotool xwininfo xprop "$CONVERT" "$COMPARE" "$IMPORT" "$XPYTHON"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    "$XPYTHON" -c 'import Xlib' 2>/dev/null || fail "python3-xlib is missing"
    WORK=$(mktemp -d /tmp/brixolor-e2e-XXXXXX)
    trap e2e_cleanup EXIT
}

# start_xvfb: an Xvfb of our own, on a display number it picks itself, 1024 x 768 x 24.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
    for i in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "display $DISPLAY does not answer"
}

# make_game_folder FOLDER [IMAGES]: a new folder whose images/ links to IMAGES (default the
# project's pictures).
make_game_folder() {
    local folder=$1 images=${2:-$SOURCE_DIR/images}
    mkdir -p "$folder"
    ln -s "$images" "$folder/images"
}

# start_game FOLDER: starts the game with FOLDER as working directory; sets GAME_PID.
start_game() {
    local folder=$1
    (cd "$folder" && exec "$GAME" 2>"$folder/stderr" >"$folder/stdout") &
    GAME_PID=$!
}

# find_window [SECONDS]: waits for the visible game window; sets WINDOW.
find_window() {
    local seconds=${1:-20}
    WINDOW=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$WINDOW_NAME" |
        head -1) || true
    [ -n "$WINDOW" ] || fail "no visible window named \"Brixolor v0.92b\""
}

# client_size: prints "WIDTHxHEIGHT" of WINDOW's client area.
client_size() {
    xwininfo -id "$WINDOW" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# client_position: prints "X,Y" of WINDOW's client area on the screen.
client_position() {
    xwininfo -id "$WINDOW" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'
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

# wait_for_picture PICTURE [SECONDS]: waits until the window shows PICTURE pixel for pixel; on
# failure leaves the last screenshot in $WORK/last.png and fails.
wait_for_picture() {
    local picture=$1 seconds=${2:-10} differing="" i
    for i in $(seq $((seconds * 5))); do
        if screenshot "$WORK/last.png"; then
            differing=$(pixels_differing "$WORK/last.png" "$picture")
            [ "$differing" = 0 ] && return 0
        fi
        sleep 0.2
    done
    fail "the window does not show $(basename "$picture"): $differing pixels differ"
}

# click X Y [BUTTON]: a press and release of the button (default 1) at client (X, Y).
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click "${3:-1}"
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

# send_wm_close: the window manager's close message (WM_PROTOCOLS / WM_DELETE_WINDOW).
send_wm_close() {
    "$XPYTHON" "$E2E_DIR/xclient.py" close "$WINDOW"
}

# cover_window SECONDS: lays another window over the game's for a while, then takes it away.
cover_window() {
    local position
    position=$(client_position)
    "$XPYTHON" "$E2E_DIR/xclient.py" cover "${position%,*}" "${position#*,}" 640 480 "$1"
}

# wait_game_exit [SECONDS]: waits for the game to end; sets GAME_STATUS; fails if it runs on.
wait_game_exit() {
    local seconds=${1:-10} i
    for i in $(seq $((seconds * 10))); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running after ${seconds} s"
    wait "$GAME_PID"
    GAME_STATUS=$?
    GAME_PID=""
}
