// Every game recorded as it is played: long random play through the real handlers, with the
// loop's turns now on time and now late, replays from its recording in a fresh window to the
// same game.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

// What a game is, with its due times counted from its start: the replay runs on a clock that
// started elsewhere. The bounce of a selected ball moves only its picture, and a recording leaves
// its turns out: it is not compared.
struct GameSnapshot {
    GameState Shared;
    BlocksGame Blocks;
    LinesGame Lines;
    CombinedGame Combined;
    bool AwaitingName;
    std::string NameText;
};

uint64_t FromStart(uint64_t due, uint64_t start) {
    return due == 0 ? 0 : due - start;
}

GameSnapshot Snapshot(uint64_t start) {
    GameSnapshot shot{
        Game, Blocks, Lines, Combined, EndPhase == GameEndPhase::AwaitingName, NameFieldText()};
    shot.Blocks.DropDueAt = FromStart(shot.Blocks.DropDueAt, start);
    shot.Lines.StepDueAt = FromStart(shot.Lines.StepDueAt, start);
    shot.Combined.CountdownDueAt = FromStart(shot.Combined.CountdownDueAt, start);
    shot.Lines.Bounce = 0;
    shot.Lines.BounceDueAt = 0;
    return shot;
}

template <typename T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A matrix's row and column 0 are no part of it.
bool SamePiece(const PieceMatrix& a, const PieceMatrix& b) {
    for (int x = 1; x <= PieceSide; x++) {
        for (int y = 1; y <= PieceSide; y++) {
            if (a.Cells[x][y] != b.Cells[x][y])
                return false;
        }
    }
    return true;
}

// Field by field where padding could differ, array by array byte for byte.
void ExpectSameGame(const GameSnapshot& played, const GameSnapshot& replayed) {
    EXPECT_EQ(played.Shared.Running, replayed.Shared.Running);
    EXPECT_EQ(played.Shared.Paused, replayed.Shared.Paused);
    EXPECT_EQ(played.Shared.Mode, replayed.Shared.Mode);
    EXPECT_EQ(played.Shared.Score, replayed.Shared.Score);
    const BlocksGame &a = played.Blocks, &b = replayed.Blocks;
    EXPECT_TRUE(SameBytes(a.Well, b.Well)) << "the well";
    EXPECT_TRUE(SamePiece(a.Piece, b.Piece) && SamePiece(a.NextPiece, b.NextPiece));
    EXPECT_EQ(a.PieceX, b.PieceX);
    EXPECT_EQ(a.PieceY, b.PieceY);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.RowsCleared, b.RowsCleared);
    EXPECT_EQ(a.DropDueAt, b.DropDueAt);
    const LinesGame &c = played.Lines, &d = replayed.Lines;
    EXPECT_TRUE(SameBytes(c.Board, d.Board)) << "the board";
    EXPECT_TRUE(SameBytes(c.NextBalls, d.NextBalls));
    EXPECT_TRUE(SameBytes(c.Path, d.Path));
    EXPECT_EQ(c.SelX, d.SelX);
    EXPECT_EQ(c.SelY, d.SelY);
    EXPECT_EQ(c.Moving, d.Moving);
    EXPECT_EQ(c.PathPos, d.PathPos);
    EXPECT_EQ(c.StepDueAt, d.StepDueAt);
    EXPECT_EQ(c.CursorX, d.CursorX);
    EXPECT_EQ(c.CursorY, d.CursorY);
    const CombinedGame &e = played.Combined, &f = replayed.Combined;
    EXPECT_EQ(e.PieceFromBalls, f.PieceFromBalls);
    EXPECT_EQ(e.Countdown, f.Countdown);
    EXPECT_EQ(e.CountdownDueAt, f.CountdownDueAt);
    EXPECT_EQ(e.CountdownWasOn, f.CountdownWasOn);
    EXPECT_EQ(e.FallWasOn, f.FallWasOn);
    EXPECT_EQ(played.AwaitingName, replayed.AwaitingName);
    EXPECT_EQ(played.NameText, replayed.NameText);
}

const ClickArea StartButtons[] = {BlocksButton, LinesButton, CombinedButton};

// Random input as a player's, minus the side buttons that leave the game (which keep no
// recording): clicks on the board and the pause button, the games' keys, a lost focus, and time
// passing either as a loop that wakes on time or as one that wakes late, running all that fell
// due at once.
void PlayRandomly(std::mt19937& rng, int events) {
    const int keys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace, KeyEnter, KeyP};
    const ClickArea& pause = RulesOf(Game.Mode).PauseButton;
    for (int i = 0; i < events && (Game.Running || EndPhase == GameEndPhase::AwaitingName); i++) {
        int kind = static_cast<int>(rng() % 100);
        if (EndPhase == GameEndPhase::AwaitingName) {
            if (kind < 40)
                HandleTypedText(kind < 20 ? "Ann" : "\xd0\x81\tx");
            else if (kind < 60)
                PressKey(kind < 50 ? KeyBackspace : KeyLeft);
            else
                WaitMs(rng() % 300);
            continue;
        }
        if (kind < 30) {
            int x = static_cast<int>(200 + rng() % 410), y = static_cast<int>(40 + rng() % 410);
            const GameRules& rules = RulesOf(Game.Mode);
            if (!Inside(rules.ExitButton, x, y) && !Inside(rules.MenuButton, x, y))
                ClickAt(x, y);
        } else if (kind < 32) {
            ClickOn(pause);
        } else if (kind < 60) {
            HandleKeyDown(keys[rng() % 7], rng() % 8 == 0);
            DrawAndPresent();
        } else if (kind < 61) {
            HandleFocusLost();
        } else if (kind < 80) {
            WaitMs(rng() % 1200);
        } else {
            // A loop that slept past what fell due.
            AdvanceTo(Now + rng() % 400);
            DrawAndPresent();
        }
    }
}

