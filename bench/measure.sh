#!/usr/bin/env bash
# Builds the game in release mode and prints its figures as one table beside their goals: time
# from start to the window on screen and to the menu drawn in it (median of 10 starts, side by
# side with ltris, the lightest falling-block game of Debian, when it is installed; both programs
# start as a player starts them: in a UTF-8 locale, each with a home of its own that it keeps
# from start to start), resident
# memory (the peak at the menu beside ltris's, taking turns with it), and over 10 s under Xvfb the CPU as % of one core (with the X server's share beside it)
# and the wake-ups a second: at the menu, in a paused game and in a colour-lines game with nothing
# selected (all three idle), in running games, and at the menu after them, with the sound
# device's threads left counted (bench/wakes.sh counts the wake-ups alone, of any build). Then the Google Benchmark figures of the drawing and logic procedures.
# Usage: bench/measure.sh   (BUILD=folder to build elsewhere than build-release; BASELINE=path of
# another brixolor, an earlier build, to time its starts and its peak in the same rounds;
# BENCHMARKS=0 to leave out the Google Benchmark figures, and their build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-$root/build-release}
baseline=${BASELINE:-}
ltris=/usr/games/ltris
python=/usr/bin/python3 # the system Python, which has python3-xlib
bash scripts/install-deps.sh
if [ "${BENCHMARKS:-1}" = 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target brixolor >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRIXOLOR_BENCHMARKS=ON >/dev/null
  cmake --build "$build" -j2 --target brixolor blocks_bench lines_bench combined_bench text_bench >/dev/null
fi
game=$build/brixolor
# The window at its plain size, whatever scale the desktop running the script asks for.
unset BRIXOLOR_SCALE GDK_SCALE
# A player's locale is a UTF-8 one, whatever the shell running the script has: X input then loads
# the locale's compose table at each start (the C locale has none), which takes a good part of a
# start, ltris's as well as the game's.
START_LOCALE=C.UTF-8
export LC_ALL=$START_LOCALE LANG=$START_LOCALE
unset LANGUAGE LC_CTYPE

START_GOAL_MS=120
START_GOAL_OF_LTRIS=0.85 # the window shows within this share of ltris's time, same rounds
MEMORY_GOAL_MB=18
MEMORY_GOAL_OF_LTRIS=0.95 # the peak at the menu, at most this share of ltris's at its menu
MEMORY_ROUNDS=5
IDLE_CPU_GOAL=0.02
IDLE_WAKEUPS_GOAL=2
# The countdown's tenths wake the loop 10 times a second, and its presents wait for no reply.
COMBINED_WAKEUPS_GOAL=12
GAME_CPU_GOAL=1.5
CPU_SECONDS=10
STARTS=10

prefix=brixolor-measure
source bench/own_display.sh

# CPU time of a process in ns, from the scheduler's own count (finer than the 10 ms ticks of
# /proc/PID/stat).
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
# Times the process went to sleep of its own accord, all its threads: each is one wake-up.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
# Peak and current resident memory in MB.
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
resident_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Resident memory of the shared libraries (pages other processes may share) and of the rest.
libraries_mb() {
  awk '/^[0-9a-f]+-/ { library = ($6 ~ /\.so/) } /^Rss:/ && library { kb += $2 } END { printf "%.1f", kb / 1024 }' \
    "/proc/$1/smaps"
}

row() { printf '| %-60s | %10s | %10s | %-4s |\n' "$@"; }
# verdict VALUE GOAL: "ok" when VALUE is at most GOAL, else "MISS".
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "ok" : "MISS" }'; }
median() {
  sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

row "figure" "value" "goal" ""
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 62))" "$(printf -- '-%.0s' $(seq 12))" \
  "$(printf -- '-%.0s' $(seq 12))" "------"

# The starts, in rounds: each round starts ltris, this build and the baseline once, one after
# the other, so that a busy moment of the machine falls on all of them alike. Each program keeps
# a home of its own from start to start, as a player's does (its settings, and the caches that
# the libraries it uses write there), made by a first start that is not counted.
ltris_home=$folder/ltris-home
game_home=$folder/brixolor-home
baseline_home=$folder/baseline-home
mkdir -p "$ltris_home" "$game_home" "$baseline_home"
# first_start NAME HOME COMMAND...: the start that makes the home, not counted.
first_start() {
  local name=$1 home=$2
  shift 2
  HOME=$home "$python" bench/first_frame.py "$name" "$folder" -- "$@" >/dev/null
}
have_ltris=""
if [ -x "$ltris" ]; then
  have_ltris=yes
  first_start LTris "$ltris_home" "$ltris" || have_ltris=""
