#!/usr/bin/env bash
# Builds the game in release mode and prints its figures as a table: time from start to the
# menu on screen (median of 10), resident memory at the menu, CPU as % of one core over 10 s at
# the menu and in each running game under Xvfb (with the X server's share beside it), and the
# Google Benchmark figures of the drawing and logic procedures.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBRIXOLOR_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" >/dev/null
game=$root/build-release/brixolor

folder=$(mktemp -d /tmp/brixolor-measure-XXXXXX)
ln -s "$root/images" "$folder/images"
display_number=$((100 + RANDOM % 100))
export DISPLAY=:$display_number
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$folder"' EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

row() { printf '| %-44s | %14s |\n' "$1" "$2"; }
printf '| %-44s | %14s |\n' "figure" "value"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 16))"

times=()
for _ in $(seq 10); do
  times+=("$(python3 bench/first_frame.py "$game" "$folder")")
  sleep 0.2
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (a[5] + a[6]) / 2}')
row "start to menu on screen, median of 10 (ms)" "$median"

(cd "$folder" && exec "$game") &
pid=$!
window=$(xdotool search --sync --name 'Brixolor v0.92b' | head -1)
sleep 1
row "resident memory at the menu, peak (MB)" "$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)"

measure_cpu() {
  local label=$1
  local game_before xvfb_before game_after xvfb_after
  game_before=$(cpu_ticks $pid)
  xvfb_before=$(cpu_ticks $xvfb)
  sleep 10
  game_after=$(cpu_ticks $pid)
  xvfb_after=$(cpu_ticks $xvfb)
  row "CPU, $label (% of a core)" \
    "$(awk -v d=$((game_after - game_before)) -v t="$ticks" 'BEGIN {printf "%.2f", d / t / 10 * 100}')"
  row "  X server's share meanwhile (% of a core)" \
    "$(awk -v d=$((xvfb_after - xvfb_before)) -v t="$ticks" 'BEGIN {printf "%.2f", d / t / 10 * 100}')"
}

measure_cpu "menu"
for game_button in "falling-block game:60:588 90" "colour-lines game:130:107 290" "combined game:200:512 40"; do
  label=${game_button%%:*}
  rest=${game_button#*:}
  start_y=${rest%%:*}
  menu_button=${rest#*:}
  xdotool mousemove --window "$window" 100 "$start_y" click 1
  sleep 1
  measure_cpu "$label running"
  xdotool mousemove --window "$window" ${menu_button% *} ${menu_button#* } click 1
  sleep 0.5
done
row "resident memory after playing, peak (MB)" "$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

echo
echo "Google Benchmark, headless, the copy to the window left out:"
for bench in build-release/bench/*_bench; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_format=console 2>/dev/null | grep -E '^[A-Za-z]' | grep -v -E '^(Run|Benchmark|CPU|Load|\*\*\*)' || true
done