void Replay(const std::string& recording) {
    std::istringstream lines(recording);
    std::string line;
    while (std::getline(lines, line)) {
        ScriptLine parsed;
        std::string why;
        ASSERT_TRUE(ParseScriptLine(line, parsed, why)) << line << ": " << why;
        ASSERT_NE(parsed.Command, ScriptCommand::Other) << line;
        ASSERT_NE(parsed.Command, ScriptCommand::Close) << line;
        ASSERT_TRUE(PlayScriptLine(parsed));
    }
}

// Tables whose every entry scores -1: every game that ends earns a place, and its name entry is
// part of its recording.
class RecordingTest : public GameWindowTest {
  protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        std::string record(EntryBytes, '\0');
        record.replace(EntryBytes - 4, 4, "\xff\xff\xff\xff");
        std::string table;
        for (int i = 0; i < TableEntries; i++)
            table += record;
        for (const char* name : {"tetscores.res", "linscores.res", "brixolorscores.res"})
            WriteFileBytes(name, table);
        ASSERT_TRUE(StartWindow());
    }
};

TEST_F(RecordingTest, RandomPlayOfEachGameReplaysFromItsRecordingToTheSameGame) {
    for (int round = 0; round < 9; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::mt19937 rng(static_cast<unsigned>(round));
        ASSERT_TRUE(StartWindow(1000 + static_cast<uint64_t>(round)));
        uint64_t start = Now;
        ClickOn(StartButtons[round % 3]);
        ASSERT_TRUE(Game.Running);
        PlayRandomly(rng, 400 + round * 100);
        GameSnapshot played = Snapshot(start);
        std::string recording = RecordingText();
        ASSERT_EQ(recording.rfind(RecordingFirstLine, 0), 0u);

        // A fresh window, its generator anywhere: the recording's seed sets it.
        ASSERT_TRUE(StartWindow(7));
        WaitMs(12345);
        uint64_t replayStart = Now;
        Replay(recording);
        ExpectSameGame(played, Snapshot(replayStart));
    }
}

TEST_F(RecordingTest, AGameStartedByKeysIsRecordedAsTheClickOnItsButton) {
    PressKey(KeyDown);
    uint64_t randomState = RandomState();
    PressKey(KeyEnter);
    ASSERT_EQ(Game.Mode, ModeLines);
    std::ostringstream start;
    start << "seed " << randomState << "\nclick " << (LinesButton.Left + LinesButton.Right) / 2
          << ' ' << (LinesButton.Top + LinesButton.Bottom) / 2 << '\n';
    EXPECT_NE(RecordingText().find(start.str()), std::string::npos) << RecordingText();
}

TEST_F(RecordingTest, ALateTurnIsRecordedAfterAWaitThatRunsOnTimeWhatFellDueBefore) {
    ClickOn(BlocksButton);
    uint64_t firstDrop = Blocks.DropDueAt;
    ASSERT_EQ(firstDrop, Now + DropIntervalAtStart);
    WaitMs(200);
    PressKey(KeyLeft);
    // The loop wakes 30 ms after the first drop fell due.
    AdvanceTo(firstDrop + 30);
    PressKey(KeyRight);
    std::string text = RecordingText();
    // From the key at 200 ms to a ms before the drop fell due at 1000, then the turn at 1030.
    EXPECT_NE(text.find("wait 200\nkey 37\nwait 799\nturn 31\nkey 39\n"), std::string::npos)
        << text;
}

TEST_F(RecordingTest, TheMenuButtonLetsTheRecordingGo) {
    ClickOn(LinesButton);
    ASSERT_NE(RecordingText(), "");
    ClickOn(LinesMenuButton);
    EXPECT_EQ(RecordingText(), "");
}

// Recordings, their index and the statistics are read line by line and word by word: a last line
// without its end still counts, a blank line is a line, and words part at any run of blanks.
TEST(GameTexts, SplitIntoLinesAndWords) {
    struct Case {
        const char* Text;
        std::vector<std::string> Lines;
    } lines[] = {
        {"", {}},
        {"\n", {""}},
        {"seed 1\nclick 2 3\n", {"seed 1", "click 2 3"}},
        {"seed 1\n\nwait 5", {"seed 1", "", "wait 5"}},
    };
    for (const Case& c : lines)
        EXPECT_EQ(TextLines(c.Text), c.Lines) << c.Text;
    EXPECT_EQ(LineWords("  click\t10  20 \r"), (std::vector<std::string>{"click", "10", "20"}));
    EXPECT_EQ(LineWords(" \t "), std::vector<std::string>{});
}

} // namespace
