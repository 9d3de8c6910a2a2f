// The board with its empty margin, the supply of next balls and the random placement of new
// balls, which is also the test for a board without room.
#include "lines/lines.h"

#include "core/core.h"

LinesGame Lines;

void FillNextBalls(int32_t count) {
    for (int k = 1; k <= count; k++)
        Lines.NextBalls[k] = Random(ColourCount) + 1;
}

// Draws cells at random, column first, until one is empty; false when none was found in time.
static bool PlaceBall(int32_t colour) {
    for (int draw = 1; draw <= PlacementDrawLimit; draw++) {
        int32_t x = Random(Lines.BoardSize) + 1;
        int32_t y = Random(Lines.BoardSize) + 1;
        if (BoardCell(x, y) == 0) {
            BoardCell(x, y) = colour;
            return true;
        }
    }
    return false;
}

void PlaceBalls(int32_t count) {
    // A move that removed a line brings no new balls.
    if (!Lines.Removed) {
        for (int k = 1; k <= count; k++) {
            if (!PlaceBall(Lines.NextBalls[k])) {
                Lines.OnGameOver();
                return;
            }
        }
        FillNextBalls(count);
        PlayEffect(Effect::NewBalls);
    }
    if (!Lines.PlacementKeepsSelection)
        ClearSelection();
}
