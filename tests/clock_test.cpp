// The loop's turns: it wakes for what falls due in the game in play, and for nothing else.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

class ClockTest : public GameWindowTest {
  protected:
    ClockTest() : GameWindowTest(3) {}
};

// How many turns a loop that wakes exactly on time takes in a second of the game left to itself.
static int TurnsInASecond() {
    uint64_t end = Now + 1000;
    int turns = 0;
    for (uint64_t due = NextDueAt(); due != 0 && due <= end; due = NextDueAt()) {
        AdvanceTo(due);
        DrawAndPresent();
        turns++;
    }
    AdvanceTo(end);
    return turns;
}

TEST_F(ClockTest, TheLoopWakesOnlyForWhatFallsDue) {
    const int tenthsPerSecond = 1000 / CountdownTickMs;
    const int bouncesPerSecond = 1000 / BounceStepMs;
    struct Case {
        const char* name;
        void (*setUp)();
        int least, most;
    } cases[] = {
        {"the menu", [] {}, 0, 0},
        // The countdown's tenths, and nothing between them.
        {"a combined game waiting", [] { ClickOn(CombinedButton); }, tenthsPerSecond,
         tenthsPerSecond},
        {"a paused combined game", [] { ClickOn(CombinedPauseButton); }, 0, 0},
        {"a colour-lines game, nothing selected",
         [] {
             ClickOn(CombinedMenuButton);
             ClickOn(LinesButton);
         },
         0, 0},
        // The selected ball bounces a step every display frame.
        {"a colour-lines game, a ball selected",
         [] {
             EmptyBoard();
             BoardCell(1, 1) = 3;
             ClickAt(LinesBoardLeft + 20, LinesBoardTop + 20);
         },
         bouncesPerSecond, bouncesPerSecond + 1},
        {"a paused colour-lines game, a ball selected", [] { ClickOn(LinesPauseButton); }, 0, 0},
    };
    for (const Case& c : cases) {
        c.setUp();
        WaitMs(500);
        int turns = TurnsInASecond();
        EXPECT_GE(turns, c.least) << c.name;
        EXPECT_LE(turns, c.most) << c.name;
    }
}

// A turn that comes late runs each overdue piece once, at the turn's moment, and the next falls
// due a full interval on: missed ticks are not made up, as after a busy moment of the machine.
TEST_F(ClockTest, ALateTurnRunsWhatIsOverdueOnceAndGoesOnFromThere) {
    ClickOn(BlocksButton);
    uint64_t due = Blocks.DropDueAt;
    ASSERT_EQ(due, Now + DropIntervalAtStart);
    int32_t y = Blocks.PieceY;
    AdvanceTo(due + 2500);
    EXPECT_EQ(Blocks.PieceY, y + 1) << "one step, not three";
    EXPECT_EQ(Blocks.DropDueAt, due + 2500 + DropIntervalAtStart);
    // On time, each tick comes an interval after the last.
    PassTimeTo(Now + 3 * DropIntervalAtStart);
    EXPECT_EQ(Blocks.PieceY, y + 4);
    EXPECT_EQ(Blocks.DropDueAt, due + 2500 + 4 * DropIntervalAtStart);
}
