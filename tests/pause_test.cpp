// The side buttons' pause and return to the menu, in each of the three games.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/surface_helpers.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The back buffer's pixels inside the area, row by row.
std::vector<uint32_t> PixelsIn(const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.Top; y < area.Bottom; y++)
        for (int x = area.Left; x < area.Right; x++)
            pixels.push_back(GetPixel(BackBuffer, x, y));
    return pixels;
}

// The high-score text is white; the well and board pictures are not.
bool HasWhiteText(int left, int top, int width, int height) {
    for (int y = top; y < top + height; y++) {
        for (int x = left; x < left + width; x++) {
            if (GetPixel(BackBuffer, x, y) == ColourWhite)
                return true;
        }
    }
    return false;
}

class PauseTest : public GameWindowTest {
  protected:
    PauseTest() : GameWindowTest(5) {}
};

TEST_F(PauseTest, TheFallingBlockGameStopsBehindItsTableAndFallsAgainAfterAFullInterval) {
    ClickOn(BlocksButton);
    WaitMs(500);
    ClickOn(BlocksPauseButton);
    ASSERT_TRUE(Game.Paused);
    EXPECT_FALSE(DropRuns());
    EXPECT_TRUE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight));
    int32_t pieceY = Blocks.PieceY;
    WaitMs(5000);
    EXPECT_EQ(Blocks.PieceY, pieceY);
    PressKey(KeyDown);
    EXPECT_EQ(Blocks.PieceY, pieceY) << "keys wait while paused";

    ClickOn(BlocksPauseButton);
    EXPECT_FALSE(Game.Paused);
    EXPECT_FALSE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight));
    WaitMs(999);
    EXPECT_EQ(Blocks.PieceY, pieceY);
    WaitMs(1);
    EXPECT_EQ(Blocks.PieceY, pieceY + 1);
}

TEST_F(PauseTest, TheColourLinesBoardIsRedrawnWholeAfterTheTable) {
    ClickOn(LinesButton);
    WaitMs(100);
    ClickOn(LinesPauseButton);
    ASSERT_TRUE(Game.Paused);
    EXPECT_FALSE(LinesBoardRedraws());
    EXPECT_TRUE(HasWhiteText(LinesBoardLeft, LinesBoardTop, 405, 405));

    // A click on a ball while paused selects nothing: the table covers the board.
    int ballX = 0, ballY = 0;
    for (int x = 1; x <= Lines.BoardSize && ballX == 0; x++) {
        for (int y = 1; y <= Lines.BoardSize && ballX == 0; y++) {
            if (BoardCell(x, y) > 0) {
                ballX = x;
                ballY = y;
            }
        }
    }
    ClickAt(LinesBoardLeft + (ballX - 1) * CellPixels + 20,
            LinesBoardTop + (ballY - 1) * CellPixels + 20);
    EXPECT_EQ(Lines.SelX, 0);

    ClickOn(LinesPauseButton);
    EXPECT_FALSE(Game.Paused);
    EXPECT_TRUE(LinesBoardRedraws());
    WaitMs(FrameMs);
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++) {
            if (BoardCell(x, y) != 0)
                continue;
            for (int py = 0; py < CellPixels; py += 4) {
                for (int px = 0; px < CellPixels; px += 4)
                    ASSERT_EQ(GetPixel(BoardSurface, (x - 1) * CellPixels + px,
                                       (y - 1) * CellPixels + py),
                              GetPixel(CellImage, px, py));
            }
        }
    }
}

TEST_F(PauseTest, TheCombinedCountdownContinuesWhereItStopped) {
    ClickOn(CombinedButton);
    WaitMs(1000);
    int32_t tag = Combined.Countdown;
    ClickOn(CombinedPauseButton);
    ASSERT_TRUE(Game.Paused);
    EXPECT_TRUE(Combined.CountdownWasOn);
    EXPECT_FALSE(Combined.FallWasOn);
    EXPECT_FALSE(CountdownRuns());
    EXPECT_FALSE(CombinedScreenRedraws());
    EXPECT_TRUE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight));
    WaitMs(3000);
    EXPECT_EQ(Combined.Countdown, tag);
    ClickOn(CombinedPauseButton);
    EXPECT_TRUE(CountdownRuns());
    EXPECT_TRUE(CombinedScreenRedraws());
    EXPECT_FALSE(DropRuns());
    WaitMs(100);
    EXPECT_EQ(Combined.Countdown, tag + 1);
}

TEST_F(PauseTest, AFallingPieceOfBallsFallsAgainAndTheCountdownStaysStopped) {
    ClickOn(CombinedButton);
    ClearMatrix(Blocks.Piece);
    Blocks.Piece.Cells[2][1] = Blocks.Piece.Cells[3][1] = 2;
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    Blocks.PieceX = 4;
    Blocks.PieceY = 1;
    Combined.PieceFromBalls = true;
    Combined.CountdownDueAt = 0;
    StartDrop();
    ClickOn(CombinedPauseButton);
    EXPECT_FALSE(Combined.CountdownWasOn);
    EXPECT_TRUE(Combined.FallWasOn);
    ClickOn(CombinedPauseButton);
    EXPECT_TRUE(DropRuns());
    EXPECT_FALSE(CountdownRuns());
    WaitMs(1000);
    EXPECT_EQ(Blocks.PieceY, 2);
}

