// The loop that hands the game its time. Each turn reads the clock once and runs what has fallen
// due, then hands over the events that came meanwhile, so that a click or a key lands after every
// step due before it, as the replay tool's clock plays it back; then it draws what changed,
// presents once and sleeps until the next event or due time.
#include "shell/shell.h"

#include "scores/scores.h"

#include <algorithm>
#include <climits>

static uint64_t GameDueAt() {
    if (TableEndsAt() != 0)
        return TableEndsAt();
    // The name field's caret appears when the field starts to take keys.
    if (NameFieldReadyAt() != 0)
        return NameFieldReadyAt();
    if (!Game.Running)
        return 0;
    return RulesOf(Game.Mode).NextDue();
}

// The sound's own: the end of its notice and the close of its device once silent.
uint64_t NextDueAt() {
    if (ProgramEnded)
        return 0;
    return EarlierDue(GameDueAt(), EarlierDue(SoundNoticeEndsAt(), SoundDeviceClosesAt()));
}

void AdvanceTo(uint64_t now) {
    RecordLoopTurn(now);
    Now = std::max(Now, now);
    for (;;) {
        uint64_t due = NextDueAt();
        if (due == 0 || due > Now)
            return;
        if (due == SoundDeviceClosesAt()) {
            CloseIdleSoundDevice();
            continue;
        }
        if (due == SoundNoticeEndsAt()) {
            HideSoundNotice();
            continue;
        }
        if (due == TableEndsAt()) {
            EndTable();
            continue;
        }
        if (due == NameFieldReadyAt()) {
            ShowNameFieldReady();
            continue;
        }
        RulesOf(Game.Mode).RunDue();
        SettleGameEnd();
    }
}

void DrawAndPresent() {
    if (ProgramEnded || Rebuilding())
        return;
    // A paused game shows its table, which nothing draws over until the resume.
    if (Game.Running && !Game.Paused)
        RulesOf(Game.Mode).Draw();
    DrawButtonLook();
    PresentBackBuffer();
}

void PassTimeTo(uint64_t end) {
    for (;;) {
        uint64_t due = NextDueAt();
        if (due == 0 || due > end)
            break;
        AdvanceTo(due);
        DrawAndPresent();
    }
    Now = std::max(Now, end);
}

// How long the loop may sleep: until the next due time, or until an event when none waits.
static int SleepMs(uint64_t now) {
    uint64_t due = NextDueAt();
    if (due == 0)
        return -1;
    if (due <= now)
        return 0;
    return static_cast<int>(std::min<uint64_t>(due - now, INT_MAX));
}

// A watched game's time is the watch clock's, which plays its recording: the loop hands it the
// loop's clock and the watch scales it.
void RunLoop() {
    while (!ProgramEnded) {
        uint64_t now = ClockMs() + WatchClockLead();
        if (Watch.Active)
            WatchTurn(now);
        else
            AdvanceTo(now);
        HandleWindowEvents(now);
        if (ProgramEnded)
            break;
        DrawAndPresent();
        WaitForWindowEvents(now, Watch.Active ? WatchSleepMs() : SleepMs(now));
    }
}
