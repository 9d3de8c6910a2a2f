// The recording of the game in play, kept in memory as it is played: written as the script
// language, so that the replay tool and a resumed game play it back. It reads no clock and
// schedules nothing: each line is written as the input or the turn it records is handed over.
#include "shell/shell.h"

#include <string>

struct Recording {
    bool On = false;
    std::string Text;
    // The moment on the game's clock the last line left the game at: the next line waits from it.
    uint64_t LineAt = 0;
};
static Recording recording;

static const char* const ModeWords[] = {"", "blocks", "lines", "combined"};

const std::string& RecordingText() {
    return recording.Text;
}

static void AddLine(const std::string& line) {
    recording.Text += line;
    recording.Text += '\n';
}

static void WaitUntil(uint64_t at) {
    if (at <= recording.LineAt)
        return;
    AddLine("wait " + std::to_string(at - recording.LineAt));
    recording.LineAt = at;
}

void BeginRecording(uint64_t randomState, int x, int y) {
    recording = Recording{};
    if (!Game.Running)
        return;
    recording.On = true;
    recording.LineAt = Now;
    AddLine(RecordingFirstLine);
    AddLine(std::string("# game ") + ModeWords[Game.Mode]);
    AddLine("seed " + std::to_string(randomState));
    AddLine("click " + std::to_string(x) + " " + std::to_string(y));
}

void RecordInput(const std::string& line) {
    if (!recording.On)
        return;
    WaitUntil(Now);
    AddLine(line);
}

// A turn whose work all fell due at that very moment is what the replay's wait does too. One that
// comes late runs its work later than it fell due, and so may start the next drop or countdown
// later: it is written as a turn of its own, after a wait that runs on time all that fell due
// before it.
void RecordLoopTurn(uint64_t now) {
    if (!recording.On || ProgramEnded || !Game.Running)
        return;
    now = now > Now ? now : Now;
    uint64_t late = RulesOf(Game.Mode).NextStepDue();
    if (late == 0 || late >= now)
        return;
    uint64_t first = NextDueAt();
    if (first > 0)
        WaitUntil(first - 1);
    AddLine("turn " + std::to_string(now - recording.LineAt));
    recording.LineAt = now;
}

void DropRecording() {
    recording = Recording{};
}

std::string FinishRecording() {
    if (!recording.On)
        return "";
    WaitUntil(Now);
    std::string text = recording.Text + RecordingLastLine + "\n";
    DropRecording();
    return text;
}

void MoveRecordingClock(uint64_t from, uint64_t to) {
    if (recording.On)
        recording.LineAt = recording.LineAt - from + to;
}
