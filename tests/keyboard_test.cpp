// Play without the mouse: the menu's focus and its keys, and the boards' cursor in the
// colour-lines and combined games, whose keys do what a click on the cursor's cell does.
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

// The frame round each menu button: 2 pixels wide, 3 pixels outside its click area.
Rect MenuFrameOf(const ClickArea& button) {
    return {button.Left - 3, button.Top - 3, button.Right + 4, button.Bottom + 4};
}

// The pixels where the back buffer differs from the menu picture.
Rect MenuChange() {
    return ExtentDiffering(BackBuffer, {0, 0, WindowWidth, WindowHeight},
                           ScreenPictureFile(ScreenPicture::Menu));
}

int PixelsDifferingFromMenu() {
    const Surface* menu = ScreenPictureFile(ScreenPicture::Menu);
    int count = 0;
    for (int y = 0; y < WindowHeight; y++) {
        for (int x = 0; x < WindowWidth; x++)
            count += GetPixel(BackBuffer, x, y) != GetPixel(menu, x, y) ? 1 : 0;
    }
    return count;
}

void PressKeys(const std::vector<int>& keys) {
    for (int key : keys)
        PressKey(key);
}

class KeyboardTest : public GameWindowTest {
  protected:
    KeyboardTest() : GameWindowTest(3) {}

    // Replaces the board with these balls, each {x, y, colour}.
    void SetBoard(const std::vector<std::vector<int>>& balls) {
        EmptyBoard();
        for (const std::vector<int>& ball : balls)
            BoardCell(ball[0], ball[1]) = ball[2];
    }
    // The frame's box on the back buffer, over the board: empty when none shows.
    Rect CursorFrameShown() {
        Rect board = {Lines.BoardLeft, Lines.BoardTop,
                      Lines.BoardLeft + Lines.BoardSize * CellPixels,
                      Lines.BoardTop + Lines.BoardSize * CellPixels};
        return ExtentOfColour(BackBuffer, board, FocusColour);
    }
    Rect CellBox(int x, int y) {
        int left = Lines.BoardLeft + (x - 1) * CellPixels;
        int top = Lines.BoardTop + (y - 1) * CellPixels;
        return {left, top, left + CellPixels, top + CellPixels};
    }
};

void ExpectRect(const Rect& shown, const Rect& expected, const char* what) {
    EXPECT_EQ(shown.Left, expected.Left) << what;
    EXPECT_EQ(shown.Top, expected.Top) << what;
    EXPECT_EQ(shown.Right, expected.Right) << what;
    EXPECT_EQ(shown.Bottom, expected.Bottom) << what;
}

// ---- The menu ------------------------------------------------------------------------------

TEST_F(KeyboardTest, TheMenuFocusStartsOnFallingBlocksAndUpAndDownMoveItRound) {
    const ClickArea* buttons[] = {&BlocksButton, &LinesButton, &CombinedButton, &MenuExitButton};
    struct Case {
        std::vector<int> keys;
        int focus;
    } cases[] = {{{}, 0},
                 {{KeyDown}, 1},
                 {{KeyDown, KeyDown}, 2},
                 {{KeyDown, KeyDown, KeyDown, KeyDown}, 0},
                 {{KeyUp}, 3},
                 {{KeyUp, KeyUp, KeyDown}, 3},
                 {{KeyLeft, KeyRight, KeyP, KeyPause, KeyHome, KeyBackspace}, 0}};
    // The frame is all that changes: its four 2-pixel sides, 167 x 48 outside.
    const int framePixels = 2 * 2 * 167 + 2 * 2 * (48 - 4);
    for (const Case& c : cases) {
        ShowMenu();
        PressKeys(c.keys);
        EXPECT_FALSE(Game.Running);
        EXPECT_FALSE(ProgramEnded);
        ExpectRect(MenuChange(), MenuFrameOf(*buttons[c.focus]), "the frame's place");
        EXPECT_EQ(PixelsDifferingFromMenu(), framePixels);
        ExpectRect(ExtentOfColour(BackBuffer, MenuFrameOf(*buttons[c.focus]), FocusColour),
                   MenuFrameOf(*buttons[c.focus]), "the frame's colour");
    }
}

