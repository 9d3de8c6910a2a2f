#!/usr/bin/env python3
"""Starts the game and prints the milliseconds until its window shows the menu.

Usage: first_frame.py GAME FOLDER. The X display comes from DISPLAY. The window counts as
showing the menu once it is mapped and a pixel of the menu's exit button area reads back the
colour the menu picture has there.
"""
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

CAPTION = "Brixolor v0.92b"


def find_window(conn, root):
    for child in root.query_tree().children:
        try:
            if child.get_wm_name() == CAPTION:
                return child
        except Exception:
            pass
        found = find_window(conn, child)
        if found is not None:
            return found
    return None


def expected_pixel(folder, x, y):
    with open(folder + "/images/firstscreen.bmp", "rb") as bmp:
        data = bmp.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little")
    height = int.from_bytes(data[22:26], "little", signed=True)
    bits = int.from_bytes(data[28:30], "little")
    row_bytes = (width * bits // 8 + 3) & ~3
    row = height - 1 - y if height > 0 else y
    at = offset + row * row_bytes + x * bits // 8
    blue, green, red = data[at], data[at + 1], data[at + 2]
    return (red << 16) | (green << 8) | blue


def main():
    game, folder = sys.argv[1], sys.argv[2]
    probe_x, probe_y = 100, 62
    want = expected_pixel(folder, probe_x, probe_y)
    conn = xdisplay.Display()
    root = conn.screen().root
    start = time.monotonic()
    process = subprocess.Popen([game], cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.monotonic() - start < 10:
            if window is None:
                window = find_window(conn, root)
            if window is not None:
                try:
                    if window.get_attributes().map_state == X.IsViewable:
                        image = window.get_image(probe_x, probe_y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
                        pixel = int.from_bytes(image.data[:4], "little") & 0xFFFFFF
                        if pixel == want:
                            print("%.1f" % ((time.monotonic() - start) * 1000))
                            return 0
                except Exception:
                    pass
            time.sleep(0.0005)
        print("timeout", file=sys.stderr)
        return 1
    finally:
        process.terminate()
        process.wait()


if __name__ == "__main__":
    sys.exit(main())
