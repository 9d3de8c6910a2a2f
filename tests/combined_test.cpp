// The combined game through the window's handlers on the virtual clock: the countdown and its
// balls, vanished balls becoming a piece, locks and cleared rows feeding the board, and the
// three ways the game ends.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/surface_helpers.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Ball {
    int x, y, colour;
};

// Client pixel at the middle of a combined board cell.
int CellX(int x) {
    return CombinedBoardLeft + (x - 1) * CellPixels + CellPixels / 2;
}
int CellY(int y) {
    return CombinedBoardTop + (y - 1) * CellPixels + CellPixels / 2;
}

int PieceCells(int colour) {
    int cells = 0;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++)
            cells += Blocks.Piece.Cells[a][b] == colour ? 1 : 0;
    }
    return cells;
}

class CombinedTest : public GameWindowTest {
  protected:
    CombinedTest() : GameWindowTest(11) {}
    void SetUp() override {
        GameWindowTest::SetUp();
        ClickOn(CombinedButton);
        ASSERT_EQ(Game.Mode, ModeCombined);
    }

    // Replaces the board with these balls; the next timed or placed balls get these colours.
    void SetBoard(const std::vector<Ball>& balls, int next1 = 5, int next2 = 6, int next3 = 7) {
        EmptyBoard();
        for (const Ball& ball : balls)
            BoardCell(ball.x, ball.y) = ball.colour;
        Lines.NextBalls[1] = next1;
        Lines.NextBalls[2] = next2;
        Lines.NextBalls[3] = next3;
    }

    void Move(int fromX, int fromY, int toX, int toY) {
        ClickAt(CellX(fromX), CellY(fromY));
        ASSERT_EQ(Lines.SelX, fromX);
        ClickAt(CellX(toX), CellY(toY));
        ASSERT_TRUE(Lines.Moving);
        WaitMs(Lines.PathLen * 25 + 25);
        ASSERT_FALSE(Lines.Moving);
    }

    // Runs the countdown to the tick just before the timed balls.
    void WaitForLastCountdownTick() { WaitMs((CountdownTicks - Combined.Countdown) * 100); }
};

TEST_F(CombinedTest, StartsWithFourBallsAnEmptyWellAndAFullCountdown) {
    EXPECT_EQ(Lines.BoardSize, 8);
    EXPECT_EQ(Lines.LineLength, 4);
    EXPECT_EQ(BallsOnBoard(), 4);
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            ASSERT_EQ(Blocks.Well[x][y], 0);
    }
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(Combined.Countdown, 0);
    EXPECT_TRUE(CombinedScreenRedraws());
    EXPECT_FALSE(DropRuns());
    EXPECT_EQ(PieceCells(0), MaxPieceCells);

    // The first redraw writes the countdown, "4" seconds large, a point on their baseline and
    // "90" hundredths smaller at their right, each white over a black shadow 2 pixels right and
    // down; the score box shows a single digit on the picture's own background.
    WaitMs(FrameMs);
    const Rect seconds = {376, 30, 403, 60}, point = {403, 30, 412, 60},
               fraction = {412, 30, 450, 60};
    const Rect parts[3] = {seconds, point, fraction};
    Rect white[3], black[3];
    for (int i = 0; i < 3; i++) {
        white[i] = ExtentOfColour(BackBuffer, parts[i], ColourWhite);
        black[i] = ExtentOfColour(BackBuffer, parts[i], ColourBlack);
        ASSERT_GT(white[i].Right, 0) << i;
        EXPECT_EQ(black[i].Right, white[i].Right + 2) << i;
        EXPECT_EQ(black[i].Bottom, white[i].Bottom + 2) << i;
    }
    EXPECT_GE(white[0].Left, 386);
    EXPECT_GE(white[2].Left, 411);
    EXPECT_GT(white[0].Bottom - white[0].Top, white[2].Bottom - white[2].Top);
    EXPECT_GT(white[2].Right - white[2].Left, white[0].Right - white[0].Left) << "two digits";
    EXPECT_EQ(white[1].Bottom, white[0].Bottom) << "the point sits on the seconds' baseline";
    EXPECT_LT(white[1].Bottom - white[1].Top, (white[0].Bottom - white[0].Top) / 3) << "a point";
    EXPECT_LT(white[1].Right - white[1].Left, 6) << "a point";
    Surface* picture = LoadProjectBackground("brixolorback.bmp");
    Rect score = ExtentDiffering(BackBuffer, {260, 46, 334, 59}, picture);
    EXPECT_GE(score.Left, 270);
    EXPECT_LT(score.Right, 270 + 12) << "one digit";
    EXPECT_GT(ExtentOfColour(BackBuffer, score, ColourBlack).Right, 0) << "written in black";
    ReleaseSurface(picture);

    int32_t pieceX = Blocks.PieceX;
    PressKey(KeyLeft);
    PressKey(KeySpace);
    EXPECT_EQ(Blocks.PieceX, pieceX);
    EXPECT_FALSE(Blocks.Landed);
}

