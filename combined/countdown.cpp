// The timed supply of balls, the redraw of the screen on every tick, and its score box and
// countdown.
#include "combined/combined.h"

#include "MainWindow/core.h"
#include "blocks/blocks.h"
#include "lines/lines.h"

#include <cstdio>

const int TimedBallCount = 3;

const int ScoreBoxLeft = 260;
const int ScoreBoxTop = 46;
const int CountdownLeft = 376;
const int CountdownTop = 30;
const int CounterTextX = 10;
const int SecondsPoints = 18;
const int FractionPoints = 12;
const int ShadowOffset = 2;

void AddBallsTimerTimer() {
    if (Combined.Countdown < CountdownTicks) {
        Combined.Countdown++;
        return;
    }
    PlaceBalls(TimedBallCount);
    if (Game.Running)
        FindLines(1);
    Combined.Countdown = 0;
}

// White text over a black copy two pixels right and down.
static void WriteShadowed(Surface* surface, int x, int y, const char* text) {
    SetTextColour(surface, ColourBlack);
    WriteText(surface, x + ShadowOffset, y + ShadowOffset, text);
    SetTextColour(surface, ColourWhite);
    WriteText(surface, x, y, text);
}

static void DrawCountdown() {
    int ticks = Combined.Countdown;
    int seconds = 4 - ticks / 10;
    if (seconds < 0)
        seconds = 0;
    int tenths = ticks == CountdownTicks ? 0 : 9 - ticks % 10;

    SetFont(CountdownSurface, FontVerdanaBold, SecondsPoints);
    Draw(CountdownSurface, 0, 0, CountdownBackSurface);
    char text[16];
    std::snprintf(text, sizeof text, "%d", seconds);
    WriteShadowed(CountdownSurface, 10, 0, text);
    SetFont(CountdownSurface, FontVerdanaBold, FractionPoints);
    std::snprintf(text, sizeof text, "%d0", tenths);
    WriteShadowed(CountdownSurface, 35, 0, text);
    Draw(BackBuffer, CountdownLeft, CountdownTop, CountdownSurface);
}

void BrixolorTimerTimer() {
    DrawBoard();
    if (Combined.PieceHasNoRoom) {
        CombinedGameOver();
        return;
    }
    DrawBlocksScreen();
    DrawCombinedHud();
}

void DrawCombinedScoreBox() {
    SetFont(CounterSurface, FontVerdanaBold, 9);
    Draw(CounterSurface, 0, 0, CounterBackSurface);
    WriteNumber(CounterSurface, CounterTextX, 0, Game.Score);
    Draw(BackBuffer, ScoreBoxLeft, ScoreBoxTop, CounterSurface);
}

void DrawCombinedHud() {
    if (!Game.Running)
        return;
    DrawCombinedScoreBox();
    // A stopped countdown keeps what it showed last: it stands still while a ball travels
    // and while a piece made of balls falls.
    if (AddBallsTimer.Enabled)
        DrawCountdown();
}
