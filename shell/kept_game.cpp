// A game in play when the window closes is kept as its recording, one a kind. The next start
// offers the newest on a line of the menu; R, a click on the line or the controller's button
// resumes it: the recording is played headless and at once, nothing drawn until it is done, and
// the game is shown paused, its clocks moved to the moment of the resume. It resumes once: its
// file goes as it resumes, and a new game of its kind lets it go.
#include "shell/shell.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

#include <cstdio>
#include <cstdlib>

static const char* const KindWords[] = {"", "blocks", "lines", "combined"};
// The score the game had as it was kept, on a comment line after its recording.
static const char ScoreLineStart[] = "# score ";

struct KeptGame {
    int32_t Mode = 0; // 0: none is offered
    int32_t Score = 0;
    std::string Text;
};
static KeptGame offered;
// While a kept game is rebuilt nothing is drawn or presented.
static bool rebuilding;

// The line stands under the menu's row of balls, centred on its right column.
const int ResumeLineCentre = 420;
const int ResumeLineTop = 454;
const int ResumeLinePoints = 9;
const uint32_t ResumeLineColour = 0xFFD040;

bool Rebuilding() {
    return rebuilding;
}

void KeepGameInPlay() {
    if (!Game.Running || Game.Mode < ModeBlocks || Game.Mode > ModeCombined)
        return;
    std::string text = FinishRecording();
    if (text.empty())
        return;
    text.insert(text.size() - std::string(RecordingLastLine).size() - 1,
                ScoreLineStart + std::to_string(Game.Score) + "\n");
    if (!WriteKeptRecording(KindWords[Game.Mode], text))
        std::fprintf(stderr, GameNotKeptText, FullPath(RecordingsFolder).c_str());
}

static int32_t ScoreOfKept(const std::string& text) {
    std::string::size_type at = text.rfind(ScoreLineStart);
    if (at == std::string::npos)
        return 0;
    return static_cast<int32_t>(
        std::strtol(text.c_str() + at + sizeof ScoreLineStart - 1, nullptr, 10));
}

void FindKeptGame() {
    offered = KeptGame{};
    int64_t newest = -1;
    for (int32_t mode = ModeBlocks; mode <= ModeCombined; mode++) {
        std::string text, problem;
        int64_t keptAt = 0;
        FileFault fault = ReadKeptRecording(KindWords[mode], text, keptAt);
        if (fault == FileFault::Missing)
            continue;
        if (!CheckRecordingFile(fault, text, problem)) {
            std::string file = std::string(RecordingsFolder) + "/kept-" + KindWords[mode] + ".rec";
            std::fprintf(stderr, KeptGameRefusedText, FullPath(file.c_str()).c_str(),
                         problem.c_str());
            continue;
        }
        if (keptAt > newest) {
            newest = keptAt;
            offered = {mode, ScoreOfKept(text), text};
        }
    }
}

int32_t KeptGameMode() {
    return offered.Mode;
}

static std::string ResumeLine() {
    char line[200];
    std::snprintf(line, sizeof line, ResumeLineText,
                  static_cast<const char*>(KeptGameNames[offered.Mode]), offered.Score);
    return line;
}

ClickArea ResumeLineArea() {
    if (offered.Mode == 0)
        return {0, 0, -1, -1};
    std::string line = ResumeLine();
    int width = TextWidth(FontVerdana, ResumeLinePoints, line.c_str(), int(line.size()));
    int height = TextLineHeight(FontVerdana, ResumeLinePoints);
    return {ResumeLineCentre - width / 2, ResumeLineTop, ResumeLineCentre + width / 2,
            ResumeLineTop + height};
}

void WriteResumeLine() {
    if (offered.Mode == 0)
        return;
    std::string line = ResumeLine();
    ClickArea area = ResumeLineArea();
    SetFont(BackBuffer, FontVerdana, ResumeLinePoints);
    SetTextColour(BackBuffer, ResumeLineColour);
    WriteText(BackBuffer, area.Left, area.Top, line.c_str());
}

void LetKeptGameGo(int32_t mode) {
    if (mode < ModeBlocks || mode > ModeCombined)
        return;
    RemoveKeptRecording(KindWords[mode]);
    if (offered.Mode == mode)
        FindKeptGame();
}

// Every due time of the game moves with the clock: the game goes on from the resume as it stood
// at the close.
static void MoveGameClock(uint64_t from, uint64_t to) {
    uint64_t* dues[] = {&Blocks.DropDueAt, &Lines.StepDueAt, &Lines.BounceDueAt,
                        &Combined.CountdownDueAt};
    for (uint64_t* due : dues) {
        if (*due != 0)
            *due = *due - from + to;
    }
    MoveRecordingClock(from, to);
    Now = to;
}

// What a recording left that is not a game in play goes, and the menu comes back.
static void AbandonRebuild() {
    HideNameField();
    EndPhase = GameEndPhase::None;
    AwaitedRecording.clear();
    ResetGameEnd();
    DropRecording();
    Game.Running = false;
    Game.Score = 0;
    ShowMenu();
}

bool ResumeKeptGame() {
    if (offered.Mode == 0 || Game.Running || ProgramEnded)
        return false;
    KeptGame game = offered;
    offered = KeptGame{};
    RemoveKeptRecording(KindWords[game.Mode]);
    uint64_t resumedAt = Now;
    rebuilding = true;
    bool played = true;
    for (const std::string& line : TextLines(game.Text)) {
        if (!played || ProgramEnded)
            break;
        ScriptLine parsed;
        std::string why;
        played = ParseScriptLine(line, parsed, why) && PlayScriptLine(parsed);
    }
    rebuilding = false;
    if (ProgramEnded)
        return false;
    if (!played || !Game.Running || Game.Mode != game.Mode || EndPhase != GameEndPhase::None) {
        AbandonRebuild();
        return false;
    }
    // Drawn once, whole, and then paused as the player left it or as the pause button would.
    const GameRules& rules = RulesOf(Game.Mode);
    rules.Draw();
    if (Game.Paused) {
        rules.DrawTable();
        rules.WritePausedLine();
    } else {
        PauseGame();
        RecordInput("key " + std::to_string(CodeOfKey(KeyP)));
    }
    MoveGameClock(Now, resumedAt);
    return true;
}