TEST_F(CombinedTest, WithoutAMoveThreeBallsArriveOnTheFiftyFirstTick) {
    SetBoard({{1, 1, 1}});
    WaitMs(5099);
    EXPECT_EQ(Combined.Countdown, CountdownTicks);
    EXPECT_EQ(BallsOnBoard(), 1);
    WaitMs(1);
    EXPECT_EQ(BallsOnBoard(), 4);
    EXPECT_EQ(Combined.Countdown, 0);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(Game.Score, 0);
}

TEST_F(CombinedTest, AMoveWithoutALineBringsThreeBallsAndRestartsTheCountdown) {
    SetBoard({{1, 1, 1}, {2, 2, 2}});
    WaitMs(2000);
    Move(1, 1, 3, 1);
    EXPECT_EQ(BallsOnBoard(), 5);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_LT(Combined.Countdown, 2);
    EXPECT_EQ(Game.Score, 0);
}

TEST_F(CombinedTest, AMovedLineOfFourBecomesAPieceThatTheKeysSteer) {
    SetBoard({{1, 1, 4}, {2, 1, 4}, {3, 1, 4}, {5, 2, 4}, {8, 8, 1}});
    Move(5, 2, 4, 1);
    EXPECT_EQ(Game.Score, 8);
    EXPECT_EQ(BallsOnBoard(), 1) << "a line brings no new balls";
    EXPECT_TRUE(Combined.PieceFromBalls);
    EXPECT_EQ(PieceCells(4), 4);
    EXPECT_EQ(Blocks.PieceX, 4);
    EXPECT_EQ(Blocks.PieceY, 1);
    EXPECT_EQ(Blocks.Piece.Cells[2][1], 4);
    EXPECT_EQ(Blocks.Piece.Cells[3][1], 4);
    EXPECT_TRUE(DropRuns());
    EXPECT_FALSE(CountdownRuns());

    int32_t tag = Combined.Countdown;
    PressKey(KeyLeft);
    EXPECT_EQ(Blocks.PieceX, 3);
    ClickAt(CellX(8), CellY(8));
    EXPECT_EQ(Lines.SelX, 0) << "board clicks wait while the piece falls";
    WaitMs(900);
    EXPECT_EQ(Combined.Countdown, tag);

    // The lock restarts the countdown. The move's own second line check found nothing, so
    // the countdown's first run already brings balls.
    PressKey(KeySpace);
    EXPECT_FALSE(Combined.PieceFromBalls);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(Combined.Countdown, 0);
    EXPECT_FALSE(DropRuns());
    EXPECT_EQ(PieceCells(0), MaxPieceCells);
    WaitMs(5100);
    EXPECT_EQ(BallsOnBoard(), 4);
}

TEST_F(CombinedTest, ARowAndAColumnThroughTheMovedBallMakeASevenCellPiece) {
    SetBoard({{1, 4, 2}, {2, 4, 2}, {3, 4, 2}, {4, 1, 2}, {4, 2, 2}, {4, 3, 2}, {8, 8, 2}});
    Move(8, 8, 4, 4);
    EXPECT_EQ(Game.Score, 14 + 30);
    EXPECT_EQ(PieceCells(2), 7);
}

TEST_F(CombinedTest, TimedBallsCompletingALineMakeAPieceWithoutLinePoints) {
    SetBoard({{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}}, 3, 5, 6);
    static const int32_t draws[] = {4, 0, 7, 7, 7, 6};
    WaitForLastCountdownTick();
    ScriptRandom(draws, 6);
    WaitMs(100);
    EXPECT_EQ(Lines.RemovedCount, 5);
    EXPECT_EQ(Game.Score, 10) << "only the bonus of a five-cell piece";
    EXPECT_EQ(PieceCells(3), 5);
    EXPECT_TRUE(Combined.PieceFromBalls);

    // After the lock the countdown starts again; its first run brings no balls, since the
    // last line check removed some, and the next one does.
    PressKey(KeySpace);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(Combined.Countdown, 0);
    int balls = BallsOnBoard();
    WaitMs(5100);
    EXPECT_EQ(BallsOnBoard(), balls);
    EXPECT_FALSE(Lines.Removed);
    WaitMs(5100);
    EXPECT_EQ(BallsOnBoard(), balls + 3);
}

