// Score files of every wrong size and of strange content: the window loads them without reading
// outside a record, draws the three tables, and leaves them as they were when nothing was played.
#include "tests/harness.h"
#include "tests/score_files.h"

#include "MainWindow/MainWindow.h"
#include "scores/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes that are never all alike, so a record read from the wrong place shows.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i++)
        bytes[i] = char((i * 37 + 11) % 251);
    return bytes;
}

// A 400-byte file of patterned records with the given length byte and score in entry 1.
std::string WithFirstRecord(int lengthByte, int32_t score) {
    std::string file = Pattern(TableFileBytes);
    file[0] = char(lengthByte);
    file.replace(16, 4, LittleEndian(score));
    return file;
}

// A 400-byte file whose scores run through the extremes, out of order.
std::string ExtremeScores() {
    const int32_t scores[TableEntries] = {INT32_MIN,     INT32_MAX, -1,      0, INT32_MIN + 1,
                                          INT32_MAX - 1, 5,         -100000, 1, INT32_MIN};
    std::string file = Pattern(TableFileBytes);
    for (int i = 0; i < TableEntries; i++)
        file.replace(size_t(i) * EntryBytes + 16, 4, LittleEndian(scores[i % 10]));
    return file;
}

std::string DefaultTable(int32_t step) {
    return ExpectedTable("", step);
}

struct BadFile {
    const char* What;
    int File; // 0 tetscores.res, 1 linscores.res, 2 brixolorscores.res
    std::string Bytes;
};

std::vector<BadFile> BadFiles() {
    return {
        {"empty", 0, ""},
        {"1 byte", 1, Pattern(1)},
        {"19 bytes", 2, Pattern(19)},
        {"20 bytes", 0, Pattern(20)},
        {"399 bytes", 1, Pattern(399)},
        {"401 bytes", 2, Pattern(401)},
        {"100000 bytes", 0, Pattern(100000)},
        {"length byte 0", 1, WithFirstRecord(0, 7)},
        {"length byte 15", 2, WithFirstRecord(15, 7)},
        {"length byte 16", 0, WithFirstRecord(16, 7)},
        {"length byte 255", 1, WithFirstRecord(255, 7)},
        {"every length byte 255", 2, std::string(TableFileBytes, '\xFF')},
        {"extreme and negative scores", 0, ExtremeScores()},
        {"extreme and negative scores", 1, ExtremeScores()},
        {"extreme and negative scores", 2, ExtremeScores()},
    };
}

TEST(BadScoreFiles, LoadDrawAndSaveWithoutFault) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(std::string(bad.What) + " in " + ScoreFileNames[bad.File]);
        EnterGameFolder();
        WriteFileBytes(ScoreFileNames[bad.File], bad.Bytes);
        for (HiScoreTable* table : ScoreTables) // all zero, as in a program just started
            std::memset(table, 0, sizeof *table);
        ASSERT_TRUE(StartWindow());

        std::string expected[3];
        for (int t = 0; t < 3; t++) {
            expected[t] = t == bad.File ? ExpectedTable(bad.Bytes, DefaultSteps[t])
                                        : DefaultTable(DefaultSteps[t]);
            EXPECT_EQ(TableBytes(*ScoreTables[t]), expected[t]) << ScoreFileNames[t];
        }
        // Drawn twice, the second time over the first, as a pause and a game end may do.
        for (int round = 0; round < 2; round++) {
            DrawBlocksScores();
            DrawLinesScores();
            DrawCombinedScores();
        }
        CloseWindowIfOpen();

        // Nothing was played: the file stays as it was, whatever it holds, and the two missing
        // ones are made with their defaults.
        for (int t = 0; t < 3; t++) {
            std::string saved = ReadFileBytes(ScoreFileNames[t]);
            EXPECT_EQ(saved, t == bad.File ? bad.Bytes : expected[t]) << ScoreFileNames[t];
        }
    }
}

std::vector<uint32_t> WellPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < SurfaceHeight(WellSurface); y++)
        for (int x = 0; x < SurfaceWidth(WellSurface); x++)
            pixels.push_back(GetPixel(WellSurface, x, y));
    return pixels;
}

// The well's table drawn from a file whose first name has this length byte.
std::vector<uint32_t> TableDrawnWithLengthByte(int lengthByte) {
    EnterGameFolder();
    std::string file = WithFirstRecord(lengthByte, 1);
    file.replace(1, NameBytes, "ABCDEFGHIJKLMNO");
    WriteFileBytes("tetscores.res", file);
    EXPECT_TRUE(StartWindow());
    DrawBlocksScores();
    std::vector<uint32_t> pixels = WellPixels();
    CloseWindowIfOpen();
    return pixels;
}

// A record holds 15 name bytes: any length byte above that shows the same 15 characters.
TEST(BadScoreFiles, LengthBytesAboveFifteenShowTheFifteenCharacters) {
    const std::vector<uint32_t> fifteen = TableDrawnWithLengthByte(15);
    EXPECT_NE(fifteen, TableDrawnWithLengthByte(14));
    for (int lengthByte : {16, 100, 255})
        EXPECT_EQ(TableDrawnWithLengthByte(lengthByte), fifteen) << lengthByte;
}

} // namespace
