#!/usr/bin/env python3
"""Starts a program and prints the milliseconds until its window is visible.

Usage: first_frame.py NAME FOLDER [MENU_BMP] -- COMMAND [ARGUMENTS...]

The program runs with FOLDER as its working directory; the X display comes from DISPLAY. Its
window is visible once a top-level window named NAME is viewable: the window that
`xdotool search --onlyvisible --name` finds, and the moment a player sees it. Printed beside it:
the CPU time the program had used by then, its threads' together, which a machine busy with
other work lengthens far less than the time itself. With MENU_BMP the time until a pixel of the
menu's first button reads back the colour the picture has there is printed as well:
"VISIBLE CPU MENU".

The timer waits for the X server's notices of windows made, mapped and named instead of asking
it in a loop: a timer that asks keeps a core and the X server busy while the program starts,
which slows the start it times, and a start that talks to the X server more than another by more.
"""
import glob
import select
import subprocess
import sys
import time

from Xlib import X, Xatom, display as xdisplay

PROBE_X, PROBE_Y = 100, 62
DEADLINE_S = 10
PROBE_EVERY_S = 0.0005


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


def shown_with_name(window, name):
    # A window may go again before it is asked about: it is not the one sought.
    try:
        return (window.get_wm_name() == name and
                window.get_attributes().map_state == X.IsViewable)
    except Exception:
        return False


def wait_until_shown(conn, name, start, name_atoms):
    """The window and the moment its notice came, once it is viewable and named; None at the
    deadline."""
    while time.monotonic() - start < DEADLINE_S:
        if not conn.pending_events():
            select.select([conn.fileno()], [], [], DEADLINE_S - (time.monotonic() - start))
            continue
        event = conn.next_event()
        noticed = time.monotonic()
        if event.type == X.CreateNotify:
            # Its name and its mapping from now on come as notices of its own; what it had
            # before the window was watched is asked once.
            try:
                event.window.change_attributes(
                    event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
            except Exception:
                continue
        elif event.type == X.PropertyNotify:
            # Only a new name can make the window the one sought; the timer asks the X server
            # nothing about the program's other properties, to add no more to its start.
            if event.atom not in name_atoms:
                continue
        elif event.type != X.MapNotify:
            continue
        if shown_with_name(event.window, name):
            return event.window, noticed
    return None, None


def cpu_ms(pid):
    """The CPU time of the process's threads so far, from the scheduler's own count."""
    total = 0
    for task in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            with open(task) as counts:
                total += int(counts.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total / 1e6


def wait_for_menu(window, want, start):
    """True once the probe pixel shows the menu's colour, False at the deadline."""
    while time.monotonic() - start < DEADLINE_S:
        try:
            image = window.get_image(PROBE_X, PROBE_Y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
            if int.from_bytes(image.data[:4], "little") & 0xFFFFFF == want:
                return True
        except Exception:
            pass
        time.sleep(PROBE_EVERY_S)
    return False


def main():
    separator = sys.argv.index("--")
    name, folder = sys.argv[1], sys.argv[2]
    menu = sys.argv[3] if separator > 3 else None
    command = sys.argv[separator + 1:]
    want = expected_pixel(menu, PROBE_X, PROBE_Y) if menu else None
    conn = xdisplay.Display()
    root = conn.screen().root
    name_atoms = (Xatom.WM_NAME, conn.intern_atom("_NET_WM_NAME"))
    # Top-level windows made and mapped (with no window manager, the root's children).
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window, shown = wait_until_shown(conn, name, start, name_atoms)
        if window is None:
            print("timeout", file=sys.stderr)
            return 1
        cpu = cpu_ms(process.pid)
        visible = (shown - start) * 1000
        if want is None:
            print("%.1f %.1f" % (visible, cpu))
            return 0
        if not wait_for_menu(window, want, start):
            print("timeout", file=sys.stderr)
            return 1
        print("%.1f %.1f %.1f" % (visible, cpu, (time.monotonic() - start) * 1000))
        return 0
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
