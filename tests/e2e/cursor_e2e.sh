#!/bin/bash
# The keyboard's cursor follows the mouse, with real X events under Xvfb: in a colour-lines game
# an arrow lights the cursor beside the middle, a click selects a ball elsewhere, and Space then
# acts on that ball (it stays selected: nothing travels to the cell the arrow had reached); an
# arrow and Space then send the ball one cell on from where it was clicked.
# Usage: cursor_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop
images=$SOURCE_DIR/images
menu="$WORK/menu.png"
menu_picture "$images" "$menu"
make_game_folder "$WORK/game"
start_game "$WORK/game"
find_window
wait_for_picture "$menu"

BOARD_LEFT=203
BOARD_TOP=40
SIZE=9
CELL=45
shot=$WORK/shot.png
empty=$("$CONVERT" "$images/cell7.bmp" -crop 1x1+22+22 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
# balls: the cells holding a ball, "column row #RRGGBB" each.
balls() {
    screenshot "$shot" || return 1
    "$CONVERT" "$shot" -crop "$((SIZE * CELL))x$((SIZE * CELL))+$BOARD_LEFT+$BOARD_TOP" +repage \
        -sample "${SIZE}x${SIZE}" -depth 8 txt:- |
        awk -F'[,:]' -v empty="$empty" 'NR > 1 { match($0, /#[0-9A-F]+/); c = substr($0, RSTART, 7)
            if (c != empty) print $1 + 1, $2 + 1, c }'
}
count() { [ -n "$1" ] && echo "$1" | wc -l || echo 0; }
centre() { echo $(($1 + ($2 - 1) * CELL + CELL / 2)); }

keys Down Return
for i in $(seq 50); do
    board=$(balls)
    [ "$(count "$board")" = 5 ] && break
    sleep 0.1
done
[ "$(count "$board")" = 5 ] || fail "the colour-lines board does not show five balls"

# A ball away from the lit cursor's cell (6, 5), with an empty cell beside it, and the arrow key
# that points there.
read -r bx by colour key nx ny < <(echo "$board" | awk -v n=$SIZE '
    { ball[$1, $2] = 1; x[NR] = $1; y[NR] = $2; c[NR] = $3 }
    END {
        split("-1 1 0 0", dx, " "); split("0 0 -1 1", dy, " "); split("Left Right Up Down", name, " ")
        for (i = 1; i <= NR; i++) {
            if (x[i] == 6 && y[i] == 5) continue
            for (k = 1; k <= 4; k++) {
                nx = x[i] + dx[k]; ny = y[i] + dy[k]
                if (nx < 1 || ny < 1 || nx > n || ny > n || ball[nx, ny]) continue
                print x[i], y[i], c[i], name[k], nx, ny; exit
            }
        }
    }')
[ -n "${key:-}" ] || fail "no ball with a free cell beside it: $board"

keys Right
sleep 0.2
click "$(centre $BOARD_LEFT "$bx")" "$(centre $BOARD_TOP "$by")"
sleep 0.2
keys space
sleep 1
# The selected ball bounces, so its cell is left out; nothing else may have changed.
others() { echo "$1" | grep -v "^$bx $by "; }
now=$(balls)
[ "$(count "$now")" = 5 ] && [ "$(others "$now")" = "$(others "$board")" ] ||
    fail "Space after a click on the ball at ($bx, $by) moved a ball: $now"
ok "after an arrow, a click on the ball at ($bx, $by) and Space, the ball stays selected there"

keys "$key" space
arrived() {
    local now
    now=$(balls)
    echo "$now" | grep -qx "$nx $ny $colour" && [ "$(count "$now")" = 8 ]
}
for i in $(seq 50); do
    arrived && break
    sleep 0.1
done
arrived || fail "$key and Space did not send the ball from ($bx, $by) to ($nx, $ny): $(balls)"
ok "$key and Space send it on from the clicked cell to ($nx, $ny)"
