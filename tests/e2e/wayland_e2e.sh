#!/bin/bash
# The real window on Wayland, on weston's X11 backend nested in our Xvfb (headless weston has no
# seat, which SDL cannot start without): at the compositor's scales 1 and 2 the native window
# shows the menu pixel for pixel, each of its pixels a clean block of the scale; a click starts a
# game and a key drops its piece; the title bar's close button ends the game, which saves its
# tables; the app id names the desktop file. weston places a window where it likes, so the
# picture is looked for on the whole screen, read back from the Xvfb. The pointer draws on
# what lies under it: it is kept in a corner of weston's output away from the window.
# Usage: wayland_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v weston >/dev/null || fail "weston is missing: run scripts/install-deps.sh"
SEARCH=("$XPYTHON" "$E2E_DIR/picture_on_screen.py")
MENU=$WORK/menu.png
BLOCKS_BACK=$SOURCE_DIR/images/tetrisback.bmp
# weston's output in points; its X window is this at the scale.
OUTPUT_WIDTH=800
OUTPUT_HEIGHT=620
start_x_server 1700x1300
menu_picture "$SOURCE_DIR/images" "$MENU"

mkdir -m 0700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
cat >"$WORK/weston.ini" <<'EOF'
[core]
xwayland=false
[shell]
panel-position=none
background-color=0xff204060
EOF
WESTON_PID=""

# start_weston SCALE: weston on the Xvfb at the scale, on a socket of its own; returns once its
# socket and its X window are there. Sets WESTON_PID and the socket's name in WAYLAND_SOCKET_NAME.
start_weston() {
    SCALE=$1
    WAYLAND_SOCKET_NAME=brixolor-e2e-$1
    setpriv --pdeathsig TERM weston --backend=x11-backend.so --use-pixman --idle-time=0 \
        --config="$WORK/weston.ini" --socket="$WAYLAND_SOCKET_NAME" --scale="$SCALE" \
        --width="$OUTPUT_WIDTH" --height="$OUTPUT_HEIGHT" >"$WORK/weston-$1.log" 2>&1 &
    WESTON_PID=$!
    local i
    for i in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" ] && weston_window >/dev/null && return 0
        kill -0 "$WESTON_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "weston does not start: $(cat "$WORK/weston-$1.log")"
}

stop_weston() {
    stop_process "$WESTON_PID"
    WESTON_PID=""
}

# weston_window: prints "X Y" of weston's X window on the screen; fails (status 1) before it maps.
weston_window() {
    local id
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$id" ] || return 1
    xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X:/ {x=$4}
        /Absolute upper-left Y:/ {y=$4} /Map State: IsViewable/ {m=1}
        END { if (!m) exit 1; print x, y }'
}

# start_wayland_game FOLDER [VARIABLE=VALUE...]: the game on weston's socket through SDL's
# Wayland driver, with no X display to fall back on; with CHOOSING=yes, the X server's display is
# set as well and the game chooses between the two itself, as on a desktop. What the Wayland driver loads (Mesa's
# software OpenGL, libdecor's plugin with pango and fontconfig) leaves blocks behind at exit, in
# libraries unloaded before the leak checker could name them: the leak check is off here, and
# the game's own code is checked by the other end-to-end tests, which run the same code on X.
start_wayland_game() {
    local folder=$1
    shift
    GAME_STDERR=$folder/stderr
    local display=(-u DISPLAY SDL_VIDEODRIVER=wayland)
    [ "${CHOOSING:-}" = yes ] && display=(-u SDL_VIDEODRIVER DISPLAY="$DISPLAY")
    (cd "$folder" && exec env "${display[@]}" WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$@" "$GAME" 2>"$GAME_STDERR" >"$folder/stdout") &
    GAME_PID=$!
}

# pointer_to_corner N: moves the pointer off weston's window, then back into corner N (0 to 3)
# of its output: weston follows the pointer of its X window only once it has entered it.
pointer_to_corner() {
    local origin x y
    origin=$(weston_window) || fail "weston's window is gone"
    x=${origin% *}
    y=${origin#* }
    xdotool mousemove 1699 1299
    case $1 in
    0) x=$((x + 1)) y=$((y + 1)) ;;
    1) x=$((x + OUTPUT_WIDTH * SCALE - 2)) y=$((y + 1)) ;;
    2) x=$((x + 1)) y=$((y + OUTPUT_HEIGHT * SCALE - 2)) ;;
    3) x=$((x + OUTPUT_WIDTH * SCALE - 2)) y=$((y + OUTPUT_HEIGHT * SCALE - 2)) ;;
    esac
    xdotool mousemove "$x" "$y"
    CORNER=$1
}

