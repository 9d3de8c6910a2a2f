// A recording read back from a file is played only when it is one the game wrote: this version's
// first line, then the generator's state and the click that started the game, then only inputs
// and the time between them, and the last line. Anything else is refused with a sentence the
// player can read.
#include "shell/shell.h"

#include "scores/scores.h"

static const char* FaultText(FileFault fault) {
    switch (fault) {
    case FileFault::None:
    case FileFault::Missing:
        return RecordingMissingText;
    case FileFault::NotRegular:
        return RecordingNotRegularText;
    case FileFault::TooLarge:
        return RecordingTooLargeText;
    case FileFault::Unreadable:
        return RecordingUnreadableText;
    }
    return RecordingMissingText;
}

static bool Refuse(std::string& problem, const char* text) {
    problem = text;
    return false;
}

static bool AnInput(ScriptCommand command) {
    switch (command) {
    case ScriptCommand::Click:
    case ScriptCommand::Key:
    case ScriptCommand::KeyUp:
    case ScriptCommand::Type:
    case ScriptCommand::Wait:
    case ScriptCommand::Turn:
    case ScriptCommand::Focus:
        return true;
    default:
        return false;
    }
}

bool CheckRecording(const std::string& text, std::string& problem) {
    problem.clear();
    std::vector<std::string> lines = TextLines(text);
    std::string first = lines.empty() ? "" : lines[0];
    if (first != RecordingFirstLine)
        return Refuse(problem, first.rfind("# brixolor recording ", 0) == 0
                                   ? RecordingOtherVersionText
                                   : RecordingDamagedText);
    // The seed, then the click on the menu that started the game, then inputs.
    int commands = 0;
    std::string last;
    for (size_t i = 1; i < lines.size(); i++) {
        const std::string& line = lines[i];
        last = line;
        ScriptLine parsed;
        std::string why;
        if (!ParseScriptLine(line, parsed, why))
            return Refuse(problem, RecordingDamagedText);
        if (parsed.Command == ScriptCommand::None)
            continue;
        bool fits = commands == 0   ? parsed.Command == ScriptCommand::Seed
                    : commands == 1 ? parsed.Command == ScriptCommand::Click
                                    : AnInput(parsed.Command);
        if (!fits)
            return Refuse(problem, RecordingDamagedText);
        commands++;
    }
    // Cut short, it would play part of the game: a whole file ends with its own last line.
    if (commands < 2 || last != RecordingLastLine || text.back() != '\n')
        return Refuse(problem, RecordingDamagedText);
    return true;
}

bool CheckRecordingFile(FileFault fault, const std::string& text, std::string& problem) {
    if (fault != FileFault::None)
        return Refuse(problem, FaultText(fault));
    return CheckRecording(text, problem);
}

static const HiScoreTable& TableOf(int32_t mode) {
    if (mode == ModeLines)
        return LinesScores;
    if (mode == ModeCombined)
        return CombinedScores;
    return BlocksScores;
}

bool EntryRecording(int32_t mode, int place, std::string& text, std::string& problem) {
    FileFault fault = EntryRecordingOf(TableOf(mode), place, text);
    if (CheckRecordingFile(fault, text, problem))
        return true;
    text.clear();
    return false;
}
