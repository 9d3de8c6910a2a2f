#!/usr/bin/env python3
"""Runs random replay scripts through two builds of brixolor-replay and compares their dumps.

Each script is random play: clicks on the menu, the side buttons and the boards, the keys of the
games and a few others, waits of random lengths (short ones near the 16 ms grid and long ones
that end games), pauses, losses of the focus, returns to the menu, closes, typing into the name
prompt and Enter, with a dump after most commands. Some scripts start with score files of low
scores, so that ended games reach the name prompt. Besides the dumps, the score files each run
leaves must be the same, byte for byte.

Usage: compare_replays.py OLD_TOOL NEW_TOOL IMAGES_DIR [--scripts N] [--seed S] [--keep DIR]
                          [--tests SCRIPT ...]
--tests runs the given replay tests (tests/replay/*.test, their `file` lines written first) before
the random scripts. Prints the number of scripts compared; on the first difference, the script and
both dumps are written to DIR (or a temporary folder) and the status is 1.
"""
import argparse
import difflib
import os
import random
import shutil
import subprocess
import sys
import tempfile

MENU = [(100, 60), (100, 130), (100, 200), (100, 270)]
SIDE = {
    "blocks": [(588, 90), (588, 240), (588, 380)],  # menu, pause, exit
    "lines": [(107, 290), (107, 354), (107, 418)],
    "combined": [(512, 40), (557, 40), (600, 40)],
}
KEYS = [37, 38, 39, 40, 32] * 4 + [80, 19, 13, 65, 27]
# Names typed beyond ASCII: Cyrillic, letters Windows-1251 lacks, characters it has no spelling for.
NAMES_BEYOND_ASCII = ["Пётр", "José Müller", "Straßenbahnfahrer", "a😀b中", "Ёлка №1 €"]


def lines_cell(rng):
    return (204 + rng.randrange(9) * 45 + rng.randrange(1, 44),
            41 + rng.randrange(9) * 45 + rng.randrange(1, 44))


def combined_cell(rng):
    return (248 + rng.randrange(8) * 45 + rng.randrange(1, 44),
            86 + rng.randrange(8) * 45 + rng.randrange(1, 44))


def random_wait(rng):
    kind = rng.random()
    if kind < 0.35:
        return rng.randrange(0, 40)
    if kind < 0.6:
        return rng.choice([15, 16, 17, 25, 32, 48, 100, 101, 99]) * rng.randrange(1, 5)
    if kind < 0.9:
        return rng.randrange(40, 1500)
    return rng.randrange(1500, 20000)


def random_command(rng):
    kind = rng.random()
    if kind < 0.08:
        return "click %d %d" % rng.choice(MENU[:3])
    if kind < 0.10:
        return "click %d %d" % MENU[3]
    if kind < 0.20:
        side = rng.choice(list(SIDE.values()))
        weights = [0.3, 0.3, 0.05]
        return "click %d %d" % rng.choices(side, weights)[0]
    if kind < 0.36:
        return "click %d %d" % lines_cell(rng)
    if kind < 0.52:
        return "click %d %d" % combined_cell(rng)
    if kind < 0.54:
        return "click %d %d %d" % (rng.randrange(-5, 650), rng.randrange(-5, 490),
                                   rng.randrange(1, 4))
    if kind < 0.70:
        return "key %d" % rng.choice(KEYS)
    if kind < 0.72:
        return "keyup %d" % rng.choice([13, 13, 37])
    if kind < 0.74:
        return "type " + rng.choice(["Ann", "Bob Smith", "x", "  zed  "] + NAMES_BEYOND_ASCII)
    if kind < 0.76:
        return "focus"
    if kind < 0.77:
        return "close"
    return "wait %d" % random_wait(rng)


# Runs of input that carry a game far: hard drops that fill the well, moves on either board
# (lines, pieces of balls, full boards), long waits for the countdown, and a name entered.
def random_burst(rng):
    kind = rng.randrange(5)
    count = rng.randrange(5, 50)
    if kind == 0:
        start = [rng.choice(["click 100 60", "click 100 200", "dump"])]
        return start + [rng.choice(["key 32"] * 6 + ["key 37", "key 39", "key 38", "wait 16"])
                        for _ in range(count + 30)]
    if kind == 1:
        burst = []
        for _ in range(count):
            burst += ["click %d %d" % combined_cell(rng), "click %d %d" % combined_cell(rng),
                      "wait %d" % rng.randrange(0, 700)]
            if rng.random() < 0.3:
                burst += ["key %d" % rng.choice([32, 37, 39, 40]), "wait %d" % rng.randrange(0, 3000)]
        return burst
    if kind == 2:
        burst = []
        for _ in range(count):
            burst += ["click %d %d" % lines_cell(rng), "click %d %d" % lines_cell(rng),
                      "wait %d" % rng.randrange(0, 500)]
        return burst
    if kind == 3:
        return ["wait %d" % rng.choice([5100, 5099, 5101, 2550, 999])
                for _ in range(count)]
    return ["type " + rng.choice(["Ann", "Bo", "Zed Q"] + NAMES_BEYOND_ASCII), "wait 600",
            "keyup 13", "wait 2500"]


