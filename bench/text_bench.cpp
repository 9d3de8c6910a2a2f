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
    const char name[] = "Александр Ivanov"; // 16 characters, 25 bytes of UTF-8
    // The caret stands before a character: where each one starts.
    int carets[sizeof name];
    int caretCount = 0;
    for (int at = 0; at < static_cast<int>(sizeof name - 1); at++) {
        if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80)
            carets[caretCount++] = at;
    }
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < caretCount && i < 16; i++)
            total += TextWidth(FontVerdana, 8, name, carets[i]);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NameFieldCaretWidths);
