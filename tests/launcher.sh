#!/bin/bash
# The launcher a player starts from the menu, run in a copy of the installed layout: which folder
# it runs the game in, made private, under which settings; and, when it cannot make or enter the
# folder or link the pictures, or has no folder at all, the reason and the folder shown in the
# game's error box and on stderr, with status 1 and no game. The game is a stand-in that says
# where it runs and hands --error-box to the real game, under the dummy driver (no box shows).
# As root the launcher runs as the user nobody, for whom file modes hold.
# Usage: launcher.sh <configured launcher> <built game> <launcher dir> <program dir> <picture dir>
set -u
launcher=${1:?usage: $0 <launcher> <game> <launcher dir> <program dir> <picture dir>}
real_game=${2:?} launcher_dir=${3:?} program_dir=${4:?} picture_dir=${5:?}
work=$(mktemp -d /tmp/brixolor-launcher-XXXXXX)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

player=()
player_name=$(id -un)
if [ "$(id -u)" = 0 ]; then
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    player_name=nobody
fi

# The installed layout, the program a stand-in beside a copy of the real game (the project may
# lie where nobody cannot go, and so may the leak checker's suppressions).
prefix=$work/usr
mkdir -p "$prefix/$launcher_dir" "$prefix/$program_dir" "$prefix/$picture_dir/images"
install -m 755 "$launcher" "$prefix/$launcher_dir/brixolor"
cp "$real_game" "$prefix/$program_dir/brixolor.real"
cat >"$prefix/$program_dir/brixolor" <<'EOF'
#!/bin/bash
if [ "${1:-}" = --error-box ]; then
    echo "box: ${2:-}"
    exec "$(dirname "$0")/brixolor.real" "$@"
