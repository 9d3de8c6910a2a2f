// The redraws that run most often on the headless window (its copy to the screen does nothing
// there): the combined game's BrixolorTimer tick, which redraws its board, well, score box and
// countdown, and the menu's FullFormRewriteTimer tick.
#include "MainWindow/MainWindow.h"
#include "bench/bench_game.h"
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"

#include <benchmark/benchmark.h>

// A combined game under way: the first tick has painted the whole board, half the well is settled
// in a checker of colours, and the countdown runs.
static void StartCombinedGame() {
    OpenWindowOnce();
    NewCombinedGame();
    SettleCheckeredHalfWell();
    Game.Score = 12345;
    BrixolorTimerTimer();
}

// The tick as it runs while the player thinks: nothing on the board changed since the last one.
static void BM_BrixolorTickUnchangedBoard(benchmark::State& state) {
    StartCombinedGame();
    for (auto _ : state)
        BrixolorTimerTimer();
}
BENCHMARK(BM_BrixolorTickUnchangedBoard);

// The countdown's tick, which redraws its box on the next BrixolorTimer tick as well.
static void BM_AddBallsTickAndRedraw(benchmark::State& state) {
    StartCombinedGame();
    for (auto _ : state) {
        Combined.Countdown = 0;
        AddBallsTimerTimer();
        BrixolorTimerTimer();
    }
}
BENCHMARK(BM_AddBallsTickAndRedraw);

static void BM_MenuRefreshTick(benchmark::State& state) {
    OpenWindowOnce();
    if (Game.Running)
        ReturnToMenu();
    for (auto _ : state)
        FullFormRewriteTimerTimer();
}
BENCHMARK(BM_MenuRefreshTick);
