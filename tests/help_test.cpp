// The how-to-play pages through the real handlers: F1 from each game pauses it and shows its
// pages, F1, Escape and a click outside the panel close them with the game still paused and its
// screen drawn again exactly, the pages turn by key and by their marks, and the menu's page opens
// by F1 and by its entry on the keys line.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < WindowHeight; y++)
        for (int x = 0; x < WindowWidth; x++)
            pixels.push_back(GetPixel(BackBuffer, x, y));
    return pixels;
}

// The panel's edge runs down its left side: no game's screen has that colour there.
const uint32_t PanelEdge = 0x3C4F7D;
bool PageShows() {
    return GetPixel(BackBuffer, HelpPanel.Left, (HelpPanel.Top + HelpPanel.Bottom) / 2) ==
           PanelEdge;
}

void ClickInMiddle(const ClickArea& area) {
    ClickAt((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

using HelpTest = GameWindowTest;

TEST_F(HelpTest, F1PausesEachGameShowsItsPagesAndEveryWayOfClosingLeavesItPausedAsTheTableShowsIt) {
    struct GameCase {
        const ClickArea* button;
        int32_t mode;
    } games[] = {
        {&BlocksButton, ModeBlocks}, {&LinesButton, ModeLines}, {&CombinedButton, ModeCombined}};
    struct Close {
        const char* name;
        void (*close)();
    } closes[] = {{"F1", [] { PressKey(KeyF1); }},
                  {"Escape", [] { PressKey(KeyEscape); }},
                  {"a click outside the panel", [] { ClickAt(HelpPanel.Left - 10, 300); }},
                  {"a click on the title", [] { ClickAt(320, 20); }}};
    for (const GameCase& game : games) {
        for (const Close& close : closes) {
            SCOPED_TRACE(close.name);
            ReturnToMenu();
            ClickOn(*game.button);
            ASSERT_EQ(Game.Mode, game.mode);
            WaitMs(700);
            const int32_t pieceY = Blocks.PieceY, countdown = Combined.Countdown;

            PressKey(KeyF1);
            ASSERT_TRUE(HelpShows());
            EXPECT_EQ(Help.Mode, game.mode);
            EXPECT_EQ(Help.Page, 0);
            EXPECT_TRUE(Game.Paused);
            EXPECT_TRUE(PageShows());
            EXPECT_FALSE(DropRuns());
            EXPECT_FALSE(CountdownRuns());
            WaitMs(3000);
            EXPECT_EQ(Blocks.PieceY, pieceY);
            EXPECT_EQ(Combined.Countdown, countdown);
            // Keys of the game and its pause key do nothing behind the pages.
            PressKey(KeyDown);
            PressKey(KeyP);
            EXPECT_EQ(Blocks.PieceY, pieceY);
            EXPECT_TRUE(Game.Paused);
            EXPECT_TRUE(HelpShows());

            close.close();
            EXPECT_FALSE(HelpShows());
            EXPECT_TRUE(Game.Running);
            EXPECT_TRUE(Game.Paused) << "the player plays on with P, as after any pause";
            const std::vector<uint32_t> restored = Screen();
            // The pause drawn afresh over the same state shows the same pixels.
            PressKey(KeyP);
            ASSERT_FALSE(Game.Paused);
            PressKey(KeyP);
            ASSERT_TRUE(Game.Paused);
            EXPECT_TRUE(Screen() == restored) << "the screen is not restored exactly";
        }
    }
}

TEST_F(HelpTest, ThePagesTurnByTheArrowsAndByTheirMarksOnlyWhereThereIsAPage) {
    ClickOn(CombinedButton);
    PressKey(KeyF1);
    ASSERT_EQ(HelpBookOf(ModeCombined).PageCount, 3);
    const std::vector<uint32_t> first = Screen();

    ClickInMiddle(HelpBackMark); // no back mark on the first page: inside the panel, nothing
    EXPECT_TRUE(HelpShows());
    EXPECT_EQ(Help.Page, 0);
    PressKey(KeyLeft);
    EXPECT_EQ(Help.Page, 0);
    EXPECT_TRUE(Screen() == first);

    PressKey(KeyRight);
    EXPECT_EQ(Help.Page, 1);
    EXPECT_FALSE(Screen() == first) << "the second page looks like the first";
    ClickInMiddle(HelpNextMark);
    EXPECT_EQ(Help.Page, 2);
    PressKey(KeyRight);
    ClickInMiddle(HelpNextMark);
    EXPECT_EQ(Help.Page, 2) << "the last page has no next";
    EXPECT_TRUE(HelpShows());
    ClickInMiddle(HelpBackMark);
    PressKey(KeyLeft);
    EXPECT_EQ(Help.Page, 0);
    EXPECT_TRUE(Screen() == first) << "the first page drawn again differs";
    ClickAt(320, 200); // on the panel's words
    EXPECT_TRUE(HelpShows());

    // Closed and opened again, the pages start at the first.
    PressKey(KeyRight);
    PressKey(KeyEscape);
    PressKey(KeyF1);
    EXPECT_EQ(Help.Page, 0);
}

TEST_F(HelpTest, TheMenusPageOpensByF1AndByItsEntryAndClosesOnTheMenuAsItWas) {
    PressKey(KeyDown); // the focus on Colour lines
    ASSERT_EQ(MenuFocus, 1);
    const std::vector<uint32_t> menu = Screen();

    PressKey(KeyF1);
    ASSERT_TRUE(HelpShows());
    EXPECT_EQ(Help.Mode, 0);
    EXPECT_EQ(HelpBookOf(0).PageCount, 1);
    EXPECT_TRUE(PageShows());
    // The menu's keys wait behind the page: Enter starts nothing, Down moves no focus.
    PressKey(KeyDown);
    PressKey(KeyEnter);
    PressKey(KeyRight);
    EXPECT_FALSE(Game.Running);
    EXPECT_TRUE(HelpShows());
    PressKey(KeyEscape);
    EXPECT_FALSE(HelpShows());
    EXPECT_EQ(MenuFocus, 1);
    EXPECT_TRUE(Screen() == menu) << "the menu is not drawn again as it was";

    // "F1 How to play" starts the keys line, centred on the column right of the buttons.
    const char* gap = std::strstr(MenuKeysText, "  ");
    ASSERT_NE(gap, nullptr);
    const int lineWidth =
        TextWidth(FontVerdana, 9, MenuKeysText, static_cast<int>(std::strlen(MenuKeysText)));
    const int entryWidth =
        TextWidth(FontVerdana, 9, MenuKeysText, static_cast<int>(gap - MenuKeysText));
    const int left = 420 - lineWidth / 2;
    ClickAt(left + entryWidth + 8, 441); // in the gap after the entry
    EXPECT_FALSE(HelpShows());
    ClickAt(left + entryWidth / 2, 441);
    EXPECT_TRUE(HelpShows());
    ClickAt(5, 5);
    EXPECT_FALSE(HelpShows());
    EXPECT_TRUE(Screen() == menu);
}

// The name field takes every key, F1 too; a game that ends behind the pages (a ball travels on
// through the pause) closes them and shows its result.
TEST_F(HelpTest, NoPagesAtTheNamePromptAndAGameEndingBehindThemShowsItsResult) {
    ClickOn(LinesButton);
    Game.Score = 5000;
    Lines.OnGameOver();
    SettleGameEnd();
    ASSERT_EQ(EndPhase, GameEndPhase::AwaitingName);
    WaitMs(NameFieldQuietMs);
    PressKey(KeyF1);
    EXPECT_FALSE(HelpShows());
    EXPECT_TRUE(NameFieldFocused());

    HandleKeyRelease(KeyEnter);
    WaitMs(TableShowMs);
    ClickOn(LinesButton);
    PressKey(KeyF1);
    ASSERT_TRUE(HelpShows());
    Game.Score = 0;
    Lines.OnGameOver();
    SettleGameEnd();
    EXPECT_FALSE(HelpShows());
    EXPECT_TRUE(TableShows()) << "no place: the table shows";
    EXPECT_FALSE(PageShows());
}

// The pause line names F1 and still fits over the well, the narrower of the two tables.
TEST_F(HelpTest, ThePauseLineNamesF1AndFitsOverTheWell) {
    EXPECT_NE(std::strstr(PausedText, "F1"), nullptr);
    EXPECT_LE(TextWidth(FontVerdana, 10, PausedText, static_cast<int>(std::strlen(PausedText))),
              WellPixelWidth - 2 * 8);
}

} // namespace