TEST_F(CombinedTest, ClearedRowsScoreByLevelAndTakeBallsOffTheBoard) {
    SetBoard({{1, 1, 1}, {3, 3, 2}, {5, 5, 3}, {7, 7, 4}, {2, 6, 5}});
    for (int x = 1; x <= WellColumns; x++) {
        if (x != 5 && x != 6)
            Blocks.Well[x][19] = Blocks.Well[x][20] = 6;
    }
    ClearMatrix(Blocks.Piece);
    Blocks.Piece.Cells[2][1] = Blocks.Piece.Cells[3][1] = Blocks.Piece.Cells[2][2] =
        Blocks.Piece.Cells[3][2] = 1;
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    Blocks.PieceX = 4;
    Blocks.PieceY = 1;
    Combined.PieceFromBalls = true;
    Combined.CountdownDueAt = 0;
    StartDrop();
    Blocks.RowsCleared = 8;
    PressKey(KeySpace);
    EXPECT_EQ(Game.Score, 30);
    EXPECT_EQ(Blocks.RowsCleared, 10);
    EXPECT_EQ(Blocks.Level, 2);
    EXPECT_EQ(DropInterval(), 900);
    EXPECT_EQ(BallsOnBoard(), 3);
}

TEST_F(CombinedTest, RowsClearedWithFewerBallsLeftEmptyTheBoardAndStop) {
    SetBoard({{4, 4, 1}});
    CombinedRowsCleared(3);
    EXPECT_EQ(BallsOnBoard(), 0);
    CombinedRowsCleared(2);
    EXPECT_EQ(BallsOnBoard(), 0);
}

// Whatever line check removed them: the line points are the check's own, apart from these.
TEST_F(CombinedTest, APieceOfBallsEarnsTenPointsForEachCellAboveFour) {
    const struct {
        int32_t balls, cells, bonus;
    } cases[] = {{2, 2, 0}, {4, 4, 0}, {5, 5, 10}, {9, 9, 50}, {16, 16, 120}, {20, 16, 120}};
    for (const auto& c : cases) {
        NewCombinedGame();
        Game.Score = 1000;
        Lines.Removed = true;
        Lines.RemovedCount = c.balls;
        Lines.RemovedColour = 3;
        Lines.OnLinesChecked();
        EXPECT_EQ(Game.Score, 1000 + c.bonus) << c.balls << " balls";
        EXPECT_EQ(PieceCells(3), c.cells) << c.balls << " balls";
        EXPECT_TRUE(Combined.PieceFromBalls);
    }
}

TEST_F(CombinedTest, MoreThanSixteenVanishedBallsMakeASixteenCellPiece) {
    std::vector<Ball> star;
    for (int i = 1; i <= 8; i++) {
        star.push_back({i, 4, 1});
        star.push_back({4, i, 1});
        star.push_back({i, i, 1});
    }
    SetBoard(star, 1, 5, 6);
    BoardCell(4, 4) = 0;
    static const int32_t draws[] = {3, 3, 7, 7, 6, 7};
    WaitForLastCountdownTick();
    ScriptRandom(draws, 6);
    WaitMs(100);
    EXPECT_EQ(Lines.RemovedCount, 22);
    EXPECT_EQ(PieceCells(1), MaxPieceCells);
    EXPECT_EQ(Game.Score, 120) << "the bonus of a sixteen-cell piece, no line points";
    EXPECT_TRUE(Game.Running);
}

