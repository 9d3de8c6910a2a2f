// The high-score tables: their files, the end of a game with the name entry, and the display.
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/score_files.h"
#include "tests/surface_helpers.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One 20-byte record; tail fills the name bytes after the name.
std::string Record(const std::string& name, int32_t score, char tail = 0) {
    std::string record(1, char(name.size()));
    record += name;
    record += std::string(15 - name.size(), tail);
    return record + LittleEndian(score);
}

// A record given a new name and score: the name bytes after the new name keep what they held.
std::string Overwritten(std::string record, const std::string& name, int32_t score) {
    record[0] = char(name.size());
    record.replace(1, name.size(), name);
    return record.replace(16, 4, LittleEndian(score));
}

std::string DefaultFile(int32_t step) {
    std::string file;
    for (int i = 1; i <= 20; i++)
        file += Record("Player", (21 - i) * step);
    return file;
}

std::set<std::string> FolderEntries() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// Out of order, negative, the extremes, and names with bytes after them.
std::string UnusualFile() {
    const int32_t scores[20] = {-5,  300, INT32_MAX, 0,  INT32_MIN, 7,  7,  1000, -1, 2,
                                999, 3,   4,         50, 60,        70, 80, 90,   5,  6};
    std::string file;
    for (int i = 0; i < 20; i++)
        file += Record(std::string(i % 16, char('a' + i)), scores[i], char(0xC0 + i));
    return file;
}

class ScoreFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = EnterGameFolder();
        // As at program start: the tables are all zero before the first load.
        for (HiScoreTable* table : ScoreTables)
            std::memset(table, 0, sizeof *table);
    }
    std::string folder;
};

TEST_F(ScoreFiles, NoFilesGiveTheDefaultsAndSaveThreeFullFiles) {
    LoadScoreTables();
    EXPECT_EQ(BlocksScores.Entries[1].Score, 2000);
    EXPECT_EQ(BlocksScores.Entries[20].Score, 100);
    EXPECT_EQ(LinesScores.Entries[1].Score, 200);
    EXPECT_EQ(CombinedScores.Entries[20].Score, 10);
    SaveScoreTables();

    const std::string firstRecord("\x06Player\0\0\0\0\0\0\0\0\0\xD0\x07\0\0", 20);
    std::string blocks = ReadFileBytes("tetscores.res");
    ASSERT_EQ(blocks.size(), 400u);
    EXPECT_EQ(blocks.substr(0, 20), firstRecord);
    EXPECT_EQ(blocks.substr(396), std::string("\x64\0\0\0", 4));
    for (const char* name : {"linscores.res", "brixolorscores.res"}) {
        std::string file = ReadFileBytes(name);
        ASSERT_EQ(file.size(), 400u) << name;
        EXPECT_EQ(file.substr(16, 4), std::string("\xC8\0\0\0", 4)) << name;
        EXPECT_EQ(file.substr(396), std::string("\x0A\0\0\0", 4)) << name;
    }
    for (int t = 0; t < 3; t++)
        EXPECT_EQ(ReadFileBytes(ScoreFileNames[t]), DefaultFile(DefaultSteps[t]));
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"images", "tetscores.res", "linscores.res",
                                                      "brixolorscores.res", "scores.lock"}));
}

// A file the window made nothing new for is never rewritten, whatever it holds.
TEST_F(ScoreFiles, EachFileIsReadOnItsOwnAndLeftAsItIsWithNothingNew) {
    const std::string unusual = UnusualFile();
    const std::string longFile = DefaultFile(7) + std::string(100, 'x');
    WriteFileBytes("tetscores.res", unusual);
    WriteFileBytes("brixolorscores.res", longFile);

    LoadScoreTables();
    EXPECT_EQ(TableBytes(BlocksScores), unusual);
    EXPECT_EQ(BlocksScores.Entries[1].Score, -5);
    EXPECT_EQ(BlocksScores.Entries[3].Score, INT32_MAX);
    EXPECT_EQ(BlocksScores.Entries[5].Score, INT32_MIN);
    EXPECT_EQ(TableBytes(LinesScores), DefaultFile(10));
    EXPECT_EQ(TableBytes(CombinedScores), longFile.substr(0, 400));
    SaveScoreTables();

    EXPECT_EQ(ReadFileBytes("tetscores.res"), unusual);
    EXPECT_EQ(ReadFileBytes("linscores.res"), DefaultFile(10));
    EXPECT_EQ(ReadFileBytes("brixolorscores.res"), longFile);
}

// The tables hold UTF-8; the files keep Windows-1251, byte for byte: a byte that is no character
// of the set, a zero inside a name, and what a shorter name leaves of a Cyrillic one.
TEST_F(ScoreFiles, NamesAreUtf8InTheTablesAndWindows1251InTheFiles) {
    const std::string petr = "\xCF\xB8\xF2\xF0"; // Пётр
    const std::string odd("x\0\x98y", 4);
    std::string file = Record(petr, 900, '\x98') + Record(odd, 800, '\xFF');
    for (int i = 3; i <= 20; i++)
        file += Record("Player", (21 - i) * 10);
    WriteFileBytes("tetscores.res", file);

    LoadScoreTables();
    EXPECT_EQ(EntryNameText(BlocksScores.Entries[1]), "Пётр");
    EXPECT_EQ(EntryNameText(BlocksScores.Entries[2]), std::string("x\0\xC2\x98y", 5));
    EnterNewScore(BlocksScores, "Al", 1000);
    SaveScoreTables();
    EXPECT_EQ(ReadFileBytes("tetscores.res"),
              Overwritten(file.substr(0, 20), "Al", 1000) + file.substr(0, 380));
}

TEST_F(ScoreFiles, ShortFileGivesTheDefaultsOverTheTailsItRead) {
    std::string file;
    for (int i = 1; i <= 20; i++)
        file += Record("Abcdefghijklmno", 5000 + i);
    WriteFileBytes("tetscores.res", file.substr(0, 399));

    LoadScoreTables();
    // Records 1 to 19 were read before the last one fell short; their bytes after "Player" stay.
    std::string expected;
    for (int i = 1; i <= 20; i++) {
        std::string record = Record("Player", (21 - i) * 100);
        if (i < 20)
            record.replace(7, 9, "ghijklmno");
        expected += record;
    }
    EXPECT_EQ(TableBytes(BlocksScores), expected);
    SaveScoreTables();
    EXPECT_EQ(ReadFileBytes("tetscores.res"), file.substr(0, 399)) << "rewritten without play";

    // With a new entry the short file gives way to the window's table.
    LoadScoreTables();
    EnterNewScore(BlocksScores, "New", 150);
    SaveScoreTables();
    EXPECT_EQ(ReadFileBytes("tetscores.res"),
              expected.substr(0, 19 * 20) + Overwritten(expected.substr(19 * 20), "New", 150));
}

