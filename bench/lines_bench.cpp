// The colour-lines game's hot paths on the headless window: the line check after every move, the
// path search behind every click, and the board's redraw of every period.
#include "bench/bench_game.h"
#include "lines/lines.h"
#include "shell/shell.h"

#include <cstring>

#include <benchmark/benchmark.h>

static void StartLinesGame() {
    OpenWindowOnce();
    NewLinesGame();
    std::memset(Lines.Board, 0, sizeof Lines.Board);
}

// Every cell filled, and no two neighbours in any direction of one colour: nothing vanishes, so
// the board stays full from one check to the next.
static void FillBoardWithoutLines(int shift = 0) {
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            BoardCell(x, y) = (x + 2 * y + shift) % ColourCount + 1;
    }
}

static void BM_RemoveLinesFullBoard(benchmark::State& state) {
    StartLinesGame();
    FillBoardWithoutLines();
    for (auto _ : state) {
        RemoveLinesWithoutScore();
        benchmark::DoNotOptimize(Lines.Board);
    }
}
BENCHMARK(BM_RemoveLinesFullBoard);

static void BM_RemoveLinesSparseBoard(benchmark::State& state) {
    StartLinesGame();
    const int balls[][3] = {{1, 1, 1}, {9, 9, 2}, {5, 5, 3}, {2, 8, 4}, {8, 2, 5}, {4, 6, 1}};
    for (const auto& ball : balls)
        BoardCell(ball[0], ball[1]) = ball[2];
    for (auto _ : state) {
        RemoveLinesWithoutScore();
        benchmark::DoNotOptimize(Lines.Board);
    }
}
BENCHMARK(BM_RemoveLinesSparseBoard);

// The longest search on an empty board: from one corner to the other, 16 wave passes.
static void BM_FindPathCornerToCorner(benchmark::State& state) {
    StartLinesGame();
    BoardCell(1, 1) = 1;
    for (auto _ : state) {
        Lines.SelX = 1;
        Lines.SelY = 1;
        Lines.Moving = false;
        FindPath(MaxBoardSize, MaxBoardSize);
        benchmark::DoNotOptimize(Lines.Path);
    }
    Lines.StepDueAt = 0;
    Lines.Moving = false;
}
BENCHMARK(BM_FindPathCornerToCorner);

static void BM_DrawBoardUnchanged(benchmark::State& state) {
    StartLinesGame();
    FillBoardWithoutLines();
    DrawBoard();
    for (auto _ : state)
        DrawBoard();
}
BENCHMARK(BM_DrawBoardUnchanged);

// The usual draw while the player thinks: only the selected ball, bouncing, is repainted.
static void BM_DrawBoardBouncingSelection(benchmark::State& state) {
    StartLinesGame();
    FillBoardWithoutLines();
    Lines.SelX = 5;
    Lines.SelY = 5;
    DrawBoard();
    for (auto _ : state)
        DrawBoard();
    Lines.SelX = 0;
    Lines.SelY = 0;
}
BENCHMARK(BM_DrawBoardBouncingSelection);

// Every ball changes colour between two draws.
static void BM_DrawBoardEveryCellChanged(benchmark::State& state) {
    StartLinesGame();
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        FillBoardWithoutLines(shift);
        DrawBoard();
    }
}
BENCHMARK(BM_DrawBoardEveryCellChanged);
