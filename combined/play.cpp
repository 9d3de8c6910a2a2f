// The combined game as the shell plays it: the drop, the travelling ball, the countdown and the
// bounce woven on the game's clock, the keys that steer a piece of balls or work the board, the
// board's clicks, and the pause that stops the countdown and the drop.
#include "combined/combined.h"

#include "blocks/blocks.h"
#include "core/core.h"
#include "lines/lines.h"

uint64_t CombinedNextDue() {
    uint64_t due = EarlierDue(Blocks.DropDueAt, Lines.StepDueAt);
    return EarlierDue(EarlierDue(due, Combined.CountdownDueAt), BounceDue());
}

static void RunCountdownTenth() {
    Combined.CountdownDueAt = NextTickAfter(Combined.CountdownDueAt, CountdownTickMs);
    CountTenthOfCountdown();
}

// A piece of balls made with no room at the top of the well ends the game once the step that
// made it is over.
void RunCombinedDue() {
    uint64_t due = CombinedNextDue();
    if (due == 0 || due > Now)
        return;
    if (due == Blocks.DropDueAt)
        RunBlocksDue();
    else if (due == Lines.StepDueAt)
        RunBallStep();
    else if (due == Combined.CountdownDueAt)
        RunCountdownTenth();
    else
        TurnBounce();
    if (Game.Running && Combined.PieceHasNoRoom)
        CombinedGameOver();
}

// Enter drops a piece as Space does.
void CombinedKey(int key) {
    if (Game.Paused)
        return;
    if (!Combined.PieceFromBalls) {
        BoardKey(key);
        return;
    }
    SteerPiece(key == KeyEnter ? KeySpace : key);
}

// The board takes clicks only while no piece of balls falls, and not while paused.
void CombinedClick(int x, int y) {
    Lines.CursorShown = false;
    if (Game.Paused || Combined.PieceFromBalls || !Inside(CombinedBoardArea, x, y))
        return;
    PutCursorAt(x - CombinedBoardLeft, y - CombinedBoardTop);
    SelectCell(x - CombinedBoardLeft, y - CombinedBoardTop);
}

// The table covers the well: the well is drawn whole again at the resume.
void PauseCombined() {
    Combined.CountdownWasOn = Combined.CountdownDueAt != 0;
    Combined.CountdownDueAt = 0;
    Combined.FallWasOn = Blocks.DropDueAt != 0;
    Blocks.DropDueAt = 0;
    RequestFullBlocksRepaint();
}

void ResumeCombined() {
    if (Combined.CountdownWasOn)
        StartCountdown();
    if (Combined.FallWasOn)
        StartDrop();
    RestartBounce();
    RequestFullBoardRepaint();
}