TEST_F(KeyboardTest, EnterAndSpacePressTheButtonInFocusAsAClickWould) {
    struct Case {
        std::vector<int> keys;
        int32_t mode; // 0: the window closes
    } cases[] = {{{KeyEnter}, ModeBlocks},         {{KeySpace}, ModeBlocks},
                 {{KeyDown, KeyEnter}, ModeLines}, {{KeyDown, KeyDown, KeySpace}, ModeCombined},
                 {{KeyUp, KeyEnter}, 0},           {{KeyUp, KeySpace}, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(StartWindow(3));
        PressKeys(c.keys);
        EXPECT_EQ(ProgramEnded, c.mode == 0);
        if (c.mode != 0) {
            EXPECT_TRUE(Game.Running);
            EXPECT_EQ(Game.Mode, c.mode);
        }
        CloseWindowIfOpen();
    }
}

// Each return to the menu puts the focus back on the falling-block game.
TEST_F(KeyboardTest, TheFocusComesBackToFallingBlocksWithTheMenu) {
    PressKeys({KeyDown, KeyEnter});
    ASSERT_EQ(Game.Mode, ModeLines);
    ClickOn(LinesMenuButton);
    ASSERT_FALSE(Game.Running);
    ExpectRect(MenuChange(), MenuFrameOf(BlocksButton), "after the menu button");
    PressKey(KeySpace);
    EXPECT_EQ(Game.Mode, ModeBlocks);

    // After a game's end and its table.
    ReturnToMenu();
    PressKeys({KeyDown, KeyDown, KeyEnter});
    ASSERT_EQ(Game.Mode, ModeCombined);
    Blocks.OnGameOver();
    SettleGameEnd(); // as the shell does after each step
    ASSERT_FALSE(Game.Running);
    WaitMs(TableShowMs);
    ExpectRect(MenuChange(), MenuFrameOf(BlocksButton), "after a game's end");
}

// A space bar held for the drop as the game ends must not start the next game, nor type or
// start anything while the name prompt waits.
TEST_F(KeyboardTest, TheMenuKeysWaitWhileTheNamePromptWaits) {
    EndPhase = GameEndPhase::AwaitingName;
    PressKeys({KeyUp, KeyEnter, KeySpace});
    EXPECT_FALSE(ProgramEnded);
    EXPECT_FALSE(Game.Running);
    EndPhase = GameEndPhase::None;
}

// ---- The colour-lines board --------------------------------------------------------------

TEST_F(KeyboardTest, TheCursorStartsInTheMiddleAndStopsAtTheEdges) {
    struct Case {
        const ClickArea* button;
        int middle, size;
    } cases[] = {{&LinesButton, 5, 9}, {&CombinedButton, 4, 8}};
    for (const Case& c : cases) {
        ReturnToMenu();
        ClickOn(*c.button);
        EXPECT_EQ(Lines.CursorX, c.middle);
        EXPECT_EQ(Lines.CursorY, c.middle);
        PressKeys(std::vector<int>(12, KeyLeft));
        PressKeys(std::vector<int>(12, KeyUp));
        EXPECT_EQ(Lines.CursorX, 1);
        EXPECT_EQ(Lines.CursorY, 1);
        PressKeys(std::vector<int>(12, KeyRight));
        PressKeys(std::vector<int>(12, KeyDown));
        EXPECT_EQ(Lines.CursorX, c.size);
        EXPECT_EQ(Lines.CursorY, c.size);
        PressKeys({KeyLeft, KeyUp, KeyUp});
        EXPECT_EQ(Lines.CursorX, c.size - 1);
        EXPECT_EQ(Lines.CursorY, c.size - 2);
    }
}

// The arrows and Space select a ball and send it to an empty cell; Enter does what Space does.
TEST_F(KeyboardTest, SpaceAndEnterClickTheCursorCell) {
    for (int action : {KeySpace, KeyEnter}) {
        ReturnToMenu();
        ClickOn(LinesButton);
        SetBoard({{5, 5, 3}, {7, 5, 6}});
        PressKey(action); // the ball under the cursor
        EXPECT_EQ(Lines.SelX, 5);
        EXPECT_EQ(Lines.SelY, 5);
        PressKeys({KeyRight, KeyRight, action}); // another ball takes the selection
        EXPECT_EQ(Lines.SelX, 7);
        PressKeys({KeyDown, KeyDown, action}); // an empty cell: the ball goes there
        ASSERT_TRUE(Lines.Moving);
        WaitMs(Lines.PathLen * BallStepMs + BallStepMs);
        EXPECT_FALSE(Lines.Moving);
        EXPECT_EQ(BoardCell(7, 7), 6);
        EXPECT_EQ(BoardCell(7, 5), 0);
        EXPECT_EQ(BoardCell(5, 5), 3);
    }
}

TEST_F(KeyboardTest, TheCursorFrameShowsOnceAKeyIsUsedAndHidesOnAClick) {
    ClickOn(LinesButton);
    WaitMs(100);
    EXPECT_TRUE(RectEmpty(CursorFrameShown())) << "no frame before the keyboard is used";
    PressKey(KeyRight);
    WaitMs(FrameMs);
    ExpectRect(CursorFrameShown(), CellBox(6, 5), "the frame after Right");
    PressKey(KeyUp);
    WaitMs(FrameMs);
    ExpectRect(CursorFrameShown(), CellBox(6, 4), "the frame after Up");
    // A click anywhere, even one that does nothing, puts it away; the cell underneath comes back.
    ClickAt(5, 5);
    WaitMs(FrameMs);
    EXPECT_TRUE(RectEmpty(CursorFrameShown())) << "a frame after a click";
    EXPECT_EQ(Lines.CursorX, 6) << "the cursor stays where it was";
    EXPECT_EQ(NextDueAt(), 0u) << "nothing falls due: the loop sleeps";
}

// A click on a ball takes the hidden cursor to it: Space then acts on that ball, not on the cell
// the arrows had reached, and the arrows go on from there. Both games with a board.
TEST_F(KeyboardTest, AClickTakesTheCursorToItsCellSoSpaceActsThere) {
    for (const ClickArea* game : {&LinesButton, &CombinedButton}) {
        ReturnToMenu();
        ClickOn(*game);
        SetBoard({{2, 2, 3}, {7, 6, 5}});
        PressKey(KeyRight); // the cursor shows right of the middle, on an empty cell
        Rect ball = CellBox(7, 6);
        ClickAt((ball.Left + ball.Right) / 2, (ball.Top + ball.Bottom) / 2);
        EXPECT_EQ(Lines.SelX, 7);
        EXPECT_EQ(Lines.CursorX, 7);
        EXPECT_EQ(Lines.CursorY, 6);
        WaitMs(FrameMs);
        EXPECT_TRUE(RectEmpty(CursorFrameShown())) << "the mouse put the cursor away";
        PressKey(KeySpace);
        EXPECT_FALSE(Lines.Moving) << "Space sent the ball to the cell the arrows had reached";
        EXPECT_EQ(Lines.SelX, 7);
        WaitMs(FrameMs);
        ExpectRect(CursorFrameShown(), CellBox(7, 6), "the frame on the clicked ball");
        PressKeys({KeyDown, KeySpace});
        ASSERT_TRUE(Lines.Moving);
        WaitMs(Lines.PathLen * BallStepMs + BallStepMs);
        EXPECT_EQ(BoardCell(7, 7), 5);
    }
}

// A paused board, covered by its table, takes neither keys nor clicks, in either game.
TEST_F(KeyboardTest, APausedBoardTakesNoKeyAndNoClick) {
    ClickOn(LinesButton);
    SetBoard({{5, 5, 3}});
    TogglePause();
    PressKeys({KeySpace, KeyDown});
    Rect ball = CellBox(5, 5);
    ClickAt((ball.Left + ball.Right) / 2, (ball.Top + ball.Bottom) / 2);
    EXPECT_EQ(Lines.SelX, 0);
    EXPECT_EQ(Lines.CursorY, 5);
    TogglePause();
    PressKey(KeySpace);
    EXPECT_EQ(Lines.SelX, 5) << "the board takes keys again once resumed";

    ReturnToMenu();
    ClickOn(CombinedButton);
    SetBoard({{4, 4, 3}});
    TogglePause();
    PressKeys({KeySpace, KeyDown});
    EXPECT_EQ(Lines.SelX, 0);
    EXPECT_EQ(Lines.CursorY, 4);
}

// ---- The combined game ---------------------------------------------------------------------

// The arrows steer a falling piece of balls and Space or Enter drops it; with none falling they
// work the board.
TEST_F(KeyboardTest, CombinedKeysSteerAFallingPieceElseWorkTheBoard) {
    ClickOn(CombinedButton);
    SetBoard({{1, 1, 4}, {2, 1, 4}, {3, 1, 4}, {5, 2, 4}, {8, 8, 1}});
    Lines.NextBalls[1] = 5;
    Lines.NextBalls[2] = 6;
    Lines.NextBalls[3] = 7;
    // From the middle (4, 4) to the ball at (5, 2), and on to (4, 1), which makes a line of four.
    PressKeys({KeyRight, KeyUp, KeyUp, KeySpace, KeyLeft, KeyUp, KeyEnter});
    ASSERT_TRUE(Lines.Moving);
    WaitMs(Lines.PathLen * BallStepMs + BallStepMs);
    ASSERT_TRUE(Combined.PieceFromBalls);
    WaitMs(FrameMs);
    EXPECT_TRUE(RectEmpty(CursorFrameShown())) << "the cursor shows while the arrows steer a piece";
    int32_t pieceX = Blocks.PieceX;
    PressKeys({KeyLeft, KeyDown});
    EXPECT_EQ(Blocks.PieceX, pieceX - 1);
    EXPECT_EQ(Blocks.PieceY, 2);
    EXPECT_EQ(Lines.CursorX, 4) << "the cursor waits while the piece falls";
    EXPECT_EQ(Lines.CursorY, 1);
    PressKey(KeyEnter);
    EXPECT_FALSE(Combined.PieceFromBalls) << "Enter drops the piece as Space does";
    PressKeys({KeyRight, KeyDown});
    EXPECT_EQ(Lines.CursorX, 5);
    EXPECT_EQ(Lines.CursorY, 2);
}

} // namespace
