// The travelling ball: one cell a step, and on arrival the line checks, the new balls and the
// test for a full board.
#include "lines/lines.h"

#include "core/core.h"

// The whole 9 x 9 square is counted in both games: in the combined game its ninth column and
// row are always empty.
int32_t BallsOnBoard() {
    int32_t balls = 0;
    for (int x = 1; x <= MaxBoardSize; x++) {
        for (int y = 1; y <= MaxBoardSize; y++) {
            if (BoardCell(x, y) != 0)
                balls++;
        }
    }
    return balls;
}

static void Arrive() {
    Lines.StepDueAt = 0;
    PlayEffect(Effect::BallArrived);
    RemoveLinesAndScore();
    PlaceBalls(Lines.LineLength / 2 + 1);
    // The placement may have found no room and ended the game: no line check on a finished board.
    if (!Game.Running) {
        Lines.Moving = false;
        return;
    }
    // A full board ends the game even when the new balls have just completed a line.
    if (BallsOnBoard() == Lines.BoardSize * Lines.BoardSize) {
        Lines.OnGameOver();
        return;
    }
    RemoveLinesWithoutScore();
    Lines.Moving = false;
}

void StepMovingBall() {
    Lines.PathPos++;
    PathCell next = Lines.Path[Lines.PathPos];
    BoardCell(next.X, next.Y) = BoardCell(Lines.MoveX, Lines.MoveY);
    BoardCell(Lines.MoveX, Lines.MoveY) = 0;
    Lines.MoveX = next.X;
    Lines.MoveY = next.Y;
    if (Lines.PathPos < Lines.PathLen)
        return;
    Arrive();
}
