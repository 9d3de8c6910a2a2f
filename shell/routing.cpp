// Clicks, keys and typed text, routed to the menu, the name field, the game in play and its side
// buttons; and the loss of the keyboard focus.
#include "shell/shell.h"

#include "scores/scores.h"

// The mouse's button was pressed while input was taken: its release may act.
static bool pressCounts;
// It was pressed on the table after a game that offers its game: only a release on the offer acts.
static bool pressOnOffer;

// While the name prompt waits only the name field takes input, and while the table after a
// game shows, nothing does.
bool InputTaken() {
    return !ProgramEnded && EndPhase != GameEndPhase::AwaitingName && !TableShows();
}

// Returns true when the release closed the window, after which nothing else may run. A game
// started here is recorded from the generator's state before its start.
static bool RouteMenu(int x, int y) {
    // A watched recording's click at the menu only starts its game.
    if (InsideMenuHelpEntry(x, y) && !Watch.Active) {
        OpenHelp();
        return false;
    }
    if (InsideMenuRecordsEntry(x, y) && !Watch.Active) {
        ShowRecords();
        return false;
    }
    static void (*const starts[MenuButtonCount - 1])() = {
        RulesOf(ModeBlocks).Start, RulesOf(ModeLines).Start, RulesOf(ModeCombined).Start};
    for (int i = 0; i < MenuButtonCount - 1; i++) {
        if (Inside(MenuButtons[i], x, y)) {
            uint64_t randomState = RandomState();
            starts[i]();
            // A watched game is played from its recording: it is never recorded again, and a
            // kept game waits on for the player.
            if (Watch.Active)
                return false;
            BeginRecording(randomState, x, y);
            if (Game.Running)
                LetKeptGameGo(Game.Mode);
            return false;
        }
    }
    if (Inside(ResumeLineArea(), x, y)) {
        ResumeKeptGame();
        return false;
    }
    if (Inside(MenuButtons[MenuButtonCount - 1], x, y)) {
        ExitProgram();
        return true;
    }
    return false;
}

static void RouteSideButtons(const GameRules& rules, int x, int y) {
    if (Inside(rules.ExitButton, x, y)) {
        ExitProgram();
        return;
    }
    if (Inside(rules.MenuButton, x, y)) {
        ReturnToMenu();
        return;
    }
    if (Inside(rules.PauseButton, x, y))
        TogglePause();
}

// A key or a click comes to a window that has the focus again.
void HandleMousePress(int, int) {
    SetEffectsUnheard(false);
    pressCounts = InputTaken();
    pressOnOffer = WatchOffered();
}

void ForgetPress() {
    pressCounts = pressOnOffer = false;
}

bool PressCounts() {
    return pressCounts;
}

// While a game is watched, the player's input works the watch and the recording's reaches the
// game.
static bool WatchTakes() {
    return Watch.Active && !Watch.PlayingInput;
}

void HandleClick(int x, int y) {
    bool counts = pressCounts, onOffer = pressOnOffer;
    pressCounts = pressOnOffer = false;
    if (onOffer) {
        if (WatchOffered() && Inside(WatchOfferArea(Game.Mode), x, y))
            WatchFromTable();
        return;
    }
    if (!counts || !InputTaken() || x == PointerOffPicture)
        return;
    if (WatchTakes()) {
        WatchClick(x, y);
        return;
    }
    if (HelpShows()) {
        HelpClick(x, y);
        return;
    }
    if (!Game.Running) {
        if (RecordsScreen.Shown)
            RecordsClick(x, y);
        else
            RouteMenu(x, y);
        return;
    }
    const GameRules& rules = RulesOf(Game.Mode);
    if (rules.Click != nullptr)
        rules.Click(x, y);
    SettleGameEnd();
    if (Game.Running)
        RouteSideButtons(rules, x, y);
    // The click that closed the window is no part of the game it leaves to resume.
    if (!ProgramEnded)
        RecordInput("click " + std::to_string(x) + " " + std::to_string(y));
}

static void RecordKey(const char* command, int key) {
    if (CodeOfKey(key) != 0)
        RecordInput(std::string(command) + " " + std::to_string(CodeOfKey(key)));
}

