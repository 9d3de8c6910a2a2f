// The records screen: reached from the menu by F2, its tables changed by Left, Right and the tabs,
// its focus moved by Up and Down, and left by Escape, F2 or Back for the menu as it was.
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

namespace {

class RecordsTest : public GameWindowTest {};

// A point inside the menu's first button, whose picture the records screen covers.
bool MenuShows() {
    const int x = BlocksButton.Left + 5, y = BlocksButton.Top + 5;
    return GetPixel(BackBuffer, x, y) == GetPixel(ScreenPictureFile(ScreenPicture::Menu), x, y);
}

TEST_F(RecordsTest, LeftRightAndTheTabsChangeTheTableUpAndDownTheFocus) {
    PressKey(KeyF2);
    ASSERT_TRUE(RecordsScreen.Shown);
    EXPECT_FALSE(MenuShows());
    EXPECT_EQ(RecordsScreen.Table, 0);
    PressKey(KeyRight);
    EXPECT_EQ(RecordsScreen.Table, 1);
    PressKey(KeyLeft);
    PressKey(KeyLeft);
    EXPECT_EQ(RecordsScreen.Table, 2) << "round from the first table to the last";
    ClickOn(RecordsTabs[1]);
    EXPECT_EQ(RecordsScreen.Table, 1);
    PressKey(KeyUp);
    EXPECT_EQ(RecordsScreen.FocusEntry, TableEntries) << "round from the first entry";
    PressKey(KeyDown);
    PressKey(KeyDown);
    EXPECT_EQ(RecordsScreen.FocusEntry, 2);
    ClickAt(RecordsRowsArea.Left + 10, RecordsRowsTop + 4 * RecordsRowHeight + 3);
    EXPECT_EQ(RecordsScreen.FocusEntry, 5);
    PressKey(KeyEnter);
    EXPECT_FALSE(Game.Running) << "an entry without a game has nothing to watch";
    EXPECT_TRUE(RecordsScreen.Shown);
}

TEST_F(RecordsTest, EscapeF2AndBackReturnToTheMenu) {
    struct Way {
        const char* Name;
        void (*Leave)();
    };
    const Way ways[] = {
        {"Escape", [] { PressKey(KeyEscape); }},
        {"F2", [] { PressKey(KeyF2); }},
        {"Back", [] { ClickOn(RecordsBackButton); }},
    };
    for (const Way& way : ways) {
        PressKey(KeyF2);
        ASSERT_TRUE(RecordsScreen.Shown) << way.Name;
        way.Leave();
        EXPECT_FALSE(RecordsScreen.Shown) << way.Name;
        EXPECT_TRUE(MenuShows()) << way.Name;
        // The menu's own keys work again: Enter starts the game in focus.
        PressKey(KeyEnter);
        EXPECT_TRUE(Game.Running) << way.Name;
        ClickOn(BlocksMenuButton);
    }
}

TEST_F(RecordsTest, ClicksAtTheMenuButtonsPlacesStartNothingWhileTheScreenShows) {
    PressKey(KeyF2);
    ClickOn(BlocksButton);
    ClickOn(MenuExitButton);
    EXPECT_FALSE(Game.Running);
    EXPECT_FALSE(ProgramEnded);
    EXPECT_TRUE(RecordsScreen.Shown);
}

// The menu's buttons light up under the pointer; the records screen over them has none to light.
TEST_F(RecordsTest, ThePointerLightsNoMenuButtonThroughTheScreen) {
    const int x = (BlocksButton.Left + BlocksButton.Right) / 2;
    const int y = (BlocksButton.Top + BlocksButton.Bottom) / 2;
    HandleMouseMove(x, y);
    DrawAndPresent();
    PressKey(KeyF2);
    uint32_t shown = GetPixel(BackBuffer, BlocksButton.Left + 3, BlocksButton.Top + 3);
    HandleMouseMove(x + 1, y);
    HandleMousePress(x + 1, y);
    DrawAndPresent();
    EXPECT_EQ(GetPixel(BackBuffer, BlocksButton.Left + 3, BlocksButton.Top + 3), shown);
}

} // namespace
