// The pause / high-score and back-to-menu side buttons of all three games.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

// Pausing a paused game, or resuming a running one, changes nothing: what the pause keeps of the
// stopped clocks must survive a second call. The redraws stop with the pause and start again, a
// full period on, with the resume. The table drawn over the well makes the next drawing of the
// falling-block screen draw all of it, at the resume or before.
void PauseGame() {
    if (!Game.Running || Game.Paused)
        return;
    Game.Paused = true;
    switch (Game.Mode) {
    case ModeBlocks:
        DrawBlocksScores();
        WritePausedLineOverWell();
        RequestFullBlocksRepaint();
        Blocks.DropDueAt = 0;
        break;
    case ModeLines:
        DrawLinesScores();
        WritePausedLineOverBoard();
        break;
    case ModeCombined:
        // A ball still travelling may bring a falling piece during the pause: its first redraw
        // draws the whole well over the table.
        DrawCombinedScores();
        WritePausedLineOverWell();
        RequestFullBlocksRepaint();
        Combined.CountdownWasOn = CountdownRuns();
        Combined.CountdownDueAt = 0;
        Combined.FallWasOn = DropRuns();
        Blocks.DropDueAt = 0;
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
        Lines.RedrawDueAt = TickCount() + ShortestTimerPeriod;
        RequestFullBoardRepaint();
        break;
    case ModeCombined:
        DrawBoard();
        PresentBackBuffer();
        Combined.RedrawDueAt = TickCount() + ShortestTimerPeriod;
        if (Combined.CountdownWasOn)
            StartCountdown();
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
    if (Game.Mode == ModeCombined)
        Combined.Countdown = 0;
    // The game's clocks stop with it: the window advances only a game that runs. The menu shows
    // with the next refresh.
    Game.Running = false;
    Game.Score = 0;
    ShowMenu();
}
