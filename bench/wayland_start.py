#!/usr/bin/env python3
"""Starts the game on a Wayland compositor nested in an X server and prints, on one line, the
milliseconds until its menu shows on the compositor's output and the game's peak resident memory
in MB a second later; then ends it.

Usage: wayland_start.py SCREEN WIDTH HEIGHT FOLDER MENU_BMP -- COMMAND [ARGUMENTS...]

The X server SCREEN (a display name) shows the compositor's output of WIDTH x HEIGHT pixels at
its top-left corner, at scale 1. The menu counts as shown once a strip of pixels of its first
button shows anywhere on the output as the picture has it (the compositor places the window where
it likes). The output is read every few milliseconds.
"""
import signal
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

from first_frame import expected_pixel

PROBE_X, PROBE_Y, PROBE_WIDTH = 96, 62, 8
DEADLINE_S = 20


def picture_pixels(picture, y, x, width):
    return [expected_pixel(picture, column, y) for column in range(x, x + width)]


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def main():
    separator = sys.argv.index("--")
    screen = sys.argv[1]
    width, height = int(sys.argv[2]), int(sys.argv[3])
    folder, menu = sys.argv[4], sys.argv[5]
    command = sys.argv[separator + 1:]
    want = b"".join(p.to_bytes(4, "little") for p in picture_pixels(menu, PROBE_Y, PROBE_X,
                                                                       PROBE_WIDTH))
    root = xdisplay.Display(screen).screen().root
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    shown = None
    try:
        while time.monotonic() - start < DEADLINE_S and process.poll() is None:
            image = root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFF)
            if image.data.find(want) >= 0:
                shown = (time.monotonic() - start) * 1000
                break
            time.sleep(0.002)
        if shown is None:
            print("no-menu no-peak")
            return 1
        time.sleep(1)
        print("%.0f %.1f" % (shown, peak_mb(process.pid)))
        return 0
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