TEST_F(CombinedTest, ASelectedBallThatVanishesIsNoLongerSelected) {
    SetBoard({{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {8, 8, 1}}, 3, 5, 6);
    ClickAt(CellX(1), CellY(1));
    ASSERT_EQ(Lines.SelX, 1);
    static const int32_t draws[] = {3, 0, 7, 6, 6, 7};
    WaitForLastCountdownTick();
    ScriptRandom(draws, 6);
    WaitMs(100);
    ASSERT_EQ(BoardCell(1, 1), 0);
    PressKey(KeySpace);
    ASSERT_FALSE(Combined.PieceFromBalls);
    WaitMs(3 * FrameMs);
    // Its cell shows the empty cell, at rest.
    for (int y = 0; y < CellPixels; y++) {
        for (int x = 0; x < CellPixels; x++)
            ASSERT_EQ(GetPixel(BoardSurface, x, y), GetPixel(CellImage, x, y));
    }
    ClickAt(CellX(1), CellY(3));
    EXPECT_FALSE(Lines.Moving);
    EXPECT_EQ(Lines.SelX, 0);
}

TEST_F(CombinedTest, ATimedPlacementWithoutRoomEndsTheGameForGood) {
    std::vector<Ball> full;
    for (int x = 1; x <= 8; x++) {
        for (int y = 1; y <= 8; y++)
            full.push_back({x, y, (x + 2 * y) % 7 + 1});
    }
    SetBoard(full);
    WaitMs(5100);
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(EndPhase, GameEndPhase::None)
        << "a score of 0 has no place: the table shows, then the menu";
    WaitMs(20000);
    EXPECT_FALSE(DropRuns());
    EXPECT_FALSE(LinesBoardRedraws());
    EXPECT_FALSE(BallTravels());
    EXPECT_FALSE(CombinedScreenRedraws());
    EXPECT_FALSE(CountdownRuns());
}

TEST_F(CombinedTest, APieceWhoseStartIsFilledEndsTheGameWithTheCombinedTable) {
    SetBoard({{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}}, 3, 5, 6);
    Blocks.Well[5][1] = 2;
    Game.Score = 5000;
    static const int32_t draws[] = {4, 0, 7, 7, 7, 6};
    WaitForLastCountdownTick();
    ScriptRandom(draws, 6);
    WaitMs(100 + FrameMs);
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(EndPhase, GameEndPhase::AwaitingName);
    ASSERT_TRUE(NameFieldVisible());
    WaitMs(NameFieldQuietMs);
    NameFieldType("Ann");
    NameFieldKeyUp(KeyEnter);
    EXPECT_EQ(CombinedScores.Entries[1].NameLength, 3);
    EXPECT_EQ(CombinedScores.Entries[1].Score, 5010);
    EXPECT_EQ(LinesScores.Entries[1].Score, 200);
    EXPECT_EQ(BlocksScores.Entries[1].Score, 2000);
}

// The piece of balls that finds the top of the well filled ends the game with the step that made
// it, before any key could push it through the settled blocks or lock it over them.
TEST_F(CombinedTest, APieceWithoutRoomEndsTheGameWithTheStepThatMadeIt) {
    SetBoard({{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}}, 3, 5, 6);
    Blocks.Well[5][1] = 2;
    static const int32_t draws[] = {4, 0, 7, 7, 7, 6};
    WaitForLastCountdownTick();
    ScriptRandom(draws, 6);
    WaitMs(100);
    ASSERT_TRUE(Combined.PieceFromBalls);
    EXPECT_FALSE(Game.Running);
    int cells = PieceCells(3);
    for (int key : {KeySpace, KeyDown, KeyLeft, KeyUp})
        PressKey(key);
    EXPECT_EQ(Blocks.PieceX, 4);
    EXPECT_EQ(Blocks.PieceY, 1);
    EXPECT_EQ(Blocks.Well[5][1], 2);
    EXPECT_EQ(PieceCells(3), cells);
}

// The move's line scores and its piece then finds the top of the well filled: the score box
// shows the final score beside the prompt, not the score before the move.
TEST_F(CombinedTest, TheLastMovesPointsShowWhenItsPieceEndsTheGame) {
    SetBoard({{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {8, 8, 3}});
    Blocks.Well[5][1] = 2;
    Game.Score = 5000;
    WaitMs(FrameMs);
    Move(8, 8, 4, 1);
    WaitMs(FrameMs);
    ASSERT_FALSE(Game.Running);
    ASSERT_EQ(EndPhase, GameEndPhase::AwaitingName);
    ASSERT_EQ(Game.Score, 5008);

    Surface* expected = MakeSurface(SurfaceWidth(CounterSurface), SurfaceHeight(CounterSurface));
    Draw(expected, 0, 0, CounterBackSurface);
    SetFont(expected, FontVerdanaBold, 9);
    WriteNumber(expected, 10, 0, 5008);
    int differing = 0;
    for (int y = 0; y < SurfaceHeight(expected); y++) {
        for (int x = 0; x < SurfaceWidth(expected); x++)
            differing += GetPixel(BackBuffer, 260 + x, 46 + y) != GetPixel(expected, x, y);
    }
    ReleaseSurface(expected);
    EXPECT_EQ(differing, 0) << "the score box does not show 5008";
}

} // namespace
