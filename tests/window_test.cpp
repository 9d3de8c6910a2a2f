// The window shell: start-up with no clock of a game running, the routing of releases and keys,
// and a start that fails on a missing picture.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class WindowTest : public GameWindowTest {
  protected:
    WindowTest() : GameWindowTest(7) {}
};

TEST_F(WindowTest, StartsAtTheMenuWithNoClockOfAGameRunning) {
    EXPECT_EQ(EndPhase, GameEndPhase::None);
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(Game.Mode, 0);
    EXPECT_FALSE(DropRuns());
    EXPECT_FALSE(LinesBoardRedraws());
    EXPECT_FALSE(BallTravels());
    EXPECT_FALSE(CombinedScreenRedraws());
    EXPECT_FALSE(CountdownRuns());
    EXPECT_EQ(Combined.Countdown, 0);
    EXPECT_FALSE(Combined.FallWasOn);
    for (int y = 0; y < WindowHeight; y += 37) {
        for (int x = 0; x < WindowWidth; x += 41)
            ASSERT_EQ(GetPixel(BackBuffer, x, y),
                      GetPixel(ScreenPictureFile(ScreenPicture::Menu), x, y));
    }
}

// The boxes the games repaint are cut from the backgrounds at the start; the preview and the
// countdown boxes are a row shorter than the background's, whose next-to-last row they leave out.
// Tried on backgrounds whose every pixel tells its own row and column.
TEST_F(WindowTest, TheRepaintedBoxesAreCutFromTheirBackgrounds) {
    Surface* numbered = MakeSurface(ScreenPictureWidth, ScreenPictureHeight);
    for (int y = 0; y < ScreenPictureHeight; y++)
        for (int x = 0; x < ScreenPictureWidth; x++)
            SetPixel(numbered, x, y, static_cast<uint32_t>(y << 12 | x));
    HidePicture("tetrisback.bmp");
    std::filesystem::remove("images/brixolorback.bmp");
    ASSERT_TRUE(SaveBmp(numbered, "images/tetrisback.bmp"));
    ASSERT_TRUE(SaveBmp(numbered, "images/brixolorback.bmp"));
    ReleaseSurface(numbered);
    ASSERT_TRUE(StartWindow());
    RestorePictures();
    struct Case {
        const char* what;
        const Surface* box;
        int left, top;
        bool squeezed;
    } cases[] = {
        {"well", WellBackSurface, WellLeft, WellTop, false},
        {"counter", CounterBackSurface, CounterLeft, ScoreCounterTop, false},
        {"preview", PreviewBackSurface, NextPieceBoxLeft, NextPieceBoxTop, true},
        {"countdown", CountdownBackSurface, CountdownBoxLeft, CountdownBoxTop, true},
    };
    for (const Case& c : cases) {
        int height = SurfaceHeight(c.box);
        ASSERT_GT(height, 1) << c.what;
        for (int y = 0; y < height; y++) {
            int row = c.squeezed && y == height - 1 ? c.top + height : c.top + y;
            for (int x = 0; x < SurfaceWidth(c.box); x++)
                ASSERT_EQ(GetPixel(c.box, x, y), static_cast<uint32_t>(row << 12 | (c.left + x)))
                    << c.what << " at " << x << "," << y;
        }
    }
}

