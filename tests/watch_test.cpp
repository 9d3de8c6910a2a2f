// Watching a recorded game: the recording played on the watch clock reaches the state it reached
// when played as it was recorded, at the pace the speed, the pause and the step give it; the
// player's keys work the watch and never reach the game, and nothing of it is kept.
#include "blocks/blocks.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

class WatchTest : public GameWindowTest {};

// A falling-block game whose pieces fall by themselves and are moved and turned now and then, so
// that where each lands hangs on when each key comes, until the well is full.
std::string PlayedToTheEnd() {
    std::string text = "seed 3\nclick 111 61\n";
    for (int i = 0; i < 400; i++) {
        text += "wait " + std::to_string(2000 + 1700 * (i % 4)) + "\n";
        text += i % 3 == 0 ? "key 38\n" : i % 2 == 0 ? "key 37\n" : "key 39\n";
    }
    return text + "type Ann\nkey 13\nkeyup 13\n";
}

// A falling-block game that only waits, a piece falling a row a second.
const char* const LongWait = "seed 3\nclick 111 61\nwait 60000\nkey 37\nwait 60000\n";

struct EndState {
    int32_t Score = 0, RowsCleared = 0, PiecesPlaced = 0;
    int32_t Well[WellColumns + 1][WellRows + 1] = {};
};

EndState StateNow() {
    EndState state;
    state.Score = Game.Score;
    state.RowsCleared = Blocks.RowsCleared;
    state.PiecesPlaced = Blocks.PiecesPlaced;
    std::memcpy(state.Well, Blocks.Well, sizeof state.Well);
    return state;
}

// Every file of the working folder and the folders in it, with what it holds.
std::map<std::string, std::string> FolderNow() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        files[entry.path()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "";
    return files;
}

void StartWatchingOrFail(const std::string& recording) {
    std::string why;
    ASSERT_TRUE(StartWatching(recording, "Ann", 120, why)) << why;
}

// The watch clock moved on by ms of the loop's.
void WatchFor(uint64_t ms) {
    WatchTurn(Watch.LastClockMs + ms);
}

// The watch at its fastest, run on until the watched game has ended.
void WatchToTheEnd() {
    for (int faster = 0; faster < FastestSpeed; faster++)
        PressKey(KeyUp);
    for (int turn = 0; turn < 1000 && !Watch.Ended; turn++)
        WatchFor(1000);
}

TEST_F(WatchTest, AGameWatchedToItsEndReachesTheStateItWasPlayedTo) {
    const std::string recording = PlayedToTheEnd();
    // Played as recorded, up to the end of the game.
    std::string why;
    ScriptLine line;
    EndState played;
    bool started = false;
    for (const std::string& text : TextLines(recording)) {
        ASSERT_TRUE(ParseScriptLine(text, line, why));
        PlayScriptLine(line);
        started = started || Game.Running;
        if (started && !Game.Running)
            break;
    }
    ASSERT_TRUE(started && !Game.Running) << "the recording plays a game to its end";
    played = StateNow();
    ASSERT_GE(played.PiecesPlaced, 5);
    EndPhase = GameEndPhase::None;
    HideNameField();
    WaitMs(TableShowMs);

    StartWindow(1);
    Statistics before = ShownStatistics();
    std::map<std::string, std::string> folder = FolderNow();
    StartWatchingOrFail(recording);
    WatchToTheEnd();
    ASSERT_TRUE(Watch.Ended);
    EndState watched = StateNow();
    EXPECT_EQ(watched.Score, played.Score);
    EXPECT_EQ(watched.RowsCleared, played.RowsCleared);
    EXPECT_EQ(watched.PiecesPlaced, played.PiecesPlaced);
    EXPECT_EQ(std::memcmp(watched.Well, played.Well, sizeof played.Well), 0);
    EXPECT_FALSE(NameFieldVisible()) << "a watched game enters no score";
    EXPECT_EQ(EndPhase, GameEndPhase::None);
    EXPECT_EQ(AllKinds(ShownStatistics()).Games, AllKinds(before).Games);

    PressKey(KeyEscape);
    EXPECT_FALSE(Watch.Active);
    EXPECT_TRUE(RecordsScreen.Shown) << "back to the records screen";
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(FolderNow(), folder) << "watching changed no file";
}

