// The games' own clocks, which the window advances: what falls due next is kept in the state of
// the game in play, as a time on the one clock (TickCount), and runs only while that game plays.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"

// The piece falls by itself in the falling-block and the combined game; it stops with the game's
// end or the return to the menu, which leave the game no longer running.
bool DropRuns() {
    if (FormClosed || !Game.Running)
        return false;
    if (Game.Mode != ModeBlocks && Game.Mode != ModeCombined)
        return false;
    return Blocks.DropDueAt != 0;
}

// The next tick after one due at dueAt: one interval on, or one interval from now when that is
// already past (missed ticks are not made up).
static uint64_t NextTickAfter(uint64_t dueAt, int interval) {
    uint64_t now = TickCount();
    uint64_t next = dueAt + static_cast<uint64_t>(interval);
    return next > now ? next : now + static_cast<uint64_t>(interval);
}

// The next due time is set first: the fall may lock the piece, which starts the drop anew.
static void FallOneRow() {
    Blocks.DropDueAt = NextTickAfter(Blocks.DropDueAt, DropInterval());
    StepDown();
    DrawBlocksScreen();
}

static bool NextDue(uint64_t* at) {
    if (!DropRuns())
        return false;
    *at = Blocks.DropDueAt;
    return true;
}

static void RunDue() {
    if (DropRuns() && Blocks.DropDueAt <= TickCount())
        FallOneRow();
}

void AdvanceGamesOnTheClock() {
    SetClockWork({NextDue, RunDue});
}