fi
if [ $# -gt 0 ]; then
    exec "$(dirname "$0")/brixolor.real" "$@"
fi
echo "game in: $(pwd)"
EOF
chmod 755 "$prefix/$program_dir/brixolor"
images=$prefix/$picture_dir/images
leak_options=${LSAN_OPTIONS:-}
if [[ $leak_options =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    leak_options=${leak_options/${BASH_REMATCH[0]}/suppressions=$work/lsan.supp}
fi

# run CASE HOME XDG_DATA_HOME: the launcher as the player, from the case's folder, with HOME
# and XDG_DATA_HOME as given ("-" for unset); its status, stdout and stderr in STATUS, OUT and ERR.
run() {
    local name=$1 home=$2 xdg=$3
    local settings=(-u HOME -u XDG_DATA_HOME)
    [ "$home" = - ] || settings+=(HOME="$home")
    [ "$xdg" = - ] || settings+=(XDG_DATA_HOME="$xdg")
    (cd "$work/$name" && exec env "${settings[@]}" SDL_VIDEODRIVER=dummy LSAN_OPTIONS="$leak_options" \
        "${player[@]}" "$prefix/$launcher_dir/brixolor" >"$work/$name.out" 2>"$work/$name.err")
    STATUS=$?
    OUT=$(cat "$work/$name.out")
    ERR=$(cat "$work/$name.err")
}

# %H and %D stand for the case's home and data folders: placeholders that the random part of the
# work folder's name can never hold.
# Cases that start the game: the folder it runs in, with its link to the pictures; the folder's
# mode (made here: private); a relative or empty XDG_DATA_HOME counts for nothing.
#   case | HOME | XDG_DATA_HOME | folder expected | its mode
started=(
    "fresh|%H|-|%H/.local/share/brixolor|700"
    "data-home|-|%D|%D/brixolor|700"
    "relative-data|%H|data|%H/.local/share/brixolor|700"
    "empty-data|%H||%H/.local/share/brixolor|700"
    "dot-data|%H|.|%H/.local/share/brixolor|700"
    "kept-mode|%H|-|%H/.local/share/brixolor|755"
    "linked-read-only|%H|-|%H/.local/share/brixolor|500"
)
for entry in "${started[@]}"; do
    IFS='|' read -r name home xdg expected mode <<<"$entry"
    base=$work/$name
    mkdir -p "$base/h" "$base/d"
    home=${home/\%H/$base/h} xdg=${xdg/\%D/$base/d} expected=${expected/\%H/$base/h}
    expected=${expected/\%D/$base/d}
    case $name in
    kept-mode) # a player's folder from before keeps its mode
        mkdir -p "$expected" && chmod 755 "$expected" ;;
    linked-read-only) # nothing to write: the link is right already
        mkdir -p "$expected" && ln -s "$images" "$expected/images" && chmod 500 "$expected" ;;
    esac
    chown -R "$player_name": "$base"
    run "$name" "$home" "$xdg"
    [ "$STATUS" = 0 ] || fail "$name: status $STATUS: $ERR"
    [ "$OUT" = "game in: $expected" ] || fail "$name: the game did not run in $expected: $OUT"
    [ -z "$ERR" ] || fail "$name: stderr: $ERR"
    [ "$(readlink "$expected/images")" = "$images" ] || fail "$name: no link to the pictures in $expected"
    [ "$(stat -c %a "$expected")" = "$mode" ] ||
        fail "$name: $expected has mode $(stat -c %a "$expected"), not $mode"
    [ -e "$base/data" ] && fail "$name: a folder was made for the relative XDG_DATA_HOME"
done
# The folders made on the way are private too, as the XDG rules ask.
for made in "$work/fresh/h/.local" "$work/fresh/h/.local/share"; do
    [ "$(stat -c %a "$made")" = 700 ] || fail "$made has mode $(stat -c %a "$made"), not 700"
done

# Cases where the launcher cannot give the game its folder: what the player is told, in the box
# and on stderr alike, and the game never started.
#   case | HOME | XDG_DATA_HOME | what the message holds
refused=(
    "no-home|-|-|HOME is not set"
    "empty-home||-|HOME is not set"
    "empty-home-relative-data||data|HOME is not set"
    "relative-home|h|-|HOME (h) is not an absolute path"
    "file-in-the-way|-|%D|cannot make the folder %D/brixolor for its scores: %D/brixolor is not a folder"
    "file-above|-|%D/file/deeper|cannot make the folder %D/file/deeper/brixolor for its scores: %D/file is not a folder"
    "read-only-parent|-|%D|cannot make the folder %D/brixolor for its scores: Permission denied"
    "closed-folder|-|%D|cannot enter the folder %D/brixolor of its scores: Permission denied"
    "read-only-folder|-|%D|cannot link its pictures into the folder %D/brixolor: Permission denied"
)
if [ "$player_name" = nobody ]; then
    refused+=("foreign-parent|-|%D|cannot make the folder %D/brixolor for its scores: Permission denied")
fi
for entry in "${refused[@]}"; do
    IFS='|' read -r name home xdg expected <<<"$entry"
    base=$work/$name
    mkdir -p "$base/d"
    xdg=${xdg/\%D/$base/d} expected=${expected//\%D/$base/d}
    case $name in
    file-in-the-way) touch "$base/d/brixolor" ;;
    file-above) touch "$base/d/file" ;;
    read-only-parent) chmod 555 "$base/d" ;;
    closed-folder) mkdir "$base/d/brixolor" && chmod 600 "$base/d/brixolor" ;;
    read-only-folder) mkdir "$base/d/brixolor" && chmod 500 "$base/d/brixolor" ;;
    esac
    chown -R "$player_name": "$base"
    [ "$name" = foreign-parent ] && chown root: "$base/d"
    run "$name" "$home" "$xdg"
    [ "$STATUS" = 1 ] || fail "$name: status $STATUS, not 1"
    [[ $ERR == "Brixolor cannot start: "*"$expected"*. ]] ||
        fail "$name: stderr does not say \"$expected\": $ERR"
    [ "$OUT" = "box: $ERR" ] || fail "$name: the box was not asked for with what stderr says: $OUT"
done

# Options go to the game as they are, without a folder: --version works with no HOME at all.
run_option() {
    (cd "$work" && exec env -u HOME -u XDG_DATA_HOME LSAN_OPTIONS="$leak_options" "${player[@]}" \
        "$prefix/$launcher_dir/brixolor" "$@" >"$work/option.out" 2>"$work/option.err")
    STATUS=$?
    OUT=$(cat "$work/option.out")
    ERR=$(cat "$work/option.err")
}
run_option --version
[ "$STATUS" = 0 ] && [ "$OUT" = "Brixolor 0.92b" ] && [ -z "$ERR" ] ||
    fail "--version: status $STATUS, stdout \"$OUT\", stderr \"$ERR\""
run_option --bogus
[ "$STATUS" = 2 ] && [ -z "$OUT" ] && [[ $ERR == *"unknown option --bogus"* ]] ||
    fail "--bogus: status $STATUS, stdout \"$OUT\", stderr \"$ERR\""

[ "$failures" = 0 ] || exit 1
echo "ok: --version and an unknown option reach the game without a folder"
echo "ok: ${#started[@]} starts in the player's folder, ${#refused[@]} refusals shown in the box and on stderr"