TEST_F(WatchTest, SpeedAndPauseSetThePaceOfTheWatchClock) {
    struct Case {
        const char* Name;
        int Faster; // Up presses (negative: Down presses)
        bool Paused;
        uint64_t LoopMs, GameMs;
    };
    const Case cases[] = {
        {"x1", 0, false, 1000, 1000},    {"x2", 1, false, 1000, 2000},
        {"x8", 5, false, 1000, 8000},    {"x0.5", -1, false, 1000, 500},
        {"x0.25", -4, false, 1000, 250}, {"paused", 0, true, 1000, 0},
    };
    for (const Case& c : cases) {
        StartWatchingOrFail(LongWait);
        WatchFor(0); // the click that starts the game
        ASSERT_TRUE(Game.Running) << c.Name;
        for (int i = 0; i < c.Faster; i++)
            PressKey(KeyUp);
        for (int i = 0; i < -c.Faster; i++)
            PressKey(KeyDown);
        if (c.Paused)
            PressKey(KeySpace);
        uint64_t at = Now;
        WatchFor(c.LoopMs);
        EXPECT_EQ(Now - at, c.GameMs) << c.Name;
        PressKey(KeyEscape);
    }
}

TEST_F(WatchTest, StepPlaysToTheNextInputAndThePlayersKeysNeverReachTheGame) {
    StartWatchingOrFail(LongWait);
    WatchFor(0);
    int32_t pieceX = Blocks.PieceX;
    PressKey(KeyLeft);
    PressKey(KeySpace); // pauses the watch, drops nothing
    EXPECT_TRUE(Watch.Paused);
    EXPECT_EQ(Blocks.PieceX, pieceX);
    EXPECT_EQ(Blocks.PiecesPlaced, 0);
    uint64_t at = Now;
    PressKey(KeyRight); // the step: a minute of waiting, and the recording's Left
    EXPECT_EQ(Now - at, 60000u);
    EXPECT_EQ(Blocks.PieceX, pieceX - 1);
    EXPECT_TRUE(Watch.Paused);
    ClickOn(WatchPauseMark);
    EXPECT_FALSE(Watch.Paused);
    ClickOn(WatchFasterMark);
    EXPECT_EQ(Watch.Speed, 1);
    ClickOn(WatchSlowerMark);
    ClickOn(WatchSlowerMark);
    EXPECT_EQ(Watch.Speed, -1);
    ClickOn(WatchBackMark);
    EXPECT_FALSE(Watch.Active);
    EXPECT_TRUE(RecordsScreen.Shown);
}

TEST_F(WatchTest, ARecordingThatCannotBePlayedIsRefused) {
    const char* const bad[] = {"", "# nothing but words\n", "seed 1\nclick 111\n",
                               "seed x\nclick 111 61\n"};
    for (const char* recording : bad) {
        std::string why;
        EXPECT_FALSE(StartWatching(recording, "Ann", 1, why)) << recording;
        EXPECT_FALSE(why.empty()) << recording;
        EXPECT_FALSE(Watch.Active) << recording;
    }
}

// A recording that would close the window, or press an exit button, ends the watch instead.
TEST_F(WatchTest, ARecordingNeverClosesTheWindow) {
    const char* const closing[] = {"seed 1\nclick 111 61\nclose\nwait 1000\n",
                                   "seed 1\nclick 111 61\nclick 588 390\n", "click 111 274\n"};
    for (const char* recording : closing) {
        StartWatchingOrFail(recording);
        WatchFor(1000);
        EXPECT_TRUE(Watch.Ended) << recording;
        EXPECT_FALSE(ProgramEnded) << recording;
        PressKey(KeyEscape);
    }
}

// A table of 20 entries that any finished game beats.
std::string LowTable() {
    std::string record(EntryBytes, '\0');
    record[0] = 3;
    record.replace(1, 3, "Old");
    const int32_t low = -1000;
    const int scoreAt = 1 + NameBytes; // after the length byte and the name
    std::memcpy(&record[scoreAt], &low, sizeof low);
    std::string table;
    for (int i = 0; i < TableEntries; i++)
        table += record;
    return table;
}

// A falling-block game played by the player's keys to its end, where it earns the first place.
void PlayToTheNamePrompt() {
    EnterGameFolder();
    WriteFileBytes("tetscores.res", LowTable());
    ASSERT_TRUE(StartWindow(7));
    ClickOn(BlocksButton);
    for (int i = 0; i < 200 && Game.Running; i++) {
        PressKey(i % 3 == 0 ? KeyLeft : KeyUp);
        WaitMs(700);
        if (i % 4 == 0)
            PressKey(KeySpace);
    }
    ASSERT_FALSE(Game.Running);
    WaitMs(NameFieldQuietMs + FrameMs);
}

// While watching, M still mutes and unmutes; minus and plus stay the watch's slower and faster.
TEST_F(WatchTest, MMutesWhileWatchingAndMinusAndPlusSetTheSpeed) {
    EnterGameFolder();
    ASSERT_TRUE(StartWindow(7));
    StartWatchingOrFail(LongWait);
    const int32_t volume = Sound.Volume;
    PressKey(KeyM);
    EXPECT_FALSE(Sound.On);
    EXPECT_EQ(Watch.Speed, 0);
    PressKey(KeyM);
    EXPECT_TRUE(Sound.On);
    PressKey(KeyPlus);
    EXPECT_EQ(Watch.Speed, 1);
    PressKey(KeyMinus);
    PressKey(KeyMinus);
    EXPECT_EQ(Watch.Speed, -1);
    EXPECT_EQ(Sound.Volume, volume);
    EXPECT_TRUE(Watch.Active);
}