TEST_F(ScoreFiles, NameLengthAboveFifteenIsReadAsFifteen) {
    std::string file = DefaultFile(100);
    file[0] = char(200);
    file.replace(1, 15, "ABCDEFGHIJKLMNO");
    WriteFileBytes("tetscores.res", file);

    LoadScoreTables();
    EXPECT_EQ(EntryNameText(BlocksScores.Entries[1]), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(BlocksScores.Entries[1].Score, 2000);
    // Saved with a new entry, the record holds its 15 bytes.
    EnterNewScore(BlocksScores, "Low", 1);
    SaveScoreTables();
    file[0] = 15;
    EXPECT_EQ(ReadFileBytes("tetscores.res").substr(0, 20), file.substr(0, 20));
}

// A directory where the file should be: even root cannot rename a file over it.
TEST_F(ScoreFiles, FailedReplacementKeepsWhatIsThereAndSavesTheOthers) {
    ASSERT_EQ(mkdir("tetscores.res", 0755), 0);
    LoadScoreTables();
    EXPECT_EQ(TableBytes(BlocksScores), DefaultFile(100));
    EnterNewScore(BlocksScores, "Lost", 5000);

    testing::internal::CaptureStderr();
    SaveScoreTables();
    std::string report = testing::internal::GetCapturedStderr();

    EXPECT_NE(report.find("tetscores.res"), std::string::npos) << report;
    EXPECT_TRUE(std::filesystem::is_directory("tetscores.res"));
    EXPECT_EQ(ReadFileBytes("linscores.res"), DefaultFile(10));
    EXPECT_EQ(ReadFileBytes("brixolorscores.res"), DefaultFile(10));
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"images", "tetscores.res", "linscores.res",
                                                      "brixolorscores.res", "scores.lock"}));
}

// A file size limit makes every write past 399 bytes fail, for root as for anyone.
TEST_F(ScoreFiles, FailedWriteKeepsThePreviousFilesWhole) {
    const std::string before[] = {UnusualFile(), DefaultFile(3), DefaultFile(4)};
    for (int t = 0; t < 3; t++)
        WriteFileBytes(ScoreFileNames[t], before[t]);
    LoadScoreTables();
    for (HiScoreTable* table : ScoreTables)
        EnterNewScore(*table, "Lost", 123456);

    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 399; // one byte short of a table; the captured report fits
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    SaveScoreTables();
    std::string report = testing::internal::GetCapturedStderr();
    signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    for (int t = 0; t < 3; t++) {
        EXPECT_EQ(ReadFileBytes(ScoreFileNames[t]), before[t]) << ScoreFileNames[t];
        EXPECT_NE(report.find(ScoreFileNames[t]), std::string::npos) << report;
    }
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"images", "tetscores.res", "linscores.res",
                                                      "brixolorscores.res", "scores.lock"}));
}

// Root ignores file modes, so the load and save run in a child that becomes the user nobody, in a
// folder nobody owns. The child reports through its exit status and its stderr.
TEST_F(ScoreFiles, ReadOnlyFileIsShownAndKeptWhileTheOthersAreSaved) {
    const uid_t nobody = 65534;
    const std::string readOnly = UnusualFile();
    WriteFileBytes("tetscores.res", readOnly);
    ASSERT_EQ(chmod("tetscores.res", 0444), 0);
    struct stat before;
    ASSERT_EQ(stat("tetscores.res", &before), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }

    ChildResult result = RunInChild([&readOnly] {
        if (!BecomeNobody())
            return 3;
        LoadScoreTables();
        if (TableBytes(BlocksScores) != readOnly)
            return 4;
        EnterNewScore(BlocksScores, "Lost", INT32_MAX);
        SaveScoreTables();
        return 0;
    });
    ASSERT_TRUE(result.Status >= 0 && result.Status < 128) << "the child did not exit";
    EXPECT_EQ(result.Status, 0) << "3: could not become nobody, 4: table not as in the file";

    // Saved unchanged, a replacement would hold the same bytes: only a new inode shows it.
    struct stat after;
    ASSERT_EQ(stat("tetscores.res", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the read-only file was replaced";
    EXPECT_EQ(ReadFileBytes("tetscores.res"), readOnly);
    EXPECT_NE(result.Report.find("tetscores.res"), std::string::npos) << result.Report;
    EXPECT_EQ(ReadFileBytes("linscores.res"), DefaultFile(10));
    EXPECT_EQ(ReadFileBytes("brixolorscores.res"), DefaultFile(10));
}

TEST_F(ScoreFiles, TablesOfAWindowThatNeverLoadedThemAreNotSaved) {
    // A whole window first, so the second one follows a completed load and save.
    ASSERT_TRUE(StartWindow());
    EXPECT_TRUE(ScoreTablesLoaded());
    CloseWindowIfOpen();
    ASSERT_EQ(ReadFileBytes("tetscores.res"), DefaultFile(100));

    EnterGameFolder();
    std::filesystem::remove("images");
    std::filesystem::create_directory("images");
    WriteFileBytes("tetscores.res", UnusualFile());
    EXPECT_FALSE(StartWindow());
    EXPECT_FALSE(ScoreTablesLoaded());
    CloseWindowIfOpen();
    EXPECT_EQ(ReadFileBytes("tetscores.res"), UnusualFile());
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"images", "tetscores.res"}));
}

// ---- The end of a game, driven through the handlers on the virtual clock -------------------

std::vector<uint32_t> Pixels(const Surface* surface, const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.Top; y < area.Bottom; y++)
        for (int x = area.Left; x < area.Right; x++)
            pixels.push_back(GetPixel(surface, x, y));
    return pixels;
}

Rect WholeOf(const Surface* surface) {
    return {0, 0, SurfaceWidth(surface), SurfaceHeight(surface)};
}

