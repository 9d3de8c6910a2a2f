// Fuzzing the score files: each input is written as one of the three files (which one follows
// from its size), then the tables are loaded, drawn and saved as a window does. The fuzzed one
// must hold what the rules say the load read, and with nothing played it must stay as it was.
//
// Build, with clang only (every file is instrumented for coverage, ASan and UBSan; no script
// installs clang: apt-get install clang):
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON -DBRIXOLOR_FUZZ=ON
//   cmake --build build-fuzz --target load-scores-fuzz
// Run for five minutes on one core, keeping what it finds in a corpus folder:
//   mkdir -p /tmp/scores-corpus
//   SDL_VIDEODRIVER=dummy build-fuzz/tests/fuzz/load-scores-fuzz -max_total_time=300 \
//         -max_len=1200 -len_control=0 /tmp/scores-corpus
// It works in a temporary folder of its own (in /dev/shm where there is one) holding a link to the
// project's pictures.
#include "tests/harness.h"
#include "tests/score_files.h"

#include "scores/scores.h"
#include "shell/shell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what, int table) {
    std::fprintf(stderr, "load-scores-fuzz: %s (%s)\n", what, ScoreFileNames[table]);
    std::abort();
}

// The game's folder in memory where there is one, since every save waits for the disk.
void EnterFastFolder() {
    std::string folder = MakeTemporaryFolder("/dev/shm");
    if (folder.empty()) {
        EnterGameFolder();
        return;
    }
    std::string images = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
    if (symlink(images.c_str(), (folder + "/images").c_str()) != 0 || chdir(folder.c_str()) != 0)
        std::abort();
}

// The window once, for its surfaces; it stays open for every input.
bool StartOnce() {
    EnterFastFolder();
    if (!StartWindow())
        std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = StartOnce();
    (void)started;
    const int fuzzed = static_cast<int>(size % 3);
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const char* name : ScoreFileNames)
        unlink(name);
    WriteFileBytes(ScoreFileNames[fuzzed], input);
    // As at program start: every byte of the tables zero before the load.
    for (HiScoreTable* table : ScoreTables)
        std::memset(table, 0, sizeof *table);

    LoadScoreTables();
    for (int t = 0; t < 3; t++) {
        std::string expected = ExpectedTable(t == fuzzed ? input : "", DefaultSteps[t]);
        if (TableBytes(*ScoreTables[t]) != expected)
            Fail("the loaded table is not what the file gives", t);
    }
    DrawBlocksScores();
    DrawLinesScores();
    DrawCombinedScores();
    SaveScoreTables();
    // Nothing was played: the fuzzed file stays as it was, and the missing two are made.
    for (int t = 0; t < 3; t++) {
        std::string saved = ReadFileBytes(ScoreFileNames[t]);
        if (t == fuzzed && saved != input)
            Fail("a file with nothing new was rewritten", t);
        if (t != fuzzed && saved != TableBytes(*ScoreTables[t]))
            Fail("a missing file was not made from its table", t);
    }
    return 0;
}
