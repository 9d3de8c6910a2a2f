// The redraws that run most often on the headless window (its copy to the screen does nothing
// there): the combined game's redraw of its board, well, score box and countdown, and the menu's
// refresh.
#include "bench/bench_game.h"
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

// A combined game under way: the first redraw has painted the whole board, half the well is settled
// in a checker of colours, and the countdown runs.
static void StartCombinedGame() {
    OpenWindowOnce();
    NewCombinedGame();
    SettleCheckeredHalfWell();
    Game.Score = 12345;
    DrawCombinedScreen();
}

// The redraw as it would run while the player thinks: nothing on the board changed since the last
// one.
static void BM_CombinedRedrawUnchangedBoard(benchmark::State& state) {
    StartCombinedGame();
    for (auto _ : state)
        DrawCombinedScreen();
}
BENCHMARK(BM_CombinedRedrawUnchangedBoard);

// The countdown's tenth, which redraws its box on the next redraw as well.
static void BM_CountdownTenthAndRedraw(benchmark::State& state) {
    StartCombinedGame();
    for (auto _ : state) {
        Combined.Countdown = 0;
        CountTenthOfCountdown();
        DrawCombinedScreen();
    }
}
BENCHMARK(BM_CountdownTenthAndRedraw);

static void BM_MenuRefresh(benchmark::State& state) {
    OpenWindowOnce();
    if (Game.Running)
        ReturnToMenu();
    for (auto _ : state)
        PresentBackBuffer();
}
BENCHMARK(BM_MenuRefresh);
