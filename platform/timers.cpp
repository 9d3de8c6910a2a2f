// The clock and the timers. The real clock is the monotonic clock in ms; the virtual clock is a
// counter that moves only when told to (tests, the replay tool). Timers are kept in registration
// order; the firing loops re-scan the list after every tick and keep no iterator across a
// handler, so a handler may enable, disable or unregister any timer, itself included.
#include "platform/internal.h"

#include <algorithm>
#include <chrono>
#include <vector>

// About one display frame (60 Hz is 16.7 ms). Nothing on screen changes faster than the display
// shows it, so the 1 ms and 5 ms timers lose nothing by ticking at this period, while the program
// wakes about 60 times a second instead of 1000 and the machine stays quiet.
extern const int ShortestTimerPeriod = 16;

static std::vector<Timer*> timers; // registration order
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

static uint64_t EffectiveInterval(const Timer& timer) {
    return static_cast<uint64_t>(std::max(timer.Interval, ShortestTimerPeriod));
}

void RegisterTimer(Timer& timer) {
    if (std::find(timers.begin(), timers.end(), &timer) == timers.end())
        timers.push_back(&timer);
}

void UnregisterAllTimers() {
    timers.clear();
}

void EnableTimer(Timer& timer) {
    if (timer.Enabled)
        return;
    timer.Enabled = true;
    timer.DueAt = TickCount() + EffectiveInterval(timer);
}

void DisableTimer(Timer& timer) {
    timer.Enabled = false;
}

void SetTimerEnabled(Timer& timer, bool enabled) {
    if (enabled)
        EnableTimer(timer);
    else
        DisableTimer(timer);
}

void SetTimerInterval(Timer& timer, int interval) {
    if (timer.Interval == interval)
        return;
    timer.Interval = interval;
    if (timer.Enabled)
        timer.DueAt = TickCount() + EffectiveInterval(timer);
}

static bool OfKind(const Timer& timer, TimerKind kind) {
    bool fast = timer.Interval < ShortestTimerPeriod;
    return kind == TimerKind::Any || (kind == TimerKind::Fast) == fast;
}

// The registered, enabled timer of the kind that falls due first, no later than limit;
// registration order breaks ties. nullptr when none.
static Timer* EarliestDue(uint64_t limit, TimerKind kind = TimerKind::Any) {
    Timer* earliest = nullptr;
    for (Timer* timer : timers) {
        if (timer->Enabled && timer->DueAt <= limit && OfKind(*timer, kind) &&
            (earliest == nullptr || timer->DueAt < earliest->DueAt))
            earliest = timer;
    }
    return earliest;
}

static ClockWork clockWork;

void SetClockWork(const ClockWork& work) {
    clockWork = work;
}

// When the program's own work falls due; false when none waits. It ticks no faster than the
// shortest period, so it counts among the slow timers.
static bool WorkDue(TimerKind kind, uint64_t* at) {
    return kind != TimerKind::Fast && clockWork.NextDue != nullptr && clockWork.NextDue(at);
}

// What falls due first, no later than limit: the program's own work (*timer nullptr) or a timer's
// tick; the work comes first at the same moment. False when nothing does.
static bool EarliestDueOrWork(uint64_t limit, TimerKind kind, Timer** timer, uint64_t* at) {
    *timer = EarliestDue(limit, kind);
    uint64_t workAt = 0;
    if (WorkDue(kind, &workAt) && workAt <= limit &&
        (*timer == nullptr || workAt <= (*timer)->DueAt)) {
        *timer = nullptr;
        *at = workAt;
        return true;
    }
    if (*timer == nullptr)
        return false;
    *at = (*timer)->DueAt;
    return true;
}

// Delivers one tick of a due timer at the clock's present time: the next tick falls due one
// interval after this one, or one interval from now when that is already past (missed ticks are
// not made up). The next due time is set before the handler runs, so the handler may change it.
static void Fire(Timer& timer) {
    uint64_t now = TickCount();
    uint64_t interval = EffectiveInterval(timer);
    timer.DueAt += interval;
    if (timer.DueAt <= now)
        timer.DueAt = now + interval;
    if (timer.OnTimer != nullptr)
        timer.OnTimer();
}

static void RunTickOrWork(Timer* timer) {
    if (timer != nullptr)
        Fire(*timer);
    else
        clockWork.RunDue();
}

void FireDueTimers() {
    // Everything is due no later than now; what has run falls due next after now, so each timer
    // and each piece of work runs at most once here.
    uint64_t now = TickCount();
    Timer* timer = nullptr;
    uint64_t at = 0;
    while (EarliestDueOrWork(now, TimerKind::Any, &timer, &at))
        RunTickOrWork(timer);
}

void AdvanceClock(uint64_t ms) {
    if (!virtualClock) {
        Hold(static_cast<int>(ms));
        FireDueTimers();
        return;
    }
    uint64_t end = virtualNow + ms;
    // A handler that holds moves the clock past ticks that then are overdue: each is delivered
    // once, at the clock's time after the hold, as the real event loop does.
    Timer* timer = nullptr;
    uint64_t at = 0;
    while (EarliestDueOrWork(std::max(end, virtualNow), TimerKind::Any, &timer, &at)) {
        virtualNow = std::max(virtualNow, at);
        RunTickOrWork(timer);
    }
    virtualNow = std::max(virtualNow, end);
}

uint64_t NextTimerDue(bool* any, TimerKind kind) {
    Timer* timer = nullptr;
    uint64_t at = 0;
    *any = EarliestDueOrWork(UINT64_MAX, kind, &timer, &at);
    return *any ? at : 0;
}

void Hold(int ms) {
    if (ms <= 0)
        return;
    if (virtualClock)
        virtualNow += static_cast<uint64_t>(ms);
    else
        SDL_Delay(static_cast<Uint32>(ms));
}