// The smallest rectangle holding every pixel where the two surfaces differ (empty when none).
Rect ChangedBox(const Surface* a, const Surface* b) {
    Rect box = {SurfaceWidth(a), SurfaceHeight(a), 0, 0};
    for (int y = 0; y < SurfaceHeight(a); y++)
        for (int x = 0; x < SurfaceWidth(a); x++)
            if (GetPixel(a, x, y) != GetPixel(b, x, y)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

// Where the name field lies in the back buffer: the first grey border of its size, top row and
// left column whole; an empty rectangle when there is none.
Rect NameFieldPlace() {
    const uint32_t border = 0x646464;
    auto grey = [&](int x, int y) { return GetPixel(BackBuffer, x, y) == border; };
    for (int y = 0; y + NameFieldHeight <= WindowHeight; y++) {
        for (int x = 0; x + NameFieldWidth <= WindowWidth; x++) {
            bool whole = true;
            for (int i = 0; i < NameFieldWidth && whole; i++)
                whole = grey(x + i, y);
            for (int i = 0; i < NameFieldHeight && whole; i++)
                whole = grey(x, y + i);
            if (whole)
                return {x, y, x + NameFieldWidth, y + NameFieldHeight};
        }
    }
    return {0, 0, 0, 0};
}

// Back buffer pixels outside the area, row by row.
std::vector<uint32_t> PixelsOutside(const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < WindowHeight; y++)
        for (int x = 0; x < WindowWidth; x++)
            if (x < area.Left || x >= area.Right || y < area.Top || y >= area.Bottom)
                pixels.push_back(GetPixel(BackBuffer, x, y));
    return pixels;
}

const Rect WellArea = {WellLeft, WellTop, WellLeft + WellPixelWidth, WellTop + WellPixelHeight};
const Rect LinesBoardArea9 = {LinesBoardLeft, LinesBoardTop, LinesBoardLeft + 405,
                              LinesBoardTop + 405};

class GameEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGameFolder();
        for (HiScoreTable* table : ScoreTables)
            std::memset(table, 0, sizeof *table);
        ASSERT_TRUE(StartWindow());
    }
    void TearDown() override { CloseWindowIfOpen(); }

    // The state a game leaves as it detects its end; gameOver is what it calls then.
    void EndGame(int32_t mode, int32_t score, void (*gameOver)()) {
        Game.Mode = mode;
        Game.Running = true;
        Game.Score = score;
        DrawAndPresent(); // the screen as the game showed it before its end
        gameOver();
        SettleGameEnd(); // as the shell does after each event and step
    }

    // Typed once the field takes keys, half a second after it appeared.
    void ConfirmName(const char* utf8) {
        WaitMs(NameFieldQuietMs);
        HandleKeyDown(KeyDelete, false); // the offered name is selected
        HandleTypedText(utf8);
        HandleKeyRelease(KeyEnter);
    }

    // The menu comes back with the falling-block game's button in focus.
    void ExpectMenuShown() {
        Surface* menu = MakeSurface(WindowWidth, WindowHeight);
        Draw(menu, 0, 0, ScreenPictureFile(ScreenPicture::Menu));
        DrawFocusFrame(menu, {28, 38, 195, 86});
        EXPECT_TRUE(Pixels(BackBuffer, WholeOf(BackBuffer)) == Pixels(menu, WholeOf(menu)))
            << "the back buffer is not the menu";
        ReleaseSurface(menu);
    }
};

TEST_F(GameEnd, NoPlaceShowsTheTableForTwoSecondsThenTheMenu) {
    StartDrop();
    const std::string table = TableBytes(BlocksScores);

    EndGame(ModeBlocks, 100, BlocksGameOver); // equal to entry 20: no place

    EXPECT_FALSE(NameFieldVisible());
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(EndPhase, GameEndPhase::None);
    EXPECT_EQ(Game.Score, 100);
    EXPECT_FALSE(DropRuns());
    EXPECT_EQ(TableBytes(BlocksScores), table);
    EXPECT_FALSE(Pixels(WellSurface, WholeOf(WellSurface)) ==
                 Pixels(WellBackSurface, WholeOf(WellBackSurface)))
        << "no table on the well";
    // The table stays two seconds, whatever is clicked, and the menu follows.
    std::vector<uint32_t> shown = Pixels(BackBuffer, WholeOf(BackBuffer));
    WaitMs(TableShowMs - 1);
    ClickOn(LinesButton);
    PressKey(KeySpace);
    EXPECT_FALSE(Game.Running);
    EXPECT_TRUE(Pixels(BackBuffer, WholeOf(BackBuffer)) == shown) << "the table went early";
    WaitMs(1);
    ExpectMenuShown();
}

// A click counts only when both its press and its release come outside the table's time: one
// pressed in the table's last moment and released at the menu starts nothing.
TEST_F(GameEnd, AClickPressedDuringTheTableDoesNothingAtTheMenu) {
    EndGame(ModeBlocks, 100, BlocksGameOver); // no place: the table shows
    const int x = (LinesButton.Left + LinesButton.Right) / 2;
    const int y = (LinesButton.Top + LinesButton.Bottom) / 2;
    WaitMs(TableShowMs - 200);
    HandleMousePress(x, y);
    WaitMs(400);
    ASSERT_FALSE(TableShows());
    HandleClick(x, y);
    EXPECT_FALSE(Game.Running) << "the release of a press made during the table acted";
    ClickAt(x, y);
    EXPECT_TRUE(Game.Running && Game.Mode == ModeLines) << "a whole click at the menu";
}

TEST_F(GameEnd, PlaceAsksForTheNameAndEnterInsertsIt) {
    ClickOn(BlocksButton); // a falling-block game, for its screen around the well
    Game.Score = 5000;
    DrawAndPresent();
    std::vector<uint32_t> around = PixelsOutside(WellArea);
    EndGame(ModeBlocks, 5000, BlocksGameOver);

    EXPECT_TRUE(NameFieldVisible());
    EXPECT_TRUE(NameFieldFocused());
    Rect field = NameFieldPlace();
    EXPECT_EQ(field.Left, 67);
    EXPECT_EQ(field.Top, 104);
    EXPECT_TRUE(PixelsOutside(WellArea) == around) << "drawn outside the well";
    EXPECT_EQ(EndPhase, GameEndPhase::AwaitingName);
    EXPECT_EQ(Game.Score, 5000);

    ClickOn(MenuExitButton); // the menu's exit button
    ClickOn(BlocksButton);   // the falling-block game button
    NameFieldKeyUp('A');
    EXPECT_FALSE(ProgramEnded);
    EXPECT_FALSE(Game.Running);
    EXPECT_TRUE(NameFieldVisible());

    ConfirmName("Alice");
    EXPECT_FALSE(NameFieldVisible());
    EXPECT_EQ(EndPhase, GameEndPhase::None);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(TableBytes(BlocksScores).substr(0, 40),
              Overwritten(Record("Player", 2000), "Alice", 5000) + Record("Player", 2000));
    EXPECT_EQ(BlocksScores.Entries[20].Score, 200);
    EXPECT_TRUE(TableShows());
    WaitMs(TableShowMs);
    ExpectMenuShown();
    // In its file at once, not only at close.
    EXPECT_EQ(ReadFileBytes("tetscores.res"), TableBytes(BlocksScores));

    // The next prompt offers the last name, selected: Enter alone keeps it.
    EndGame(ModeBlocks, 3000, BlocksGameOver);
    EXPECT_EQ(NameFieldText(), "Alice");
    WaitMs(NameFieldQuietMs);
    NameFieldKeyUp(KeyEnter);
    EXPECT_EQ(TableBytes(BlocksScores).substr(20, 20),
              Overwritten(Record("Player", 2000), "Alice", 3000));
}

