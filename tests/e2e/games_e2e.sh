#!/bin/bash
# The three games played on a desktop under Xvfb with real X events, read back from screenshots
# and score files: the falling-block game moved, turned and dropped to its end, a colour-lines
# move, the combined game's timed balls with its pause and return, and the name prompt of a
# top-20 result. With BRIXOLOR_UPDATE_DOCS=1 it also writes a screenshot of each screen into docs/.
#
# Every game starts with the seed 1 (lib.sh), and each part starts the game anew, so each deals
# the same pieces and balls every run, whatever the timing of the part before:
# - the first falling-block piece is a Z, which a quarter turn changes;
# - the colour-lines game starts with five balls of four colours, the three arriving after the
#   move bring the colours to at most two balls each: no line of five can be made, and the board
#   shows 5 + 3 balls;
# - the combined game starts with four balls, and the three of the first countdown make at most
#   three of one colour: no line of four, and the board shows 4 + 3 balls.
# Usage: games_e2e.sh <built game> <source folder>
set -eEuo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# lib.sh's cleanup stops at its first failing kill under errexit; run it without. A command
# that stops the script names itself.
trap 'set +e; e2e_cleanup' EXIT
trap '[ "$BASH_SUBSHELL" -gt 0 ] || echo "FAIL: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
start_desktop
IMAGES=$SOURCE_DIR/images
MENU=$WORK/menu.png
menu_picture "$IMAGES" "$MENU"

# Where the screen's parts lie (client pixels).
WELL_LEFT=30
WELL_TOP=40
WELL_COLUMNS=10
WELL_ROWS=20
BLOCK=20
LINES_BOARD_LEFT=203
LINES_BOARD_TOP=40
LINES_BOARD_SIZE=9
COMBINED_BOARD_LEFT=247
COMBINED_BOARD_TOP=85
COMBINED_BOARD_SIZE=8
CELL=45
# A high-score table writes hundreds of white pixels over the well; an empty or playing well
# holds none, since no picture of the game has pure white in it.
TABLE_WHITE_PIXELS=300
NO_WHITE_PIXELS=0

# ---- Reading the screen -------------------------------------------------------------------

