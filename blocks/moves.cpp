// The falling piece's moves: a row down, a column aside, a quarter turn, and the drop.
#include "blocks/blocks.h"

#include "core/core.h"

void StepDown() {
    if (CanMoveDown()) {
        Blocks.PieceY++;
        return;
    }
    LockPiece();
}

// LockPiece sets Landed. The hard landing's sound cuts the soft one the lock began.
void HardDrop() {
    Blocks.Landed = false;
    while (!Blocks.Landed)
        StepDown();
    PlayEffect(Effect::HardLanding);
}

void MoveLeft() {
    if (!CanMoveLeft())
        return;
    Blocks.PieceX--;
    PlayEffect(Effect::Move);
}

void MoveRight() {
    if (!CanMoveRight())
        return;
    Blocks.PieceX++;
    PlayEffect(Effect::Move);
}

// A piece four cells long turns the whole matrix about its centre: cell (a, b) goes to (5 - b, a).
static void TurnWholeMatrix(PieceMatrix& turned) {
    for (int x = 1; x <= PieceSide; x++) {
        for (int y = 1; y <= PieceSide; y++)
            turned.Cells[x][y] = Blocks.Piece.Cells[y][PieceSide + 1 - x];
    }
}

// A piece within 3 x 3 turns inside its own box, keeping its top row on matrix row 1.
static void TurnWithinBox(PieceMatrix& turned) {
    const PieceExtent& box = Blocks.PieceBox;
    const int turnSide = 3;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Blocks.Piece.Cells[a][b] == 0)
                continue;
            turned.Cells[box.BoxTop + turnSide - b][a - box.BoxLeft + 1] = Blocks.Piece.Cells[a][b];
        }
    }
}

// A quarter turn clockwise on screen, pushed off the walls first; refused when it would not fit.
void RotatePiece() {
    PieceMatrix turned;
    ClearMatrix(turned);
    const int longest = PieceSide - 1;
    if (Blocks.PieceBox.BoxRight - Blocks.PieceBox.BoxLeft == longest ||
        Blocks.PieceBox.BoxBottom - Blocks.PieceBox.BoxTop == longest)
        TurnWholeMatrix(turned);
    else
        TurnWithinBox(turned);
    PieceExtent turnedBox = PieceBoxOf(turned);

    int32_t pushed = 0;
    while (Blocks.PieceX + turnedBox.BoxLeft - 1 < 1) {
        Blocks.PieceX++;
        pushed++;
    }
    while (Blocks.PieceX + turnedBox.BoxRight - 1 > WellColumns) {
        Blocks.PieceX--;
        pushed--;
    }
    if (PieceFits(turned)) {
        Blocks.Piece = turned;
        PlayEffect(Effect::Turn);
    } else {
        Blocks.PieceX -= pushed;
    }
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
}