// A pause asked for twice, as a lost focus may do after the button, keeps what the first one saw
// running; a second resume starts nothing twice.
TEST_F(PauseTest, ASecondPauseOrResumeChangesNothing) {
    ClickOn(CombinedButton);
    ClearMatrix(Blocks.Piece);
    Blocks.Piece.Cells[2][1] = Blocks.Piece.Cells[3][1] = 2;
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    Blocks.PieceX = 4;
    Blocks.PieceY = 1;
    Combined.PieceFromBalls = true;
    Combined.CountdownDueAt = 0;
    StartDrop();
    PauseGame();
    WaitMs(500);
    PauseGame();
    EXPECT_TRUE(Game.Paused);
    EXPECT_TRUE(Combined.FallWasOn);
    EXPECT_FALSE(DropRuns());
    ResumeGame();
    WaitMs(500);
    ResumeGame();
    EXPECT_FALSE(Game.Paused);
    EXPECT_FALSE(CountdownRuns());
    WaitMs(500);
    EXPECT_EQ(Blocks.PieceY, 2) << "the fall goes on a full interval after the first resume";
}

TEST_F(PauseTest, ATravellingBallFinishesItsMoveDuringAPause) {
    ClickOn(LinesButton);
    EmptyBoard();
    BoardCell(1, 1) = 1;
    ClickAt(LinesBoardLeft + 20, LinesBoardTop + 20);
    ClickAt(LinesBoardLeft + 8 * CellPixels + 20, LinesBoardTop + 20);
    ASSERT_TRUE(Lines.Moving);
    ClickOn(LinesPauseButton);
    ASSERT_TRUE(Game.Paused);
    WaitMs(1000);
    EXPECT_FALSE(Lines.Moving);
    EXPECT_EQ(BoardCell(9, 1), 1);
    EXPECT_TRUE(Game.Paused);
}

// In the combined game a ball on its way finishes its move while paused; a line it completes
// becomes a piece that falls at once, unseen under the table, and the resume shows the well whole.
TEST_F(PauseTest, APieceOfBallsFallingDuringAPauseShowsAtTheResume) {
    ClickOn(CombinedButton);
    EmptyBoard();
    BoardCell(1, 1) = BoardCell(2, 1) = BoardCell(3, 1) = BoardCell(4, 3) = 2;
    WaitMs(FrameMs);
    ClickAt(CombinedBoardLeft + 3 * CellPixels + 20, CombinedBoardTop + 2 * CellPixels + 20);
    ClickAt(CombinedBoardLeft + 3 * CellPixels + 20, CombinedBoardTop + 20);
    ASSERT_TRUE(Lines.Moving);
    ClickOn(CombinedPauseButton);
    ASSERT_TRUE(Game.Paused);
    EXPECT_TRUE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight));
    WaitMs(100);
    ASSERT_TRUE(Combined.PieceFromBalls);
    WaitMs(DropInterval());
    EXPECT_EQ(Blocks.PieceY, 2);
    EXPECT_TRUE(Game.Paused);
    EXPECT_TRUE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight))
        << "nothing draws over the table while paused";
    PressKey(KeyP);
    EXPECT_FALSE(HasWhiteText(WellLeft, WellTop, WellPixelWidth, WellPixelHeight));
}

// The loop runs what has fallen due, then hands over the keys that came meanwhile, with no drawing
// between: the step a travelling ball made in that turn shows on the board beside the table, as
// the resume shows it, and as a replay of the game, which draws after every line, shows it.
TEST_F(PauseTest, ThePauseShowsWhatFellDueInItsOwnTurn) {
    ClickOn(CombinedButton);
    EmptyBoard();
    BoardCell(1, 1) = 2;
    WaitMs(FrameMs);
    ClickAt(CombinedBoardLeft + 20, CombinedBoardTop + 20);
    ClickAt(CombinedBoardLeft + 2 * CellPixels + 20, CombinedBoardTop + 20);
    ASSERT_TRUE(Lines.Moving);
    AdvanceTo(Lines.StepDueAt);
    ASSERT_TRUE(Lines.Moving) << "the ball is on its way, one cell on";
    PressKey(KeyP);
    ASSERT_TRUE(Game.Paused);
    const Rect board = {CombinedBoardArea.Left, CombinedBoardArea.Top, CombinedBoardArea.Right,
                        CombinedBoardArea.Bottom};
    std::vector<uint32_t> paused = PixelsIn(board);
    PressKey(KeyP);
    ASSERT_FALSE(Game.Paused);
    EXPECT_TRUE(paused == PixelsIn(board))
        << "the paused board showed the ball a cell behind where it was";
}

