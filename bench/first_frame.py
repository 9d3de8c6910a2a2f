#!/usr/bin/env python3
"""Starts a program and prints the milliseconds until its window is visible.

Usage: first_frame.py NAME FOLDER [MENU_BMP] -- COMMAND [ARGUMENTS...]

The program runs with FOLDER as its working directory; the X display comes from DISPLAY. The
window is the first top-level window named NAME. It counts as visible once it is mapped
(IsViewable). With MENU_BMP the time until a pixel of the menu's first button reads back the
colour the picture has there is printed as well: "VISIBLE MENU".
"""
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

PROBE_X, PROBE_Y = 100, 62
DEADLINE_S = 10


def find_window(root, name):
    # A window of another program may go while the tree is read: it is not the one sought.
    try:
        children = root.query_tree().children
    except Exception:
        return None
    for child in children:
        try:
            if child.get_wm_name() == name:
                return child
        except Exception:
            pass
        found = find_window(child, name)
        if found is not None:
            return found
    return None


def expected_pixel(picture, x, y):
    with open(picture, "rb") as bmp:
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
    separator = sys.argv.index("--")
    name, folder = sys.argv[1], sys.argv[2]
    menu = sys.argv[3] if separator > 3 else None
    command = sys.argv[separator + 1:]
    want = expected_pixel(menu, PROBE_X, PROBE_Y) if menu else None
    conn = xdisplay.Display()
    root = conn.screen().root
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    visible = None
    try:
        window = None
        while time.monotonic() - start < DEADLINE_S:
            if window is None:
                window = find_window(root, name)
            if window is not None:
                try:
                    now = (time.monotonic() - start) * 1000
                    if visible is None and window.get_attributes().map_state == X.IsViewable:
                        visible = now
                    if visible is not None and want is None:
                        print("%.1f" % visible)
                        return 0
                    if visible is not None:
                        image = window.get_image(PROBE_X, PROBE_Y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
                        pixel = int.from_bytes(image.data[:4], "little") & 0xFFFFFF
                        if pixel == want:
                            print("%.1f %.1f" % (visible, now))
                            return 0
                except Exception:
                    pass
            time.sleep(0.0005)
        print("timeout", file=sys.stderr)
        return 1
    finally:
        # A peer may ignore the polite signal (ltris did once, and the whole run waited on it).
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
