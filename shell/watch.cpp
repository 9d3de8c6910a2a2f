// Watching a recorded game: the recording played against the real game on a watch clock, the
// loop's time scaled by the speed, with its pause, step and way back. The recording's input goes
// through the routing as the player's did; the player's own input works the watch alone.
#include "shell/shell.h"

#include <algorithm>

WatchState Watch;

static uint64_t clockLead;

uint64_t WatchClockLead() {
    return clockLead;
}

// A wake-up a display frame, while the watched game moves.
const int WatchFrameMs = 16;
const int QuartersPerMs = 4;

bool StartWatching(const std::string& recording, const std::string& name, int32_t score,
                   std::string& why) {
    std::vector<ScriptLine> lines;
    for (const std::string& text : TextLines(recording)) {
        ScriptLine line;
        if (!ParseScriptLine(text, line, why))
            return false;
        if (line.Command != ScriptCommand::None)
            lines.push_back(line);
    }
    if (lines.empty()) {
        why = RecordingDamagedText;
        return false;
    }
    Watch = WatchState{};
    Watch.Active = true;
    Watch.Lines = lines;
    Watch.Name = name;
    Watch.Score = score;
    Watch.LastClockMs = Now;
    RecordsScreen.Shown = false;
    return true;
}

void WatchedGameEnded() {
    Watch.Ended = true;
    Watch.MarksShown = false;
}

// A line of the recording that would close the window, or press an exit button, ends the watch
// instead: watching changes no file.
static bool WouldClose(const ScriptLine& line) {
    if (line.Command == ScriptCommand::Close)
        return true;
    if (line.Command != ScriptCommand::Click)
        return false;
    if (!Game.Running)
        return Inside(MenuExitButton, line.X, line.Y);
    return Inside(RulesOf(Game.Mode).ExitButton, line.X, line.Y);
}

static void PlayInput(const ScriptLine& line) {
    if (line.Command == ScriptCommand::Other)
        return;
    if (WouldClose(line)) {
        WatchedGameEnded();
        return;
    }
    Watch.PlayingInput = true;
    PlayScriptLine(line);
    Watch.PlayingInput = false;
    Watch.MarksShown = false;
    if (Game.Running)
        Watch.Started = true;
    // Left for the menu by the recording, or never started: nothing more to watch.
    if (Watch.Started && !Game.Running)
        WatchedGameEnded();
}

// Plays up to ms of the recording's time, and every input it reaches; a step (ms of none) plays
// the time up to the next input whole, and that input.
static void PlayRecording(uint64_t ms, bool step) {
    while (!Watch.Ended && Watch.Next < Watch.Lines.size()) {
        const ScriptLine& line = Watch.Lines[Watch.Next];
        uint64_t lineMs = ScriptLineMs(line);
        if (lineMs == 0) {
            Watch.Next++;
            PlayInput(line);
            if (step)
                return;
            continue;
        }
        uint64_t part = step ? lineMs - Watch.NextDoneMs : std::min(ms, lineMs - Watch.NextDoneMs);
        // A wait runs each piece of work at its own time, and may be watched in parts; a late
        // turn of the loop runs all at once, at its end.
        if (line.Command == ScriptCommand::Wait)
            PassTimeTo(Now + part);
        Watch.NextDoneMs += part;
        ms -= std::min(ms, part);
        if (Watch.NextDoneMs < lineMs)
            return;
        if (line.Command == ScriptCommand::Turn) {
            AdvanceTo(Now + lineMs);
            DrawAndPresent();
        }
        Watch.Next++;
        Watch.NextDoneMs = 0;
    }
    if (Watch.Next >= Watch.Lines.size())
        WatchedGameEnded();
}

void WatchTurn(uint64_t clockMs) {
    if (!Watch.Active)
        return;
    uint64_t elapsed = clockMs - std::min(clockMs, Watch.LastClockMs);
    Watch.LastClockMs = clockMs;
    if (!Watch.Paused && !Watch.Ended) {
        // Two to the power of the speed: quarters of a millisecond for each one passed.
        Watch.QuarterMs += elapsed * (uint64_t(1) << (Watch.Speed - SlowestSpeed));
        uint64_t ms = Watch.QuarterMs / QuartersPerMs;
        Watch.QuarterMs %= QuartersPerMs;
        PlayRecording(ms, false);
    }
    DrawWatchMarks();
}

int WatchSleepMs() {
    return Watch.Paused || Watch.Ended ? -1 : WatchFrameMs;
}

// The one place the speed changes, and so where the sound's effects go quiet away from x1 and
// come back at it.
static void ChangeSpeed(int step) {
    Watch.Speed = std::clamp(Watch.Speed + step, SlowestSpeed, FastestSpeed);
    Watch.MarksShown = false;
    // At any pace but the game's own, effects would come too thick or too late.
    SetEffectsHeld(Watch.Speed != 0);
}

static void TogglePauseOfWatch() {
    Watch.Paused = !Watch.Paused;
    Watch.QuarterMs = 0;
    Watch.MarksShown = false;
}

static void Step() {
    if (!Watch.Paused || Watch.Ended)
        return;
    PlayRecording(0, true);
    if (Watch.Next >= Watch.Lines.size())
        WatchedGameEnded();
    Watch.MarksShown = false;
}

// The marks drawn anew after each key or click, as the loop's drawing would at its turn.
static void Redraw() {
    if (!Watch.Active)
        return;
    DrawWatchMarks();
}

void WatchKey(int key, bool repeat) {
    if ((key == KeyEscape || key == KeyF2) && !repeat) {
        StopWatching();
        return;
    }
    if (Watch.Ended)
        return;
    switch (key) {
    case KeySpace:
    case KeyP:
    case KeyPause:
        if (!repeat)
            TogglePauseOfWatch();
        break;
    case KeyRight:
        Step();
        break;
    case KeyUp:
    case KeyPlus:
        ChangeSpeed(1);
        break;
    case KeyDown:
    case KeyMinus:
        ChangeSpeed(-1);
        break;
    }
    Redraw();
}

void WatchClick(int x, int y) {
    // At the end any click goes back, as the line says.
    if (Watch.Ended || Inside(WatchBackMark, x, y)) {
        StopWatching();
        return;
    }
    if (Inside(WatchSlowerMark, x, y))
        ChangeSpeed(-1);
    else if (Inside(WatchFasterMark, x, y))
        ChangeSpeed(1);
    else if (Inside(WatchPauseMark, x, y))
        TogglePauseOfWatch();
    else if (Inside(WatchStepMark, x, y))
        Step();
    Redraw();
}

void StopWatching() {
    if (!Watch.Active)
        return;
    SetEffectsHeld(false);
    if (Now > Watch.LastClockMs)
        clockLead += Now - Watch.LastClockMs;
    if (Game.Running) {
        const GameRules& rules = RulesOf(Game.Mode);
        if (rules.Leave != nullptr)
            rules.Leave();
    }
    Game.Running = false;
    Game.Paused = false;
    Game.Ended = false;
    Game.Score = 0;
    Watch = WatchState{};
    // The recording set the generator to its game's state: the next game must not follow it.
    SeedRandomFromClock();
    ShowRecords();
}
