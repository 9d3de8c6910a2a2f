#!/usr/bin/python3
"""Finds the game's picture on a screenshot of a whole screen, and checks that it is scaled by
whole pixels. The end-to-end test on Wayland uses it: the compositor places the window where it
likes, and only the screen can be read back.

  picture_on_screen.py find SHOT PICTURE SCALE
      prints "X Y", the screen pixel where PICTURE, each of its pixels a SCALE x SCALE block,
      lies pixel for pixel on SHOT; ends with status 1 when it lies nowhere.
  picture_on_screen.py blocks SHOT X Y WIDTH HEIGHT SCALE
      prints how many pixels of the rectangle differ from the top-left pixel of their
      SCALE x SCALE block: 0 when every block is clean.
"""
import subprocess
import sys

CONVERT = "/usr/bin/convert"


def read_rgb(path, scale=1):
    """The picture's width, height and rows of RGB bytes, each pixel SCALE x SCALE."""
    size = subprocess.run([CONVERT, path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    command = [CONVERT, path]
    if scale > 1:
        command += ["-sample", f"{width * scale}x{height * scale}!"]
    raw = subprocess.run(command + ["-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    width, height = width * scale, height * scale
    rows = [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    return width, height, rows


def find(shot, picture, scale):
    shot_width, shot_height, shot_rows = read_rgb(shot)
    width, height, rows = read_rgb(picture, scale)
    for top in range(shot_height - height + 1):
        start = shot_rows[top].find(rows[0])
        while start >= 0:
            if start % 3 == 0:
                left = start // 3
                if all(shot_rows[top + y][left * 3:(left + width) * 3] == rows[y]
                       for y in range(height)):
                    print(left, top)
                    return 0
            start = shot_rows[top].find(rows[0], start + 1)
    return 1


def blocks(shot, left, top, width, height, scale):
    _, _, rows = read_rgb(shot)
    differing = 0
    for y in range(top, top + height):
        block_top = top + (y - top) // scale * scale
        for x in range(left, left + width):
            block_left = left + (x - left) // scale * scale
            if rows[y][x * 3:x * 3 + 3] != rows[block_top][block_left * 3:block_left * 3 + 3]:
                differing += 1
    print(differing)
    return 0


def main(args):
    if len(args) == 4 and args[0] == "find":
        return find(args[1], args[2], int(args[3]))
    if len(args) == 7 and args[0] == "blocks":
        return blocks(args[1], *(int(a) for a in args[2:]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
