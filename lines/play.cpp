// The colour-lines game as the shell plays it: the travelling ball and the selected ball's
// bounce on the game's clock, the board's clicks and keys, and the pause.
#include "lines/lines.h"

#include "core/core.h"

uint64_t BounceDue() {
    return Lines.SelX != 0 && !Game.Paused ? Lines.BounceDueAt : 0;
}

// The next step is set before the step: the arrival stops the ball.
void RunBallStep() {
    Lines.StepDueAt = NextTickAfter(Lines.StepDueAt, BallStepMs);
    StepMovingBall();
}

void TurnBounce() {
    Lines.BounceDueAt = NextTickAfter(Lines.BounceDueAt, BounceStepMs);
    Lines.Bounce = -Lines.Bounce;
}

uint64_t LinesNextDue() {
    return EarlierDue(Lines.StepDueAt, BounceDue());
}

// At the same moment the ball's step comes first.
void RunLinesDue() {
    uint64_t due = LinesNextDue();
    if (due == 0 || due > Now)
        return;
    if (due == Lines.StepDueAt)
        RunBallStep();
    else
        TurnBounce();
}

bool BoardKey(int key) {
    switch (key) {
    case KeyLeft:
        MoveCursor(-1, 0);
        return true;
    case KeyRight:
        MoveCursor(1, 0);
        return true;
    case KeyUp:
        MoveCursor(0, -1);
        return true;
    case KeyDown:
        MoveCursor(0, 1);
        return true;
    case KeyEnter:
    case KeySpace:
        Lines.CursorShown = true;
        SelectCell((Lines.CursorX - 1) * CellPixels + CellPixels / 2,
                   (Lines.CursorY - 1) * CellPixels + CellPixels / 2);
        return true;
    }
    return false;
}

// The table covers a paused board: a move made on it unseen would be a trap.
void LinesKey(int key) {
    if (Game.Paused)
        return;
    BoardKey(key);
}

// The mouse puts the cursor away until the keyboard is used again; a click on the board takes it
// along to the cell clicked.
void LinesClick(int x, int y) {
    if (Game.Paused)
        return;
    Lines.CursorShown = false;
    if (!Inside(LinesBoardArea, x, y))
        return;
    PutCursorAt(x - LinesBoardLeft, y - LinesBoardTop);
    SelectCell(x - LinesBoardLeft, y - LinesBoardTop);
}

// The bounce waited while the table covered the board.
void RestartBounce() {
    if (Lines.SelX != 0)
        Lines.BounceDueAt = Now + BounceStepMs;
}

// The table covered the board: every cell is drawn again.
void ResumeLines() {
    RequestFullBoardRepaint();
    RestartBounce();
}
