// The board drawn by difference: only the cells that changed since the last draw, plus the
// bouncing selected ball and the cell selected before it; then the score box and the preview.
#include "lines/lines.h"

#include "core/core.h"

LinesShownState LinesShown;

const int BounceStep = 3;
const int ScoreBoxLeft = 42;
const int ScoreBoxTop = 220;
const int NextBallsLeft = 37;
const int NextBallsSpacing = 40;
const int NextBallsTop = 100;

static void UpdateBounce() {
    if (Lines.SelX == 0) {
        LinesShown.Bounce = 0;
        LinesShown.SelX = 0;
        LinesShown.SelY = 0;
        return;
    }
    if (Lines.SelX == LinesShown.SelX && Lines.SelY == LinesShown.SelY) {
        LinesShown.Bounce = -LinesShown.Bounce;
        return;
    }
    LinesShown.OldSelX = LinesShown.SelX;
    LinesShown.OldSelY = LinesShown.SelY;
    LinesShown.SelX = Lines.SelX;
    LinesShown.SelY = Lines.SelY;
    LinesShown.Bounce = BounceStep;
}

// The cursor cell as it is to be shown, 0 for none.
static int32_t CursorXToShow() {
    return Lines.CursorShown ? Lines.CursorX : 0;
}

static void DrawCell(int x, int y) {
    bool selected = x == Lines.SelX && y == Lines.SelY;
    bool oldSelected = x == LinesShown.OldSelX && y == LinesShown.OldSelY;
    bool changed = LinesShownCell(x, y) != BoardCell(x, y);
    bool cursor = x == CursorXToShow() && y == Lines.CursorY;
    bool shownCursor = x == LinesShown.CursorX && y == LinesShown.CursorY;
    if (!selected && !oldSelected && !changed && cursor == shownCursor)
        return;
    int left = (x - 1) * CellPixels;
    int top = (y - 1) * CellPixels;
    // Erase the ball as the last draw left it, perhaps shifted by its bounce: a cell that changes
    // straight from one ball to another may still show the old ball 3 pixels up, and the new
    // ball would not cover its edge. An empty cell is then drawn already.
    Draw(BoardSurface, left, top, CellImage);
    int shift = selected ? LinesShown.Bounce : 0;
    int32_t value = BoardCell(x, y);
    if (value >= 1 && value <= ColourCount)
        Draw(BoardSurface, left, top + shift, BallImages[value]);
    if (cursor)
        DrawFocusFrame(BoardSurface, {left, top, left + CellPixels, top + CellPixels});
}

// The preview is not cleared first: a new ball picture covers the old one.
void DrawNextBalls() {
    for (int i = 1; i <= NextBallsShown; i++) {
        int32_t colour = Lines.NextBalls[i];
        if (LinesShown.NextBallsKnown && LinesShown.NextBalls[i] == colour)
            continue;
        LinesShown.NextBalls[i] = colour;
        if (colour >= 1 && colour <= ColourCount)
            Draw(BackBuffer, NextBallsLeft + NextBallsSpacing * (i - 1), NextBallsTop,
                 BallImages[colour]);
    }
    LinesShown.NextBallsKnown = true;
}

bool BoardShownAsItIs() {
    if (Lines.SelX != 0 || LinesShown.SelX != 0 || LinesShown.SelY != 0)
        return false;
    if (LinesShown.CursorX != CursorXToShow() ||
        (LinesShown.CursorX != 0 && LinesShown.CursorY != Lines.CursorY))
        return false;
    for (int x = 0; x < BoardSpan; x++) {
        for (int y = 0; y < BoardSpan; y++) {
            if (LinesShown.Cells[x][y] != Lines.Board[x][y])
                return false;
        }
    }
    if (!Lines.ShowsScoreAndNextBalls)
        return true;
    if (!LinesShown.Score.Known || LinesShown.Score.Value != Game.Score)
        return false;
    if (!LinesShown.NextBallsKnown)
        return false;
    for (int i = 1; i <= NextBallsShown; i++) {
        if (LinesShown.NextBalls[i] != Lines.NextBalls[i])
            return false;
    }
    return true;
}

void DrawBoard() {
    DropVanishedSelection();
    if (Lines.ShowsScoreAndNextBalls)
        DrawCounter(LinesShown.Score, Game.Score, ScoreBoxLeft, ScoreBoxTop);
    UpdateBounce();
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            DrawCell(x, y);
    }
    for (int x = 0; x < BoardSpan; x++) {
        for (int y = 0; y < BoardSpan; y++)
            LinesShown.Cells[x][y] = Lines.Board[x][y];
    }
    LinesShown.CursorX = CursorXToShow();
    LinesShown.CursorY = Lines.CursorY;
    if (Lines.ShowsScoreAndNextBalls)
        DrawNextBalls();
    PresentBackBuffer();
}