# cell_colours PICTURE LEFT TOP CELL COLUMNS ROWS: the colour at the centre of each cell of a
# grid, one "column row #RRGGBB" line per cell, counted from 1.
cell_colours() {
    local picture=$1 left=$2 top=$3 cell=$4 columns=$5 rows=$6
    "$CONVERT" "$picture" -crop "$((columns * cell))x$((rows * cell))+$left+$top" +repage \
        -sample "${columns}x${rows}" -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { match($0, /#[0-9A-F]+/); print $1 + 1, $2 + 1, substr($0, RSTART, RSTART ? 7 : 0) }'
}

# well_cells PICTURE BACKGROUND: the filled well cells, "column row" each, found where the
# centre of a cell differs from the empty well of BACKGROUND.
well_cells() {
    paste -d' ' <(cell_colours "$1" $WELL_LEFT $WELL_TOP $BLOCK $WELL_COLUMNS $WELL_ROWS) \
        <(cell_colours "$2" $WELL_LEFT $WELL_TOP $BLOCK $WELL_COLUMNS $WELL_ROWS) |
        awk '$3 != $6 { print $1, $2 }'
}

# board_balls PICTURE LEFT TOP SIZE: the board cells holding a ball, "column row #RRGGBB" each:
# a cell is empty when its centre has the colour of the empty-cell picture's centre.
EMPTY_CELL=$(cell_colours "$IMAGES/cell7.bmp" 0 0 $CELL 1 1 | awk '{ print $3 }')
board_balls() {
    cell_colours "$1" "$2" "$3" $CELL "$4" "$4" | awk -v empty="$EMPTY_CELL" '$3 != empty'
}

well_white_pixels() { white_pixels "$1" $WELL_LEFT $WELL_TOP $((WELL_COLUMNS * BLOCK)) $((WELL_ROWS * BLOCK)); }

# shape CELLS: a set of "column row" lines moved to the top-left corner and sorted, so that the
# same piece compares equal wherever it lies.
shape() {
    echo "$1" | awk '{ c[NR] = $1; r[NR] = $2; if (NR == 1 || $1 < mc) mc = $1; if (NR == 1 || $2 < mr) mr = $2 }
        END { for (i = 1; i <= NR; i++) print c[i] - mc, r[i] - mr }' | sort -n -k1,1 -k2,2 | tr '\n' ' '
}

leftmost() { echo "$1" | awk 'NR == 1 || $1 < m { m = $1 } END { print m }'; }
lowest() { echo "$1" | awk '$2 > m { m = $2 } END { print m }'; }
count_lines() { if [ -z "$1" ]; then echo 0; else echo "$1" | wc -l; fi; }

SHOT=$WORK/shot.png
BLOCKS_BACK=$IMAGES/tetrisback.bmp

# wait_until SECONDS WHAT CONDITION...: takes screenshots until the condition (a command, which
# may read $SHOT) holds; fails naming WHAT, with the last screenshot kept, if it never does.
wait_until() {
    local seconds=$1 what=$2 i
    shift 2
    for i in $(seq $((seconds * 10))); do
        if screenshot "$SHOT" && "$@"; then
            return 0
        fi
        sleep 0.1
    done
    fail "$what"
}

# save_doc NAME: with BRIXOLOR_UPDATE_DOCS=1, keeps the last screenshot as docs/NAME (without
# the time stamps a PNG file carries, so an unchanged screen gives an unchanged file).
save_doc() {
    [ "${BRIXOLOR_UPDATE_DOCS:-}" = 1 ] || return 0
    mkdir -p "$SOURCE_DIR/docs"
    "$CONVERT" "$SHOT" -strip "$SOURCE_DIR/docs/$1"
}

# ---- The falling-block game ---------------------------------------------------------------

make_game_folder "$WORK/blocks"
start_game "$WORK/blocks"
find_window
wait_for_picture "$MENU"
cp "$WORK/last.png" "$SHOT"
save_doc menu.png

# The pointer's look of a button: lighter under the pointer, darker while pressed on it, and the
# menu back pixel for pixel once the pointer has left with the button held and let it go there.
# LINES_BUTTON: the menu's colour-lines button as a crop (client pixels).
LINES_BUTTON=161x42+31+113
lightness() { "$CONVERT" "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:round(mean * 1000)]' info:; }
MENU_LINES_LIGHT=$(lightness "$MENU" $LINES_BUTTON)
lighter() { [ "$(lightness "$SHOT" $LINES_BUTTON)" -gt "$MENU_LINES_LIGHT" ]; }
darker() { [ "$(lightness "$SHOT" $LINES_BUTTON)" -lt "$MENU_LINES_LIGHT" ]; }
point 100 133
wait_until 5 "the colour-lines button does not light up under the pointer" lighter
xdotool mousedown 1
wait_until 5 "the colour-lines button pressed does not turn darker" darker
point 400 450
xdotool mouseup 1
wait_for_picture "$MENU"
ok "a button lights up under the pointer and darkens while pressed; away, the menu is as it was"

click 100 60
piece_is_new() {
    PIECE=$(well_cells "$SHOT" "$BLOCKS_BACK")
    [ "$(count_lines "$PIECE")" = 4 ] && [ "$(lowest "$PIECE")" -le 4 ]
}
wait_until 5 "the falling-block game shows no new piece of 4 cells at the top of the well" piece_is_new
[ "$(leftmost "$PIECE")" -ge 4 ] || fail "a new piece starts in column $(leftmost "$PIECE")"
ok "the falling-block game starts with a piece of 4 cells at the top"

# A step down by the drop timer may come between two screenshots, so a move is judged by the
# piece's columns and shape, which only the keys change.
moved_by() {
    local step=$1 now
    now=$(well_cells "$SHOT" "$BLOCKS_BACK")
    [ "$(shape "$now")" = "$(shape "$PIECE")" ] &&
        [ "$(leftmost "$now")" = $(($(leftmost "$PIECE") + step)) ] || return 1
    PIECE=$now
}
keys Left
wait_until 5 "Left did not move the piece one column left" moved_by -1
keys Right
wait_until 5 "Right did not move the piece one column right" moved_by 1
ok "Left and Right move the piece by one column"

square="0 0 0 1 1 0 1 1 "
[ "$(shape "$PIECE")" != "$square" ] ||
    fail "the seed deals the 2 x 2 square first, which a turn leaves as it is: the turn is not tried"
turned() {
    local now
    now=$(well_cells "$SHOT" "$BLOCKS_BACK")
    [ "$(count_lines "$now")" = 4 ] && [ "$(shape "$now")" != "$(shape "$PIECE")" ] || return 1
    PIECE=$now
}
keys Up
wait_until 5 "Up did not turn the piece" turned
ok "Up turns the piece"

landed() {
    local now bottom
    now=$(well_cells "$SHOT" "$BLOCKS_BACK")
    bottom=$(echo "$now" | awk '$2 > 16')
    [ "$(count_lines "$bottom")" = 4 ] && [ "$(lowest "$bottom")" = $WELL_ROWS ] &&
        [ "$(shape "$bottom")" = "$(shape "$PIECE")" ]
}
keys space
wait_until 5 "space did not drop the piece to the floor of the well" landed
ok "space drops the piece to the floor, and a new piece follows"

# Two more pieces to the sides, for a screen worth showing.
keys Left Left Left Left space
sleep 0.3
keys Right Right Right Right space
sleep 0.5
screenshot "$SHOT"
save_doc falling-blocks.png

# Dropped where it appears, piece after piece, until one finds no room; the table then shows and
# the menu follows it. The table shows for two seconds only, so a watcher of its own samples the
# well all along; how long the table stays is the virtual-clock tests' to check.
"$XPYTHON" "$E2E_DIR/xclient.py" white "$WINDOW" $WELL_LEFT $WELL_TOP $((WELL_COLUMNS * BLOCK)) \
    $((WELL_ROWS * BLOCK)) $TABLE_WHITE_PIXELS 300 >"$WORK/table" &
table_watcher=$!
for drop in $(seq 60); do
    keys space
    sleep 0.15
    [ -s "$WORK/table" ] && break
done
[ -s "$WORK/table" ] || fail "no table over the well after $drop drops"
wait "$table_watcher"
ok "after $drop drops the game ends and shows the table over the well"
wait_for_picture "$MENU" 10
ok "the menu returns after the table"
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the exit button ended the game with status $GAME_STATUS"

# ---- The colour-lines game ----------------------------------------------------------------

make_game_folder "$WORK/lines"
start_game "$WORK/lines"
find_window
wait_for_picture "$MENU"
# Started from the keyboard: Down moves the menu's focus to Colour lines, Return presses it.
keys Down Return
lines_started() {
    BALLS=$(board_balls "$SHOT" $LINES_BOARD_LEFT $LINES_BOARD_TOP $LINES_BOARD_SIZE)
    [ "$(count_lines "$BALLS")" = 5 ]
}
wait_until 5 "the colour-lines board does not show five balls" lines_started
ok "Down and Return at the menu start the colour-lines game, with five balls"

# The first ball, and the empty cell farthest from it that a ball can reach in steps through
# empty cells, found by a wave from the ball.
read -r from_x from_y colour to_x to_y < <(echo "$BALLS" | awk -v n=$LINES_BOARD_SIZE '
    { ball[$1, $2] = 1; if (NR == 1) { sx = $1; sy = $2; colour = $3 } }
    END {
        head = tail = 0; qx[tail] = sx; qy[tail++] = sy; seen[sx, sy] = 1
        while (head < tail) {
            x = qx[head]; y = qy[head++]; tx = x; ty = y
            split("-1 0 1 0", dx, " "); split("0 -1 0 1", dy, " ")
            for (k = 1; k <= 4; k++) {
                nx = x + dx[k]; ny = y + dy[k]
                if (nx < 1 || ny < 1 || nx > n || ny > n || seen[nx, ny] || ball[nx, ny]) continue
                seen[nx, ny] = 1; qx[tail] = nx; qy[tail++] = ny
            }
        }
        print sx, sy, colour, tx, ty
    }')
[ "$from_x,$from_y" != "$to_x,$to_y" ] || fail "the ball at ($from_x, $from_y) can reach no cell"
cell_centre() { echo $(($1 + ($2 - 1) * CELL + CELL / 2)); }
click "$(cell_centre $LINES_BOARD_LEFT "$from_x")" "$(cell_centre $LINES_BOARD_TOP "$from_y")"
sleep 0.2
click "$(cell_centre $LINES_BOARD_LEFT "$to_x")" "$(cell_centre $LINES_BOARD_TOP "$to_y")"
# The ball lands on the cell, and three new balls follow a move that makes no line.
arrived() {
    BALLS=$(board_balls "$SHOT" $LINES_BOARD_LEFT $LINES_BOARD_TOP $LINES_BOARD_SIZE)
    echo "$BALLS" | grep -qx "$to_x $to_y $colour" && [ "$(count_lines "$BALLS")" = 8 ]
}
wait_until 5 "the ball from ($from_x, $from_y) did not arrive at ($to_x, $to_y) with three new balls" arrived
ok "a ball clicked and sent to ($to_x, $to_y) arrives there; three new balls follow"
save_doc colour-lines.png
click 107 290
wait_for_picture "$MENU"
ok "the menu button returns to the menu"

# ---- The combined game --------------------------------------------------------------------

COMBINED_BACK=$IMAGES/brixolorback.bmp
combined_balls() { board_balls "$SHOT" $COMBINED_BOARD_LEFT $COMBINED_BOARD_TOP $COMBINED_BOARD_SIZE; }
click 100 200
four_balls() { [ "$(count_lines "$(combined_balls)")" = 4 ]; }
wait_until 5 "the combined board does not show four balls" four_balls
ok "the combined game starts with four balls on its board"
# The next three come with the end of the countdown, 5.1 s on; the seven balls then stay as
# long again, far longer than a screenshot takes.
seven_balls() { [ "$(count_lines "$(combined_balls)")" = 7 ]; }
wait_until 20 "three balls did not arrive after the countdown" seven_balls
ok "three balls arrive after the countdown"
save_doc combined.png

[ "$(well_white_pixels "$SHOT")" = $NO_WHITE_PIXELS ] || fail "the well holds white pixels before the pause"
click 557 40
table_over_well() { [ "$(well_white_pixels "$SHOT")" -gt $TABLE_WHITE_PIXELS ]; }
wait_until 5 "the pause button does not show the table over the well" table_over_well
ok "the pause button shows the table over the well"
save_doc paused.png
click 557 40
resumed() { [ "$(well_white_pixels "$SHOT")" = $NO_WHITE_PIXELS ] && [ "$(count_lines "$(combined_balls)")" -ge 7 ]; }
wait_until 5 "pressed again, the pause button does not bring back the well and the board" resumed
ok "pressed again, it brings back the empty well and the board"
click 512 40
wait_for_picture "$MENU"
ok "the menu button returns to the menu"
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the exit button ended the game with status $GAME_STATUS"

# ---- A top-20 result and the name prompt --------------------------------------------------

# A falling-block table of nine entries scoring 900 down to 100 over eleven that score -1, so that
# any score earns a place, the tenth.
make_game_folder "$WORK/prompt"
# player_record SCORE: a table record of "Player" with the score.
player_record() {
    python3 -c 'import struct, sys; sys.stdout.buffer.write(b"\x06Player" + bytes(9) + struct.pack("<i", int(sys.argv[1])))' "$1"
}
{
    for score in 900 800 700 600 500 400 300 200 100; do player_record $score; done
    for _ in $(seq 11); do player_record -1; done
} >"$WORK/prompt/tetscores.res"
cp "$WORK/prompt/tetscores.res" "$WORK/prompt/tetscores.res.before"
start_game "$WORK/prompt"
find_window
wait_for_picture "$MENU"
click 100 60
wait_until 5 "the falling-block game does not start" piece_is_new
NAME_FIELD_LEFT=67
NAME_FIELD_TOP=104
NAME_FIELD_WIDTH=121
NAME_FIELD_HEIGHT=24
prompt_shown() {
    [ "$(white_pixels "$SHOT" $NAME_FIELD_LEFT $NAME_FIELD_TOP $NAME_FIELD_WIDTH $NAME_FIELD_HEIGHT)" -gt \
        $((NAME_FIELD_WIDTH * NAME_FIELD_HEIGHT / 2)) ]
}
# Pieces are stepped down with Down, not dropped with the space bar: a key sent after the prompt
# has appeared reaches the name field, where a space would start the name, and Down is the one
# key of the game that neither types nor edits there.
for round in $(seq 60); do
    xdotool key --window "$WINDOW" --repeat 25 --delay 5 Down
    screenshot "$SHOT"
    if prompt_shown; then
        break
    fi
done
prompt_shown || fail "no name prompt after $round rounds of steps down"
ok "a score above every entry brings the name prompt"
# The field takes keys half a second after it appeared.
sleep 1
type_text "Tester"
sleep 0.5
screenshot "$SHOT"
save_doc name-prompt.png
keys Return
# The prompt's white field alone passes for a table: the table is there once the field has gone.
table_after_name() { table_over_well && ! prompt_shown; }
wait_until 5 "Enter does not show the table" table_after_name
# The new entry, the tenth, is written in gold; the rows around it in white.
marked_pixels() {
    "$CONVERT" "$SHOT" -crop "190x15+40+$((75 + 15 * $1))" +repage -fill black +opaque '#FFD040' \
        -fill white -opaque '#FFD040' -format '%[fx:round(mean * w * h)]' info:
}
[ "$(marked_pixels 10)" -gt 20 ] || fail "the new entry is not marked in the table"
[ "$(marked_pixels 9)" = 0 ] && [ "$(marked_pixels 11)" = 0 ] || fail "other entries are marked"
ok "the table after the prompt marks the new entry"
save_doc new-entry.png
wait_for_picture "$MENU" 10
click 100 275
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the exit button ended the game with status $GAME_STATUS"
{
    head -c 180 "$WORK/prompt/tetscores.res.before"
    printf '\006Tester' && head -c 9 /dev/zero && player_record 0 | tail -c 4
    tail -c 200 "$WORK/prompt/tetscores.res.before"
} >"$WORK/expected.res"
cmp -s "$WORK/expected.res" "$WORK/prompt/tetscores.res" ||
    fail "tetscores.res is not \"Tester\" with 0 tenth, between the former entries: $(xxd "$WORK/prompt/tetscores.res" | head -14)"
ok "Enter puts \"Tester\" with 0 tenth in the table file, between the former entries"