TEST_F(WindowTest, MenuButtonBoundsAreStrict) {
    struct Case {
        int x, y;
        bool starts;
    } cases[] = {{30, 60, false},  {192, 60, false}, {31, 60, true},  {191, 60, true},
                 {100, 40, false}, {100, 83, false}, {100, 41, true}, {100, 82, true}};
    for (const Case& c : cases) {
        ReturnToMenu();
        Game.Mode = 0;
        ClickAt(c.x, c.y);
        EXPECT_EQ(Game.Running, c.starts) << c.x << "," << c.y;
        EXPECT_EQ(Game.Mode, c.starts ? ModeBlocks : 0) << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, ReleasesAreIgnoredWhileTheNamePromptWaits) {
    EndPhase = GameEndPhase::AwaitingName;
    ClickOn(BlocksButton);
    EXPECT_FALSE(Game.Running);
    ClickOn(MenuExitButton);
    EXPECT_FALSE(ProgramEnded);
}

TEST_F(WindowTest, MenuButtonsDoNothingDuringAGame) {
    ClickOn(BlocksButton);
    ASSERT_EQ(Game.Mode, ModeBlocks);
    ClickOn(LinesButton);
    ClickOn(CombinedButton);
    EXPECT_EQ(Game.Mode, ModeBlocks);
    ClickOn(MenuExitButton);
    EXPECT_FALSE(ProgramEnded);
}

TEST_F(WindowTest, KeysActOnlyWhereAPieceIsSteered) {
    ClickOn(BlocksButton);
    int32_t startX = Blocks.PieceX;
    PressKey(KeyLeft);
    EXPECT_EQ(Blocks.PieceX, startX - 1);

    TogglePause();
    PressKey(KeyLeft);
    EXPECT_EQ(Blocks.PieceX, startX - 1) << "a paused game ignores keys";
    TogglePause();

    ReturnToMenu();
    ClickOn(CombinedButton);
    ASSERT_EQ(Game.Mode, ModeCombined);
    Blocks.PieceX = 4;
    PressKey(KeyLeft);
    EXPECT_EQ(Blocks.PieceX, 4) << "no piece made of balls is falling";
}

TEST_F(WindowTest, TheExitButtonsCloseTheWindowAndSaveTheTables) {
    struct Case {
        int menuX, menuY; // the game's start button, or 0 for the menu itself
        int exitX, exitY;
    } cases[] = {{0, 0, 100, 275}, {100, 60, 588, 400}, {100, 130, 100, 420}, {100, 200, 600, 40}};
    for (const Case& c : cases) {
        EnterGameFolder();
        ASSERT_TRUE(StartWindow(3));
        if (c.menuX != 0)
            ClickAt(c.menuX, c.menuY);
        ClickAt(c.exitX, c.exitY);
        EXPECT_TRUE(ProgramEnded);
        EXPECT_EQ(ReadFileBytes("tetscores.res").size(), 400u);
        EXPECT_EQ(ReadFileBytes("brixolorscores.res").size(), 400u);
    }
}

TEST_F(WindowTest, AReturnWhilePausedStartsTheNextGameFresh) {
    ClickOn(LinesButton);
    Game.Score = 42;
    TogglePause();
    ASSERT_TRUE(Game.Paused);
    ReturnToMenu();
    EXPECT_FALSE(Game.Running);
    EXPECT_EQ(Game.Score, 0);
    ClickOn(BlocksButton);
    EXPECT_TRUE(Game.Running);
    EXPECT_FALSE(Game.Paused);
    EXPECT_EQ(Game.Score, 0);
}

// A game whose background has gone bad since the start does not start: the menu stays as it was,
// its buttons the ones that act (none of the game's side buttons, which would be invisible), and
// the box tells why. Once the picture is back, the game starts.
TEST_F(WindowTest, AGameWhoseBackgroundWentBadStaysAtTheMenu) {
    const struct {
        const ClickArea* button;
        const ClickArea* exit;
        const char* picture;
    } cases[] = {{&BlocksButton, &BlocksExitButton, "tetrisback.bmp"},
                 {&LinesButton, &LinesExitButton, "linesback.bmp"},
                 {&CombinedButton, &CombinedExitButton, "brixolorback.bmp"}};
    auto shown = [] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < WindowHeight; y++)
            for (int x = 0; x < WindowWidth; x++)
                pixels.push_back(GetPixel(BackBuffer, x, y));
        return pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::vector<uint32_t> menu = shown();
        const int32_t mode = Game.Mode;
        HidePicture(c.picture);
        TakeErrorBoxText();
        ClickOn(*c.button);
        EXPECT_FALSE(Game.Running);
        EXPECT_EQ(Game.Mode, mode);
        EXPECT_NE(TakeErrorBoxText().find(std::string(c.picture) + " is missing."),
                  std::string::npos);
        EXPECT_TRUE(shown() == menu) << "the menu does not show as it was";
        ClickOn(*c.exit);
        ASSERT_FALSE(ProgramEnded) << "the game's hidden exit button closed the window";
        RestorePictures();
        ClickOn(*c.button);
        EXPECT_TRUE(Game.Running);
        ReturnToMenu();
    }
}

TEST(WindowStartTest, AMissingPictureStopsTheStartAndWritesNoScoreFile) {
    std::string folder = EnterGameFolder();
    // A folder of pictures with one of them missing.
    ASSERT_EQ(unlink("images"), 0);
    ASSERT_EQ(mkdir("images", 0755), 0);
    std::string source = std::string(BRIXOLOR_SOURCE_DIR) + "/images/";
    const char* kept[] = {"redblock.bmp", "magentablock.bmp", "blueblock.bmp"};
    for (const char* name : kept)
        ASSERT_EQ(symlink((source + name).c_str(), (std::string("images/") + name).c_str()), 0);
    TakeErrorBoxText();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartWindow(1));
    CloseWindowIfOpen();
    std::string report = testing::internal::GetCapturedStderr();
    // The full path: the player may never have chosen the folder the game runs in.
    std::string picture = std::filesystem::current_path().string() + "/images/yellowblock.bmp";
    EXPECT_NE(report.find(picture + " is missing."), std::string::npos) << report;
    // A player who started the game from a menu sees no stderr: a box names the picture too.
    EXPECT_EQ(TakeErrorBoxText(), "Brixolor cannot start: the picture " + picture + " is missing.");
    EXPECT_NE(access("tetscores.res", F_OK), 0);
    EXPECT_NE(access("linscores.res", F_OK), 0);
    EXPECT_NE(access("brixolorscores.res", F_OK), 0);
}
