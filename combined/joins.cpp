// Where the two halves of the combined game feed each other: vanished balls become a falling
// piece, a lock restarts the countdown, and cleared rows take balls off the board.
#include "combined/combined.h"

#include "MainWindow/MainWindow.h"
#include "blocks/blocks.h"
#include "lines/lines.h"

void CombinedPieceLocked() {
    EnableTimer(AddBallsTimer);
    Combined.Countdown = 0;
    Combined.PieceFromBalls = false;
    ClearMatrix(Blocks.Piece);
}

void CombinedMoveStarted() {
    DisableTimer(AddBallsTimer);
    Combined.Countdown = 0;
}

void CombinedRowsCleared(int32_t rows) {
    // With fewer balls left than rows cleared, every ball goes and the search stops.
    int toRemove = rows;
    int balls = BallsOnBoard();
    if (toRemove > balls)
        toRemove = balls;
    while (toRemove > 0) {
        int x = Random(Lines.BoardSize) + 1;
        int y = Random(Lines.BoardSize) + 1;
        if (BoardCell(x, y) > 0) {
            BoardCell(x, y) = 0;
            toRemove--;
        }
    }
}

void CombinedLinesChecked() {
    if (Lines.Removed) {
        // A piece holds at most 16 cells: a larger removal makes a full 16-cell piece.
        int cells = Lines.RemovedCount < MaxPieceCells ? Lines.RemovedCount : MaxPieceCells;
        PieceMatrix grown;
        GeneratePiece(cells, Lines.RemovedColour, grown);
        Blocks.Piece = grown;
        ComputePieceBox(Blocks.Piece);
        EnableTimer(DropTimer);
        Combined.PieceFromBalls = true;
        DisableTimer(AddBallsTimer);
        return;
    }
    if (!Combined.PieceFromBalls) {
        EnableTimer(AddBallsTimer);
        Combined.Countdown = 0;
    }
}
