#!/usr/bin/env bash
# Starts the game with a hostile picture in place of cell7.bmp and prints how long it took to
# refuse it, its peak resident memory and how it ended: a 1 kB RLE picture that declares
# 40000 x 40000 pixels (with and without a 2 GB limit on the address space), and a FIFO, which
# no one ever writes to. The game runs under SDL's dummy driver, so no box waits for a click.
# Usage: bench/hostile_pictures.sh   (GAME=path of a built game to time it instead of building
# build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=${GAME:-}
if [ -z "$game" ]; then
  build=${BUILD:-$root/build-release}
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRIXOLOR_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target brixolor >/dev/null
  game=$build/brixolor
fi
# A hung start is stopped after this long.
LIMIT_SECONDS=${LIMIT_SECONDS:-120}
MEMORY_LIMIT_KB=$((2 * 1024 * 1024))

folder=$(mktemp -d /tmp/brixolor-hostile-XXXXXX)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/images"
cp "$root"/images/*.bmp "$folder/images/"

# u32 VALUE: four bytes, little-endian, as printf escapes.
u32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
u16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
# An 8-bit RLE picture of 40000 x 40000 pixels: the headers, 256 black colours and the end mark.
hostile_rle() {
  local side=40000 offset=$((14 + 40 + 1024))
  printf "BM$(u32 $((offset + 2)))$(u32 0)$(u32 $offset)"
  printf "$(u32 40)$(u32 $side)$(u32 $side)$(u16 1)$(u16 8)$(u32 1)$(u32 2)$(u32 0)$(u32 0)$(u32 0)$(u32 0)"
  head -c 1024 /dev/zero
  printf '\x00\x01'
}

printf '| %-44s | %8s | %12s | %-30s |\n' "cell7.bmp" "seconds" "peak RSS MB" "end"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 10))" \
  "$(printf -- '-%.0s' $(seq 14))" "$(printf -- '-%.0s' $(seq 32))"

# measure WHAT [ulimit -v KB]: one start in the folder, timed by /usr/bin/time.
measure() {
  local what=$1 limit=${2:-unlimited}
  (
    cd "$folder"
    ulimit -v "$limit"
    SDL_VIDEODRIVER=dummy /usr/bin/time -f '%e %M %x' -o "$folder/time" \
      timeout "$LIMIT_SECONDS" "$game" >/dev/null 2>"$folder/stderr"
  ) || true
  read -r seconds peak_kb status < <(tail -n 1 "$folder/time")
  local end="status $status"
  [ "$status" = 124 ] && end="stopped after ${LIMIT_SECONDS} s"
  grep -q 'terminated by signal' "$folder/time" && end=$(grep -o 'signal [0-9]*' "$folder/time")
  grep -q 'bad_alloc' "$folder/stderr" && end="$end, std::bad_alloc"
  printf '| %-44s | %8s | %12s | %-30s |\n' "$what" "$seconds" \
    "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$end"
  said+=("$what: $(tail -n 1 "$folder/stderr")")
}
said=()

hostile_rle >"$folder/images/cell7.bmp"
measure "RLE, 40000 x 40000 declared, $(stat -c %s "$folder/images/cell7.bmp") bytes"
measure "the same under a 2 GB address-space limit" "$MEMORY_LIMIT_KB"
rm "$folder/images/cell7.bmp"
mkfifo "$folder/images/cell7.bmp"
measure "a FIFO"
echo
echo "The last line on stderr:"
printf '%s\n' "${said[@]}"
