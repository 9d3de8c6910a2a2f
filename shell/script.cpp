// The script language the game is recorded in and the replay tool is driven by: one command a
// line, read into its parts and played against the game as the loop would hand it over.
#include "shell/shell.h"

#include <cerrno>
#include <cstdlib>

// Scripts name keys by their virtual-key codes, as the game's first version numbered them:
// Backspace 8, Enter 13, Pause 19, Space 32, End 35, Home 36, the arrows 37 to 40 (Left, Up,
// Right, Down), Delete 46, Escape 27, F1 112, F2 113, minus 189 (and the keypad's 109), plus 187
// (and the keypad's 107) and the letters 'A' to 'Z'. Any other code is a key the game does not
// use. The first code of a key is the one a recording writes.
struct KeyCode {
    int Code, Key;
};
static const KeyCode KeyCodes[] = {
    {8, KeyBackspace}, {13, KeyEnter},  {19, KeyPause}, {32, KeySpace}, {35, KeyEnd},
    {36, KeyHome},     {37, KeyLeft},   {38, KeyUp},    {39, KeyRight}, {40, KeyDown},
    {46, KeyDelete},   {27, KeyEscape}, {112, KeyF1},   {113, KeyF2},   {189, KeyMinus},
    {109, KeyMinus},   {187, KeyPlus},  {107, KeyPlus}};

int KeyOfCode(int code) {
    if (code >= 'A' && code <= 'Z')
        return code;
    for (const KeyCode& pair : KeyCodes) {
        if (pair.Code == code)
            return pair.Key;
    }
    return 0;
}

int CodeOfKey(int key) {
    if (key >= 'A' && key <= 'Z')
        return key;
    for (const KeyCode& pair : KeyCodes) {
        if (pair.Key == key)
            return pair.Code;
    }
    return 0;
}

static bool ParseUnsigned(const std::string& word, uint64_t& value) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(word.c_str(), nullptr, 10);
    return errno == 0;
}

static bool ParseInt(const std::string& word, int& value, long low, long high) {
    if (word.empty() || word.find_first_not_of("-0123456789") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// A click lands anywhere a window of any size could put it.
const long ClickReach = 100000;
const int LastMouseButton = 5;
const int LastKeyCode = 65535;

static bool Refuse(std::string& why, const char* reason) {
    why = reason;
    return false;
}

bool ParseScriptLine(const std::string& line, ScriptLine& parsed, std::string& why) {
    parsed = ScriptLine{};
    why.clear();
    if (line.empty() || line[0] == '#')
        return true;
    std::vector<std::string> words = LineWords(line);
    std::string command = words.empty() ? "" : words[0];
    std::string arguments[4];
    int count = 0;
    while (count < 4 && size_t(count + 1) < words.size()) {
        arguments[count] = words[count + 1];
        count++;
    }
    bool tooMany = words.size() > 5;

    if (command == "seed") {
        parsed.Command = ScriptCommand::Seed;
        if (count != 1 || tooMany || !ParseUnsigned(arguments[0], parsed.Number))
            return Refuse(why, "seed takes one unsigned number");
    } else if (command == "click") {
        parsed.Command = ScriptCommand::Click;
        int button = 1;
        if (count < 2 || count > 3 || tooMany ||
            !ParseInt(arguments[0], parsed.X, -ClickReach, ClickReach) ||
            !ParseInt(arguments[1], parsed.Y, -ClickReach, ClickReach) ||
            (count == 3 && !ParseInt(arguments[2], button, 1, LastMouseButton)))
            return Refuse(why, "click takes X Y and an optional button 1 to 5");
    } else if (command == "key" || command == "keyup") {
        parsed.Command = command == "key" ? ScriptCommand::Key : ScriptCommand::KeyUp;
        int code;
        if (count != 1 || tooMany || !ParseInt(arguments[0], code, 0, LastKeyCode))
            return Refuse(why, "a key takes one virtual-key code 0 to 65535");
        parsed.Number = static_cast<uint64_t>(code);
    } else if (command == "type") {
        parsed.Command = ScriptCommand::Type;
        std::string::size_type start = line.find("type") + 4;
        if (start < line.size() && line[start] == ' ')
            start++;
        parsed.Text = line.substr(start);
    } else if (command == "wait" || command == "turn") {
        parsed.Command = command == "wait" ? ScriptCommand::Wait : ScriptCommand::Turn;
        if (count != 1 || tooMany || !ParseUnsigned(arguments[0], parsed.Number))
            return Refuse(why, "wait and turn take a number of milliseconds");
    } else if (command == "focus" || command == "close") {
        parsed.Command = command == "focus" ? ScriptCommand::Focus : ScriptCommand::Close;
        if (count != 0)
            return Refuse(why, "focus and close take nothing");
    } else {
        // The caller's own command (the replay tool's dump), or none at all.
        parsed.Command = ScriptCommand::Other;
        parsed.Text = command;
        parsed.Arguments = count + (tooMany ? 1 : 0);
    }
    return true;
}

uint64_t ScriptLineMs(const ScriptLine& line) {
    bool movesClock = line.Command == ScriptCommand::Wait || line.Command == ScriptCommand::Turn;
    return movesClock ? line.Number : 0;
}

// An exit button closes the window as the game does; the player then starts it again. A kept
// game's recording holds no such click: one that does closes the game.
static bool ReopenIfClosed() {
    return !ProgramEnded || Rebuilding() || StartProgram();
}

bool PlayScriptLine(const ScriptLine& line) {
    switch (line.Command) {
    case ScriptCommand::Seed:
        SeedRandom(line.Number);
        return true;
    case ScriptCommand::Click:
        HandleMousePress(line.X, line.Y); // any button clicks
        HandleClick(line.X, line.Y);
        if (!ReopenIfClosed())
            return false;
        break;
    case ScriptCommand::Key:
        HandleKeyDown(KeyOfCode(static_cast<int>(line.Number)), false);
        break;
    case ScriptCommand::KeyUp:
        HandleKeyRelease(KeyOfCode(static_cast<int>(line.Number)));
        break;
    case ScriptCommand::Type:
        HandleTypedText(line.Text.c_str());
        break;
    case ScriptCommand::Wait:
        PassTimeTo(Now + line.Number);
        break;
    case ScriptCommand::Turn:
        AdvanceTo(Now + line.Number);
        break;
    case ScriptCommand::Focus:
        HandleFocusLost();
        break;
    case ScriptCommand::Close:
        EndProgram();
        return StartProgram();
    case ScriptCommand::None:
    case ScriptCommand::Other:
        return true;
    }
    DrawAndPresent();
    return true;
}
