// Where the two halves of the combined game feed each other: vanished balls become a falling
// piece, a lock restarts the countdown, and cleared rows take balls off the board; and the end of
// the game, whichever half sees it.
#include "combined/combined.h"

#include "blocks/blocks.h"
#include "core/core.h"
#include "lines/lines.h"

const int32_t BonusPerExtraCell = 10; // a piece of balls: each cell beyond four

void CombinedPieceLocked() {
    StartCountdown();
    Combined.Countdown = 0;
    Combined.PieceFromBalls = false;
    ClearMatrix(Blocks.Piece);
}

void CombinedMoveStarted() {
    Combined.CountdownDueAt = 0;
    Combined.Countdown = 0;
}

void CombinedRowsCleared(int32_t rows) {
    int32_t steps = Blocks.RowsCleared / RowsPerLevel;
    if (steps >= 1 && steps < HighestLevel)
        Blocks.Level = steps + 1;
    // With fewer balls left than rows cleared, every ball goes and the search stops.
    int toRemove = rows;
    int balls = BallsOnBoard();
    if (toRemove > balls)
        toRemove = balls;
    Combined.RowsTakingBalls += toRemove;
    while (toRemove > 0) {
        int x = Random(Lines.BoardSize) + 1;
        int y = Random(Lines.BoardSize) + 1;
        if (BoardCell(x, y) > 0) {
            BoardCell(x, y) = 0;
            toRemove--;
        }
    }
    DropVanishedSelection();
}

void CombinedLinesChecked() {
    if (Lines.Removed) {
        // A piece holds at most 16 cells: a larger removal makes a full 16-cell piece.
        int cells = Lines.RemovedCount < MaxPieceCells ? Lines.RemovedCount : MaxPieceCells;
        if (cells > BlocksPieceCells)
            Game.Score += BonusPerExtraCell * (cells - BlocksPieceCells);
        Combined.BallsIntoPieces += cells;
        PieceMatrix grown;
        GeneratePiece(cells, Lines.RemovedColour, grown);
        Blocks.Piece = grown;
        PlacePieceAtTop();
        Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
        // Tested where it is made, the piece ends the game at the end of the step that made it:
        // the rest of the move or of the timed supply comes first.
        Combined.PieceHasNoRoom = PieceOnFilledCells();
        StartDrop();
        Combined.PieceFromBalls = true;
        PlayEffect(Effect::BallPiece);
        // The arrows steer the piece now: a lit cursor would say they work the board.
        Lines.CursorShown = false;
        Combined.CountdownDueAt = 0;
        return;
    }
    if (!Combined.PieceFromBalls) {
        StartCountdown();
        Combined.Countdown = 0;
    }
}

void CombinedGameOver() {
    Game.Running = false;
    Game.Ended = true;
    Lines.Moving = false;
}
