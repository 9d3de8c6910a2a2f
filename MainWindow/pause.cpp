// The pause / high-score and back-to-menu side buttons of all three games.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

// Pausing a paused game, or resuming a running one, changes nothing: what the pause keeps of the
// stopped timers must survive a second call. The table drawn over the well makes the next drawing
// of the falling-block screen draw all of it, at the resume or before.
void PauseGame() {
    if (!Game.Running || Game.Paused)
        return;
    Game.Paused = true;
    switch (Game.Mode) {
    case ModeBlocks:
        DrawBlocksScores();
        RequestFullBlocksRepaint();
        Blocks.DropDueAt = 0;
        break;
    case ModeLines:
        DrawLinesScores();
        DisableTimer(LinesTimer);
        break;
    case ModeCombined:
        // A ball still travelling may bring a falling piece during the pause: its first redraw
        // draws the whole well over the table.
        DrawCombinedScores();
        RequestFullBlocksRepaint();
        Combined.CountdownWasOn = AddBallsTimer.Enabled;
        DisableTimer(AddBallsTimer);
        Combined.FallWasOn = DropRuns();
        Blocks.DropDueAt = 0;
        DisableTimer(BrixolorTimer);
        break;
    }
}

void ResumeGame() {
    if (!Game.Running || !Game.Paused)
        return;
    Game.Paused = false;
    switch (Game.Mode) {
    case ModeBlocks:
        DrawBlocksScreen();
        PresentBackBuffer();
        StartDrop();
        break;
    case ModeLines:
        DrawBoard();
        PresentBackBuffer();
        EnableTimer(LinesTimer);
        RequestFullBoardRepaint();
        break;
    case ModeCombined:
        DrawBoard();
        PresentBackBuffer();
        EnableTimer(BrixolorTimer);
        if (Combined.CountdownWasOn)
            EnableTimer(AddBallsTimer);
        if (Combined.FallWasOn)
            StartDrop();
        RequestFullBoardRepaint();
        break;
    }
}

void TogglePause() {
    if (Game.Paused)
        ResumeGame();
    else
        PauseGame();
}

void ReturnToMenu() {
    switch (Game.Mode) {
    case ModeLines:
        DisableTimer(LinesTimer);
        DisableTimer(BallMovingTimer);
        break;
    case ModeCombined:
        DisableTimer(LinesTimer);
        DisableTimer(BallMovingTimer);
        DisableTimer(AddBallsTimer);
        DisableTimer(BrixolorTimer);
        Combined.Countdown = 0;
        break;
    }
    // The piece's fall stops with the game: the window advances only a game that runs.
    Game.Running = false;
    Game.Score = 0;
    Draw(BackBuffer, 0, 0, MenuImage);
    EnableTimer(FullFormRewriteTimer);
}
