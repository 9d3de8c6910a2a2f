// Text as the game writes it: a score and its label in two sizes, as a side box shows them after
// every cleared row, and the widths the name field measures to place its caret.
#include "bench/bench_game.h"

#include <benchmark/benchmark.h>

static void BM_WriteScoreInTwoSizes(benchmark::State& state) {
    OpenWindowOnce();
    Surface* box = MakeSurface(120, 60);
    int32_t score = 0;
    for (auto _ : state) {
        FillRect(box, {0, 0, 120, 60}, ColourWhite);
        SetFont(box, FontVerdana, 9);
        WriteText(box, 4, 4, "Score");
        SetFont(box, FontVerdanaBold, 12);
        WriteNumber(box, 4, 24, score += 17);
    }
    ReleaseSurface(box);
}
BENCHMARK(BM_WriteScoreInTwoSizes);

static void BM_NameFieldCaretWidths(benchmark::State& state) {
    OpenWindowOnce();
    const char name[] = "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0 Ivanov"; // 16 bytes
    for (auto _ : state) {
        int total = 0;
        for (int caret = 0; caret <= 15; caret++)
            total += TextWidth(FontVerdana, 8, name, caret);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NameFieldCaretWidths);