fi
first_start "Brixolor v0.92b" "$game_home" "$game"
[ -n "$baseline" ] && first_start "Brixolor v0.92b" "$baseline_home" "$baseline"
menu=$folder/images/firstscreen.bmp
: >"$folder/ltris.times" >"$folder/game.times" >"$folder/baseline.times"
for _ in $(seq $STARTS); do
  if [ -n "$have_ltris" ]; then
    HOME=$ltris_home "$python" bench/first_frame.py LTris "$folder" -- "$ltris" >>"$folder/ltris.times"
    sleep 0.2
  fi
  HOME=$game_home "$python" bench/first_frame.py "Brixolor v0.92b" "$folder" "$menu" -- "$game" \
    >>"$folder/game.times"
  sleep 0.2
  if [ -n "$baseline" ]; then
    HOME=$baseline_home "$python" bench/first_frame.py "Brixolor v0.92b" "$folder" "$menu" -- \
      "$baseline" >>"$folder/baseline.times"
    sleep 0.2
  fi
done
# column N FILE: the median of that column of the starts' figures.
column() { awk -v n="$1" '{ print $n }' "$2" | median; }
visible=$(column 1 "$folder/game.times")
on_menu=$(column 3 "$folder/game.times")
echo "Starts to the window shown, in $START_LOCALE, each program in its own kept home (ms, in order):"
printf '  brixolor: %s\n' "$(awk '{ printf "%s ", $1 }' "$folder/game.times")"
[ -n "$have_ltris" ] && printf '  ltris:    %s\n' "$(awk '{ printf "%s ", $1 }' "$folder/ltris.times")"
echo
if [ -n "$have_ltris" ]; then
  ltris_visible=$(column 1 "$folder/ltris.times")
  share=$(awk -v a="$visible" -v b="$ltris_visible" 'BEGIN { printf "%.2f", a / b }')
  row "start to window shown, median of $STARTS (ms)" "$visible" "" ""
  row "  ltris in the same rounds (ms)" "$ltris_visible" "" ""
  row "  share of ltris's time" "$share" "$START_GOAL_OF_LTRIS" "$(verdict "$share" $START_GOAL_OF_LTRIS)"
  # The CPU each had used by its window: the start's own cost, which other work on the machine
  # lengthens far less than the time.
  row "  CPU used by the window, median (ms)" "$(column 2 "$folder/game.times")" "" ""
  row "  ltris's CPU by its window, median (ms)" "$(column 2 "$folder/ltris.times")" "" ""
else
  row "start to window shown, median of $STARTS (ms)" "$visible" "" ""
  row "  CPU used by the window, median (ms)" "$(column 2 "$folder/game.times")" "" ""
  row "  (ltris is not installed: no side-by-side figure)" "" "" ""
fi
row "start to menu on screen, median of $STARTS (ms)" "$on_menu" "$START_GOAL_MS" "$(verdict "$on_menu" $START_GOAL_MS)"
if [ -n "$baseline" ]; then
  row "  baseline: window shown (ms)" "$(column 1 "$folder/baseline.times")" "" ""
  row "  baseline: CPU used by the window (ms)" "$(column 2 "$folder/baseline.times")" "" ""
  row "  baseline: menu on screen (ms)" "$(column 3 "$folder/baseline.times")" "" ""
fi

# menu_peak_mb NAME HOME COMMAND...: the program's peak resident memory a second after its window
# (named NAME) shows, then the program is ended.
menu_peak_mb() {
  local name=$1 home=$2 program peak
  shift 2
  (cd "$folder" && HOME=$home exec "$@" >/dev/null 2>&1) &
  program=$!
  xdotool search --sync --onlyvisible --name "$name" >/dev/null
  sleep 1
  peak=$(peak_mb $program)
  kill $program 2>/dev/null
  wait $program 2>/dev/null || true
  echo "$peak"
}
# The peaks at the menu in rounds as the starts above, ltris, this build and the baseline taking
# turns.
: >"$folder/ltris.peaks" >"$folder/game.peaks" >"$folder/baseline.peaks"
for _ in $(seq $MEMORY_ROUNDS); do
  [ -n "$have_ltris" ] && menu_peak_mb '^LTris' "$ltris_home" "$ltris" >>"$folder/ltris.peaks"
  menu_peak_mb '^Brixolor v0\.92b$' "$game_home" "$game" >>"$folder/game.peaks"
  [ -n "$baseline" ] && menu_peak_mb '^Brixolor v0\.92b$' "$baseline_home" "$baseline" >>"$folder/baseline.peaks"
done
peak=$(median <"$folder/game.peaks")
row "resident memory at the menu, peak, median of $MEMORY_ROUNDS (MB)" "$peak" "$MEMORY_GOAL_MB" \
  "$(verdict "$peak" $MEMORY_GOAL_MB)"
