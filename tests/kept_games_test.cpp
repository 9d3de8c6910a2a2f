// The recordings kept beside the score files: each entry's game while it stays in its table, a
// game cut off by a close resumed once, and files that are no recording of ours refused at once.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tables whose every entry scores -1: every game that ends earns a place.
void WriteLowTables() {
    std::string record(EntryBytes, '\0');
    record.replace(EntryBytes - 4, 4, "\xff\xff\xff\xff");
    std::string table;
    for (int i = 0; i < TableEntries; i++)
        table += record;
    for (const char* name : {"tetscores.res", "linscores.res", "brixolorscores.res"})
        WriteFileBytes(name, table);
}

// The game as the player sees it.
struct Seen {
    std::string Well, Board;
    int32_t Score, Mode;
};

Seen Look() {
    Seen seen{std::string(reinterpret_cast<const char*>(Blocks.Well), sizeof Blocks.Well),
              std::string(reinterpret_cast<const char*>(Lines.Board), sizeof Lines.Board),
              Game.Score, Game.Mode};
    return seen;
}

void ExpectSame(const Seen& a, const Seen& b) {
    EXPECT_TRUE(a.Well == b.Well) << "the well";
    EXPECT_TRUE(a.Board == b.Board) << "the board";
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.Mode, b.Mode);
}

// A colour-lines game of a few moves: each click on a ball, then on an empty cell.
void PlayLinesMoves(int moves) {
    for (int m = 0; m < moves && Game.Running; m++) {
        for (int x = 1; x <= Lines.BoardSize && Lines.SelX == 0; x++) {
            for (int y = 1; y <= Lines.BoardSize && Lines.SelX == 0; y++) {
                if (BoardCell(x, y) > 0)
                    ClickAt(LinesBoardLeft + (x - 1) * CellPixels + 20,
                            LinesBoardTop + (y - 1) * CellPixels + 20);
            }
        }
        for (int x = Lines.BoardSize; x >= 1 && Lines.SelX != 0; x--) {
            for (int y = Lines.BoardSize; y >= 1 && Lines.SelX != 0; y--) {
                if (BoardCell(x, y) == 0)
                    ClickAt(LinesBoardLeft + (x - 1) * CellPixels + 20,
                            LinesBoardTop + (y - 1) * CellPixels + 20);
            }
        }
        WaitMs(700);
    }
}

void Replay(const std::string& recording) {
    std::istringstream lines(recording);
    std::string line;
    while (std::getline(lines, line)) {
        ScriptLine parsed;
        std::string why;
        ASSERT_TRUE(ParseScriptLine(line, parsed, why)) << line;
        ASSERT_TRUE(PlayScriptLine(parsed));
    }
}

class KeptGamesTest : public GameWindowTest {};

TEST_F(KeptGamesTest, AGameClosedInPlayResumesOncePausedAsItWas) {
    ClickOn(LinesButton);
    PlayLinesMoves(6);
    ASSERT_TRUE(Game.Running);
    ClickAt(LinesBoardLeft + 10, LinesBoardTop + 10); // a ball selected, or not, at the close
    WaitMs(333);
    Seen atClose = Look();
    int32_t selected = Lines.SelX;
    EndProgram();
    ASSERT_TRUE(std::filesystem::is_regular_file("recordings/kept-lines.rec"));

    ASSERT_TRUE(StartWindow(99));
    EXPECT_EQ(KeptGameMode(), ModeLines);
    WaitMs(5000);
    uint64_t resumedAt = Now;
    PressKey(KeyR);
    ASSERT_TRUE(Game.Running);
    EXPECT_TRUE(Game.Paused);
    // On the new window's clock, a travelling ball's next step no further than a step away.
    EXPECT_EQ(Now, resumedAt);
    if (Lines.StepDueAt != 0) {
        EXPECT_LE(Lines.StepDueAt, Now + BallStepMs);
    }
    ExpectSame(atClose, Look());
    EXPECT_EQ(Lines.SelX, selected);
    EXPECT_FALSE(std::filesystem::exists("recordings/kept-lines.rec")) << "it resumes once";
    EXPECT_EQ(KeptGameMode(), 0);

    // Back at the menu, R finds nothing to resume; the game's recording went on from the resume.
    std::string recording = RecordingText();
    ClickOn(LinesMenuButton);
    PressKey(KeyR);
    EXPECT_FALSE(Game.Running);
    ASSERT_TRUE(StartWindow(5));
    Replay(recording);
    ExpectSame(atClose, Look());
    EXPECT_TRUE(Game.Paused);
}