// Up and Down move the focus round the four buttons; F2 shows the records; Enter and Space press
// the one in focus as a click on it would, once a press: a space bar held for the drop as a game
// ended would start the next game.
static void MenuKey(int key, bool repeat) {
    if (key == KeyUp || key == KeyDown) {
        MoveMenuFocus(key == KeyDown ? 1 : MenuButtonCount - 1);
        return;
    }
    if (key == KeyF2 && !repeat) {
        ShowRecords();
        return;
    }
    if (key == KeyR && !repeat) {
        ResumeKeptGame();
        return;
    }
    if (repeat || (key != KeyEnter && key != KeySpace))
        return;
    const ClickArea& button = MenuButtons[MenuFocus];
    RouteMenu((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
}

// While the name field has the focus, it takes the keyboard; P is a letter there, and repeats as
// one. Elsewhere the keys that pause and resume, and F1, act once a press: held, they would
// flicker. While the how-to-play pages show, they take every key.
void HandleKeyDown(int key, bool repeat) {
    if (ProgramEnded)
        return;
    SetEffectsUnheard(false);
    if (WatchTakes()) {
        // M mutes here too; minus and plus are the watch's slower and faster.
        if (key == KeyM)
            SoundKey(key, repeat);
        else
            WatchKey(key, repeat);
        return;
    }
    if (NameFieldFocused()) {
        NameFieldKeyDown(key);
        RecordKey("key", key);
        return;
    }
    if (WatchOffered()) {
        if (key == KeyF2 && !repeat)
            WatchFromTable();
        return;
    }
    if (!InputTaken())
        return;
    if (SoundKey(key, repeat))
        return;
    if (HelpShows()) {
        HelpKey(key, repeat);
        return;
    }
    if (key == KeyF1 && !RecordsScreen.Shown) {
        if (!repeat)
            OpenHelp();
        return;
    }
    if (!Game.Running) {
        if (RecordsScreen.Shown)
            RecordsKey(key, repeat);
        else
            MenuKey(key, repeat);
        return;
    }
    // P and the Pause key do what the pause button does, in every game and while paused.
    if (key == KeyP || key == KeyPause) {
        if (repeat)
            return;
        TogglePause();
        RecordKey("key", key);
        return;
    }
    RulesOf(Game.Mode).Key(key);
    SettleGameEnd();
    RecordKey("key", key);
}

// A release matters only to the name field, and Enter's enters the name: it is recorded first, so
// that the recording kept with the new entry holds it.
void HandleKeyRelease(int key) {
    if (ProgramEnded || WatchTakes() || !NameFieldFocused())
        return;
    RecordKey("keyup", key);
    if (key != KeyEnter || EndPhase != GameEndPhase::AwaitingName || !NameFieldTakesKeys())
        return;
    AwaitedRecording = FinishRecording();
    if (NameFieldKeyUp(key))
        ShowTableAfterName();
}

// Control characters are keys, not text, to the field, and would end a recording's line.
static std::string RecordedText(const char* utf8) {
    std::string text;
    for (const char* c = utf8; *c != '\0'; c++) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != 0x7F)
            text += *c;
    }
    return text;
}

void HandleTypedText(const char* utf8) {
    if (ProgramEnded || WatchTakes() || !NameFieldFocused() || utf8 == nullptr)
        return;
    NameFieldType(utf8);
    RecordInput("type " + RecordedText(utf8));
}

// A watched game pauses its watch when the window loses the keyboard focus. A game whose pieces
// would fall unseen pauses itself when the window loses the keyboard focus or is minimised, as its
// pause button would, and stays paused until the player resumes it. A game that has ended is no
// longer running, so the name prompt is left alone. Nothing is heard from a window in the
// background, the pause's own effect included.
void HandleFocusLost() {
    if (ProgramEnded)
        return;
    SetEffectsUnheard(true);
    if (WatchTakes()) {
        if (!Watch.Paused && !Watch.Ended)
            WatchKey(KeyPause, false);
        return;
    }
    if (!Game.Running || Game.Paused)
        return;
    if (!RulesOf(Game.Mode).PausesWhenFocusLost)
        return;
    PauseGame();
    RecordInput("focus");
}
