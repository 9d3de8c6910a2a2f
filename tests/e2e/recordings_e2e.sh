#!/bin/bash
# Every game recorded as it is played, whatever the loop's timing makes of it: the real program
# under Xvfb, played by real keys and clicks while both cores are kept busy, and its recording
# then played in brixolor-replay, which must end with the very picture the window showed, and
# the score the score file holds. A falling-block game is played to its end and its entry's
# recording replayed; a colour-lines game and a combined one are closed by the window manager in
# play and their kept recordings replayed. Then a game cut off by SIGHUP resumes at the next
# start to the same picture, paused, and only once.
# Usage: recordings_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
REPLAY=$(dirname "$GAME")/tests/brixolor-replay
[ -x "$REPLAY" ] || fail "no replay tool at $REPLAY (a build with -DBUILD_TESTING=ON makes it)"
start_desktop_with_menu

# Both cores busy for the whole test: the loop wakes late, and the recording must say so.
LOADS=""
for i in 1 2; do
    sh -c 'while :; do :; done' &
    LOADS="$LOADS $!"
done
stop_loads() {
    local load
    for load in $LOADS; do
        stop_process "$load"
    done
    LOADS=""
}

# replay_picture RECORDING OUT [EXTRA]: plays the recording in the replay tool, in a folder of
# its own holding the tables of $folder as they were before the game, and writes the back buffer
# as OUT (a BMP) and the dump as OUT.dump.
replay_picture() {
    local recording=$1 out=$2 where
    where=$(mktemp -d "$WORK/replay-XXXXXX")
    make_game_folder "$where"
    cp "$WORK"/start-tables/*.res "$where/" 2>/dev/null
    { cat "$recording"; printf 'dump\npicture %s\n' "$out"; } >"$where/script"
    (cd "$where" && "$REPLAY" <script >"$out.dump" 2>"$where/stderr") ||
        fail "the replay tool refused $recording: $(cat "$where/stderr")"
}

# same_picture A B [MASK]: every pixel alike but those of the rectangle MASK (x0,y0,x1,y1), where
# a selected ball bounces at its own pace.
same_picture() {
    local a=$1 b=$2 mask=${3:-}
    if [ -n "$mask" ]; then
        "$CONVERT" "$a" -fill black -draw "rectangle $mask" "$WORK/a.png"
        "$CONVERT" "$b" -fill black -draw "rectangle $mask" "$WORK/b.png"
        a=$WORK/a.png b=$WORK/b.png
    fi
    [ "$(pixels_differing "$a" "$b")" = 0 ]
}

# selected_cell DUMP LEFT TOP: the rectangle of the selected ball's cell on a board at LEFT, TOP,
# or nothing when none is selected.
selected_cell() {
    awk -v left="$2" -v top="$3" '/^move sel=/ {
        split(substr($2, 5), at, ","); x = at[1]; y = at[2]
        if (x > 0) printf "%d,%d %d,%d", left + (x - 1) * 45, top + (y - 1) * 45,
            left + x * 45 - 1, top + y * 45 - 1 }' "$1"
}

dump_value() { sed -n "s/.* $2=\\([-0-9]*\\).*/\\1/p" "$1" | head -n 1; }

new_folder() {
    folder=$WORK/$1
    make_game_folder "$folder"
    rm -rf "$WORK/start-tables"
    mkdir "$WORK/start-tables"
}

# ---- A falling-block game to its end, its entry's game replayed ------------------------------
new_folder blocks
old_table "$folder/tetscores.res"
cp "$folder/tetscores.res" "$WORK/start-tables/"
start_game "$folder"
find_window
wait_for_picture "$menu" 20
click 100 60
for round in $(seq 8); do
    keys Left Up Right Right Up Left Down
    sleep 0.3
done
for round in $(seq 60); do
    xdotool key --window "$WINDOW" --repeat 25 --delay 5 Down
    field_shown && break
done
field_shown || fail "no name prompt after $round rounds of steps down"
sleep 1
type_text "Rec"
keys Return
# The table takes the prompt's place in one frame, however late the game handles Enter: the first
# shot without the field is the table, shown for two seconds.
for i in $(seq 100); do
    screenshot "$WORK/blocks-table.png" && ! field_in "$WORK/blocks-table.png" && break
    sleep 0.05
done
field_in "$WORK/blocks-table.png" && fail "Enter does not take the name prompt away"
wait_for_picture "$menu" 20
index=$folder/recordings/blocks.index
[ -f "$index" ] || fail "no index of the falling-block games: $(ls -la "$folder/recordings" 2>&1)"
file=$(sed -n 2p "$index" | awk '{ print $3 }')
[ -f "$folder/recordings/$file" ] || fail "the first entry names no game: $(cat "$index")"
replay_picture "$folder/recordings/$file" "$WORK/blocks-replay.bmp"
same_picture "$WORK/blocks-table.png" "$WORK/blocks-replay.bmp" ||
    fail "the replay ends with another picture than the table the game showed"
score=$(/usr/bin/python3 -c '
import struct, sys
print(struct.unpack("<i", open(sys.argv[1], "rb").read()[16:20])[0])' "$folder/tetscores.res")
grep -q "^scores blocks=526563:$score;" "$WORK/blocks-replay.bmp.dump" ||
    fail "the score file holds Rec $score, the replay: $(grep '^scores' "$WORK/blocks-replay.bmp.dump")"
turns=$(grep -c '^turn ' "$folder/recordings/$file")
ok "a falling-block game under load ($turns late turns recorded) replays to its table, Rec $score"
close_window
wait_game_exit 20

# ---- Colour lines and combined, closed in play, their kept games replayed --------------------
# play_board LEFT TOP SIZE: clicks on cells of the board, as a player trying moves does.
play_board() {
    local left=$1 top=$2 size=$3 i
    for i in $(seq 24); do
        click $((left + 22 + (i * 7 % size) * 45)) $((top + 22 + (i * 5 % size) * 45))
        sleep 0.15
        keys Right Down space
    done
}

for kind in lines combined; do
    new_folder "$kind"
    start_game "$folder"
    find_window
    wait_for_picture "$menu" 20
    if [ "$kind" = lines ]; then
        click 100 130
        play_board 204 41 9
        left=204 top=41
    else
        click 100 200
        play_board 248 86 8
        keys p # the countdown and the drop stop; the board stays in sight
        left=248 top=86
    fi
    # A ball sent off arrives within a second.
    sleep 2
    screenshot "$WORK/$kind-game.png" || fail "no screenshot of the $kind game"
    close_window
    wait_game_exit 20
    kept=$folder/recordings/kept-$kind.rec
    [ -f "$kept" ] || fail "the $kind game closed in play was not kept"
    replay_picture "$kept" "$WORK/$kind-replay.bmp"
    mask=$(selected_cell "$WORK/$kind-replay.bmp.dump" $left $top)
    same_picture "$WORK/$kind-game.png" "$WORK/$kind-replay.bmp" "$mask" ||
        fail "the $kind replay ends with another picture than the window showed"
    score=$(sed -n 's/^# score //p' "$kept")
    [ "$(dump_value "$WORK/$kind-replay.bmp.dump" Score)" = "$score" ] ||
        fail "the kept $kind game scored $score, its replay $(dump_value "$WORK/$kind-replay.bmp.dump" Score)"
    ok "a $kind game under load, closed in play, replays to the picture it showed ($score points)"
done

stop_loads

# ---- SIGHUP in play, resumed once ------------------------------------------------------------
new_folder resume
start_game "$folder"
find_window
wait_for_picture "$menu" 20
click 100 130
play_board 204 41 9
sleep 2
screenshot "$WORK/resume-before.png" || fail "no screenshot before the hang-up"
kill -HUP "$GAME_PID"
wait_game_exit 20
[ -f "$folder/recordings/kept-lines.rec" ] || fail "SIGHUP kept no game"
cp "$folder/recordings/kept-lines.rec" "$WORK/kept-lines.rec"
start_game "$folder"
find_window
# The offer's line is written under the row of balls once the menu shows.
offered=""
for i in $(seq 50); do
    screenshot "$WORK/menu-with-line.png" &&
        [ "$(pixels_differing "$WORK/menu-with-line.png" "$menu")" != 0 ] && offered=yes && break
    sleep 0.2
done
[ -n "$offered" ] || fail "the menu offers no game to resume"
keys r
sleep 2
screenshot "$WORK/resumed.png" || fail "no screenshot after R"
[ -f "$folder/recordings/kept-lines.rec" ] && fail "the kept game is still there once resumed"
# Paused: the board is the table's, with the line that says how to play on, as the kept
# recording replayed and paused shows it.
{ cat "$WORK/kept-lines.rec"; echo "key 80"; } >"$WORK/kept-paused.rec"
replay_picture "$WORK/kept-paused.rec" "$WORK/resume-replay.bmp"
same_picture "$WORK/resumed.png" "$WORK/resume-replay.bmp" ||
    fail "the resumed game does not show as its recording paused does"
ok "SIGHUP in play keeps the game; R at the next start resumes it paused, as it was"
keys p
sleep 0.5
screenshot "$WORK/played-on.png"
mask=$(selected_cell "$WORK/resume-replay.bmp.dump" 204 41)
same_picture "$WORK/played-on.png" "$WORK/resume-before.png" "$mask" ||
    fail "played on, the resumed board is not the board before the hang-up"
ok "played on, the board is the one the hang-up cut off"
# Back to the menu: nothing more to resume.
click 107 290
wait_for_picture "$menu" 20
keys r
sleep 1
wait_for_picture "$menu" 5
ok "a kept game resumes once: at the menu again, R does nothing and the menu offers nothing"
close_window
wait_game_exit 20
