#!/usr/bin/env bash
# Counts how often a game wakes while it plays on its own: under an Xvfb of its own, the game
# (by default build-release/brixolor) starts the combined game, where at first nothing is
# selected, travelling or falling, and its wake-ups a second (the times its threads went to sleep
# of their own accord: the event loop's sleeps, and any wait for an answer of the X server) are
# counted over WAKE_SECONDS (10), at the menu and then in the game.
# Usage: bench/wakes.sh [GAME]   (WAKE_SECONDS=n to count longer or shorter)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=$(realpath "${1:-$root/build-release/brixolor}")
seconds=${WAKE_SECONDS:-10}
unset BRIXOLOR_SCALE GDK_SCALE

prefix=brixolor-wakes
source bench/own_display.sh

wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
count() {
  local before
  before=$(wakeups $pid)
  sleep "$seconds"
  awk -v d=$(($(wakeups $pid) - before)) -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-50s %6.1f wake-ups a second\n", what, d / s }'
}

(cd "$folder" && exec "$game") &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Brixolor v0\.92b$' | head -1)
sleep 1
count "menu"
xdotool mousemove --window "$window" 100 200 click 1 # the combined game
sleep 0.5
count "combined game, nothing selected, travelling or falling"
