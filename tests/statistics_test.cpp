// The statistics: counted by the games' own handlers on the virtual clock as a game ends or is
// left, kept in their file beside the score files, read as safely as those, and added to (never
// overwritten) by each copy of the game that saves.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StatisticsTest : public GameWindowTest {};

const GameTally& Kind(int mode) {
    return ShownStatistics().Kinds[mode - ModeBlocks];
}

Statistics StoredStatistics() {
    Statistics stored;
    EXPECT_TRUE(StatisticsFromText(ReadFileBytes(StatisticsFileName), stored));
    return stored;
}

void FillWellRow(int y) {
    for (int x = 1; x <= WellColumns; x++)
        Blocks.Well[x][y] = 1;
}

// A click on a board cell, 1-based, of the board in play.
void ClickCell(int x, int y) {
    ClickAt(Lines.BoardLeft + (x - 1) * CellPixels + CellPixels / 2,
            Lines.BoardTop + (y - 1) * CellPixels + CellPixels / 2);
}

// Moves the ball at (fromX, fromY) to (toX, toY) and lets it travel there.
void MoveBall(int fromX, int fromY, int toX, int toY) {
    ClickCell(fromX, fromY);
    ClickCell(toX, toY);
    WaitMs(2000);
}

TEST_F(StatisticsTest, AFallingBlockGameCountsItsPiecesRowsAndUnpausedTime) {
    ClickOn(BlocksButton);
    FillWellRow(WellRows);
    FillWellRow(WellRows - 1);
    PressKey(KeySpace); // the first lock clears both full rows: 30 points at level 1
    PressKey(KeySpace);
    PressKey(KeySpace);
    WaitMs(1500);
    PressKey(KeyP);
    WaitMs(10000); // paused: not played
    PressKey(KeyP);
    WaitMs(500);
    ClickOn(BlocksMenuButton);

    const GameTally& blocks = Kind(ModeBlocks);
    EXPECT_EQ(blocks.Games, 1);
    EXPECT_EQ(blocks.PiecesPlaced, 3);
    EXPECT_EQ(blocks.RowsCleared, 2);
    EXPECT_EQ(blocks.ScoreTotal, 30);
    EXPECT_EQ(blocks.BestScore, 30);
    EXPECT_EQ(blocks.PlayedMs, 2000);
    EXPECT_EQ(blocks.BallsRemoved, 0);
    EXPECT_EQ(blocks.LargestPiece, 0) << "the falling-block game's pieces all have four cells";
    EXPECT_EQ(StoredStatistics().Kinds[0].PiecesPlaced, 3) << "saved as the game was left";
}

// A line counts once however it is found: a line longer than five, and two lines that cross at
// the ball that made them.
TEST_F(StatisticsTest, AColourLinesGameCountsEachLineOnceAndEveryBall) {
    struct Case {
        const char* Name;
        int Balls[8][2]; // colour 1, besides the ball that moves from (9, 9) to (5, 1)
        int Count;
        int Lines, Removed;
    };
    const Case cases[] = {
        {"a line of five", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 4, 1, 5},
        {"a line of six", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}, 5, 1, 6},
        {"a row and a column crossing",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}},
         8,
         2,
         9},
    };
    int64_t lines = 0, balls = 0, games = 0;
    for (const Case& c : cases) {
        ClickOn(LinesButton);
        std::memset(Lines.Board, 0, sizeof Lines.Board);
        for (int i = 0; i < c.Count; i++)
            BoardCell(c.Balls[i][0], c.Balls[i][1]) = 1;
        BoardCell(9, 9) = 1;
        MoveBall(9, 9, 5, 1);
        ClickOn(LinesMenuButton);
        lines += c.Lines;
        balls += c.Removed;
        games++;
        EXPECT_EQ(Kind(ModeLines).LinesRemoved, lines) << c.Name;
        EXPECT_EQ(Kind(ModeLines).BallsRemoved, balls) << c.Name;
        EXPECT_EQ(Kind(ModeLines).ScoreTotal, 2 * balls) << c.Name;
    }
    EXPECT_EQ(Kind(ModeLines).Games, games);
    EXPECT_EQ(Kind(ModeLines).RowsCleared, 0);
}

// Five balls in a line become a piece of five cells; the piece fills the bottom row and the row
// takes the ball left on the board.
TEST_F(StatisticsTest, ACombinedGameCountsItsPiecesOfBallsAndTheBallsRowsTake) {
    ClickOn(CombinedButton);
    std::memset(Lines.Board, 0, sizeof Lines.Board);
    for (int x = 1; x <= 3; x++)
        BoardCell(x, 1) = 2;
    BoardCell(5, 1) = 2;
    BoardCell(8, 8) = 2;
    BoardCell(8, 1) = 3; // a line brings no new balls: this one is left for the row to take
    MoveBall(8, 8, 4, 1);
    ASSERT_TRUE(Combined.PieceFromBalls);
    // Every cell of the bottom row but those the piece can fill from its bottom.
    FillWellRow(WellRows);
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = PieceSide; b >= 1; b--) {
            if (Blocks.Piece.Cells[a][b] == 0)
                continue;
            if (b == Blocks.PieceBox.BoxBottom)
                Blocks.Well[Blocks.PieceX + a - 1][WellRows] = 0;
            break;
        }
    }
    PressKey(KeySpace);
    ClickOn(CombinedMenuButton);

    const GameTally& combined = Kind(ModeCombined);
    EXPECT_EQ(combined.Games, 1);
    EXPECT_EQ(combined.LinesRemoved, 1);
    EXPECT_EQ(combined.BallsRemoved, 5);
    EXPECT_EQ(combined.BallsIntoPieces, 5);
    EXPECT_EQ(combined.PiecesPlaced, 1);
    EXPECT_EQ(combined.LargestPiece, 5);
    EXPECT_EQ(combined.RowsCleared, 1);
    EXPECT_EQ(combined.RowsTakingBalls, 1);
    GameTally all = AllKinds(ShownStatistics());
    EXPECT_EQ(all.Games, 1);
    EXPECT_EQ(all.LargestPiece, 5);
}