// The whole way: a game played by the player's keys earns a place, its entry keeps its game, the
// records screen marks it, and Enter on it watches that game to the very state it ended in.
TEST_F(WatchTest, ATableEntrysGameIsWatchedFromTheRecordsScreen) {
    PlayToTheNamePrompt();
    EndState played = StateNow();
    HandleKeyRelease(KeyEnter);
    ASSERT_EQ(MarkedEntry, 1) << "the game's entry heads the table";
    WaitMs(TableShowMs);

    PressKey(KeyF2);
    EXPECT_TRUE(RecordsScreen.HasGame[1]);
    EXPECT_FALSE(RecordsScreen.HasGame[2]) << "the old entries keep no game";
    PressKey(KeyDown);
    PressKey(KeyEnter);
    EXPECT_FALSE(Watch.Active);
    EXPECT_FALSE(RecordsScreen.Problem.empty()) << "an entry without a game says why";
    std::map<std::string, std::string> folder = FolderNow();
    PressKey(KeyUp);
    PressKey(KeyEnter);
    ASSERT_TRUE(Watch.Active);
    WatchToTheEnd();
    ASSERT_TRUE(Watch.Ended);
    EndState watched = StateNow();
    EXPECT_EQ(watched.PiecesPlaced, played.PiecesPlaced);
    EXPECT_EQ(watched.Score, played.Score);
    EXPECT_EQ(std::memcmp(watched.Well, played.Well, sizeof played.Well), 0);
    PressKey(KeyEscape);
    EXPECT_TRUE(RecordsScreen.Shown);
    EXPECT_EQ(FolderNow(), folder) << "watching changed no file";
}

int GoldPixelsIn(const ClickArea& area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; y++) {
        for (int x = area.Left; x < area.Right; x++)
            count += (GetPixel(BackBuffer, x, y) & 0xFFFFFF) == MarkedEntryColour;
    }
    return count;
}

// The table after the game offers its game under the new entry: F2 or a click on the offer
// watches it at once, while any other key or click is dropped as before; once the menu is back,
// a press made on the table starts nothing, and F2 opens the records on that table and entry.
TEST_F(WatchTest, TheTableAfterAGameOffersItsGameToWatch) {
    const ClickArea offer = WatchOfferArea(ModeBlocks);
    const int middleX = (offer.Left + offer.Right) / 2, middleY = (offer.Top + offer.Bottom) / 2;
    struct Way {
        const char* Name;
        void (*Watch)(int x, int y);
    };
    const Way ways[] = {
        {"F2", [](int, int) { PressKey(KeyF2); }},
        {"a click on the offer", [](int x, int y) { ClickAt(x, y); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        PlayToTheNamePrompt();
        HandleKeyRelease(KeyEnter);
        ASSERT_TRUE(WatchOffered());
        EXPECT_GT(GoldPixelsIn(offer), 50) << "the offer is written in the entry's gold";
        PressKey(KeyEnter);
        PressKey(KeySpace);
        ClickOn(BlocksButton);
        ClickAt(middleX, offer.Top - 40);
        ASSERT_TRUE(TableShows()) << "other keys and clicks are dropped";
        EXPECT_FALSE(Game.Running);
        way.Watch(middleX, middleY);
        EXPECT_TRUE(Watch.Active);
        EXPECT_FALSE(TableShows());
        PressKey(KeyEscape);
        EXPECT_FALSE(Watch.Active);
        EXPECT_TRUE(RecordsScreen.Shown);
        EXPECT_EQ(RecordsScreen.Table, 0);
        EXPECT_EQ(RecordsScreen.FocusEntry, 1);
        CloseWindowIfOpen();
    }

    PlayToTheNamePrompt();
    HandleKeyRelease(KeyEnter);
    HandleMousePress(middleX, middleY);
    WaitMs(TableShowMs);
    ASSERT_TRUE(MenuShows());
    HandleClick(middleX, middleY);
    HandleClick((BlocksButton.Left + BlocksButton.Right) / 2, BlocksButton.Top + 5);
    EXPECT_FALSE(Watch.Active);
    EXPECT_FALSE(Game.Running) << "a press made on the table clicks nothing at the menu";
    PressKey(KeyF2);
    ASSERT_TRUE(RecordsScreen.Shown);
    EXPECT_EQ(RecordsScreen.FocusEntry, 1) << "the records open on the new entry";
}

} // namespace
