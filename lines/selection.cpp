// Clicks on the board: a click on a ball selects it, a click on an empty cell sends the
// selected ball there.
#include "lines/lines.h"

#include "core/core.h"

// A ball selected anew bounces down first.
void SelectBall(int32_t x, int32_t y) {
    Lines.SelX = x;
    Lines.SelY = y;
    Lines.Bounce = BounceStep;
    Lines.BounceDueAt = Now + BounceStepMs;
    PlayEffect(Effect::BallSelected);
}

void ClearSelection() {
    Lines.SelX = 0;
    Lines.SelY = 0;
    Lines.Bounce = 0;
    Lines.BounceDueAt = 0;
}

void DropVanishedSelection() {
    if (Lines.SelX != 0 && BoardCell(Lines.SelX, Lines.SelY) <= 0)
        ClearSelection();
}

void SelectCell(int32_t px, int32_t py) {
    if (Lines.Moving)
        return;
    DropVanishedSelection();
    int32_t x = px / CellPixels + 1;
    int32_t y = py / CellPixels + 1;
    if (Lines.SelX == 0) {
        if (BoardCell(x, y) != 0)
            SelectBall(x, y);
        return;
    }
    FindPath(x, y);
}

void PlaceCursorInTheMiddle() {
    Lines.CursorX = (Lines.BoardSize + 1) / 2;
    Lines.CursorY = Lines.CursorX;
}

void PutCursorAt(int32_t px, int32_t py) {
    Lines.CursorShown = false;
    int32_t x = px / CellPixels + 1, y = py / CellPixels + 1;
    if (x < 1 || x > Lines.BoardSize || y < 1 || y > Lines.BoardSize)
        return;
    Lines.CursorX = x;
    Lines.CursorY = y;
}

void MoveCursor(int dx, int dy) {
    Lines.CursorShown = true;
    int32_t x = Lines.CursorX + dx, y = Lines.CursorY + dy;
    if (x >= 1 && x <= Lines.BoardSize)
        Lines.CursorX = x;
    if (y >= 1 && y <= Lines.BoardSize)
        Lines.CursorY = y;
}
