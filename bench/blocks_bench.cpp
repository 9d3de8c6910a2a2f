// The falling-block screen's redraw, alone and with the step down of a drop tick, on the
// headless window (its copy to the screen does nothing there).
#include "bench/bench_game.h"
#include "blocks/blocks.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

// A game in progress: half the well settled in a checker of colours, so every drawing has 50
// blocks to draw besides the piece and the preview.
static void StartBlocksGame() {
    OpenWindowOnce();
    NewBlocksGame();
    SettleCheckeredHalfWell();
    Game.Score = 123450;
    Blocks.Level = 6;
    Blocks.RowsCleared = 171;
}

static void BM_DrawBlocksScreen(benchmark::State& state) {
    StartBlocksGame();
    for (auto _ : state)
        DrawBlocksScreen();
}
BENCHMARK(BM_DrawBlocksScreen);

// One tick of the drop: the piece falls through the empty upper half and starts again at the top
// before it reaches the settled blocks, so no lock and no end of the game come in.
static void BM_StepDownAndDraw(benchmark::State& state) {
    StartBlocksGame();
    for (auto _ : state) {
        if (Blocks.PieceY >= WellRows / 2 - PieceSide)
            Blocks.PieceY = 1;
        StepDown();
        DrawBlocksScreen();
    }
}
BENCHMARK(BM_StepDownAndDraw);