TEST_F(KeptGamesTest, EachGameResumesFromAKeptFallingOrCombinedGameWithItsClocksMoved) {
    for (const ClickArea& button : {BlocksButton, CombinedButton}) {
        ASSERT_TRUE(StartWindow(3));
        ClickOn(button);
        for (int i = 0; i < 30 && Game.Running; i++) {
            PressKey(i % 3 == 0 ? KeyLeft : KeyUp);
            WaitMs(170);
        }
        ASSERT_TRUE(Game.Running);
        Seen atClose = Look();
        int32_t mode = Game.Mode;
        EndProgram();
        ASSERT_TRUE(StartWindow(4));
        WaitMs(60000);
        ASSERT_EQ(KeptGameMode(), mode);
        ClickOn(ResumeLineArea());
        ASSERT_TRUE(Game.Paused);
        ExpectSame(atClose, Look());
        // The play goes on a full interval on, as after any pause: the clocks are the new window's.
        PressKey(KeyP);
        if (mode == ModeBlocks)
            EXPECT_EQ(Blocks.DropDueAt, Now + DropIntervalAtStart);
        else
            EXPECT_EQ(Combined.CountdownDueAt, Combined.CountdownWasOn ? Now + CountdownTickMs : 0);
    }
}

TEST_F(KeptGamesTest, ANewGameOfItsKindLetsAKeptGameGo) {
    ClickOn(LinesButton);
    WaitMs(100);
    EndProgram();
    ASSERT_TRUE(StartWindow());
    ClickOn(BlocksButton);
    EXPECT_TRUE(std::filesystem::exists("recordings/kept-lines.rec"));
    ClickOn(BlocksMenuButton);
    EXPECT_EQ(KeptGameMode(), ModeLines);
    ClickOn(LinesButton);
    EXPECT_FALSE(std::filesystem::exists("recordings/kept-lines.rec"));
    EXPECT_EQ(KeptGameMode(), 0);
}

