#!/usr/bin/python3
# Small X client for the end-to-end tests, with python3-xlib:
#   xclient.py bind TEXT               binds every non-ASCII character of TEXT to a spare keycode, so
#                                      that `xdotool type` finds it on the keyboard instead of
#                                      remapping a key for each character, which races with the
#                                      program's own lookup and can lose characters
#   xclient.py cover X Y W H SECONDS   maps an override-redirect window over the rectangle for a
#                                      while, then destroys it (the window below is exposed)
#   xclient.py window NAME             maps a window named NAME that the window manager frames and
#                                      focuses, and keeps it until killed
#   xclient.py resources TEXT          sets the X resources of the display (RESOURCE_MANAGER on
#                                      the root), as xrdb does
#   xclient.py white WINDOW X Y W H COUNT SECONDS
#                                      reads the rectangle of the window again and again, about 50
#                                      times a second, and prints "white" (flushed) the first time it
#                                      holds more than COUNT pure white pixels, then ends; ends
#                                      without a word after SECONDS. One process that keeps its
#                                      connection samples far more often than a screenshot tool
#                                      started anew each time, so a screen shown for a moment is
#                                      seen even on a busy machine
import array
import sys
import time

from Xlib import X, Xatom, display


def bind(text):
    d = display.Display()
    first = d.display.info.min_keycode
    count = d.display.info.max_keycode - first + 1
    mapping = d.get_keyboard_mapping(first, count)
    bound = {keysym for row in mapping for keysym in row}
    spare = [first + i for i, row in enumerate(mapping) if not any(row)]
    for character in dict.fromkeys(text):
        keysym = 0x01000000 | ord(character)  # the Unicode keysym
        if ord(character) < 0x80 or keysym in bound:
            continue
        if not spare:
            sys.exit("no spare keycode for " + character)
        keycode = spare.pop()
        width = len(mapping[0])
        d.change_keyboard_mapping(keycode, [[keysym, keysym] + [0] * (width - 2)])
        bound.add(keysym)
    d.sync()
    d.close()


def cover(x, y, width, height, seconds):
    d = display.Display()
    screen = d.screen()
    window = screen.root.create_window(
        x, y, width, height, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
        background_pixel=screen.white_pixel, override_redirect=True)
    window.map()
    d.sync()
    time.sleep(seconds)
    window.destroy()
    d.sync()
    d.close()


def window(name):
    d = display.Display()
    screen = d.screen()
    w = screen.root.create_window(
        10, 10, 200, 100, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
        background_pixel=screen.white_pixel, event_mask=X.ExposureMask)
    w.set_wm_name(name)
    w.map()
    d.sync()
    while True:
        d.next_event()


def resources(text):
    d = display.Display()
    root = d.screen().root
    root.change_property(d.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                         text.encode())
    d.sync()
    d.close()


def white(window_id, x, y, width, height, count, seconds):
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        image = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        pixels = array.array("I", image.data)
        # 32 bits a pixel; the top byte is padding, which the server may fill either way.
        if pixels.count(0x00FFFFFF) + pixels.count(0xFFFFFFFF) > count:
            print("white", flush=True)
            break
        time.sleep(0.02)
    d.close()


def main():
    command = sys.argv[1]
    if command == "bind":
        bind(sys.argv[2])
    elif command == "cover":
        x, y, width, height = (int(v) for v in sys.argv[2:6])
        cover(x, y, width, height, float(sys.argv[6]))
    elif command == "window":
        window(sys.argv[2])
    elif command == "resources":
        resources(sys.argv[2])
    elif command == "white":
        window_id = int(sys.argv[2], 0)
        x, y, width, height, count = (int(v) for v in sys.argv[3:8])
        white(window_id, x, y, width, height, count, float(sys.argv[8]))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
