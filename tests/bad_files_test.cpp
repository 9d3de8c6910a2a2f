// Score files of every wrong size and of strange content: the window loads them without reading
// outside a record, draws the three tables, and leaves them as they were when nothing was played.
// Pictures that cannot be used: the start stops and says which file and why.
#include "tests/bad_pictures.h"
#include "tests/harness.h"
#include "tests/score_files.h"

#include "scores/scores.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
    // Narrow letters: all 15 fit in the well's name column, short of the score column.
    file.replace(1, NameBytes, "abcdefghijklmno");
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

// The pictures folder is a link, as the installed game's is: the player is told where the
// picture really lies, from the root, and why it cannot be used; a FIFO is never waited on.
TEST(BadPictures, TheStartStopsNamingThePictureByItsFullPathAndWhy) {
    enum FileKind { File, Fifo, Nothing };
    struct Case {
        const char* What;
        FileKind Kind;
        std::string Bytes;
        const char* Reason;
    } cases[] = {
        {"missing", Nothing, "", "is missing"},
        {"a FIFO", Fifo, "", "is not a regular file"},
        {"1 kB of RLE declaring 40000 x 40000", File, HostileRlePicture(),
         "has the wrong size: 40000 x 40000 pixels where 20 x 20 are expected"},
        {"cut short", File, BlackPicture(20, 20).substr(0, 100), "cannot be read"},
    };
    const std::string bad = "yellowblock.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EnterGameFolder();
        ASSERT_EQ(unlink("images"), 0);
        ASSERT_EQ(mkdir("pictures", 0755), 0);
        ASSERT_EQ(symlink("pictures", "images"), 0);
        std::string source = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            std::string name = entry.path().filename().string();
            if (name != bad) {
                ASSERT_EQ(symlink(entry.path().c_str(), ("pictures/" + name).c_str()), 0);
            }
        }
        if (c.Kind == File)
            WriteFileBytes("pictures/" + bad, c.Bytes);
        if (c.Kind == Fifo) {
            ASSERT_EQ(mkfifo(("pictures/" + bad).c_str(), 0600), 0);
        }
        TakeErrorBoxText();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(StartWindow());
        CloseWindowIfOpen();
        std::string report = testing::internal::GetCapturedStderr();
        std::string sentence = "the picture " + std::filesystem::current_path().string() +
                               "/pictures/" + bad + " " + c.Reason + ".";
        EXPECT_NE(report.find(sentence), std::string::npos) << report;
        EXPECT_EQ(TakeErrorBoxText(), "Brixolor cannot start: " + sentence);
    }
}

} // namespace
