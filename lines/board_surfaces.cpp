// The board surface, which is the board's part of the back buffer, and the full repaint that a
// game start and the end of a pause ask for.
#include "lines/lines.h"

#include "core/core.h"

void PlaceBoardSurface(int32_t boardSize) {
    int pixels = boardSize * CellPixels;
    // Drawn straight into the back buffer, clipped to the board (a bouncing ball of the top row
    // stays inside it), so the board has no pixels of its own to copy.
    SetSurfaceWithin(
        BoardSurface, BackBuffer,
        {Lines.BoardLeft, Lines.BoardTop, Lines.BoardLeft + pixels, Lines.BoardTop + pixels});
}

// Nothing is drawn here: the next drawing paints every cell, its empty cell first, which covers
// the whole board.
void RequestFullBoardRepaint() {
    LinesShown.Score.Known = false;
    LinesShown.NextBallsKnown = false;
    // -1 is never a cell's value when the board is drawn, so every cell counts as changed.
    for (int x = -BoardMargin; x < BoardSpan - BoardMargin; x++) {
        for (int y = -BoardMargin; y < BoardSpan - BoardMargin; y++)
            LinesShownCell(x, y) = -1;
    }
}
