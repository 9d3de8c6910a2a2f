// The buttons' looks through the window's handlers: the button under the pointer lighter, a
// press on it darker and sunk, and every pixel back as it was once the pointer leaves, on every
// screen, beside the menu's focus frame and across a change of screen.
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < WindowHeight; y++)
        for (int x = 0; x < WindowWidth; x++)
            pixels.push_back(GetPixel(BackBuffer, x, y));
    return pixels;
}

// The mean lightness of the button's middle, clear of its rounded edge.
double Lightness(const ClickArea& b) {
    double sum = 0;
    int count = 0;
    for (int y = b.Top + 4; y <= b.Bottom - 4; y++) {
        for (int x = b.Left + 4; x <= b.Right - 4; x++) {
            uint32_t p = GetPixel(BackBuffer, x, y);
            sum += 0.299 * (p >> 16 & 0xFF) + 0.587 * (p >> 8 & 0xFF) + 0.114 * (p & 0xFF);
            count++;
        }
    }
    return sum / count;
}

void MoveTo(int x, int y) {
    HandleMouseMove(x, y);
    DrawAndPresent();
}
void MoveOnto(const ClickArea& b) {
    MoveTo((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}
void Press() {
    HandleMousePress(0, 0); // where the pointer is: a press follows its move
    DrawAndPresent();
}

// The pixels that changed from before, as a box (empty: none).
Rect Changed(const std::vector<uint32_t>& before) {
    Rect box = {WindowWidth, WindowHeight, 0, 0};
    for (int y = 0; y < WindowHeight; y++) {
        for (int x = 0; x < WindowWidth; x++) {
            if (GetPixel(BackBuffer, x, y) == before[static_cast<size_t>(y) * WindowWidth + x])
                continue;
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        }
    }
    return box;
}

class ButtonsTest : public GameWindowTest {};

// Where the pointer rests off every button of every screen.
const int AwayX = 630, AwayY = 470;

TEST_F(ButtonsTest, EveryButtonLightensUnderThePointerSinksWhenPressedAndComesBackExactly) {
    struct Case {
        const char* what;
        const ClickArea* start; // the menu's button that starts the game, or null for the menu
        ClickArea button;
    } cases[] = {
        {"menu, falling blocks", nullptr, BlocksButton},
        {"menu, exit", nullptr, MenuExitButton},
        {"falling blocks, pause", &BlocksButton, BlocksPauseButton},
        {"falling blocks, exit", &BlocksButton, BlocksExitButton},
        {"colour lines, menu", &LinesButton, LinesMenuButton},
        {"combined, menu", &CombinedButton, CombinedMenuButton},
        {"combined, exit", &CombinedButton, CombinedExitButton},
    };
    for (const Case& c : cases) {
        ReturnToMenu();
        if (c.start != nullptr)
            ClickOn(*c.start);
        MoveTo(AwayX, AwayY);
        const std::vector<uint32_t> normal = Screen();
        const double normalLight = Lightness(c.button);

        MoveOnto(c.button);
        Rect hover = Changed(normal);
        EXPECT_GT(Lightness(c.button), normalLight + 8) << c.what;
        EXPECT_GE(hover.Left, c.button.Left) << c.what;
        EXPECT_GE(hover.Top, c.button.Top) << c.what;
        EXPECT_LE(hover.Right, c.button.Right + 1) << c.what;
        EXPECT_LE(hover.Bottom, c.button.Bottom + 1) << c.what;

        Press();
        Rect pressed = Changed(normal);
        EXPECT_LT(Lightness(c.button), normalLight - 8) << c.what;
        // Sunk a pixel down-right: the row and column beyond the button change, its edge's own
        // first row and column keep the normal look.
        EXPECT_EQ(pressed.Right, c.button.Right + 2) << c.what;
        EXPECT_EQ(pressed.Bottom, c.button.Bottom + 2) << c.what;
        EXPECT_GE(pressed.Left, c.button.Left + 1) << c.what;
        EXPECT_GE(pressed.Top, c.button.Top + 1) << c.what;

        // Dragged off the button, the press no longer would click it; released away, it is over.
        MoveTo(AwayX, AwayY);
        EXPECT_TRUE(Screen() == normal) << c.what << ": the normal look did not come back";
        HandleClick(AwayX, AwayY);
        MoveOnto(c.button);
        EXPECT_GT(Lightness(c.button), normalLight + 8) << c.what << ": no longer pressed";
        MoveTo(AwayX, AwayY);
        EXPECT_TRUE(Screen() == normal) << c.what;
    }
}

// The release on the button still clicks it; a release off the picture ends the press without
// clicking anything, so no button looks pressed afterwards.
TEST_F(ButtonsTest, APressedButtonClicksOnReleaseAndAReleaseOffThePictureOnlyEndsThePress) {
    MoveOnto(LinesButton);
    Press();
    HandleMouseMove(PointerOffPicture, PointerOffPicture);
    HandleClick(PointerOffPicture, PointerOffPicture);
    DrawAndPresent();
    EXPECT_FALSE(Game.Running);
    EXPECT_FALSE(PressCounts());
    MoveOnto(LinesButton);
    const std::vector<uint32_t> hover = Screen();
    MoveTo(AwayX, AwayY);
    MoveOnto(LinesButton);
    EXPECT_TRUE(Screen() == hover) << "a look other than the hover after the press ended";

    Press();
    HandleClick((LinesButton.Left + LinesButton.Right) / 2, LinesButton.Top + 1);
    DrawAndPresent();
    EXPECT_TRUE(Game.Running && Game.Mode == ModeLines);
}

// The keyboard's frame and the pointer's look each come and go on their own, over the same
// button or two others.
TEST_F(ButtonsTest, TheFocusFrameAndTheHoverLeaveEachOtherAlone) {
    MoveTo(AwayX, AwayY);
    const std::vector<uint32_t> framedOnFirst = Screen();
    PressKey(KeyDown);
    const std::vector<uint32_t> framedOnSecond = Screen();
    PressKey(KeyUp);

    MoveOnto(BlocksButton); // the focus's own button
    const std::vector<uint32_t> both = Screen();
    PressKey(KeyDown);
    PressKey(KeyUp);
    EXPECT_TRUE(Screen() == both) << "the frame's move took the hover away";
    PressKey(KeyDown);
    MoveTo(AwayX, AwayY);
    EXPECT_TRUE(Screen() == framedOnSecond) << "the hover left a mark or took the frame";
    PressKey(KeyUp);
    EXPECT_TRUE(Screen() == framedOnFirst);
}

// A screen that comes with the pointer resting over one of its buttons lights that button, and
// the button of the screen before leaves nothing behind.
TEST_F(ButtonsTest, ANewScreenLightsTheButtonUnderTheRestingPointer) {
    MoveTo(AwayX, AwayY);
    const std::vector<uint32_t> menu = Screen();
    ClickOn(LinesButton);
    // The colour lines' menu button lies over the menu's exit button.
    const int x = (LinesMenuButton.Left + LinesMenuButton.Right) / 2;
    const int y = (MenuExitButton.Top + LinesMenuButton.Bottom) / 2;
    ASSERT_TRUE(Inside(LinesMenuButton, x, y) && Inside(MenuExitButton, x, y));
    MoveTo(x, y);
    HandleMousePress(x, y);
    HandleClick(x, y);
    DrawAndPresent();
    ASSERT_FALSE(Game.Running);
    Rect lit = Changed(menu);
    EXPECT_GE(lit.Left, MenuExitButton.Left);
    EXPECT_GE(lit.Top, MenuExitButton.Top);
    EXPECT_LE(lit.Right, MenuExitButton.Right + 1);
    EXPECT_LE(lit.Bottom, MenuExitButton.Bottom + 1);
    EXPECT_FALSE(RectEmpty(lit)) << "the exit button under the pointer is not lit";
    MoveTo(AwayX, AwayY);
    EXPECT_TRUE(Screen() == menu);
}

// The pointer's moves schedule nothing, a move that changes no look copies nothing to the
// window, and a change of look, even from one button straight onto another, is one copy.
TEST_F(ButtonsTest, OnlyAChangeOfLookIsPresentedAndOnlyOnce) {
    MoveTo(AwayX, AwayY);
    const uint64_t copies = PresentCopyCount();
    MoveTo(AwayX - 300, AwayY);
    EXPECT_EQ(PresentCopyCount(), copies);
    MoveOnto(LinesButton);
    EXPECT_EQ(PresentCopyCount(), copies + 1);
    MoveTo(LinesButton.Left + 5, LinesButton.Top + 5);
    EXPECT_EQ(PresentCopyCount(), copies + 1);
    MoveOnto(CombinedButton);
    EXPECT_EQ(PresentCopyCount(), copies + 2);
    EXPECT_EQ(NextDueAt(), 0u) << "a move at the menu made something fall due";
}

// While a table or the name prompt takes the clicks, no button answers the pointer.
TEST_F(ButtonsTest, NoLookWhileClicksAreNotTaken) {
    ClickOn(BlocksButton);
    MoveTo(AwayX, AwayY);
    const std::vector<uint32_t> game = Screen();
    EndPhase = GameEndPhase::AwaitingName;
    MoveOnto(BlocksPauseButton);
    Press();
    EXPECT_TRUE(Screen() == game);
    EndPhase = GameEndPhase::None;
}

// A press made as the game ended and held through its table neither looks pressed at the menu
// nor clicks there when it is released.
TEST_F(ButtonsTest, APressHeldThroughTheTableIsNoPressAtTheMenu) {
    ClickOn(BlocksButton);
    MoveOnto(BlocksButton);
    Press();
    ASSERT_TRUE(PressCounts());
    for (int i = 0; i < 1000 && Game.Running; i++)
        WaitMs(1000);
    ASSERT_TRUE(TableShows());
    WaitMs(TableShowMs);
    ASSERT_TRUE(MenuShows());
    const double hover = Lightness(BlocksButton);
    EXPECT_FALSE(PressCounts());
    HandleClick((BlocksButton.Left + BlocksButton.Right) / 2, BlocksButton.Top + 10);
    EXPECT_FALSE(Game.Running) << "the held press clicked at the menu";
    MoveTo(AwayX, AwayY);
    EXPECT_LT(Lightness(BlocksButton), hover) << "the button under the pointer is lit, not sunk";
}

} // namespace
