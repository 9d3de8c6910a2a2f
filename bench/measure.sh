#!/usr/bin/env bash
# Builds the game in release mode and prints its figures as one table beside their goals: time
# from start to the menu on screen (median of 10), resident memory, CPU as % of one core over
# 10 s at the menu and in each running game under Xvfb (with the X server's share beside it),
# and then the Google Benchmark figures of the drawing and logic procedures.
# Usage: bench/measure.sh   (BUILD=folder to build elsewhere than build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-$root/build-release}
python=/usr/bin/python3 # the system Python, which has python3-xlib
bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRIXOLOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target brixolor blocks_bench lines_bench combined_bench >/dev/null
game=$build/brixolor

START_GOAL_MS=120
MEMORY_GOAL_MB=18
MENU_CPU_GOAL=0.1
GAME_CPU_GOAL=1.5
CPU_SECONDS=10
STARTS=10

folder=$(mktemp -d /tmp/brixolor-measure-XXXXXX)
ln -s "$root/images" "$folder/images"
xvfb=""
pid=""
cleanup() {
  set +e
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
# An X server of our own, on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '\n' <"$folder/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# CPU time of a process in ns, from the scheduler's own count (finer than the 10 ms ticks of
# /proc/PID/stat).
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
# Peak and current resident memory in MB.
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
resident_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Resident memory of the shared libraries (pages other processes may share) and of the rest.
libraries_mb() {
  awk '/^[0-9a-f]+-/ { library = ($6 ~ /\.so/) } /^Rss:/ && library { kb += $2 } END { printf "%.1f", kb / 1024 }' \
    "/proc/$1/smaps"
}

row() { printf '| %-46s | %10s | %10s | %-4s |\n' "$@"; }
# verdict VALUE GOAL: "ok" when VALUE is at most GOAL, else "MISS".
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "ok" : "MISS" }'; }

row "figure" "value" "goal" ""
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 48))" "$(printf -- '-%.0s' $(seq 12))" \
  "$(printf -- '-%.0s' $(seq 12))" "------"

times=()
for _ in $(seq $STARTS); do
  times+=("$("$python" bench/first_frame.py "$game" "$folder")")
  sleep 0.2
done
median=$(printf '%s\n' "${times[@]}" | sort -n |
  awk '{ a[NR] = $1 } END { printf "%.1f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
row "start to menu on screen, median of $STARTS (ms)" "$median" "$START_GOAL_MS" "$(verdict "$median" $START_GOAL_MS)"

(cd "$folder" && exec "$game") &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Brixolor v0\.92b$' | head -1)
sleep 1
peak=$(peak_mb $pid)
row "resident memory at the menu, peak (MB)" "$peak" "$MEMORY_GOAL_MB" "$(verdict "$peak" $MEMORY_GOAL_MB)"
row "  resident now (MB)" "$(resident_mb $pid)" "" ""
row "  of which shared libraries (MB)" "$(libraries_mb $pid)" "" ""

# measure_cpu LABEL GOAL: the game's and the X server's CPU over CPU_SECONDS, as % of one core.
measure_cpu() {
  local label=$1 goal=$2 game_before xvfb_before game_share xvfb_share
  game_before=$(cpu_ns $pid)
  xvfb_before=$(cpu_ns $xvfb)
  sleep $CPU_SECONDS
  game_share=$(awk -v d=$(($(cpu_ns $pid) - game_before)) -v s=$CPU_SECONDS 'BEGIN { printf "%.2f", d / 1e7 / s }')
  xvfb_share=$(awk -v d=$(($(cpu_ns $xvfb) - xvfb_before)) -v s=$CPU_SECONDS 'BEGIN { printf "%.2f", d / 1e7 / s }')
  row "CPU, $label (% of a core)" "$game_share" "$goal" "$(verdict "$game_share" "$goal")"
  row "  X server meanwhile (% of a core)" "$xvfb_share" "" ""
}

measure_cpu "menu" $MENU_CPU_GOAL
# Each game: the menu button that starts it (x 100), then its own back-to-menu button.
for game_buttons in "falling-block game:60:588 90" "colour-lines game:130:107 290" "combined game:200:512 40"; do
  label=${game_buttons%%:*}
  rest=${game_buttons#*:}
  start_y=${rest%%:*}
  menu_button=${rest#*:}
  xdotool mousemove --window "$window" 100 "$start_y" click 1
  sleep 1
  measure_cpu "$label running" $GAME_CPU_GOAL
  xdotool mousemove --window "$window" "${menu_button% *}" "${menu_button#* }" click 1
  sleep 0.5
done
peak=$(peak_mb $pid)
row "resident memory after playing, peak (MB)" "$peak" "$MEMORY_GOAL_MB" "$(verdict "$peak" $MEMORY_GOAL_MB)"

echo
echo "Google Benchmark, headless (the copy to the window left out), CPU time per call:"
echo
printf '| %-46s | %12s |\n' "procedure" "CPU time"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 48))" "$(printf -- '-%.0s' $(seq 14))"
for bench in "$build"/bench/*_bench; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /^"?BM_/ { gsub(/"/, "", $1); printf "| %-46s | %9.1f %s |\n", $1, $4, $5 }'
done
