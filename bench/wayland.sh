#!/usr/bin/env bash
# The game on a Wayland desktop, natively (SDL's Wayland driver) and through Xwayland, side by side
# on weston's X11 backend nested in an X server of our own (pixman, as a machine without a GPU):
# at output scale 1 the time from start to the menu on the output and the peak resident memory a
# second later (median of RUNS starts, the ways taking turns, the third being the game's own
# choice with both offered); at output scale 2 how many
# pixels of the window are not clean 2 x 2 blocks, and the size of the window on the output with
# Xft.dpi 192 set on Xwayland. Needs weston and xwayland (neither is a test dependency).
# Usage: bench/wayland.sh [GAME]   (default build-release/brixolor; RUNS=10)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=${1:-$root/build-release/brixolor}
runs=${RUNS:-10}
python=/usr/bin/python3 # the system Python, which has python3-xlib
search=("$python" "$root/tests/e2e/picture_on_screen.py")
menu=$root/images/firstscreen.bmp
[ -x "$game" ] || { echo "no game at $game" >&2; exit 1; }
command -v weston >/dev/null && command -v Xwayland >/dev/null ||
  { echo "weston and Xwayland are needed: apt-get install weston xwayland" >&2; exit 1; }
prefix=brixolor-wayland
screen_size=2900x2200 # room for weston's output at scale 2, and for the pointer beside it
source bench/own_display.sh
unset BRIXOLOR_SCALE GDK_SCALE
outer_display=$DISPLAY
mkdir -m 0700 "$folder/runtime"
export XDG_RUNTIME_DIR=$folder/runtime
printf '[core]\nxwayland=true\n[shell]\npanel-position=none\nbackground-color=0xff204060\n' \
  >"$folder/weston.ini"
weston_pid=""
stop_weston() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  weston_pid=""
}
trap 'stop_weston; cleanup' EXIT

# start_weston SCALE WIDTH HEIGHT: weston with Xwayland, its output of the size in points at the
# scale; sets xwayland_display.
start_weston() {
  rm -f "$folder/weston.log"
  weston --backend=x11-backend.so --use-pixman --idle-time=0 --config="$folder/weston.ini" \
    --socket=brixolor-bench --scale="$1" --width="$2" --height="$3" >"$folder/weston.log" 2>&1 &
  weston_pid=$!
  xwayland_display=""
  for _ in $(seq 200); do
    xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$folder/weston.log")
    if [ -n "$xwayland_display" ] && [ -S "$XDG_RUNTIME_DIR/brixolor-bench" ]; then
      # weston draws its pointer where it was last: in the output's bottom-right corner, which
      # the window leaves free.
      sleep 0.5
      xdotool mousemove $(($2 * $1 - 2)) $(($3 * $1 - 2)) sleep 0.2 mousemove 2899 2199
      return 0
    fi
    sleep 0.05
  done
  echo "weston does not start: $(cat "$folder/weston.log")" >&2
  exit 1
}

# run_way WAY COMMAND...: runs the command with the game's environment for WAY: native, xwayland
# (each asked of SDL), or choosing (both offered, the game chooses, as on a desktop).
run_way() {
  local way=$1
  shift
  case $way in
  native) exec env -u DISPLAY WAYLAND_DISPLAY=brixolor-bench SDL_VIDEODRIVER=wayland "$@" ;;
  xwayland) exec env DISPLAY="$xwayland_display" WAYLAND_DISPLAY=brixolor-bench SDL_VIDEODRIVER=x11 "$@" ;;
  choosing) exec env -u SDL_VIDEODRIVER DISPLAY="$xwayland_display" WAYLAND_DISPLAY=brixolor-bench "$@" ;;
  esac
}

# locate WAY SCALE: starts the game and finds where its menu lies on the screen, in
# $folder/screen.png; sets place, and pid while the game runs on.
locate() {
  (cd "$folder" && run_way "$1" "$game" >/dev/null 2>&1) &
  pid=$!
  place=""
  for _ in $(seq 30); do
    sleep 0.2
    import -display "$outer_display" -window root "$folder/screen.png" 2>/dev/null || continue
    place=$("${search[@]}" find "$folder/screen.png" "$menu" "$2") && break
  done
  [ -n "$place" ] || { cp "$folder/screen.png" /tmp/brixolor-wayland-last.png; echo "the $1 menu does not show at scale $2 (last screen: /tmp/brixolor-wayland-last.png)" >&2; exit 1; }
}

stop_game() {
  kill "$pid" && wait "$pid" 2>/dev/null || true
  pid=""
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The X window opens where weston places it, or centred: a 1000 x 700 output holds it whole.
start_weston 1 1000 700
ways=(${WAYS:-native xwayland choosing})
for way in "${ways[@]}"; do
  locate "$way" 1 # a first start of each, not timed, which also shows that each way works
  stop_game
done
: >"$folder/starts"
for round in $(seq "$runs"); do
  for way in "${ways[@]}"; do
    result=$(run_way "$way" "$python" bench/wayland_start.py "$outer_display" 1000 700 "$folder" \
      "$menu" -- "$game") || true
    echo "$way $result" >>"$folder/starts"
  done
done
stop_weston
echo "At output scale 1, median of $runs starts each:"
printf '  %-9s %8s %8s\n' way start_ms peak_MB
for way in "${ways[@]}"; do
  printf '  %-9s %8s %8s\n' "$way" "$(awk -v w="$way" '$1 == w { print $2 }' "$folder/starts" | median)" \
    "$(awk -v w="$way" '$1 == w { print $3 }' "$folder/starts" | median)"
done

# Sharpness at scale 2: the window's 1280 x 960 pixels, each 2 x 2 block checked.
# Large enough for a window of 1280 x 960 points (Xft.dpi 192 on Xwayland).
start_weston 2 1400 1050
locate native 2
read -r left top <<<"$place"
native_off=$("${search[@]}" blocks "$folder/screen.png" "$left" "$top" 1280 960 2)
stop_game
# Through Xwayland the window's place on the output is its place on Xwayland's screen, doubled.
xwayland_window() {
  DISPLAY=$xwayland_display timeout 20 xdotool search --sync --onlyvisible --name '^Brixolor v0.92b$' | head -n 1
}
(cd "$folder" && run_way xwayland "$game" >/dev/null 2>&1) &
pid=$!
window=$(xwayland_window)
sleep 3
geometry=$(DISPLAY=$xwayland_display xwininfo -id "$window" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
read -r x y <<<"$geometry"
import -display "$outer_display" -window root "$folder/screen.png"
xwayland_off=$("${search[@]}" blocks "$folder/screen.png" $((x * 2)) $((y * 2)) 1280 960 2)
kill "$pid" && wait "$pid" 2>/dev/null || true
# With Xft.dpi 192 on Xwayland, the size of the window on the output.
DISPLAY=$xwayland_display "$python" "$root/tests/e2e/xclient.py" resources 'Xft.dpi: 192'
(cd "$folder" && run_way xwayland "$game" >/dev/null 2>&1) &
pid=$!
window=$(xwayland_window)
sleep 2
size=$(DISPLAY=$xwayland_display xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w * 2 "x" h * 2}')
kill "$pid" && wait "$pid" 2>/dev/null || true
pid=""
echo "At output scale 2, pixels of the window's 1,228,800 that are not clean 2 x 2 blocks:"
echo "  native    $native_off"
echo "  xwayland  $xwayland_off"
echo "Through Xwayland with Xft.dpi 192, the window on the output: $size pixels"
