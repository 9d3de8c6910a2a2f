// The pause / high-score and back-to-menu side buttons of all three games.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "lines/lines.h"
#include "scores/scores.h"

static void Pause() {
    Paused = true;
    switch (Mode) {
    case ModeBlocks:
        DrawBlocksScores();
        DisableTimer(DropTimer);
        break;
    case ModeLines:
        DrawLinesScores();
        DisableTimer(LinesTimer);
        break;
    case ModeCombined:
        DrawCombinedScores();
        AddBallsWasOn = AddBallsTimer.Enabled;
        DisableTimer(AddBallsTimer);
        DropTimer.Tag = DropTimer.Enabled ? 1 : 0;
        DisableTimer(DropTimer);
        DisableTimer(BrixolorTimer);
        break;
    }
}

static void Resume() {
    Paused = false;
    switch (Mode) {
    case ModeBlocks:
        RequestFullBlocksRepaint();
        DrawBlocksScreen();
        PresentBackBuffer();
        EnableTimer(DropTimer);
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
        if (AddBallsWasOn)
            EnableTimer(AddBallsTimer);
        if (DropTimer.Tag == 1)
            EnableTimer(DropTimer);
        RequestFullBoardRepaint();
        RequestFullBlocksRepaint();
        break;
    }
}

void TogglePause() {
    if (Paused)
        Resume();
    else
        Pause();
}

void ReturnToMenu() {
    switch (Mode) {
    case ModeBlocks:
        DisableTimer(DropTimer);
        SetTimerInterval(DropTimer, DropIntervalAtStart);
        break;
    case ModeLines:
        DisableTimer(LinesTimer);
        DisableTimer(BallMovingTimer);
        break;
    case ModeCombined:
        DisableTimer(LinesTimer);
        DisableTimer(BallMovingTimer);
        DisableTimer(AddBallsTimer);
        DisableTimer(BrixolorTimer);
        AddBallsTimer.Tag = 0;
        DisableTimer(DropTimer);
        SetTimerInterval(DropTimer, DropIntervalAtStart);
        break;
    }
    Running = false;
    Score = 0;
    Draw(BackBuffer, 0, 0, MenuImage);
    EnableTimer(FullFormRewriteTimer);
}