// The table after the name prompt shows the new entry in a colour of its own; every other row
// keeps its pixels.
TEST_F(GameEnd, TheNewEntryIsMarkedInTheTableAfterThePrompt) {
    struct Case {
        int32_t mode, score;
        void (*gameOver)();
        Rect table; // below the menu's focus frame, which reaches into the well, and above the
                    // offer of the new entry's game
        void (*drawPlain)();
    } cases[] = {
        {ModeBlocks,
         1050,
         BlocksGameOver,
         {WellLeft, 90, WellLeft + WellPixelWidth, 405},
         [] { DrawBlocksScores(); }},
        {ModeLines,
         105,
         LinesGameOver,
         {LinesBoardLeft, 90, LinesBoardLeft + 405, 405},
         [] { DrawLinesScores(); }},
    };
    const int place = 11; // after the default entry 10 of either table
    for (const Case& c : cases) {
        ClickAt(100, c.mode == ModeBlocks ? 60 : 130);
        EndGame(c.mode, c.score, c.gameOver);
        ASSERT_TRUE(NameFieldVisible());
        // Without the menu's picture the table stays to be read.
        HidePicture("firstscreen.bmp");
        ConfirmName("Marked");
        WaitMs(TableShowMs);
        RestorePictures();
        TakeErrorBoxText();
        Surface* shown = MakeSurface(WindowWidth, WindowHeight);
        Draw(shown, 0, 0, BackBuffer);
        c.drawPlain();
        // The row of entry i lies from 75 + 15 i on the window, 15 pixels high with its shadow.
        int rowTop = WellTop + 35 + 15 * place;
        Rect differs = ExtentDiffering(shown, c.table, BackBuffer);
        ASSERT_FALSE(RectEmpty(differs)) << "the new entry is not marked";
        EXPECT_GE(differs.Top, rowTop);
        EXPECT_LE(differs.Bottom, rowTop + 15);
        Rect marked = ExtentOfColour(shown, c.table, MarkedEntryColour);
        EXPECT_EQ(marked.Top, differs.Top) << "the entry is written in the marking colour";
        EXPECT_EQ(MarkedEntry, 0) << "only the table after the prompt marks an entry";
        ReleaseSurface(shown);
    }
}

// The game's last presses come just before the prompt: in the field's first half second neither
// typing nor Enter does anything.
TEST_F(GameEnd, EnterInTheFieldsFirstHalfSecondConfirmsNothing) {
    EndGame(ModeBlocks, 5000, BlocksGameOver);
    WaitMs(NameFieldQuietMs - 1);
    NameFieldType("Zed");
    NameFieldKeyUp(KeyEnter);
    EXPECT_TRUE(NameFieldVisible());
    EXPECT_EQ(EndPhase, GameEndPhase::AwaitingName);
    EXPECT_EQ(NameFieldText(), TestFirstName);
    EXPECT_EQ(BlocksScores.Entries[1].Score, 2000);
    WaitMs(1);
    NameFieldKeyUp(KeyEnter);
    EXPECT_FALSE(NameFieldVisible());
    EXPECT_EQ(BlocksScores.Entries[1].Score, 5000);
}

// Stray presses of the space bar must not make a name of blanks or " Bob": the spaces around
// the name are dropped, and a name cut at 15 letters keeps no space at its end. A name of blanks
// is the name offered, the one entered before it.
TEST_F(GameEnd, TheNameIsEnteredWithoutTheSpacesAroundIt) {
    struct Case {
        const char* typed;
        std::string stored;
    } cases[] = {
        {" Bob", "Bob"},
        {"Bob   ", "Bob"},
        {"  Jo Ann  ", "Jo Ann"},
        {"               ", "Jo Ann"},
        {"   Ivan Petrovich  Smith", "Ivan Petrovi"}, // the field holds 15 bytes
        {"Alexander Great", "Alexander Great"},
    };
    int32_t score = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EndGame(ModeBlocks, ++score, BlocksGameOver);
        ASSERT_TRUE(NameFieldVisible());
        ConfirmName(c.typed);
        const HiScoreEntry& top = BlocksScores.Entries[1];
        EXPECT_EQ(EntryNameText(top), c.stored);
        EXPECT_EQ(top.Score, score);
    }
}

// A window closed while the name is awaited keeps the score, under the name in the field: the
// one typed (without its spaces), or the one offered when nothing was typed.
TEST_F(GameEnd, AScoreAwaitingItsNameIsSavedWhenTheWindowCloses) {
    EndGame(ModeBlocks, 5000, BlocksGameOver);
    WaitMs(NameFieldQuietMs);
    NameFieldType("  Alice ");
    CloseWindowIfOpen();
    EXPECT_EQ(ReadFileBytes("tetscores.res").substr(0, 40),
              Overwritten(Record("Player", 2000), "Alice", 5000) + Record("Player", 2000));

    ASSERT_TRUE(StartWindow());
    EndGame(ModeCombined, 7000, CombinedGameOver);
    ConfirmName("Bob");
    EndGame(ModeCombined, 6000, CombinedGameOver);
    EXPECT_EQ(NameFieldText(), "Bob");
    CloseWindowIfOpen(); // at once, in the field's first half second
    EXPECT_EQ(ReadFileBytes("brixolorscores.res").substr(0, 60),
              Overwritten(Record("Player", 200), "Bob", 7000) +
                  Overwritten(Record("Player", 200), "Bob", 6000) + Record("Player", 200));
    std::string blocks = ReadFileBytes("tetscores.res");
    EXPECT_EQ(blocks.size(), 400u);
    EXPECT_EQ(blocks.substr(0, 20), Overwritten(Record("Player", 2000), "Alice", 5000));
}

// The prompt offers the name entered last, in this window and in the next: Enter on an emptied
// field and a close at the prompt enter that name.
TEST_F(GameEnd, AnEmptyNameIsTheOneOfferedAndTheLastEnteredIsOfferedAfterARestart) {
    EndGame(ModeBlocks, 5000, BlocksGameOver);
    EXPECT_EQ(NameFieldText(), TestFirstName) << "the first name offered";
    ConfirmName("Ann");
    WaitMs(TableShowMs);
    CloseWindowIfOpen();

    ASSERT_TRUE(StartWindow());
    EndGame(ModeBlocks, 6000, BlocksGameOver);
    EXPECT_EQ(NameFieldText(), "Ann") << "a new window offers the name entered last";
    ConfirmName("");
    EXPECT_EQ(EntryNameText(BlocksScores.Entries[1]), "Ann");
    WaitMs(TableShowMs);

    EndGame(ModeLines, 7000, LinesGameOver);
    WaitMs(NameFieldQuietMs);
    HandleKeyDown(KeyDelete, false);
    HandleTypedText("   ");
    CloseWindowIfOpen();
    EXPECT_EQ(ReadFileBytes("linscores.res").substr(0, 20),
              Overwritten(Record("Player", 200), "Ann", 7000))
        << "a close at the prompt enters a blank name as the one offered";
}

