// The games' own clocks, which the window advances. What falls due next is kept in the state of
// the game in play, as times on the one clock (TickCount): the next drop in Blocks, the
// travelling ball's next step and the board's next redraw in Lines, the countdown's next tenth and
// the screen's next redraw in Combined. Only the game in play is advanced, so a pause, the return
// to the menu and the end of a game stop its clocks by what they change in its state.
//
// A redraw keeps its place on the ShortestTimerPeriod grid from the game's start or resume, and
// the window wakes for it only when the screen shows something other than the game's state (the
// selected ball bounces on every one); the others come and go as no-ops would. Outside play the
// window is refreshed on its own grid whenever the back buffer holds what it does not show yet.
// Things due at the same moment come in this order: drop, board redraw, ball step, refresh,
// combined redraw, countdown.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"

// The refresh of the window outside play, on its grid from the window's creation.
static uint64_t refreshDueAt;

enum Beat {
    DropBeat,
    BoardRedrawBeat,
    BallStepBeat,
    RefreshBeat,
    CombinedRedrawBeat,
    CountdownBeat
};

static bool Playing(int32_t mode) {
    return !ProgramEnded && Game.Running && Game.Mode == mode;
}

bool DropRuns() {
    return (Playing(ModeBlocks) || Playing(ModeCombined)) && Blocks.DropDueAt != 0;
}

bool BallTravels() {
    return (Playing(ModeLines) || Playing(ModeCombined)) && Lines.StepDueAt != 0;
}

bool CountdownRuns() {
    return Playing(ModeCombined) && Combined.CountdownDueAt != 0;
}

bool LinesBoardRedraws() {
    return Playing(ModeLines) && !Game.Paused;
}

bool CombinedScreenRedraws() {
    return Playing(ModeCombined) && !Game.Paused;
}

static bool Refreshes() {
    return !ProgramEnded && (!Game.Running || Game.Paused);
}

// The due time of each beat while it runs, 0 while it does not; a redraw or refresh only while it
// has something to show.
static uint64_t DueAt(Beat beat) {
    switch (beat) {
    case DropBeat:
        return DropRuns() ? Blocks.DropDueAt : 0;
    case BoardRedrawBeat:
        if (!LinesBoardRedraws())
            return 0;
        return !BoardShownAsItIs() || SurfaceChangedSincePresent(BackBuffer) ? Lines.RedrawDueAt
                                                                             : 0;
    case BallStepBeat:
        return BallTravels() ? Lines.StepDueAt : 0;
    case RefreshBeat:
        return Refreshes() && SurfaceChangedSincePresent(BackBuffer) ? refreshDueAt : 0;
    case CombinedRedrawBeat:
        return CombinedScreenRedraws() && !CombinedScreenShownAsItIs() ? Combined.RedrawDueAt : 0;
    case CountdownBeat:
        return CountdownRuns() ? Combined.CountdownDueAt : 0;
    }
    return 0;
}

// The first point of the period's grid through gridPoint that lies after moment, or at moment
// itself when atMomentToo.
static uint64_t GridPointAfter(uint64_t gridPoint, uint64_t moment, bool atMomentToo) {
    const uint64_t period = static_cast<uint64_t>(ShortestTimerPeriod);
    if (gridPoint < moment)
        gridPoint += (moment - gridPoint + period - 1) / period * period;
    if (gridPoint == moment && !atMomentToo)
        gridPoint += period;
    return gridPoint;
}

// The grid points of the redraws and the refresh before moment have gone by, and those at moment
// that come before the beat `before` (all of them once everything due then has run).
static void PassGridPoints(uint64_t moment, int before) {
    if (Lines.RedrawDueAt != 0)
        Lines.RedrawDueAt = GridPointAfter(Lines.RedrawDueAt, moment, BoardRedrawBeat >= before);
    if (Combined.RedrawDueAt != 0)
        Combined.RedrawDueAt =
            GridPointAfter(Combined.RedrawDueAt, moment, CombinedRedrawBeat >= before);
    refreshDueAt = GridPointAfter(refreshDueAt, moment, RefreshBeat >= before);
}

// The next tick after one due at dueAt: one interval on, or one interval from now when that is
// already past (missed ticks are not made up).
static uint64_t NextTickAfter(uint64_t dueAt, int interval) {
    uint64_t now = TickCount();
    uint64_t next = dueAt + static_cast<uint64_t>(interval);
    return next > now ? next : now + static_cast<uint64_t>(interval);
}

// Each next due time is set before the beat's work: the work may start its clock anew.
static void RunBeat(Beat beat) {
    switch (beat) {
    case DropBeat:
        Blocks.DropDueAt = NextTickAfter(Blocks.DropDueAt, DropInterval());
        StepDown();
        DrawBlocksScreen();
        break;
    case BoardRedrawBeat:
        Lines.RedrawDueAt = NextTickAfter(Lines.RedrawDueAt, ShortestTimerPeriod);
        DrawBoard();
        break;
    case BallStepBeat:
        Lines.StepDueAt = NextTickAfter(Lines.StepDueAt, BallStepMs);
        StepMovingBall();
        break;
    case RefreshBeat:
        refreshDueAt = NextTickAfter(refreshDueAt, ShortestTimerPeriod);
        PresentBackBuffer();
        break;
    case CombinedRedrawBeat:
        Combined.RedrawDueAt = NextTickAfter(Combined.RedrawDueAt, ShortestTimerPeriod);
        RedrawCombinedScreen();
        break;
    case CountdownBeat:
        Combined.CountdownDueAt = NextTickAfter(Combined.CountdownDueAt, CountdownTickMs);
        CountTenthOfCountdown();
        break;
    }
}

static const Beat Beats[] = {DropBeat,    BoardRedrawBeat,    BallStepBeat,
                             RefreshBeat, CombinedRedrawBeat, CountdownBeat};

// The beat that falls due first, the earlier in the order at the same moment; false when none.
static bool EarliestBeat(Beat* earliest, uint64_t* at) {
    bool any = false;
    for (Beat beat : Beats) {
        uint64_t due = DueAt(beat);
        if (due == 0 || (any && due >= *at))
            continue;
        *earliest = beat;
        *at = due;
        any = true;
    }
    return any;
}

static bool NextDue(uint64_t* at) {
    Beat beat = DropBeat;
    return EarliestBeat(&beat, at);
}

static void RunDue() {
    Beat beat = DropBeat;
    uint64_t at = 0;
    uint64_t now = TickCount();
    if (!EarliestBeat(&beat, &at) || at > now)
        return;
    PassGridPoints(now, beat);
    RunBeat(beat);
}

static void Passed(uint64_t moment) {
    PassGridPoints(moment, CountdownBeat + 1);
}

void StartClocks() {
    refreshDueAt = TickCount() + static_cast<uint64_t>(ShortestTimerPeriod);
    SetClockWork({NextDue, RunDue, Passed});
}
