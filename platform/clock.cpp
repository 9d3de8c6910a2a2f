// The clock and the program's work on it. The real clock is the monotonic clock in ms; the
// virtual clock is a counter that moves only when told to (tests, the replay tool). The program
// tells what falls due when (ClockWork); the work it does may change what falls due next.
#include "platform/internal.h"

#include <algorithm>
#include <chrono>

// About one display frame (60 Hz is 16.7 ms). Nothing on screen changes faster than the display
// shows it, so the redraws lose nothing at this period, while the program wakes for them at most
// about 60 times a second instead of 1000.
extern const int ShortestTimerPeriod = 16;

static ClockWork clockWork;
static uint64_t workRuns;
static bool virtualClock;
static uint64_t virtualNow;

uint64_t TickCount() {
    if (virtualClock)
        return virtualNow;
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
}

void UseVirtualClock(uint64_t startMs) {
    virtualClock = true;
    virtualNow = startMs;
}

bool UsingVirtualClock() {
    return virtualClock;
}

void SetClockWork(const ClockWork& work) {
    clockWork = work;
}

bool NextWorkDue(uint64_t* at) {
    return clockWork.NextDue != nullptr && clockWork.NextDue(at);
}

static void RunOneDue() {
    workRuns++;
    clockWork.RunDue();
}

uint64_t ClockWorkRunCount() {
    return workRuns;
}

static void PassedUpTo(uint64_t moment) {
    if (clockWork.Passed != nullptr)
        clockWork.Passed(moment);
}

void RunDueWork() {
    // Everything is due no later than now; work that has run falls due next after now, so each
    // piece runs at most once here.
    uint64_t now = TickCount();
    uint64_t at = 0;
    while (NextWorkDue(&at) && at <= now)
        RunOneDue();
    PassedUpTo(now);
}

void AdvanceClock(uint64_t ms) {
    if (!virtualClock) {
        Hold(static_cast<int>(ms));
        RunDueWork();
        return;
    }
    uint64_t end = virtualNow + ms;
    // Work that holds moves the clock past work that then is overdue: each piece is done once, at
    // the clock's time after the hold, as the real event loop does.
    uint64_t at = 0;
    while (NextWorkDue(&at) && at <= std::max(end, virtualNow)) {
        virtualNow = std::max(virtualNow, at);
        RunOneDue();
    }
    virtualNow = std::max(virtualNow, end);
    PassedUpTo(virtualNow);
}

void Hold(int ms) {
    if (ms <= 0)
        return;
    if (virtualClock)
        virtualNow += static_cast<uint64_t>(ms);
    else
        SDL_Delay(static_cast<Uint32>(ms));
}