TEST_F(PauseTest, ReturningWhilePausedOrPlayingShowsTheMenu) {
    struct Case {
        int startY;
        int menuX, menuY;
        int pauseX, pauseY;
    } cases[] = {{60, 588, 90, 588, 240}, {130, 107, 290, 107, 354}, {200, 512, 40, 557, 40}};
    for (const Case& c : cases) {
        for (int paused = 0; paused <= 1; paused++) {
            ClickAt(100, c.startY);
            ASSERT_TRUE(Game.Running);
            Game.Score = 70;
            if (paused)
                ClickAt(c.pauseX, c.pauseY);
            ClickAt(c.menuX, c.menuY);
            EXPECT_FALSE(Game.Running);
            EXPECT_EQ(Game.Score, 0);
            EXPECT_EQ(GetPixel(BackBuffer, 320, 400),
                      GetPixel(ScreenPictureFile(ScreenPicture::Menu), 320, 400));
            EXPECT_FALSE(DropRuns());
            EXPECT_FALSE(LinesBoardRedraws());
            EXPECT_FALSE(BallTravels());
            EXPECT_FALSE(CombinedScreenRedraws());
            EXPECT_FALSE(CountdownRuns());
            if (Game.Mode == ModeCombined) {
                EXPECT_EQ(Combined.Countdown, 0);
            }
        }
    }
}

TEST_F(PauseTest, AFallingBlockGameAfterACombinedGameAtLevelFiveDropsAtOneSecond) {
    ClickOn(CombinedButton);
    Blocks.Level = 5;
    ClickOn(CombinedMenuButton);
    ClickOn(BlocksButton);
    EXPECT_EQ(DropInterval(), 1000);
    int32_t pieceY = Blocks.PieceY;
    WaitMs(1000);
    EXPECT_EQ(Blocks.PieceY, pieceY + 1);
}

// A paused game says how to play on, in a line centred above its table; the table at the end of
// a game, even of one that ends while paused, says in its place that the game is over.
TEST_F(PauseTest, APausedTableSaysHowToPlayOnAndAnEndedGameSaysItIsOver) {
    struct Case {
        const ClickArea* button;
        int left, width; // the table's area across
        void (*end)();
    } cases[] = {{&BlocksButton, WellLeft, WellPixelWidth, [] { Blocks.OnGameOver(); }},
                 {&LinesButton, LinesBoardLeft, 405, [] { Lines.OnGameOver(); }},
                 {&CombinedButton, WellLeft, WellPixelWidth, [] { Lines.OnGameOver(); }}};
    // The band above the table's header, which starts 30 pixels down.
    const int bandTop = WellTop + 4, bandHeight = 22;
    for (const Case& c : cases) {
        ReturnToMenu();
        ClickOn(*c.button);
        WaitMs(100);
        ASSERT_FALSE(HasWhiteText(c.left, bandTop, c.width, bandHeight));
        PressKey(KeyP);
        ASSERT_TRUE(Game.Paused);
        Rect line = ExtentOfColour(
            BackBuffer, {c.left, bandTop, c.left + c.width, bandTop + bandHeight}, ColourWhite);
        ASSERT_FALSE(RectEmpty(line)) << "no line over the paused table";
        EXPECT_GT(line.Right - line.Left, c.width / 2 - 30) << "a whole line of text";
        // Centred by its ink at half cover and more, on either side of the shadow: a line ending
        // in a slanted letter has fewer pure white pixels at its end than at its start.
        Rect ink = ExtentWhere(
            BackBuffer, {c.left, bandTop, c.left + c.width, bandTop + bandHeight},
            [](uint32_t a, uint32_t) { return ((a >> 8) & 0xFF) >= 0x80; }, 0, nullptr);
        EXPECT_LE(std::abs((ink.Left - c.left) - (c.left + c.width - ink.Right)), 3)
            << "centred over the table";
        const Rect band = {c.left, bandTop, c.left + c.width, bandTop + bandHeight};
        std::vector<uint32_t> pausedLine = PixelsIn(band);

        // Without a menu picture to come back to, the table of the ended game stays there.
        HidePicture("firstscreen.bmp");
        Game.Score = 0;
        c.end();
        SettleGameEnd(); // as the shell does after each step
        WaitMs(TableShowMs);
        RestorePictures();
        TakeErrorBoxText();
        ASSERT_FALSE(Game.Running);
        EXPECT_TRUE(HasWhiteText(c.left, WellTop + 30, c.width, 300)) << "the table shows";
        // The line's ink on the table's plain panel, its anti-aliased edges included.
        Rect endLine = {band.Right, band.Bottom, band.Left, band.Top};
        for (int y = band.Top; y < band.Bottom; y++)
            for (int x = band.Left; x < band.Right; x++)
                if (GetPixel(BackBuffer, x, y) != TablePanelColour) {
                    endLine.Left = std::min(endLine.Left, x);
                    endLine.Right = std::max(endLine.Right, x + 1);
                }
        ASSERT_LT(endLine.Left, endLine.Right) << "no line over the ended game's table";
        EXPECT_LE(std::abs((endLine.Left - c.left) - (c.left + c.width - endLine.Right)), 3)
            << "centred over the table";
        EXPECT_FALSE(PixelsIn(band) == pausedLine) << "the end reads as the pause";
    }
}

} // namespace