if [ -n "$have_ltris" ]; then
  ltris_peak=$(median <"$folder/ltris.peaks")
  share=$(awk -v a="$peak" -v b="$ltris_peak" 'BEGIN { printf "%.2f", a / b }')
  row "  ltris at its menu in the same rounds (MB)" "$ltris_peak" "" ""
  row "  share of ltris's peak" "$share" "$MEMORY_GOAL_OF_LTRIS" "$(verdict "$share" $MEMORY_GOAL_OF_LTRIS)"
fi
[ -n "$baseline" ] && row "  baseline at the menu, peak (MB)" "$(median <"$folder/baseline.peaks")" "" ""

(cd "$folder" && HOME=$game_home exec "$game") &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Brixolor v0\.92b$' | head -1)
sleep 1
row "  resident now (MB)" "$(resident_mb $pid)" "" ""
row "  of which shared libraries (MB)" "$(libraries_mb $pid)" "" ""

# measure LABEL CPU_GOAL [WAKEUPS_GOAL]: the game's and the X server's CPU over CPU_SECONDS, as %
# of one core, and the game's wake-ups a second.
measure() {
  local label=$1 goal=$2 wakeup_goal=${3:-} game_before xvfb_before wakeups_before game_share xvfb_share rate
  game_before=$(cpu_ns $pid)
  xvfb_before=$(cpu_ns $xvfb)
  wakeups_before=$(wakeups $pid)
  sleep $CPU_SECONDS
  game_share=$(awk -v d=$(($(cpu_ns $pid) - game_before)) -v s=$CPU_SECONDS 'BEGIN { printf "%.3f", d / 1e7 / s }')
  xvfb_share=$(awk -v d=$(($(cpu_ns $xvfb) - xvfb_before)) -v s=$CPU_SECONDS 'BEGIN { printf "%.3f", d / 1e7 / s }')
  rate=$(awk -v d=$(($(wakeups $pid) - wakeups_before)) -v s=$CPU_SECONDS 'BEGIN { printf "%.1f", d / s }')
  row "CPU, $label (% of a core)" "$game_share" "$goal" "$(verdict "$game_share" "$goal")"
  if [ -n "$wakeup_goal" ]; then
    row "  wake-ups a second" "$rate" "$wakeup_goal" "$(verdict "$rate" "$wakeup_goal")"
  else
    row "  wake-ups a second" "$rate" "" ""
  fi
  row "  X server meanwhile (% of a core)" "$xvfb_share" "" ""
}
# click X Y: a click at client (X, Y), then two seconds for the game to settle and become idle:
# the sound of a pause or a game's start has ended, and the sound device has closed after it.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 2
}

measure "menu, idle" $IDLE_CPU_GOAL $IDLE_WAKEUPS_GOAL
click 100 60 # the falling-block game
measure "falling-block game running" $GAME_CPU_GOAL
click 588 240 # its pause button
measure "falling-block game paused, idle" $IDLE_CPU_GOAL $IDLE_WAKEUPS_GOAL
click 588 90 # its back-to-menu button
click 100 130 # the colour-lines game, where nothing is selected until a click
measure "colour-lines game, nothing selected, idle" $IDLE_CPU_GOAL $IDLE_WAKEUPS_GOAL
click 107 290
click 100 200 # the combined game
measure "combined game running, nothing selected, travelling or falling" $GAME_CPU_GOAL $COMBINED_WAKEUPS_GOAL
click 557 40 # its pause button
measure "combined game paused, idle" $IDLE_CPU_GOAL $IDLE_WAKEUPS_GOAL
click 512 40
# The countdown's sounds have played; once silent for SoundIdleMs the device has closed, its
# threads with it.
measure "menu after the games and their sounds, idle" $IDLE_CPU_GOAL $IDLE_WAKEUPS_GOAL
audio_threads=$(cat /proc/$pid/task/*/comm 2>/dev/null | grep -c SDLAudio || true)
row "  sound device threads left" "$audio_threads" 0 "$(verdict "$audio_threads" 0)"
peak=$(peak_mb $pid)
row "resident memory after playing, peak (MB)" "$peak" "$MEMORY_GOAL_MB" "$(verdict "$peak" $MEMORY_GOAL_MB)"

# BENCHMARKS=0 leaves out the benchmarks, for a quick look at the figures above.
[ "${BENCHMARKS:-1}" = 0 ] && exit 0
echo
echo "Google Benchmark, headless (the copy to the window left out), CPU time per call:"
echo
printf '| %-60s | %12s |\n' "procedure" "CPU time"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 62))" "$(printf -- '-%.0s' $(seq 14))"
for bench in "$build"/bench/*_bench; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /^"?BM_/ { gsub(/"/, "", $1); printf "| %-60s | %9.1f %s |\n", $1, $4, $5 }'
done
