#!/bin/bash
# The real window on a desktop under Xvfb: its size, place, class and first picture, the repaint
# after being covered, the exit button, the close asked of the window manager, and a start without
# the window's icon or with one too large (a start with a picture missing is error_box_e2e.sh's).
# Usage: window_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop
[ -f "$SOURCE_DIR/images/firstscreen.bmp" ] || fail "no $SOURCE_DIR/images/firstscreen.bmp"
menu="$WORK/menu.png"
menu_picture "$SOURCE_DIR/images" "$menu"

# The menu, then the exit button.
make_game_folder "$WORK/exit"
start_game "$WORK/exit"
find_window
[ "$(client_size)" = 640x480 ] || fail "the client area is $(client_size), not 640x480"
# The window asks for no place in its hints: the window manager places it, on the screen
# (placement_e2e.sh checks that a second copy does not open over the first).
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
echo "$hints" | grep -q 'specified location' && fail "the window asks for a place: $hints"
frame=$(frame_position)
[ "${frame%,*}" -ge 0 ] && [ "${frame#*,}" -ge 0 ] && [ $((${frame%,*} + 640)) -le 1024 ] &&
    [ $((${frame#*,} + 480)) -le 768 ] || fail "the window's frame at $frame is not on the screen"
xprop -id "$WINDOW" WM_CLASS | grep -q '"Brixolor"' || fail "WM_CLASS is $(xprop -id "$WINDOW" WM_CLASS)"
echo "$hints" | grep -q 'maximum size: 640 by 480' || fail "the window can be resized: $hints"
wait_for_picture "$menu"
ok "a 640 x 480 window placed by the window manager at $frame, of class Brixolor, shows the menu picture"
# The window's icon as the window manager reads it: the picture of icon.bmp, given once the menu
# shows.
window_icon() {
    xprop -id "$WINDOW" -notype 32c _NET_WM_ICON
}
has_icon() { ! window_icon | grep -q 'not found'; }
for _ in $(seq 50); do has_icon && break; sleep 0.1; done
has_icon || fail "the window has no icon with icon.bmp"
cover_window 0.3
wait_for_picture "$menu" 3
ok "covered and uncovered, it shows the menu again"
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the exit button ended the game with status $GAME_STATUS"
[ -s "$WORK/exit/stderr" ] && fail "stderr: $(cat "$WORK/exit/stderr")"
ok "the exit button ends the game with status 0"

# The close asked of the window manager, as its title bar's button does.
make_game_folder "$WORK/close"
start_game "$WORK/close"
find_window
wait_for_picture "$menu"
close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the window manager's close ended the game with status $GAME_STATUS"
[ "$(stat -c %s "$WORK/close/tetscores.res" 2>/dev/null)" = 400 ] || fail "the close saved no tetscores.res"
ok "the window manager's close ends the game with status 0 and saves the tables"

# The window's icon missing: the game runs all the same, with no icon of its own.
mkdir -p "$WORK/no-icon-pictures"
cp "$SOURCE_DIR"/images/*.bmp "$WORK/no-icon-pictures/"
rm "$WORK/no-icon-pictures/icon.bmp"
make_game_folder "$WORK/no-icon" "$WORK/no-icon-pictures"
start_game "$WORK/no-icon"
find_window
wait_for_picture "$menu"
# The icon would be given before the first key is handled: once Down has moved the menu's focus
# off the first button, the window has all it will have.
focus_window "$WINDOW"
keys Down
for _ in $(seq 50); do
    screenshot "$WORK/last.png" && [ "$(pixels_differing "$WORK/last.png" "$menu")" != 0 ] && break
    sleep 0.1
done
[ "$(pixels_differing "$WORK/last.png" "$menu")" != 0 ] || fail "Down does not move the menu's focus"
# openbox gives a window without an icon one of its own, 48 x 48; the game's is 64 x 64.
xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (64 x 64)' && fail "the window has the game's icon without icon.bmp"
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "without icon.bmp the game ended with status $GAME_STATUS"
[ -s "$WORK/no-icon/stderr" ] && fail "stderr: $(cat "$WORK/no-icon/stderr")"
ok "without icon.bmp the game shows the menu and ends cleanly, its window without the game's icon"

# An icon too large for the window's icon property: X would end the game with BadLength. The game
# leaves it out, says so, and runs on. A 1-bit picture of 2048 x 2048 is only 512 kB.
mkdir -p "$WORK/large-icon-pictures"
cp "$SOURCE_DIR"/images/*.bmp "$WORK/large-icon-pictures/"
python3 - "$WORK/large-icon-pictures/icon.bmp" <<'PICTURE'
import struct, sys
side, row = 2048, 2048 // 8
pixels_at = 14 + 40 + 8
with open(sys.argv[1], "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", pixels_at + row * side, 0, 0, pixels_at))
    f.write(struct.pack("<IiiHHIIiiII", 40, side, side, 1, 1, 0, row * side, 0, 0, 2, 0))
    f.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]) + bytes([0x55]) * (row * side))
PICTURE
make_game_folder "$WORK/large-icon" "$WORK/large-icon-pictures"
start_game "$WORK/large-icon"
find_window
wait_for_picture "$menu"
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "with a 2048 x 2048 icon the game ended with status $GAME_STATUS: $(cat "$WORK/large-icon/stderr")"
grep -q 'icon.*2048 x 2048 pixels where at most 1024 x 1024' "$WORK/large-icon/stderr" ||
    fail "stderr does not say the icon is too large: $(cat "$WORK/large-icon/stderr")"
ok "with an icon of 2048 x 2048 pixels the game says so, shows the menu without it and ends cleanly"
