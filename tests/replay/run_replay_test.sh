#!/usr/bin/env bash
# Runs one replay test: a script of replay commands with `expect TEXT` lines. Each expect line
# is checked against the most recent dump before it: TEXT must appear in it, bounded by spaces or
# line ends. `file NAME HEX` lines write a score file before the run and `size NAME BYTES` lines
# check one after it; every script runs twice and must print the same dumps both times.
# Usage: run_replay_test.sh REPLAY_TOOL SCRIPT IMAGES_DIR
set -euo pipefail
tool=$1 script=$2 images=$3
folder=$(mktemp -d /tmp/brixolor-replay-XXXXXX)
trap 'rm -rf "$folder"' EXIT
ln -s "$images" "$folder/images"
# Score files a test starts with: `file NAME HEXBYTES` lines are written before the run.
{ grep -E '^file ' "$script" || true; } | while read -r _ name hex; do
  printf '%s' "$hex" | xxd -r -p > "$folder/$name"
done
grep -vE '^(expect|file|size) ' "$script" > "$folder/commands"
(cd "$folder" && "$tool" < commands > output)
# The same script and seed always print the same dumps.
mkdir "$folder/again"
ln -s "$images" "$folder/again/images"
{ grep -E '^file ' "$script" || true; } | while read -r _ name hex; do
  printf '%s' "$hex" | xxd -r -p > "$folder/again/$name"
done
(cd "$folder/again" && "$tool" < ../commands > output)
if ! cmp -s "$folder/output" "$folder/again/output"; then
  echo "$script: a second run printed other dumps" >&2
  exit 1
fi
# Score files the run must leave: `size NAME BYTES`.
{ grep -E '^size ' "$script" || true; } | while read -r _ name bytes; do
  actual=$(stat -c %s "$folder/$name" 2>/dev/null || echo missing)
  if [ "$actual" != "$bytes" ]; then
    echo "$script: $name is $actual bytes, not $bytes" >&2
    exit 1
  fi
done
awk -v script="$script" '
  FNR == NR { if ($0 ~ /^t=/) dumps++; dump[dumps] = dump[dumps] " " $0 " \n"; next }
  /^dump$/ { seen++ }
  /^expect / {
    want = substr($0, 8)
    if (seen == 0) { printf "%s:%d: expect before any dump\n", script, FNR; failed = 1; next }
    if (index(dump[seen], " " want " ") == 0) {
      printf "%s:%d: dump %d lacks \"%s\"\n", script, FNR, seen, want; failed = 1
    }
  }
  END {
    if (!seen) { print "no dump in " script; exit 1 }
    if (!failed) printf "%s: %d dumps checked\n", script, seen
    exit failed
  }
' "$folder/output" "$script"