# wait_for_menu [SECONDS]: waits until the menu shows on the screen pixel for pixel at SCALE,
# with the pointer in each corner of the output in turn (one of them is off the window); sets
# LEFT and TOP, the picture's place on the screen.
wait_for_menu() {
    local seconds=${1:-30} deadline corner=0 place
    deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before showing the menu"
        pointer_to_corner "$corner"
        if "$IMPORT" -window root "$WORK/screen.png" 2>/dev/null &&
            place=$("${SEARCH[@]}" find "$WORK/screen.png" "$MENU" "$SCALE"); then
            LEFT=${place% *}
            TOP=${place#* }
            return 0
        fi
        corner=$(((corner + 1) % 4))
        sleep 0.2
    done
    fail "the menu does not show pixel for pixel at scale $SCALE (last screen in $WORK/screen.png)"
}

# picture_now: the window's picture as the screen shows it now, in $WORK/picture.png at 640 x 480
# (each block's pixel taken once).
picture_now() {
    "$IMPORT" -window root "$WORK/screen.png" 2>/dev/null &&
        "$CONVERT" "$WORK/screen.png" -crop "$((640 * SCALE))x$((480 * SCALE))+$LEFT+$TOP" \
            +repage -sample 640x480! "$WORK/picture.png"
}

# wait_until SECONDS DESCRIPTION COMMAND...: runs the command on a new picture_now every 0.2 s
# until it succeeds.
wait_until() {
    local seconds=$1 description=$2 i
    shift 2
    for i in $(seq $((seconds * 5))); do
        picture_now && "$@" && return 0
        sleep 0.2
    done
    fail "$description within $seconds s (last screen in $WORK/screen.png)"
}

# click_picture X Y: a left click on the picture's pixel (X, Y), then the pointer back in its
# corner, off the window.
click_picture() {
    xdotool mousemove "$((LEFT + $1 * SCALE + SCALE / 2))" "$((TOP + $2 * SCALE + SCALE / 2))" \
        click 1
    pointer_to_corner "$CORNER"
}

# find_x_window: waits for the game's window on the X server itself, not in weston.
find_x_window() {
    local i
    for i in $(seq 200); do
        xdotool search --onlyvisible --name "^$WINDOW_TITLE\$" >/dev/null 2>&1 && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before showing its window"
        sleep 0.1
    done
    fail "no window of the game shows on the X server"
}

well_bottom_empty() { shows_part "$WORK/picture.png" "$BLOCKS_BACK" 30 420 200 20; }
well_bottom_filled() { ! well_bottom_empty; }
blocks_screen_shows() { shows_part "$WORK/picture.png" "$BLOCKS_BACK" 560 30 56 420; }

# play_and_close SCALE: the whole check at one scale.
play_and_close() {
    start_weston "$1"
    local folder=$WORK/scale-$1
    make_game_folder "$folder"
    # Smoothing asked of SDL's renderer for all programs must not smooth the game's blocks.
    start_wayland_game "$folder" WAYLAND_DEBUG=client SDL_RENDER_SCALE_QUALITY=linear
    wait_for_menu
    ok "at scale $SCALE the native window shows the menu pixel for pixel at ($LEFT, $TOP)"
    [ "$("${SEARCH[@]}" blocks "$WORK/screen.png" "$LEFT" "$TOP" $((640 * SCALE)) \
        $((480 * SCALE)) "$SCALE")" = 0 ] || fail "the menu's blocks are not clean at scale $SCALE"

    click_picture 100 60
    wait_until 20 "no falling-block game shows after a click on its button" blocks_screen_shows
    wait_until 10 "the well's bottom row is not empty at the start" well_bottom_empty
    xdotool key space
    wait_until 10 "the space bar drops no piece to the bottom of the well" well_bottom_filled
    local differing
    differing=$("${SEARCH[@]}" blocks "$WORK/screen.png" "$LEFT" "$TOP" $((640 * SCALE)) \
        $((480 * SCALE)) "$SCALE")
    [ "$differing" = 0 ] || fail "at scale $SCALE, $differing pixels of the game are not clean blocks"
    ok "a click starts a falling-block game and the space bar drops its piece, in clean blocks"

    # The title bar lies above the picture, its close button at its right end.
    xdotool mousemove "$((LEFT + (640 - 16) * SCALE))" "$((TOP - 12 * SCALE))" click 1
    wait_game_exit 20
    [ "$GAME_STATUS" = 0 ] || fail "the close button ended the game with status $GAME_STATUS"
    [ -s "$folder/tetscores.res" ] || fail "the close saved no tables"
    local app_id
    app_id=$(sed -n 's/.*set_app_id("\(.*\)").*/\1/p' "$folder/stderr" | head -n 1)
    [ -f "$SOURCE_DIR/desktop/$app_id.desktop.in" ] ||
        fail "the app id \"$app_id\" names no desktop file in desktop/"
    ok "the title bar's close button ends the game, which saves its tables; app id $app_id"
    stop_weston
}

play_and_close 1
# Where both are offered, the game takes X at scale 1 (no OpenGL needed, and as sharp) and Wayland
# at a larger one (which would smooth an X window).
start_weston 1
make_game_folder "$WORK/choosing"
CHOOSING=yes start_wayland_game "$WORK/choosing"
find_x_window
ok "at scale 1, offered X as well, the game opens its window on X"
stop_process "$GAME_PID"
GAME_PID=""
stop_weston
CHOOSING=yes play_and_close 2
