// What the benchmarks share: one headless window for the whole program, and a well half full.
#pragma once

#include "blocks/blocks.h"
#include "shell/shell.h"
#include "tests/harness.h"

#include <cstdlib>

inline void OpenWindowOnce() {
    static bool windowOpen = false;
    if (windowOpen)
        return;
    EnterGameFolder();
    if (!StartWindow(1))
        std::abort();
    windowOpen = true;
}

// The lower half of the well settled in a checker of colours: 50 blocks to draw on every redraw.
inline void SettleCheckeredHalfWell() {
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = WellRows / 2 + 1; y <= WellRows; y++) {
            if ((x + y) % 2 == 0)
                Blocks.Well[x][y] = (x + y) % ColourCount + 1;
        }
    }
}
