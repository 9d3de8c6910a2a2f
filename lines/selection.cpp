// Clicks on the board: a click on a ball selects it, a click on an empty cell sends the
// selected ball there.
#include "lines/selection.h"
#include "lines/lines.h"

#include "MainWindow/MainWindow.h"

int32_t SelX, SelY;
bool Moving;

void DropVanishedSelection() {
    if (SelX != 0 && BoardCell(SelX, SelY) <= 0) {
        SelX = 0;
        SelY = 0;
    }
}

void SelectCell(int32_t px, int32_t py) {
    if (Moving || PieceFromBalls)
        return;
    DropVanishedSelection();
    int32_t x = px / CellPixels + 1;
    int32_t y = py / CellPixels + 1;
    if (SelX == 0) {
        if (BoardCell(x, y) != 0) {
            SelX = x;
            SelY = y;
        }
        return;
    }
    FindPath(x, y);
}