TEST_F(StatisticsTest, AGameEndedByItsRulesCountsWithItsScore) {
    ClickOn(BlocksButton);
    // Four columns full under the piece, and no row full: it locks where it is, the next piece
    // has no room, and nothing scores.
    for (int x = PieceStartX; x < PieceStartX + PieceSide; x++) {
        for (int y = 1; y <= WellRows; y++)
            Blocks.Well[x][y] = 1;
    }
    Game.Score = 70;
    PressKey(KeySpace);
    ASSERT_FALSE(Game.Running);
    EXPECT_EQ(Kind(ModeBlocks).Games, 1);
    EXPECT_EQ(Kind(ModeBlocks).ScoreTotal, 70);
}

// A file written by another copy of the game since this one started is added to, not overwritten.
TEST_F(StatisticsTest, TwoCopiesInOneFolderAddTheirGames) {
    Statistics other;
    other.Kinds[0].Games = 5;
    other.Kinds[0].BestScore = 900;
    other.Kinds[0].PiecesPlaced = 100;
    WriteFileBytes(StatisticsFileName, StatisticsToText(other));
    ClickOn(BlocksButton);
    PressKey(KeySpace);
    ClickOn(BlocksMenuButton);
    Statistics stored = StoredStatistics();
    EXPECT_EQ(stored.Kinds[0].Games, 6);
    EXPECT_EQ(stored.Kinds[0].PiecesPlaced, 101);
    EXPECT_EQ(stored.Kinds[0].BestScore, 900);
    EXPECT_EQ(Kind(ModeBlocks).Games, 6) << "the screen shows what the file holds now";
}

TEST_F(StatisticsTest, TheTextKeepsEveryCountAndRefusesAnythingElse) {
    Statistics some;
    some.Kinds[2] = {3, 4000, 50, 30, 7, 9, 11, 44, 8, 40, 2};
    Statistics read;
    ASSERT_TRUE(StatisticsFromText(StatisticsToText(some), read));
    EXPECT_EQ(StatisticsToText(read), StatisticsToText(some));
    EXPECT_EQ(read.Kinds[2].BestScore, 30);
    EXPECT_EQ(read.Kinds[2].RowsTakingBalls, 2);
    std::string text = StatisticsToText(some);
    const std::string bad[] = {
        "",
        text.substr(0, text.size() / 2),
        "brixolor statistics 2" + text.substr(text.find('\n')),
        text + "blocks games=1\n",
        std::string(text).replace(text.find("games=0"), 7, "games=-1"),
        std::string(text).replace(text.find("games=0"), 7, "games=x"),
        std::string(text).replace(text.find("games=0"), 7, "games=99999999999999999999"),
    };
    for (const std::string& b : bad) {
        EXPECT_FALSE(StatisticsFromText(b, read)) << b;
        EXPECT_EQ(AllKinds(read).Games, 0) << b;
    }
}

// Anything but a readable regular file of a sane size gives zeros, hangs nothing, and is
// replaced by a whole file at the next save (a link itself, never what it points to).
TEST_F(StatisticsTest, ABadFileGivesZerosAndIsReplacedAtTheNextSave) {
    Statistics some;
    some.Kinds[0].Games = 4;
    const std::string good = StatisticsToText(some);
    enum class FileKind { Garbage, Huge, Link, Fifo };
    const FileKind kinds[] = {FileKind::Garbage, FileKind::Huge, FileKind::Link, FileKind::Fifo};
    for (FileKind kind : kinds) {
        EnterGameFolder();
        WriteFileBytes("elsewhere", good);
        if (kind == FileKind::Garbage)
            WriteFileBytes(StatisticsFileName, "blocks games=4\n");
        if (kind == FileKind::Huge)
            WriteFileBytes(StatisticsFileName, good + std::string(StatisticsFileMaxBytes, ' '));
        if (kind == FileKind::Link) {
            ASSERT_EQ(symlink("elsewhere", StatisticsFileName), 0);
        }
        if (kind == FileKind::Fifo) {
            ASSERT_EQ(mkfifo(StatisticsFileName, 0600), 0);
        }
        ASSERT_TRUE(StartWindow());
        EXPECT_EQ(AllKinds(ShownStatistics()).Games, 0) << int(kind);
        ClickOn(LinesButton);
        ClickOn(LinesMenuButton);
        struct stat status;
        ASSERT_EQ(lstat(StatisticsFileName, &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode)) << int(kind);
        EXPECT_EQ(StoredStatistics().Kinds[1].Games, 1) << int(kind);
        EXPECT_EQ(ReadFileBytes("elsewhere"), good) << int(kind);
        CloseWindowIfOpen();
    }
}

} // namespace
