// The falling piece's moves: a row down, a column aside, a quarter turn, and the drop.
#include "blocks/blocks.h"

#include "MainWindow/MainWindow.h"

void StepDown() {
    if (CanMoveDown()) {
        PieceY++;
        return;
    }
    LockPiece();
}

// Every row of the fall is shown; LockPiece sets Landed.
void HardDrop() {
    Landed = false;
    while (!Landed) {
        StepDown();
        DrawBlocksScreen();
    }
}

void MoveLeft() {
    if (CanMoveLeft())
        PieceX--;
}

void MoveRight() {
    if (CanMoveRight())
        PieceX++;
}

// A piece four cells long turns the whole matrix about its centre: cell (a, b) goes to (5 - b, a).
static void TurnWholeMatrix(PieceMatrix& turned) {
    for (int x = 1; x <= PieceSide; x++) {
        for (int y = 1; y <= PieceSide; y++)
            turned.Cells[x][y] = Piece.Cells[y][PieceSide + 1 - x];
    }
}

// A piece within 3 x 3 turns inside its own box, keeping its top row on matrix row 1.
static void TurnWithinBox(PieceMatrix& turned) {
    const int turnSide = 3;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Piece.Cells[a][b] == 0)
                continue;
            turned.Cells[PieceBox.BoxTop + turnSide - b][a - PieceBox.BoxLeft + 1] =
                Piece.Cells[a][b];
        }
    }
}

// A quarter turn clockwise on screen, pushed off the walls first; refused when it would not fit.
void RotatePiece() {
    PieceMatrix turned;
    ClearMatrix(turned);
    const int longest = PieceSide - 1;
    if (PieceBox.BoxRight - PieceBox.BoxLeft == longest ||
        PieceBox.BoxBottom - PieceBox.BoxTop == longest)
        TurnWholeMatrix(turned);
    else
        TurnWithinBox(turned);
    ComputePieceBox(turned);

    int32_t pushed = 0;
    while (PieceX + PieceBox.BoxLeft - 1 < 1) {
        PieceX++;
        pushed++;
    }
    while (PieceX + PieceBox.BoxRight - 1 > WellColumns) {
        PieceX--;
        pushed--;
    }
    if (PieceFits(turned))
        Piece = turned;
    else
        PieceX -= pushed;
    ComputePieceBox(Piece);
}
