#!/bin/bash
# The real game started where there is no display: it must end at once with status 1 and say so,
# rather than run unseen; asked for the launcher's error box, it writes the box's text on stderr
# and ends with status 1 likewise. Nothing asks SDL for a driver that shows nothing here, as a
# player's start would not.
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

# The launcher's error box, asked for where there is no display: the text on stderr alone, at
# once, status 1, and the game not started (it would name a picture, or the missing display).
text="Brixolor cannot start: a test of the box."
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout --kill-after=5 30 "$game" --error-box "$text" 2>"$work/stderr" >/dev/null)
status=$?
[ "$status" = 1 ] || fail "the error box ended with status $status: $(cat "$work/stderr")"
grep -qFx "$text" "$work/stderr" || fail "stderr does not hold the box's text: $(cat "$work/stderr")"
grep -qE 'display|picture' "$work/stderr" && fail "the game started: $(cat "$work/stderr")"
leftover=$(find "$work" -mindepth 1 -maxdepth 1 ! -name images ! -name stderr)
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "ok: without a display the error box's text goes to stderr, with status 1"