// The settings file is read as warily as the score files: only a regular file of at most a few
// kilobytes, never through a link, with a `name=` line; anything else offers the first name.
TEST_F(GameEnd, OnlyAPlainSettingsFileOffersItsName) {
    struct Case {
        const char* label;
        void (*make)();
        const char* offered; // null: the first name
    } cases[] = {
        {"a name", [] { WriteFileBytes("settings", "name=Zoe\n"); }, "Zoe"},
        {"among other lines",
         [] { WriteFileBytes("settings", "# kept by Brixolor\ncolour=blue\nname=  Zoe Li \n"); },
         "Zoe Li"},
        {"cut to 15", [] { WriteFileBytes("settings", "name=ABCDEFGHIJKLMNOPQ"); },
         "ABCDEFGHIJKLMNO"},
        {"spelt as the files hold it", [] { WriteFileBytes("settings", "name=José\tМ😀"); },
         "JoseМ?"},
        {"no name line", [] { WriteFileBytes("settings", "Zoe\n"); }, nullptr},
        {"a blank name", [] { WriteFileBytes("settings", "name=   \n"); }, nullptr},
        {"a NUL byte", [] { WriteFileBytes("settings", std::string("name=Zoe\0\n", 10)); },
         nullptr},
        {"too long",
         [] { WriteFileBytes("settings", "name=Zoe\n" + std::string(SettingsFileMaxBytes, '#')); },
         nullptr},
        {"just short enough",
         [] {
             WriteFileBytes("settings", "name=Zoe\n" + std::string(SettingsFileMaxBytes - 9, '#'));
         },
         "Zoe"},
        {"a link to a good file",
         [] {
             WriteFileBytes("elsewhere", "name=Zoe\n");
             ASSERT_EQ(symlink("elsewhere", "settings"), 0);
         },
         nullptr},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("settings", 0600), 0); }, nullptr},
        {"a folder", [] { ASSERT_EQ(mkdir("settings", 0700), 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CloseWindowIfOpen();
        std::filesystem::remove_all("settings");
        c.make();
        ASSERT_TRUE(StartWindow());
        EXPECT_EQ(OfferedName(), c.offered != nullptr ? c.offered : TestFirstName);
    }
}

// An entry replaces the settings file whole, through a copy that is renamed over it: no copy
// stays behind, and a link in its place is replaced, never followed.
TEST_F(GameEnd, AnEnteredNameReplacesTheSettingsFileWhole) {
    CloseWindowIfOpen();
    WriteFileBytes("elsewhere", "name=Zoe\n");
    ASSERT_EQ(symlink("elsewhere", "settings"), 0);
    ASSERT_TRUE(StartWindow());
    EndGame(ModeBlocks, 5000, BlocksGameOver);
    ConfirmName("Ann");
    struct stat status;
    ASSERT_EQ(lstat("settings", &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(NameFromSettings(ReadFileBytes("settings")), "Ann");
    EXPECT_EQ(ReadFileBytes("elsewhere"), "name=Zoe\n");
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find("settings."), std::string::npos)
            << "a temporary copy stayed: " << entry.path();
}

// The player's folder: $XDG_CONFIG_HOME/brixolor, else ~/.config/brixolor; a relative path counts
// for nothing.
TEST(Settings, FolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/cfg", "/home/ann", "/cfg/brixolor"},
        {nullptr, "/home/ann", "/home/ann/.config/brixolor"},
        {"", "/home/ann", "/home/ann/.config/brixolor"},
        {"cfg", "/home/ann", "/home/ann/.config/brixolor"},
        {nullptr, "home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFolderFor(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST_F(GameEnd, EntryGoesBeforeTheFirstLowerScore) {
    // Names of 15 bytes, so every shorter new name leaves the old bytes after it.
    std::string start;
    const int32_t scores[20] = {1000, 900, 900, 900, 800, 750, 700, 650, 600, 550,
                                500,  450, 400, 350, 300, 250, 200, 150, 100, 50};
    for (int i = 0; i < 20; i++)
        start += Record(std::string(15, char('A' + i)), scores[i]);

    struct Case {
        const char* name;
        int32_t score;
        int place;           // 0: no place in the table
        const char* entered; // when not the name: an empty one is the last entered, cut
    };
    const Case cases[] = {
        {"Tie", 50, 0, nullptr},
        {"Tie", 900, 5, nullptr},
        {"Top", 1001, 1, nullptr},
        {"Bottom", 51, 20, nullptr},
        {"ABCDEFGHIJKLMNOPQRST", 950, 2, nullptr},
        {"", 60, 20, "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.score));
        // The entry is saved into what the file holds as Enter is pressed.
        WriteFileBytes("tetscores.res", start);
        SetTableBytes(BlocksScores, start);
        EndGame(ModeBlocks, c.score, BlocksGameOver);
        std::string expected = start;
        if (c.place == 0) {
            EXPECT_FALSE(NameFieldVisible());
            EXPECT_EQ(Game.Score, c.score);
        } else {
            ASSERT_TRUE(NameFieldVisible());
            ConfirmName(c.name);
            std::string entered = c.entered != nullptr ? c.entered : c.name;
            std::string entry =
                Overwritten(start.substr(20 * (c.place - 1), 20), entered.substr(0, 15), c.score);
            expected = start.substr(0, 20 * (c.place - 1)) + entry +
                       start.substr(20 * (c.place - 1), 20 * (20 - c.place));
        }
        EXPECT_EQ(TableBytes(BlocksScores), expected);
    }
}

// A letter Windows-1251 lacks is stored without its accent; a sharp s takes two of the fifteen
// letters kept, as the field shows it. The table holds the name as UTF-8, its file as
// Windows-1251.
TEST_F(GameEnd, AccentedLettersAreStoredWithoutTheirAccents) {
    struct Case {
        const char* typed; // UTF-8
        const char* stored;
        std::string filed;
    } cases[] = {
        {"José Müller", "Jose Muller", "Jose Muller"},
        {"Straßenbahnfahr", "Strassenbahnfah", "Strassenbahnfah"},
        {"Ольга Šimková", "Ольга Simkova", "\xCE\xEB\xFC\xE3\xE0 Simkova"},
    };
    int32_t score = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EndGame(ModeBlocks, ++score, BlocksGameOver);
        ASSERT_TRUE(NameFieldVisible());
        ConfirmName(c.typed);
        const HiScoreEntry& top = BlocksScores.Entries[1];
        EXPECT_EQ(EntryNameText(top), c.stored);
        EXPECT_EQ(top.Score, score);
        // Saved as Enter settled it.
        std::string record = ReadFileBytes("tetscores.res").substr(0, 20);
        EXPECT_EQ(record.substr(0, 1 + c.filed.size()), char(c.filed.size()) + c.filed);
    }
}

TEST_F(GameEnd, EachEndStopsEveryClockOfItsGame) {
    struct Case {
        int32_t mode;
        void (*gameOver)();
        bool ballStops;
    };
    // In the combined game either half may see the end: both call the combined game's.
    const Case cases[] = {
        {ModeBlocks, BlocksGameOver, false},
        {ModeLines, LinesGameOver, true},
        {ModeCombined, CombinedGameOver, true},
        {ModeCombined, [] { Lines.OnGameOver(); }, true},
        {ModeCombined, [] { Blocks.OnGameOver(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.mode == ModeCombined)
            NewCombinedGame();
        StartDrop();
        StartCountdown();
        Lines.StepDueAt = Now + BallStepMs;
        Lines.Moving = true;
        EndGame(c.mode, -1, c.gameOver); // below every default score
        EXPECT_FALSE(DropRuns());
        EXPECT_FALSE(LinesBoardRedraws());
        EXPECT_FALSE(BallTravels());
        EXPECT_EQ(Lines.Moving, !c.ballStops);
        EXPECT_FALSE(CombinedScreenRedraws());
        EXPECT_FALSE(CountdownRuns());
        // Nothing of the ended game moves on.
        int32_t countdown = Combined.Countdown;
        int32_t pieceY = Blocks.PieceY;
        WaitMs(3000);
        EXPECT_EQ(Combined.Countdown, countdown);
        EXPECT_EQ(Blocks.PieceY, pieceY);
    }
}

// A board game's end in the combined game goes to the combined table, whichever game saw it.
TEST_F(GameEnd, CombinedGameEndsWithTheCombinedTable) {
    const std::string lines = TableBytes(LinesScores), blocks = TableBytes(BlocksScores);
    void (*const callers[])() = {[] { Lines.OnGameOver(); }, [] { Blocks.OnGameOver(); }};
    for (int k = 0; k < 2; k++) {
        NewCombinedGame();
        EndGame(ModeCombined, 5000, callers[k]);
        ASSERT_TRUE(NameFieldVisible());
        Rect field = NameFieldPlace();
        EXPECT_EQ(field.Left, 67);
        // The game-over line stands under the field, clear of the prompt's lines above it.
        Rect under = {WellLeft, field.Bottom + 1, WellLeft + WellPixelWidth, field.Bottom + 30};
        EXPECT_FALSE(RectEmpty(ExtentOfColour(BackBuffer, under, ColourWhite)))
            << "no game-over line at the prompt";
        // The well is the back buffer's: with the menu picture gone since the start, the table
        // shown stays there, and the player is told.
        HidePicture("firstscreen.bmp");
        ConfirmName("Carol");
        WaitMs(TableShowMs);
        RestorePictures();
        EXPECT_NE(TakeErrorBoxText().find("firstscreen.bmp is missing."), std::string::npos);
        // The second entry of 5000 goes after the first.
        EXPECT_EQ(TableBytes(CombinedScores).substr(20 * k, 20),
                  Overwritten(Record("Player", 200), "Carol", 5000));
        std::vector<uint32_t> shown = Pixels(WellSurface, WholeOf(WellSurface));
        // The table with its new entry marked and the game-over line, and no focus frame without
        // a menu under it.
        MarkedEntry = k + 1;
        DrawCombinedScores();
        WriteGameOverLine(WellSurface, false, TableTopLineTop, 5000);
        MarkedEntry = 0;
        EXPECT_TRUE(Pixels(WellSurface, WholeOf(WellSurface)) == shown) << "not the combined table";
    }
    EXPECT_EQ(TableBytes(LinesScores), lines);
    EXPECT_EQ(TableBytes(BlocksScores), blocks);
}

TEST_F(GameEnd, ColourLinesPromptStandsOverTheBoard) {
    ClickOn(LinesButton); // a colour-lines game, for its board surface and its screen
    Game.Score = 5000;
    DrawAndPresent();
    std::vector<uint32_t> around = PixelsOutside(LinesBoardArea9);
    EndGame(ModeLines, 5000, LinesGameOver);
    ASSERT_TRUE(NameFieldVisible());
    EXPECT_EQ(NameFieldPlace().Left, 340);
    EXPECT_TRUE(PixelsOutside(LinesBoardArea9) == around) << "drawn outside the board";
    ConfirmName("Dave");
    EXPECT_EQ(TableBytes(LinesScores).substr(0, 20),
              Overwritten(Record("Player", 200), "Dave", 5000));
    WaitMs(TableShowMs);
    ExpectMenuShown();
}

// ---- The name field ----------------------------------------------------------------------

class NameFieldTest : public GameEnd {};

// The field shown and past its quiet time.
void ShowFieldForTyping(int left) {
    ShowNameField(left);
    WaitMs(NameFieldQuietMs);
}

// The name the next showing offers, as an entry under it would leave it.
void OfferName(const char* utf8) {
    RememberName(CleanName(utf8));
}

TEST_F(NameFieldTest, ShowingSelectsTheWholeTextSoTypingReplacesItAndEnterKeepsIt) {
    OfferName("Ivan");
    EXPECT_FALSE(NameFieldVisible());
    EXPECT_FALSE(NameFieldFocused());
    ShowFieldForTyping(340);
    EXPECT_TRUE(NameFieldVisible());
    EXPECT_TRUE(NameFieldFocused());
    EXPECT_EQ(NameFieldText(), "Ivan") << "Enter alone keeps the name offered";
    NameFieldType("P");
    NameFieldType("eter");
    EXPECT_EQ(NameFieldText(), "Peter");
    HideNameField();
    EXPECT_FALSE(NameFieldFocused());
    ShowFieldForTyping(340);
    EXPECT_EQ(NameFieldText(), "Ivan") << "a name typed but never entered is not offered";
}

// Keys pressed for the game as it ended must not type: for its first half second after each
// showing the field takes neither typing nor an editing key.
TEST_F(NameFieldTest, TakesNoKeyInItsFirstHalfSecond) {
    struct Case {
        uint64_t after; // ms after the field appeared
        bool takes;
    } cases[] = {{0, false}, {250, false}, {499, false}, {500, true}, {3000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        OfferName("Ivan");
        ShowNameField(67);
        WaitMs(c.after);
        EXPECT_EQ(NameFieldTakesKeys(), c.takes);
        NameFieldType(" ");
        NameFieldKeyDown(KeyBackspace);
        NameFieldKeyDown(KeyHome);
        NameFieldType("B");
        EXPECT_EQ(NameFieldText(), c.takes ? "B" : "Ivan");
        HideNameField();
        EXPECT_FALSE(NameFieldTakesKeys());
    }
}

// The field shows when it takes keys: its caret appears only after the quiet time, and the loop
// wakes at that moment to draw and present it, then sleeps until a key.
TEST_F(NameFieldTest, TheCaretAppearsWhenTheFieldTakesKeys) {
    const Rect box = {67, NameFieldTop, 67 + NameFieldWidth, NameFieldTop + NameFieldHeight};
    auto caretPixels = [&box] {
        std::vector<uint32_t> inside = Pixels(BackBuffer, box);
        return std::count(inside.begin(), inside.end(), ColourBlack); // the name is selected
    };
    EndGame(ModeBlocks, 5000, BlocksGameOver);
    ASSERT_TRUE(NameFieldVisible());
    EXPECT_EQ(NextDueAt(), Now + NameFieldQuietMs);
    EXPECT_EQ(caretPixels(), 0) << "a caret before the field takes keys";
    WaitMs(NameFieldQuietMs - 1);
    EXPECT_EQ(caretPixels(), 0) << "a caret before the field takes keys";
    uint64_t copies = PresentCopyCount();
    WaitMs(1);
    EXPECT_GT(caretPixels(), 0) << "no caret once the field takes keys";
    EXPECT_EQ(PresentCopyCount(), copies + 1) << "the caret is not presented when it appears";
    EXPECT_EQ(NextDueAt(), 0u) << "the loop wakes for nothing more";
}

TEST_F(NameFieldTest, EditingKeys) {
    struct Step {
        int key;           // 0 for typing
        const char* typed; // UTF-8
    };
    struct Case {
        std::vector<Step> steps; // after showing "Ivan", wholly selected
        const char* expected;    // UTF-8
    } cases[] = {
        {{{KeyBackspace, ""}}, ""},
        {{{KeyDelete, ""}}, ""},
        {{{KeyEnd, ""}, {KeyBackspace, ""}}, "Iva"},
        {{{KeyHome, ""}, {KeyDelete, ""}}, "van"},
        {{{KeyLeft, ""}, {KeyBackspace, ""}}, "Ivn"},
        {{{KeyRight, ""}, {0, "!"}}, "Ivan!"},
        {{{KeyHome, ""}, {KeyRight, ""}, {0, "X"}}, "IXvan"},
        {{{KeyHome, ""}, {KeyLeft, ""}, {KeyBackspace, ""}}, "Ivan"},
        {{{KeyEnd, ""}, {KeyDelete, ""}, {KeyRight, ""}}, "Ivan"},
        {{{KeyHome, ""}, {KeyEnd, ""}, {0, "ов"}}, "Ivanов"},
        {{{0, "Пётр"}}, "Пётр"},
        // The keys step over whole letters, however many bytes each takes.
        {{{0, "Пётр"}, {KeyLeft, ""}, {KeyBackspace, ""}}, "Пёр"},
        {{{0, "Пётр"}, {KeyHome, ""}, {KeyRight, ""}, {KeyDelete, ""}, {0, "e"}}, "Пeтр"},
        {{{0, "€™"}, {KeyBackspace, ""}, {KeyLeft, ""}, {0, "№"}}, "№€"},
        {{{KeyEnd, ""}, {0, "a😀b中é"}}, "Ivana?b?e"},
        {{{0, "😀"}}, "?"},
        {{{KeyEnd, ""}, {0, "\t\r\n\b"}}, "Ivan"},
        {{{KeyEnd, ""}, {KeyEnter, ""}, {KeySpace, ""}, {'A', ""}}, "Ivan"},
        // No more than a record's 15 letters: what would go past them is cut, and the selection
        // that typing replaces counts as room.
        {{{0, "A very long name of forty characters...."}}, "A very long nam"},
        {{{0, "Александр Сергеевич"}}, "Александр Серге"},
        {{{KeyEnd, ""}, {0, "АБВГДЕЖЗИЙКЛМН"}}, "IvanАБВГДЕЖЗИЙК"},
        {{{KeyEnd, ""}, {0, "WWWWWWWWWWWWWWWWW"}}, "IvanWWWWWWWWWWW"},
        {{{KeyEnd, ""}, {0, "abcdefghijk"}, {0, "l"}, {KeyBackspace, ""}, {0, "xy"}},
         "Ivanabcdefghijx"},
    };
    for (const Case& c : cases) {
        OfferName("Ivan");
        ShowFieldForTyping(67);
        for (const Step& step : c.steps) {
            if (step.key != 0)
                NameFieldKeyDown(step.key);
            else
                NameFieldType(step.typed);
        }
        EXPECT_EQ(NameFieldText(), c.expected);
        HideNameField();
    }
}

TEST_F(NameFieldTest, IsDrawnIntoTheBackBufferInsideItsBoxOnlyAndEditsShowAtOnce) {
    const char* texts[] = {"I", "Ivan", "A name far too long to fit in the field at all"};
    const Rect box = {67, NameFieldTop, 67 + NameFieldWidth, NameFieldTop + NameFieldHeight};
    for (const char* text : texts) {
        OfferName(text);
        std::vector<uint32_t> around = PixelsOutside(box);
        ShowFieldForTyping(67);
        uint64_t copies = PresentCopyCount();
        PressKey(KeyEnd); // the key's turn of the loop presents it
        EXPECT_EQ(PresentCopyCount(), copies + 1) << text;
        EXPECT_TRUE(PixelsOutside(box) == around) << text;
        std::vector<uint32_t> inside = Pixels(BackBuffer, box);
        EXPECT_NE(std::count(inside.begin(), inside.end(), ColourWhite), 0) << "a white box";
        EXPECT_EQ(GetPixel(BackBuffer, box.Left, box.Top), 0x646464u) << "a grey border";
        EXPECT_EQ(NameFieldPlace().Left, 67);
        HideNameField();
    }
}

// ---- The display ---------------------------------------------------------------------------

TEST_F(GameEnd, TablesAreWrittenOnAPlainPanelInsideTheirAreaAndDrawnAlike) {
    struct Case {
        const char* name;
        void (*draw)();
        Surface** surface;
        Rect area;    // in the back buffer
        Rect textBox; // where the text may lie on the surface
    };
    ClickOn(LinesButton); // a colour-lines game, for its board surface
    const Case cases[] = {
        {"blocks", DrawBlocksScores, &WellSurface, WellArea, {10, 30, 195, 355}},
        {"combined", DrawCombinedScores, &WellSurface, WellArea, {10, 30, 195, 355}},
        {"lines", DrawLinesScores, &BoardSurface, LinesBoardArea9, {100, 30, 310, 357}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> around = PixelsOutside(c.area);
        c.draw();
        EXPECT_TRUE(PixelsOutside(c.area) == around) << "drawn outside the area";
        EXPECT_TRUE(Pixels(BackBuffer, c.area) == Pixels(*c.surface, WholeOf(*c.surface)))
            << "the surface is not in the back buffer";
        // Outside the text, the plain panel alone: no dot of the well, no cell of the board.
        Surface* panel = MakeSurface(SurfaceWidth(*c.surface), SurfaceHeight(*c.surface));
        FillRect(panel, WholeOf(panel), TablePanelColour);
        Rect text = ChangedBox(*c.surface, panel);
        ReleaseSurface(panel);
        ASSERT_LT(text.Left, text.Right) << "no text drawn";
        EXPECT_GE(text.Left, c.textBox.Left);
        EXPECT_GE(text.Top, c.textBox.Top);
        EXPECT_LE(text.Right, c.textBox.Right);
        EXPECT_LE(text.Bottom, c.textBox.Bottom);
        // The 20 rows reach well below the header.
        EXPECT_GT(text.Bottom, 35 + 15 * 20);
        // The table stands in the middle of its area.
        EXPECT_LE(std::abs(text.Left - (SurfaceWidth(*c.surface) - text.Right)), 12)
            << "the table is off centre";
        std::vector<uint32_t> first = Pixels(BackBuffer, WholeOf(BackBuffer));
        c.draw();
        EXPECT_TRUE(Pixels(BackBuffer, WholeOf(BackBuffer)) == first) << "drawn differently twice";
    }
}

// The widest names of 15 letters are cut before the score column: from it rightwards every
// table looks as it does with the names left out, and the names still fill the room up to it.
// The longest scores stay inside the column, so a gap is left between a name and its score, and
// scores of every length end at the same place.
TEST_F(GameEnd, LongNamesStopBeforeTheScoreColumnAndScoresLineUpOnTheRight) {
    struct Case {
        const char* name;
        void (*draw)();
        HiScoreTable* table;
        Surface** surface;
        int scoreLeft;
    };
    ClickOn(LinesButton); // a colour-lines game, for its board surface
    const Case cases[] = {
        {"blocks", DrawBlocksScores, &BlocksScores, &WellSurface, 130},
        {"combined", DrawCombinedScores, &CombinedScores, &WellSurface, 130},
        {"lines", DrawLinesScores, &LinesScores, &BoardSurface, 240},
    };
    const std::string longNames[] = {std::string(15, 'W'), std::string(15, 'm'),
                                     Utf8ToCp1251("Александра Иван")};
    ASSERT_EQ(longNames[2].size(), 15u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string withNames, withoutNames;
        // The widest scores first, then shorter ones, all ending in 0: the same last glyph.
        const int32_t scores[] = {8880000, 8870000, 8860000, 2000, 900, 50};
        for (int i = 0; i < 20; i++) {
            int32_t score = i < 6 ? scores[i] : 40 - i;
            withNames += Record(i < 3 ? longNames[i] : "Player", score);
            withoutNames += Record(i < 3 ? "" : "Player", score);
        }
        SetTableBytes(*c.table, withoutNames);
        c.draw();
        Surface* surface = *c.surface;
        // Rows 1 to 6, below the header; the first three without names.
        const int rowsTop = 35 + 15;
        Rect widest =
            ExtentOfColour(surface, {0, rowsTop, SurfaceWidth(surface), rowsTop + 45}, ColourWhite);
        EXPECT_GE(widest.Left, c.scoreLeft) << "a score reaches out of its column";
        int right = -1;
        for (int i = 0; i < 6; i++) {
            Rect row = {c.scoreLeft, rowsTop + 15 * i, SurfaceWidth(surface),
                        rowsTop + 15 * (i + 1) - ShadowOffset};
            Rect score = ExtentOfColour(surface, row, ColourWhite);
            ASSERT_FALSE(RectEmpty(score)) << "row " << i + 1;
            if (right < 0)
                right = score.Right;
            EXPECT_EQ(score.Right, right) << "row " << i + 1 << " is not right-aligned";
        }
        Rect scoresArea = {c.scoreLeft, 0, SurfaceWidth(surface), SurfaceHeight(surface)};
        Rect nearScores = {c.scoreLeft - 20, 0, c.scoreLeft, SurfaceHeight(surface)};
        std::vector<uint32_t> bare = Pixels(surface, scoresArea);
        std::vector<uint32_t> bareNear = Pixels(surface, nearScores);
        SetTableBytes(*c.table, withNames);
        c.draw();
        EXPECT_TRUE(Pixels(surface, scoresArea) == bare) << "a name reaches the score column";
        EXPECT_FALSE(Pixels(surface, nearScores) == bareNear) << "the names stop short";
    }
}

// ---- Windows-1251 ------------------------------------------------------------------------

TEST(Cp1251, CyrillicGoesThereAndBack) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Ivan", "Ivan"},
        {"Пётр", "\xCF\xB8\xF2\xF0"},
        {"АЯая", "\xC0\xDF\xE0\xFF"},
        {"Ёё Її Ґґ №€", "\xA8\xB8 \xAF\xBF \xA5\xB4 \xB9\x88"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

// glibc's own table, an independent reading of every byte: one character, or none for 0x98.
std::string IconvFromCp1251(char byte) {
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    char out[8];
    char* in = &byte;
    char* outPointer = out;
    size_t inLeft = 1, outLeft = sizeof out;
    size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    return result == static_cast<size_t>(-1) ? "" : std::string(out, outPointer);
}

// A name read from a file is written back byte for byte, whatever its bytes.
TEST(Cp1251, EveryByteReadsAsGlibcReadsItAndComesBack) {
    for (int byte = 0; byte < 256; byte++) {
        std::string one(1, static_cast<char>(byte));
        std::string text = Cp1251ToUtf8(one);
        EXPECT_EQ(text, byte == 0x98 ? "\xC2\x98" : IconvFromCp1251(one[0])) << byte;
        EXPECT_EQ(Utf8ToCp1251(text), one) << byte;
    }
}

// Names typed with letters Windows-1251 lacks keep them without their accents; what has no
// such spelling becomes '?'. The same whatever the locale the game runs in.
TEST(Cp1251, LettersItLacksLoseTheirAccentsAndOtherCharactersBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"José Müller", "Jose Muller"},
        {"Straße", "Strasse"},
        {"Ærø Łódź Çağrı Ñuñez Håkon", "AEro Lodz Cagri Nunez Hakon"},
        {"Zoe\xCC\x88", "Zoe"}, // e followed by a combining diaeresis
        {"a😀b中αü", "a?b??u"},
        {"Пётр Дьёрдь", "\xCF\xB8\xF2\xF0 \xC4\xFC\xB8\xF0\xE4\xFC"},
        {"\xFF\xC0x", "x"}, // invalid UTF-8 is skipped
    };
    const char* locales[] = {"C", "C.UTF-8"};
    for (const char* locale : locales) {
        if (std::setlocale(LC_CTYPE, locale) == nullptr)
            continue;
        for (const Case& c : cases)
            EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes) << c.utf8 << " under " << locale;
    }
    std::setlocale(LC_CTYPE, "C");
}

} // namespace
