// The board drawn by difference: only the cells that changed since the last draw, plus the
// bouncing selected ball and the cell selected before it; then the score box and the preview.
#include "lines/lines.h"

#include "MainWindow/core.h"

BoardShownState ShownBoard;

const int BounceStep = 3;
const int ScoreBoxLeft = 42;
const int ScoreBoxTop = 220;
const int NextBallsLeft = 37;
const int NextBallsSpacing = 40;
const int NextBallsTop = 100;

static void UpdateBounce() {
    if (Lines.SelX == 0) {
        ShownBoard.Bounce = 0;
        ShownBoard.SelX = 0;
        ShownBoard.SelY = 0;
        return;
    }
    if (Lines.SelX == ShownBoard.SelX && Lines.SelY == ShownBoard.SelY) {
        ShownBoard.Bounce = -ShownBoard.Bounce;
        return;
    }
    ShownBoard.OldSelX = ShownBoard.SelX;
    ShownBoard.OldSelY = ShownBoard.SelY;
    ShownBoard.SelX = Lines.SelX;
    ShownBoard.SelY = Lines.SelY;
    ShownBoard.Bounce = BounceStep;
}

// Draws picture on the board surface and adds where it lies to drawn.
static void DrawOnBoard(int left, int top, const Surface* picture, Rect& drawn) {
    Draw(BoardSurface, left, top, picture);
    drawn =
        UniteRects(drawn, {left, top, left + SurfaceWidth(picture), top + SurfaceHeight(picture)});
}

static void DrawCell(int x, int y, Rect& drawn) {
    bool selected = x == Lines.SelX && y == Lines.SelY;
    bool oldSelected = x == ShownBoard.OldSelX && y == ShownBoard.OldSelY;
    bool changed = ShownBoardCell(x, y) != BoardCell(x, y);
    if (!selected && !oldSelected && !changed)
        return;
    int left = (x - 1) * CellPixels;
    int top = (y - 1) * CellPixels;
    // Erase the ball as the last draw left it, perhaps shifted by its bounce: a cell that changes
    // straight from one ball to another may still show the old ball 3 pixels up, and the new
    // ball would not cover its edge.
    if (selected || oldSelected || changed)
        DrawOnBoard(left, top, CellImage, drawn);
    int shift = selected ? ShownBoard.Bounce : 0;
    int32_t value = BoardCell(x, y);
    if (value == 0)
        DrawOnBoard(left, top + shift, CellImage, drawn);
    else if (value >= 1 && value <= ColourCount)
        DrawOnBoard(left, top + shift, BallImages[value], drawn);
}

// The preview is not cleared first: a new ball picture covers the old one.
void DrawNextBalls() {
    for (int i = 1; i <= NextBallsShown; i++) {
        int32_t colour = Lines.NextBalls[i];
        if (ShownBoard.NextBallsKnown && ShownBoard.NextBalls[i] == colour)
            continue;
        ShownBoard.NextBalls[i] = colour;
        if (colour >= 1 && colour <= ColourCount)
            Draw(BackBuffer, NextBallsLeft + NextBallsSpacing * (i - 1), NextBallsTop,
                 BallImages[colour]);
    }
    ShownBoard.NextBallsKnown = true;
}

void DrawBoard() {
    DropVanishedSelection();
    if (Lines.ShowsScoreAndNextBalls)
        DrawCounter(ShownBoard.Score, Game.Score, ScoreBoxLeft, ScoreBoxTop);
    UpdateBounce();
    Rect drawn = {0, 0, 0, 0};
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            DrawCell(x, y, drawn);
    }
    for (int x = 0; x < BoardSpan; x++) {
        for (int y = 0; y < BoardSpan; y++)
            ShownBoard.Cells[x][y] = Lines.Board[x][y];
    }
    // The back buffer holds the board surface as the last drawing left it, so only the part
    // drawn since goes into it.
    drawn = IntersectRects(drawn, {0, 0, SurfaceWidth(BoardSurface), SurfaceHeight(BoardSurface)});
    DrawPart(BackBuffer, Lines.BoardLeft + drawn.Left, Lines.BoardTop + drawn.Top, BoardSurface,
             drawn);
    if (Lines.ShowsScoreAndNextBalls)
        DrawNextBalls();
    PresentBackBuffer();
}
