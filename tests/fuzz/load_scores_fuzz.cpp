// Fuzzing the score files: each input is written as one of the three files (which one follows
// from its size), then the tables are loaded, drawn and saved as a window does. Every saved file
// must be exactly 400 bytes, and the fuzzed one must hold what the rules say the load read.
//
// Build, with clang only (every file is instrumented for coverage, ASan and UBSan):
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBRIXOLOR_FUZZ=ON \
//         -DBRIXOLOR_BENCHMARKS=OFF
//   cmake --build build-fuzz --target load-scores-fuzz
// Run for five minutes on one core, keeping what it finds in a corpus folder:
//   mkdir -p /tmp/scores-corpus
//   SDL_VIDEODRIVER=dummy build-fuzz/tests/fuzz/load-scores-fuzz -max_total_time=300 \
//         -max_len=1200 -len_control=0 /tmp/scores-corpus
// It works in a temporary folder of its own (in /dev/shm where there is one) holding a link to the
// project's pictures.
#include "tests/harness.h"

#include "MainWindow/MainWindow.h"
#include "scores/scores.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* const ScoreFileNames[] = {"tetscores.res", "linscores.res", "brixolorscores.res"};
HiScoreTable* const Tables[] = {&BlocksScores, &LinesScores, &CombinedScores};
const int32_t DefaultSteps[] = {100, 10, 10};

[[noreturn]] void Fail(const char* what, int table) {
    std::fprintf(stderr, "load-scores-fuzz: %s (%s)\n", what, ScoreFileNames[table]);
    std::abort();
}

std::string LittleEndian(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    std::string bytes;
    for (int i = 0; i < 4; i++)
        bytes += char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// What a table holds after loading from a start of all zero: the first 400 bytes of a file that
// has them, with every length byte above 15 read as 15; otherwise the defaults written over the
// records that were read whole, whose name bytes after "Player" stay as read.
std::string ExpectedTable(const std::string& file, int32_t step) {
    std::string table(TableFileBytes, '\0');
    size_t whole = std::min<size_t>(file.size() / EntryBytes, TableEntries);
    table.replace(0, whole * EntryBytes, file.substr(0, whole * EntryBytes));
    for (int i = 0; i < TableEntries; i++) {
        size_t record = size_t(i) * EntryBytes;
        if (file.size() >= size_t(TableFileBytes)) {
            if (uint8_t(table[record]) > NameBytes)
                table[record] = char(NameBytes);
            continue;
        }
        table[record] = 6;
        table.replace(record + 1, 6, "Player");
        table.replace(record + 16, 4, LittleEndian((TableEntries - i) * step));
    }
    return table;
}

std::string TableBytes(const HiScoreTable& table) {
    return std::string(reinterpret_cast<const char*>(&table.Entries[1]), TableFileBytes);
}

// The game's folder in memory where there is one, since every save waits for the disk.
void EnterFastFolder() {
    char pattern[] = "/dev/shm/brixolor-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        EnterGameFolder();
        return;
    }
    std::string images = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
    if (symlink(images.c_str(), (std::string(pattern) + "/images").c_str()) != 0 ||
        chdir(pattern) != 0)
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
    for (HiScoreTable* table : Tables)
        std::memset(table, 0, sizeof *table);

    LoadScoreTables();
    for (int t = 0; t < 3; t++) {
        std::string expected = ExpectedTable(t == fuzzed ? input : "", DefaultSteps[t]);
        if (TableBytes(*Tables[t]) != expected)
            Fail("the loaded table is not what the file gives", t);
    }
    DrawBlocksScores();
    DrawLinesScores();
    DrawCombinedScores();
    SaveScoreTables();
    for (int t = 0; t < 3; t++) {
        std::string saved = ReadFileBytes(ScoreFileNames[t]);
        if (saved.size() != size_t(TableFileBytes))
            Fail("the saved file is not 400 bytes", t);
        if (saved != TableBytes(*Tables[t]))
            Fail("the saved file differs from its table", t);
    }
    return 0;
}
