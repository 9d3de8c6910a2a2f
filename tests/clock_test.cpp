// The games' clocks as the window advances them: the window wakes for a game's work and for the
// redraws that show something new, and for nothing else.
#include "MainWindow/MainWindow.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

class ClockTest : public GameWindowTest {
  protected:
    ClockTest() : GameWindowTest(3) {}
};

// How often the clock's work runs in a second of the game left to itself.
static uint64_t WorkRunsInASecond() {
    uint64_t before = ClockWorkRunCount();
    WaitMs(1000);
    return ClockWorkRunCount() - before;
}

static void ClearLinesBoard() {
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            BoardCell(x, y) = 0;
    }
}

TEST_F(ClockTest, TheWindowWakesOnlyForWhatChangesWhatItShows) {
    const uint64_t periodsPerSecond = 1000 / ShortestTimerPeriod + 1;
    const uint64_t tenthsPerSecond = 1000 / CountdownTickMs;
    struct Case {
        const char* name;
        void (*setUp)();
        uint64_t least, most;
    } cases[] = {
        {"the menu", [] {}, 0, 0},
        // A tenth, the redraw that draws it, and the next that shows it.
        {"a combined game waiting", [] { ClickOn(CombinedButton); }, tenthsPerSecond,
         3 * tenthsPerSecond},
        {"a paused combined game", [] { ClickOn(CombinedPauseButton); }, 0, 0},
        {"a colour-lines game, nothing selected",
         [] {
             ClickOn(CombinedMenuButton);
             ClickOn(LinesButton);
         },
         0, 0},
        // The selected ball bounces on every redraw.
        {"a colour-lines game, a ball selected",
         [] {
             ClearLinesBoard();
             BoardCell(1, 1) = 3;
             ClickAt(LinesBoardLeft + 20, LinesBoardTop + 20);
         },
         periodsPerSecond - 1, periodsPerSecond},
    };
    for (const Case& c : cases) {
        c.setUp();
        WaitMs(500); // the start's first redraws
        uint64_t runs = WorkRunsInASecond();
        EXPECT_GE(runs, c.least) << c.name;
        EXPECT_LE(runs, c.most) << c.name;
    }
}
