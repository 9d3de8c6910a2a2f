#!/bin/bash
# The real game started where there is no display: it must end at once with status 1 and say so,
# naming what it looked for, Wayland's display and X's, rather than run unseen; asked for the
# launcher's error box, it writes the box's text on stderr and ends with status 1 likewise.
# Nothing asks SDL for a driver that shows nothing here, as a player's start would not.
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

# Each case: the display variables set (a display number and a Wayland socket that nothing
# answers on), and what the message says of both. Without the check the game would run for ever;
# the limit turns that into a failure.
mkdir -m 0700 "$work/runtime"
cases=(
    "|WAYLAND_DISPLAY is not set, DISPLAY is not set"
    "DISPLAY=:9876|WAYLAND_DISPLAY is not set, DISPLAY :9876 does not answer"
    "WAYLAND_DISPLAY=brixolor-nowhere|WAYLAND_DISPLAY brixolor-nowhere does not answer, DISPLAY is not set"
    "DISPLAY=:9876 WAYLAND_DISPLAY=brixolor-nowhere|WAYLAND_DISPLAY brixolor-nowhere does not answer, DISPLAY :9876 does not answer"
)
for case in "${cases[@]}"; do
    read -ra settings <<<"${case%%|*}"
    expected="brixolor: no display to show the window on (${case#*|})"
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        XDG_RUNTIME_DIR="$work/runtime" "${settings[@]}" \
        timeout --kill-after=5 30 "$game" 2>"$work/stderr" >/dev/null)
    status=$?
    [ "$status" = 124 ] && fail "the game ran on without a display (${settings[*]})"
    [ "$status" = 1 ] || fail "the game ended with status $status (${settings[*]}): $(cat "$work/stderr")"
    grep -qFx "$expected" "$work/stderr" ||
        fail "with ${settings[*]:-no display set} it does not say \"$expected\": $(cat "$work/stderr")"
    leftover=$(find "$work" -mindepth 1 -maxdepth 1 ! -name images ! -name stderr ! -name runtime)
    [ -z "$leftover" ] || fail "files left behind: $leftover"
    echo "ok: with ${settings[*]:-no display set} the game ends with status 1: $expected"
done

# Without XDG_RUNTIME_DIR there is no Wayland display to look for: the game's own message is the
# whole of stderr, with no line from a library before it.
for case in "${cases[@]:0:3}"; do
    read -ra settings <<<"${case%%|*}"
    expected="brixolor: no display to show the window on (${case#*|})"
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
        "${settings[@]}" timeout --kill-after=5 30 "$game" 2>"$work/stderr" >/dev/null)
    status=$?
    [ "$status" = 1 ] || fail "the game ended with status $status (${settings[*]}): $(cat "$work/stderr")"
    [ "$(cat "$work/stderr")" = "$expected" ] ||
        fail "without XDG_RUNTIME_DIR (${settings[*]}) stderr is not the one line \"$expected\": $(cat "$work/stderr")"
    echo "ok: without XDG_RUNTIME_DIR and with ${settings[*]:-no display set} stderr holds the game's line alone"
done

# The command line's options need no display: --help prints the usage, the keys and the files,
# --version the version, both with status 0; anything else is an unknown option, status 2.
# option ; status ; stdout (a line it holds, or the whole of it after =) ; stderr (the whole of it)
options=(
    "--help;0;Usage: brixolor [--help | --version];"
    "--version;0;=Brixolor 0.92b;"
    "--bogus;2;=;brixolor: unknown option --bogus (brixolor --help lists them)"
    "-h;2;=;brixolor: unknown option -h (brixolor --help lists them)"
    "--version extra;2;=;brixolor: unknown option extra (brixolor --help lists them)"
)
for case in "${options[@]}"; do
    IFS=';' read -r words want_status want_out want_err <<<"$case"
    read -ra arguments <<<"$words"
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
        timeout --kill-after=5 30 "$game" "${arguments[@]}" 2>"$work/stderr" >"$work/stdout")
    status=$?
    [ "$status" = "$want_status" ] || fail "$words: status $status, not $want_status"
    [ "$(cat "$work/stderr")" = "$want_err" ] || fail "$words: stderr is \"$(cat "$work/stderr")\""
    if [ "${want_out:0:1}" = = ]; then
        [ "$(cat "$work/stdout")" = "${want_out:1}" ] || fail "$words: stdout is \"$(cat "$work/stdout")\""
    else
        grep -qFx "$want_out" "$work/stdout" || fail "$words: stdout lacks \"$want_out\""
    fi
    rm -f "$work/stdout"
    echo "ok: $words ends with status $status"
done
for word in Space P F11 tetscores.res settings; do
    (cd "$work" && "$game" --help 2>/dev/null | grep -qw -- "$word") || fail "--help does not name $word"
done
echo "ok: --help names the keys and the files"

# The launcher's error box, asked for where there is no display: the text on stderr alone, at
# once, status 1, and the game not started (it would name a picture, or the missing display).
text="Brixolor cannot start: a test of the box."
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout --kill-after=5 30 "$game" --error-box "$text" 2>"$work/stderr" >/dev/null)
status=$?
[ "$status" = 1 ] || fail "the error box ended with status $status: $(cat "$work/stderr")"
grep -qFx "$text" "$work/stderr" || fail "stderr does not hold the box's text: $(cat "$work/stderr")"
grep -qE 'display|picture' "$work/stderr" && fail "the game started: $(cat "$work/stderr")"
leftover=$(find "$work" -mindepth 1 -maxdepth 1 ! -name images ! -name stderr ! -name runtime)
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "ok: without a display the error box's text goes to stderr, with status 1"
