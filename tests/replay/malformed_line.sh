#!/usr/bin/env bash
# A malformed line stops the replay with status 2 and names the line.
set -uo pipefail
tool=$1 images=$2
folder=$(mktemp -d /tmp/brixolor-replay-XXXXXX)
trap 'rm -rf "$folder"' EXIT
ln -s "$images" "$folder/images"
failed=0
for bad in "wait soon" "click 10" "seed -3" "jump 4" "dump now" "key 70000"; do
  (cd "$folder" && printf 'seed 1\n%s\ndump\n' "$bad" | "$tool" > out 2> err)
  status=$?
  if [ "$status" -ne 2 ] || ! grep -q "line 2" "$folder/err" || [ -s "$folder/out" ]; then
    echo "\"$bad\": status $status, stderr: $(cat "$folder/err")" >&2
    failed=1
  fi
done
exit $failed
