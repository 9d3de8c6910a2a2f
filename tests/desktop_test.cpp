// How the game meets a desktop: the scale it asks for, the picture placed on a window of any size
// with clicks mapped back, the pause when the window loses the focus, the pause keys, and a start
// that shows the menu before it reads the game backgrounds.
#include "blocks/blocks.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DesktopScale, TheFirstSettingThatHoldsAScaleWinsAndTheScreenCapsIt) {
    const int Wide = 3840, High = 2160; // room for a scale of 4
    struct Case {
        const char *brixolor, *gdk, *xftDpi;
        int usableWidth, usableHeight;
        int scale;
    } cases[] = {
        {nullptr, nullptr, nullptr, Wide, High, 1},
        {"2", "3", "288", Wide, High, 2},         // BRIXOLOR_SCALE first
        {nullptr, "3", "192", Wide, High, 3},     // then GDK_SCALE
        {nullptr, nullptr, "192", Wide, High, 2}, // then Xft.dpi / 96
        {nullptr, nullptr, "191.9", Wide, High, 1},
        {nullptr, nullptr, "240", Wide, High, 2}, // 2.5, rounded down
        {nullptr, nullptr, "96", Wide, High, 1},
        {nullptr, nullptr, "72", Wide, High, 1}, // at least 1
        {"1", "2", "192", Wide, High, 1},        // a plain window asked for
        // Settings that hold no whole scale of at least 1 give way to the next.
        {"0", "2", nullptr, Wide, High, 2},
        {"-2", "2", nullptr, Wide, High, 2},
        {"2.5", "3", nullptr, Wide, High, 3},
        {"two", nullptr, "192", Wide, High, 2},
        {"", "", "", Wide, High, 1},
        {"99999999999999999999", nullptr, nullptr, Wide, High, 1},
        {nullptr, nullptr, "dpi", Wide, High, 1},
        // Capped by the usable area, across and down.
        {"4", nullptr, nullptr, Wide, High, 4},
        {"5", nullptr, nullptr, Wide, High, 4},
        {"2", nullptr, nullptr, 1279, 1080, 1},
        {"2", nullptr, nullptr, 1280, 960, 2},
        {"3", nullptr, nullptr, 1920, 1080, 2},
        {"2", nullptr, nullptr, 1366, 738, 1},
        {"2", nullptr, nullptr, 0, 0, 1},
        // Any whole number is capped before it is multiplied by the picture's size.
        {"2147483647", nullptr, nullptr, Wide, High, 4},
        {"2147483647", nullptr, nullptr, 0, 0, 1},
        {nullptr, "2147483647", nullptr, 1280, 960, 2},
        {nullptr, nullptr, "206158430112", Wide, High, 4}, // 96 x 2147483647 dots per inch
        // Beyond any whole number the game holds: no scale, and never its low bits (1).
        {"4294967297", "2", nullptr, Wide, High, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFromSettings(c.brixolor, c.gdk, c.xftDpi, c.usableWidth, c.usableHeight),
                  c.scale)
            << (c.brixolor ? c.brixolor : "-") << " " << (c.gdk ? c.gdk : "-") << " "
            << (c.xftDpi ? c.xftDpi : "-") << " on " << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(PictureLayout, TheLargestWholeScaleThatFitsCentredAndClicksMapBack) {
    struct Case {
        int windowWidth, windowHeight;
        int scale, left, top;
    } cases[] = {
        {640, 480, 1, 0, 0},      {1280, 960, 2, 0, 0},     {1920, 1440, 3, 0, 0},
        {1920, 1080, 2, 320, 60}, {1024, 768, 1, 192, 144}, {3840, 2160, 4, 640, 120},
        {1279, 959, 1, 319, 239}, {600, 400, 1, 0, 0}, // smaller: its top-left part shows
    };
    for (const Case& c : cases) {
        PictureLayout layout = FitPicture(c.windowWidth, c.windowHeight);
        EXPECT_EQ(layout.Scale, c.scale) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(layout.Left, c.left) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(layout.Top, c.top) << c.windowWidth << "x" << c.windowHeight;

        // Every window pixel of a picture pixel's block maps back to it; none outside does.
        const int corners[][2] = {{0, 0}, {639, 479}, {31, 41}, {191, 82}};
        for (const auto& corner : corners) {
            Rect block =
                PictureRectOnWindow(layout, {corner[0], corner[1], corner[0] + 1, corner[1] + 1});
            EXPECT_EQ(block.Right - block.Left, c.scale);
            EXPECT_EQ(block.Bottom - block.Top, c.scale);
            for (int y = block.Top; y < block.Bottom; y++) {
                for (int x = block.Left; x < block.Right; x++) {
                    int px = -1, py = -1;
                    ASSERT_TRUE(WindowPointToPicture(layout, x, y, &px, &py));
                    EXPECT_EQ(px, corner[0]);
                    EXPECT_EQ(py, corner[1]);
                }
            }
        }
        int px = 0, py = 0;
        const int outside[][2] = {{c.left - 1, c.top},
                                  {c.left, c.top - 1},
                                  {c.left + 640 * c.scale, c.top},
                                  {c.left, c.top + 480 * c.scale}};
        for (const auto& point : outside)
            EXPECT_FALSE(WindowPointToPicture(layout, point[0], point[1], &px, &py))
                << point[0] << "," << point[1] << " on " << c.windowWidth << "x" << c.windowHeight;
    }
}

class FocusTest : public GameWindowTest {};

TEST_F(FocusTest, ALossOfFocusPausesARunningFallingBlockOrCombinedGameOnly) {
    struct Case {
        int startX, startY; // the game's button on the menu, 0 for the menu itself
        bool pausedBefore;
        bool pausedAfter;
    } cases[] = {
        {0, 0, false, false},     // the menu
        {100, 60, false, true},   // the falling-block game
        {100, 200, false, true},  // the combined game
        {100, 130, false, false}, // the colour-lines game has no clock
        {100, 60, true, true},    // a paused game stays paused
        {100, 200, true, true},
    };
    for (const Case& c : cases) {
        ReturnToMenu();
        Game.Mode = 0;
        if (c.startX != 0)
            ClickAt(c.startX, c.startY);
        if (c.pausedBefore)
            TogglePause();
        bool dropping = DropRuns();
        HandleFocusLost();
        EXPECT_EQ(Game.Paused && Game.Running, c.pausedAfter) << "mode " << Game.Mode;
        if (c.pausedAfter && !c.pausedBefore) {
            EXPECT_FALSE(DropRuns()) << "mode " << Game.Mode;
            // Exactly as the pause button: the button now resumes the game.
            TogglePause();
            EXPECT_FALSE(Game.Paused);
            EXPECT_EQ(DropRuns(), dropping) << "mode " << Game.Mode;
        }
    }
}

TEST_F(FocusTest, TheNamePromptIsLeftAlone) {
    ClickOn(BlocksButton);
    // The state the falling-block game leaves as it detects its end with a score for the table.
    Game.Score = 1000000;
    BlocksGameOver();
    SettleGameEnd(); // as the shell does after each step
    ASSERT_TRUE(NameFieldVisible());
    HandleFocusLost();
    EXPECT_FALSE(Game.Paused);
    EXPECT_TRUE(NameFieldVisible());
    EXPECT_TRUE(NameFieldFocused());
}

TEST_F(FocusTest, PAndThePauseKeyActAsThePauseButton) {
    const int pauseKeys[] = {KeyP, KeyPause};
    const struct { int startX, startY; } games[] = {{100, 60}, {100, 130}, {100, 200}};
    for (int key : pauseKeys) {
        for (const auto& game : games) {
            ReturnToMenu();
            ClickAt(game.startX, game.startY);
            PressKey(key);
            EXPECT_TRUE(Game.Paused) << "key " << key << " mode " << Game.Mode;
            PressKey(key);
            EXPECT_FALSE(Game.Paused) << "key " << key << " mode " << Game.Mode;
        }
    }
    ReturnToMenu();
    PressKey(KeyP);
    EXPECT_FALSE(Game.Running);
    EXPECT_FALSE(Game.Paused) << "the menu has nothing to pause";
}

// A game background that cannot be read is found only after the menu has shown; the start
// still fails on it, names it, and writes no score file.
TEST(DesktopStart, TheMenuShowsBeforeAMissingGameBackgroundStopsTheStart) {
    const char* const backgrounds[] = {"tetrisback.bmp", "linesback.bmp", "brixolorback.bmp"};
    for (const char* missing : backgrounds) {
        EnterGameFolder();
        ASSERT_EQ(unlink("images"), 0);
        ASSERT_EQ(mkdir("images", 0755), 0);
        std::string source = std::string(BRIXOLOR_SOURCE_DIR) + "/images/";
        const char* const pictures[] = {
            "redblock.bmp",       "magentablock.bmp", "blueblock.bmp",   "yellowblock.bmp",
            "lightblueblock.bmp", "brownblock.bmp",   "greenblock.bmp",  "cell7.bmp",
            "redball1.bmp",       "magball1.bmp",     "blueball1.bmp",   "yellowball1.bmp",
            "lightblueball1.bmp", "brownball1.bmp",   "greenball1.bmp",  "firstscreen.bmp",
            "tetrisback.bmp",     "linesback.bmp",    "brixolorback.bmp"};
        for (const char* name : pictures) {
            if (std::string(name) == missing)
                continue;
            ASSERT_EQ(symlink((source + name).c_str(), (std::string("images/") + name).c_str()), 0);
        }
        TakeErrorBoxText();
        uint64_t presents = PresentCopyCount();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(StartWindow(1)) << missing;
        CloseWindowIfOpen();
        std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PresentCopyCount(), presents + 1) << "the menu was not shown first: " << missing;
        std::string picture = std::filesystem::current_path().string() + "/images/" + missing;
        EXPECT_NE(report.find(picture + " is missing."), std::string::npos) << report;
        std::string box = TakeErrorBoxText();
        EXPECT_NE(box.find(picture + " is missing."), std::string::npos) << box;
        EXPECT_NE(access("tetscores.res", F_OK), 0) << missing;
        EXPECT_NE(access("linscores.res", F_OK), 0) << missing;
        EXPECT_NE(access("brixolorscores.res", F_OK), 0) << missing;
    }
}

} // namespace