def random_script(rng):
    lines = ["seed %d" % rng.randrange(1, 1000)]
    for _ in range(rng.randrange(20, 160)):
        if rng.random() < 0.12:
            for command in random_burst(rng):
                lines.append(command)
                if rng.random() < 0.2:
                    lines.append("dump")
        else:
            lines.append(random_command(rng))
        if rng.random() < 0.6:
            lines.append("dump")
    lines.append("dump")
    return "\n".join(lines) + "\n"


# Tables of scores below zero, so that every ended game earns a place and reaches the name prompt.
# The odd one holds Windows-1251 names with what a file may hold besides: the unused byte 0x98, a
# zero byte, a length byte above 15, and bytes after the name.
def low_table(odd=False):
    if not odd:
        record = bytes([1]) + b"a" + bytes(14) + (-1).to_bytes(4, "little", signed=True)
        return record * 20
    names = [b"\xcf\xb8\xf2\xf0", b"a\x98b", b"x\x00y", b"\xb9\x88\xa8 \xff" + b"z" * 10]
    table = b""
    for i in range(20):
        name = names[i % len(names)]
        length = 200 if i % 7 == 3 else len(name)
        tail = bytes((i * 37 + k) % 256 for k in range(15 - len(name)))
        table += bytes([length]) + name + tail + (-1 - i).to_bytes(4, "little", signed=True)
    return table


SCORE_FILES = ["tetscores.res", "linscores.res", "brixolorscores.res"]


# A replay test as a script and the score files it starts with (its `file NAME HEX` lines).
def read_test(path):
    commands, files = [], {}
    with open(path) as f:
        for line in f.read().splitlines():
            words = line.split()
            if words and words[0] == "file":
                files[words[1]] = bytes.fromhex(words[2])
            elif not words or words[0] not in ("expect", "size"):
                commands.append(line)
    return "\n".join(commands) + "\n", files


def run(tool, script, images, files):
    folder = tempfile.mkdtemp(prefix="brixolor-compare-")
    try:
        os.symlink(images, os.path.join(folder, "images"))
        for name, content in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        result = subprocess.run([tool], input=script.encode(), cwd=folder,
                                capture_output=True, timeout=600)
        left = ""
        for name in SCORE_FILES:
            path = os.path.join(folder, name)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    left += "file %s %s\n" % (name, f.read().hex())
        return result.returncode, result.stdout.decode(errors="replace") + left
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Keeps the script and both outputs of a difference; returns the status of the comparison.
def report_difference(keep, label, script, old, new):
    keep = keep or tempfile.mkdtemp(prefix="brixolor-difference-")
    os.makedirs(keep, exist_ok=True)
    with open(os.path.join(keep, "script"), "w") as f:
        f.write(script)
    for name, (status, output) in (("old", old), ("new", new)):
        with open(os.path.join(keep, name), "w") as f:
            f.write("status %d\n%s" % (status, output))
    diff = difflib.unified_diff(old[1].splitlines(), new[1].splitlines(), "old", "new",
                                lineterm="", n=1)
    print("%s differs; kept in %s" % (label, keep))
    print("\n".join(list(diff)[:40]))
    return 1


def count_dumps(output):
    return output.count("\nstate ") + output.startswith("state ")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("images")
    parser.add_argument("--scripts", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", default=None)
    parser.add_argument("--tests", nargs="*", default=[])
    args = parser.parse_args()
    images = os.path.abspath(args.images)
    args.old, args.new = os.path.abspath(args.old), os.path.abspath(args.new)
    dumps = 0
    for path in args.tests:
        script, files = read_test(path)
        old = run(args.old, script, images, files)
        new = run(args.new, script, images, files)
        if old != new:
            return report_difference(args.keep, path, script, old, new)
        dumps += count_dumps(old[1])
    if args.tests:
        print("%d replay tests compared, %d dumps, all the same" % (len(args.tests), dumps))
    dumps = 0
    for n in range(args.scripts):
        rng = random.Random(args.seed * 100003 + n)
        script = random_script(rng)
        low_scores = rng.random() < 0.5
        odd = low_scores and rng.random() < 0.5
        files = {name: low_table(odd) for name in SCORE_FILES} if low_scores else {}
        old = run(args.old, script, images, files)
        new = run(args.new, script, images, files)
        if old != new:
            label = "script %d (seed %d, low scores %s)" % (n, args.seed, low_scores)
            return report_difference(args.keep, label, script, old, new)
        dumps += count_dumps(old[1])
    print("%d random scripts compared, %d dumps, all the same" % (args.scripts, dumps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