TEST_F(KeptGamesTest, TheExitButtonKeepsTheGameWithoutItsClick) {
    ClickOn(BlocksButton);
    PressKey(KeyLeft);
    WaitMs(250);
    ClickOn(BlocksExitButton);
    ASSERT_TRUE(ProgramEnded);
    std::string kept = ReadFileBytes("recordings/kept-blocks.rec");
    EXPECT_NE(kept.find("key 37\nwait 250\n# score 0\n# end\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("click 588"), std::string::npos) << kept;
}

// An entry's game is kept with it, replays to its score, and follows it down the table.
TEST_F(KeptGamesTest, AnEntrysGameIsKeptWithItAndReplaysToItsScore) {
    WriteLowTables();
    ASSERT_TRUE(StartWindow(11));
    ClickOn(BlocksButton);
    while (Game.Running) {
        PressKey(KeySpace);
        WaitMs(20);
    }
    ASSERT_EQ(EndPhase, GameEndPhase::AwaitingName);
    int32_t score = Game.Score;
    WaitMs(NameFieldQuietMs);
    HandleTypedText("Zed");
    HandleKeyRelease(KeyEnter);
    ASSERT_EQ(BlocksScores.Entries[1].Score, score);
    std::string text, problem;
    ASSERT_TRUE(EntryRecording(ModeBlocks, 1, text, problem)) << problem;
    EXPECT_FALSE(EntryRecording(ModeBlocks, 2, text, problem));
    EXPECT_STREQ(problem.c_str(), RecordingMissingText);
    ASSERT_TRUE(EntryRecording(ModeBlocks, 1, text, problem));

    // Played in a fresh folder with the same low tables, it ends the same way, name and all.
    std::string folder = std::filesystem::current_path();
    EnterGameFolder();
    WriteLowTables();
    ASSERT_TRUE(StartWindow(1));
    Replay(text);
    EXPECT_EQ(BlocksScores.Entries[1].Score, score);
    EXPECT_EQ(EntryNameText(BlocksScores.Entries[1]), "Zed");
    CloseWindowIfOpen();
    ASSERT_EQ(chdir(folder.c_str()), 0);

    // A better game pushes it to second place; its game goes with it.
    ASSERT_TRUE(StartWindow(12));
    EnterNewScore(BlocksScores, "Top", score + 1000,
                  "# brixolor recording 1\nseed 1\nclick 1 1\n# end\n");
    ASSERT_TRUE(SaveNewEntries(BlocksScores));
    std::string second;
    ASSERT_TRUE(EntryRecording(ModeBlocks, 2, second, problem)) << problem;
    EXPECT_EQ(second, text);
    ASSERT_TRUE(EntryRecording(ModeBlocks, 1, second, problem)) << problem;
    EXPECT_NE(second, text);
}

// Two copies in one folder, each with an entry of its own: both games stay with their entries,
// and a game whose entry dropped out of the table goes.
TEST_F(KeptGamesTest, TwoCopiesMergeTheirEntriesGames) {
    WriteLowTables();
    ASSERT_TRUE(StartWindow());
    const std::string gameA = "# brixolor recording 1\nseed 1\nclick 100 60\n# end\n";
    const std::string gameB = "# brixolor recording 1\nseed 2\nclick 100 60\n# end\n";
    ChildResult other = RunInChild([&] {
        if (!StartWindow())
            return 6;
        EnterNewScore(BlocksScores, "B", 500, gameB);
        EndProgram();
        return 0;
    });
    ASSERT_EQ(other.Status, 0);
    EnterNewScore(BlocksScores, "A", 700, gameA);
    EndProgram();

    ASSERT_TRUE(StartWindow());
    std::string text, problem;
    ASSERT_EQ(EntryNameText(BlocksScores.Entries[1]), "A");
    ASSERT_TRUE(EntryRecording(ModeBlocks, 1, text, problem)) << problem;
    EXPECT_EQ(text, gameA);
    ASSERT_EQ(EntryNameText(BlocksScores.Entries[2]), "B");
    ASSERT_TRUE(EntryRecording(ModeBlocks, 2, text, problem)) << problem;
    EXPECT_EQ(text, gameB);

    // Twenty better entries push both out: their games are removed at the save.
    for (int i = 0; i < TableEntries; i++)
        EnterNewScore(BlocksScores, "C", 1000 + i);
    EndProgram();
    int games = 0;
    for (const auto& file : std::filesystem::directory_iterator("recordings"))
        games += file.path().extension() == ".rec";
    EXPECT_EQ(games, 0);
}

// Whatever lies in a recording's place, the answer comes at once and says what is wrong; nothing
// is played, and the file is left as it was.
TEST_F(KeptGamesTest, HostileRecordingFilesAreRefusedAtOnce) {
    const std::string good = "# brixolor recording 1\n# game lines\nseed 5\nclick 100 130\n"
                             "wait 20\n# score 0\n# end\n";
    struct Case {
        const char* Name;
        void (*Make)(const std::string& path, const std::string& good);
        const char* Problem;
    };
    const Case cases[] = {
        {"a link",
         [](const std::string& path, const std::string& good) {
             WriteFileBytes("elsewhere", good);
             ASSERT_EQ(symlink("../elsewhere", path.c_str()), 0);
         },
         RecordingNotRegularText},
        {"a FIFO",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
         },
         RecordingNotRegularText},
        {"a folder",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
         },
         RecordingNotRegularText},
        {"huge",
         [](const std::string& path, const std::string& good) {
             WriteFileBytes(path, good.substr(0, good.size() - 6) +
                                      std::string(RecordingMaxBytes, '#') + "\n# end\n");
         },
         RecordingTooLargeText},
        {"truncated",
         [](const std::string& path, const std::string& good) {
             WriteFileBytes(path, good.substr(0, good.size() - 20));
         },
         RecordingDamagedText},
        {"another version",
         [](const std::string& path, const std::string& good) {
             WriteFileBytes(path, "# brixolor recording 2" + good.substr(22));
         },
         RecordingOtherVersionText},
        {"no script",
         [](const std::string& path, const std::string&) {
             WriteFileBytes(path, "# brixolor recording 1\nseed 1\nclose\n# end\n");
         },
         RecordingDamagedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all("recordings");
        std::filesystem::create_directory("recordings");
        // An entry's game, named by the index the game wrote.
        const std::string entryFile = "recordings/lines-0123456789abcdef.rec";
        c.Make(entryFile, good);
        WriteFileBytes("recordings/lines.index",
                       std::string("# brixolor recordings 1\n") +
                           "200 506c61796572 lines-0123456789abcdef.rec\n");
        c.Make("recordings/kept-lines.rec", good);
        ASSERT_TRUE(StartWindow()); // the kept game is looked at as the window starts
        EXPECT_EQ(KeptGameMode(), 0);
        std::string text, problem;
        EXPECT_FALSE(EntryRecording(ModeLines, 1, text, problem));
        EXPECT_STREQ(problem.c_str(), c.Problem);
        EXPECT_TRUE(text.empty());
        PressKey(KeyR);
        EXPECT_FALSE(Game.Running);
        struct stat status;
        EXPECT_EQ(lstat("recordings/kept-lines.rec", &status), 0) << "left as it was";
    }
}

} // namespace
