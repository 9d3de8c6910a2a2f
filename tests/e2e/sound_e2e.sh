#!/bin/bash
# The sound, heard through SDL's disk audio driver, which writes what the device plays into a
# file (16-bit mono samples at 22050 a second, as the game asks): the start opens no device; a
# line vanishing in the colour-lines game rings longer than any other sound of a move; a hard
# drop's landing sounds, the device closes after its silence, and after M nothing sounds.
# The file is read only for what it holds, never for when it was written, and every wait polls
# with a generous limit.
# Usage: sound_e2e.sh <built game> <source folder>
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_desktop
IMAGES=$SOURCE_DIR/images
MENU=$WORK/menu.png
menu_picture "$IMAGES" "$MENU"
SHOT=$WORK/shot.png
AUDIO=$WORK/audio.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO

# sounds: what the written samples hold: the loudest sample, and the longest stretch in ms that
# sounds (above a whisper, with no silence of 10 ms inside it).
sounds() {
    python3 - "$AUDIO" <<'PY'
import array, sys
samples = array.array("h")
try:
    data = open(sys.argv[1], "rb").read()
    samples.frombytes(data[: len(data) // 2 * 2])
except OSError:
    pass
rate, whisper, gap = 22050, 150, 22050 // 100
peak = max((abs(s) for s in samples), default=0)
longest = start = last = 0
inside = False
for i, s in enumerate(samples):
    if abs(s) <= whisper:
        continue
    if not inside or i - last > gap:
        start, inside = i, True
    last = i
    longest = max(longest, last - start)
print(peak, longest * 1000 // rate)
PY
}
peak() { local p; read -r p _ <<<"$(sounds)"; echo "$p"; }
longest() { local l; read -r _ l <<<"$(sounds)"; echo "$l"; }
# Whether the game holds the audio file open: the device is open.
device_open() { ls -l "/proc/$GAME_PID/fd" 2>/dev/null | grep -qF "$AUDIO"; }

wait_until() {
    local what=$1 i
    shift
    for i in $(seq 150); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}
well_in_play() { screenshot "$SHOT" && [ "$(white_pixels "$SHOT" 30 40 200 400)" = 0 ]; }
something_sounded() { [ "$(peak)" -gt 1000 ]; }
device_closed() { ! device_open; }

make_game_folder "$WORK/game"
start_game "$WORK/game"
find_window
wait_for_picture "$MENU"
focus_window "$WINDOW"
[ -e "$AUDIO" ] && fail "the start opened the sound device"
device_open && fail "the start opened the sound device"
ok "the start opens no sound device"

# ---- A line vanishing ---------------------------------------------------------------------

# Seed 1: the first game's six moves, the last of which completes a line of five. Each
# waits for its ball to arrive: the cell it goes to no longer looks as it did.
MOVES="8,3:1,1 1,5:3,5 1,2:2,1 6,7:1,5 3,6:4,5 3,9:5,5"
cell_x() { echo $((203 + ($1 - 1) * 45 + 22)); }
cell_y() { echo $((40 + ($1 - 1) * 45 + 22)); }
click 100 130
lines_screen() { screenshot "$SHOT" && shows_part "$SHOT" "$IMAGES/linesback.bmp" 20 20 160 40; }
wait_until "the colour-lines game does not start" lines_screen
for move in $MOVES; do
    from=${move%:*}
    to=${move#*:}
    tx=${to%,*}
    ty=${to#*,}
    left=$((203 + (tx - 1) * 45 + 2))
    top=$((40 + (ty - 1) * 45 + 2))
    screenshot "$SHOT"
    "$CONVERT" "$SHOT" -crop "40x40+$left+$top" +repage "$WORK/empty.png"
    arrived() {
        screenshot "$SHOT" && "$CONVERT" "$SHOT" -crop "40x40+$left+$top" +repage "$WORK/now.png" &&
            [ "$(pixels_differing "$WORK/now.png" "$WORK/empty.png")" -gt 100 ]
    }
    click "$(cell_x "${from%,*}")" "$(cell_y "${from#*,}")"
    click "$(cell_x "$tx")" "$(cell_y "$ty")"
    # The last ball vanishes with its line as it arrives.
    [ "$move" = "${MOVES##* }" ] && break
    wait_until "the ball sent from $from does not arrive at $to" arrived
    # A move's sounds are short: the selection, and the arrival with the new balls, apart by the
    # ball's way.
    [ "$(longest)" -lt 250 ] || fail "a move without a line sounded for $(longest) ms"
done
line_heard() { [ "$(longest)" -ge 250 ]; }
wait_until "the vanishing line is not heard (longest sound $(longest) ms)" line_heard
ok "a vanishing line is heard: a sound of $(longest) ms, where the other moves' last under 250"
click 107 290 # back to the menu
wait_for_picture "$MENU"

# ---- A hard drop --------------------------------------------------------------------------

click 100 60
wait_until "the falling-block game does not start" well_in_play
# The device writes a new file when it opens again.
wait_until "the sound device stays open in silence" device_closed
rm -f "$AUDIO"
keys space
wait_until "the hard drop is not heard" something_sounded
# The hard landing, once the device has closed with all of it written: its loudest sample well
# above the quiet moves', and about 150 ms long.
wait_until "the sound device stays open in silence" device_closed
read -r hard_peak hard_ms <<<"$(sounds)"
[ "$hard_peak" -gt 3000 ] || fail "the hard landing peaks at only $hard_peak"
[ "$hard_ms" -ge 80 ] && [ "$hard_ms" -le 200 ] || fail "the hard landing lasts $hard_ms ms"
ok "a hard drop is heard: its landing peaks at $hard_peak and sounds for $hard_ms ms; then the device closes"

# ---- M ------------------------------------------------------------------------------------

before=$(md5sum <"$AUDIO")
# The keys are handled in turn: once the pause's table shows, the drop and the move have been,
# and their effects would have opened the device.
keys m space Left p
table_over_well() { screenshot "$SHOT" && [ "$(white_pixels "$SHOT" 30 40 200 400)" -gt 300 ]; }
wait_until "P does not pause the game" table_over_well
device_open && fail "the sound device opened after M"
[ "$(md5sum <"$AUDIO")" = "$before" ] || fail "something sounded after M"
ok "after M a hard drop, a move and the pause are silent"
keys m

close_window
wait_game_exit 10
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
grep -q "sound=on" "$XDG_CONFIG_HOME/brixolor/settings" || fail "the sound's setting is not kept"
ok "the game ends cleanly, the sound's setting kept"
