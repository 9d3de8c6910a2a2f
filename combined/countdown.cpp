// The timed supply of balls, and the drawing of the screen with its score box and countdown.
#include "combined/combined.h"

#include "blocks/blocks.h"
#include "core/core.h"
#include "lines/lines.h"

#include <cstdio>

const int TimedBallCount = 3;

CombinedShownState CombinedShown;

const int ScoreBoxLeft = 260;
const int ScoreBoxTop = 46;
const int SecondsPoints = 18;
const int FractionPoints = 12;
const int SecondsX = 10;
const int FractionX = 35;
const int TicksPerSecond = 10;
const int SecondsAtStart = 4;

void StartCountdown() {
    if (Combined.CountdownDueAt == 0)
        Combined.CountdownDueAt = Now + CountdownTickMs;
}

void CountTenthOfCountdown() {
    if (Combined.Countdown < CountdownTicks) {
        Combined.Countdown++;
        return;
    }
    PlaceBalls(TimedBallCount);
    if (Game.Running)
        RemoveLinesWithoutScore();
    Combined.Countdown = 0;
}

static void DrawCountdown(int ticks) {
    if (CombinedShown.Countdown.Known && CombinedShown.Countdown.Value == ticks)
        return;
    CombinedShown.Countdown = {true, ticks};
    int seconds = SecondsAtStart - ticks / TicksPerSecond;
    if (seconds < 0)
        seconds = 0;
    int tenths = ticks == CountdownTicks ? 0 : TicksPerSecond - 1 - ticks % TicksPerSecond;

    SetFont(CountdownSurface, FontVerdanaBold, SecondsPoints);
    Draw(CountdownSurface, 0, 0, CountdownBackSurface);
    char text[16];
    // The point keeps "4 90" from reading as two numbers.
    std::snprintf(text, sizeof text, "%d.", seconds);
    WriteShadowed(CountdownSurface, SecondsX, 0, text);
    SetFont(CountdownSurface, FontVerdanaBold, FractionPoints);
    std::snprintf(text, sizeof text, "%d0", tenths);
    WriteShadowed(CountdownSurface, FractionX, 0, text);
    Draw(BackBuffer, CountdownBoxLeft, CountdownBoxTop, CountdownSurface);
}

void DrawCombinedScreen() {
    DrawBoard();
    DrawBlocksScreen();
    DrawCounter(CombinedShown.Score, Game.Score, ScoreBoxLeft, ScoreBoxTop);
    // A stopped countdown keeps what it showed last: it stands still while a ball travels,
    // while a piece made of balls falls, and once the game is over.
    if (Game.Running && Combined.CountdownDueAt != 0)
        DrawCountdown(Combined.Countdown);
    else if (!CombinedShown.Countdown.Known) // drawn over: what it showed, again
        DrawCountdown(CombinedShown.Countdown.Value);
}
