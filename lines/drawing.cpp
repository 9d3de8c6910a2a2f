// The board drawn by difference: only the cells that changed since the last draw, the selected
// ball when it bounced or the selection moved; then the score box and the preview.
#include "lines/lines.h"

#include "core/core.h"

LinesShownState LinesShown;

const int ScoreBoxLeft = 42;
const int ScoreBoxTop = 220;
const int NextBallsLeft = 37;
const int NextBallsSpacing = 40;
const int NextBallsTop = 100;

// The cursor cell as it is to be shown, 0 for none.
static int32_t CursorXToShow() {
    return Lines.CursorShown ? Lines.CursorX : 0;
}

// The shift a cell's ball is drawn with, and with which it shows: only the selected ball's
// differs from 0.
static int32_t ShiftToShow(int x, int y) {
    return x == Lines.SelX && y == Lines.SelY ? Lines.Bounce : 0;
}

static int32_t ShownShift(int x, int y) {
    return x == LinesShown.SelX && y == LinesShown.SelY ? LinesShown.Bounce : 0;
}

static void DrawCell(int x, int y) {
    int shift = ShiftToShow(x, y);
    bool changed = LinesShownCell(x, y) != BoardCell(x, y) || shift != ShownShift(x, y);
    bool cursor = x == CursorXToShow() && y == Lines.CursorY;
    bool shownCursor = x == LinesShown.CursorX && y == LinesShown.CursorY;
    if (!changed && cursor == shownCursor)
        return;
    int left = (x - 1) * CellPixels;
    int top = (y - 1) * CellPixels;
    // Erase the ball as the last draw left it, perhaps shifted by its bounce: a cell that changes
    // straight from one ball to another may still show the old ball 3 pixels up, and the new
    // ball would not cover its edge. An empty cell is then drawn already.
    Draw(BoardSurface, left, top, CellImage);
    int32_t value = BoardCell(x, y);
    if (value >= 1 && value <= ColourCount)
        Draw(BoardSurface, left, top + shift, BallImages[value]);
    if (cursor)
        DrawFocusFrame(BoardSurface, {left, top, left + CellPixels, top + CellPixels});
}

// The preview is not cleared first: a new ball picture covers the old one.
static void DrawNextBalls() {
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

void DrawBoard() {
    if (Lines.ShowsScoreAndNextBalls)
        DrawCounter(LinesShown.Score, Game.Score, ScoreBoxLeft, ScoreBoxTop);
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            DrawCell(x, y);
    }
    for (int x = 0; x < BoardSpan; x++) {
        for (int y = 0; y < BoardSpan; y++)
            LinesShown.Cells[x][y] = Lines.Board[x][y];
    }
    LinesShown.SelX = Lines.SelX;
    LinesShown.SelY = Lines.SelY;
    LinesShown.Bounce = Lines.Bounce;
    LinesShown.CursorX = CursorXToShow();
    LinesShown.CursorY = Lines.CursorY;
    if (Lines.ShowsScoreAndNextBalls)
        DrawNextBalls();
}
