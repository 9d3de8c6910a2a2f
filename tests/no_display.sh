#!/bin/bash
# The real game started where there is no display: it must end at once with status 1 and say so,
# rather than run unseen. Nothing asks SDL for a driver that shows nothing here, as a player's
# start would not.
# Usage: no_display.sh <built game> <pictures folder>
set -u
game=${1:?usage: $0 <built game> <pictures folder>}
images=${2:?usage: $0 <built game> <pictures folder>}
work=$(mktemp -d /tmp/brixolor-no-display-XXXXXX)
trap 'rm -rf "$work"' EXIT
ln -s "$images" "$work/images"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Without the check the game would run for ever; the limit turns that into a failure.
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout --kill-after=5 30 "$game" 2>"$work/stderr" >/dev/null)
status=$?
[ "$status" = 124 ] && fail "the game ran on without a display"
[ "$status" = 1 ] || fail "the game ended with status $status: $(cat "$work/stderr")"
grep -q 'no display' "$work/stderr" || fail "it does not say there is no display: $(cat "$work/stderr")"
leftover=$(find "$work" -mindepth 1 -maxdepth 1 ! -name images ! -name stderr)
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "ok: without a display the game ends with status 1: $(grep 'no display' "$work/stderr")"
