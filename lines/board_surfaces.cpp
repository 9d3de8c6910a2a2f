// The two board surfaces: the empty grid behind the balls, and the board itself, which is the
// board's part of the back buffer; and the full repaint that a game start and the end of a pause
// ask for.
#include "lines/lines.h"

#include "MainWindow/core.h"

void PrepareBoardSurfaces(int32_t boardSize) {
    int pixels = boardSize * CellPixels;
    SetSurfaceSize(BoardBackSurface, pixels, pixels);
    // Drawn straight into the back buffer, clipped to the board (a bouncing ball of the top row
    // stays inside it), so the board has no pixels of its own to copy.
    SetSurfaceWithin(
        BoardSurface, BackBuffer,
        {Lines.BoardLeft, Lines.BoardTop, Lines.BoardLeft + pixels, Lines.BoardTop + pixels});
    for (int x = 1; x <= boardSize; x++) {
        for (int y = 1; y <= boardSize; y++)
            Draw(BoardBackSurface, (x - 1) * CellPixels, (y - 1) * CellPixels, CellImage);
    }
}

void RequestFullBoardRepaint() {
    Draw(BoardSurface, 0, 0, BoardBackSurface);
    ShownBoard.Score.Known = false;
    ShownBoard.NextBallsKnown = false;
    // -1 is never a cell's value when the board is drawn, so every cell counts as changed.
    for (int x = -BoardMargin; x < BoardSpan - BoardMargin; x++) {
        for (int y = -BoardMargin; y < BoardSpan - BoardMargin; y++)
            ShownBoardCell(x, y) = -1;
    }
}
