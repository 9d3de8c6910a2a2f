// The end of a game: the top-20 test, the prompt with the name field, the new entry on Enter,
// and the table that shows the result.
#include "scores/scores.h"

#include "core/core.h"

static const int WellPromptPoints = 9;
static const int BoardPromptPoints = 10;
static const int BoardPromptShift = 100;
// The field lies just below "Enter your name:".
static const int WellNameFieldLeft = 67;
static const int BoardNameFieldLeft = 340;
// The game-over line stands under the field on the prompt, clear of the prompt's lines above it.
static const int PromptGameOverTop = NameFieldTop - WellTop + NameFieldHeight + 12;

// Where the prompt's lines (PromptLineTexts) start, on the well; the board's lines stand
// BoardPromptShift further right.
struct PromptLinePlace {
    int Left, Top;
};

static const PromptLinePlace PromptLinePlaces[3] = {{35, 10}, {15, 25}, {35, 40}};

// What differs between the well's end screen and the board's.
struct EndScreen {
    HiScoreTable* Table;
    Surface** PromptSurface;
    void (*DrawEmpty)(Surface* surface); // the surface as it is without the prompt
    int PromptPoints;
    int PromptShift;
    bool PromptShadow;
    int NameFieldLeft;
    void (*DrawTable)();
    int Left, Top; // where the surface lies in the window
};

static void DrawEmptyWell(Surface* surface) {
    Draw(surface, 0, 0, WellBackSurface);
}

static const EndScreen BlocksEnd = {
    &BlocksScores, &WellSurface,      DrawEmptyWell,    WellPromptPoints, 0,
    false,         WellNameFieldLeft, DrawBlocksScores, WellLeft,         WellTop};
static const EndScreen LinesEnd = {
    &LinesScores, &BoardSurface,      DrawEmptyBoard,  BoardPromptPoints, BoardPromptShift,
    true,         BoardNameFieldLeft, DrawLinesScores, LinesBoardLeft,    LinesBoardTop};
static const EndScreen CombinedEnd = {
    &CombinedScores, &WellSurface,      DrawEmptyWell,      WellPromptPoints, 0,
    false,           WellNameFieldLeft, DrawCombinedScores, WellLeft,         WellTop};

static void WritePromptLines(Surface* surface, const EndScreen& screen, int shift) {
    for (int i = 0; i < 3; i++) {
        const PromptLinePlace& place = PromptLinePlaces[i];
        WriteText(surface, place.Left + screen.PromptShift + shift, place.Top + shift,
                  PromptLineTexts[i]);
    }
}

static void ShowPrompt(const EndScreen& screen) {
    Surface* surface = *screen.PromptSurface;
    screen.DrawEmpty(surface);
    SetFont(surface, FontVerdanaBold, screen.PromptPoints);
    if (screen.PromptShadow) {
        SetTextColour(surface, ColourBlack);
        WritePromptLines(surface, screen, ShadowOffset);
    }
    SetTextColour(surface, ColourWhite);
    WritePromptLines(surface, screen, 0);
    ShowNameField(screen.NameFieldLeft);
}

GameEndPhase EndPhase = GameEndPhase::None;
std::string AwaitedRecording;
// The score the game ended with, for the game-over line once the entry has taken it.
static int32_t endedScore;

// The table with the line that says the game is over, so that its end is not taken for a pause.
static void ShowTable(const EndScreen& screen) {
    screen.DrawTable();
    WriteGameOverLine(*screen.PromptSurface, screen.PromptShadow, TableTopLineTop, endedScore);
}

// The end screen of the game that has just ended.
static const EndScreen& EndScreenOf(int32_t mode) {
    if (mode == ModeLines)
        return LinesEnd;
    if (mode == ModeCombined)
        return CombinedEnd;
    return BlocksEnd;
}

// The line that offers the new entry's game, in the entry's gold, near the panel's foot.
static const int WatchOfferFromBottom = 28;
static const int WatchOfferHeight = 16;

static int WatchOfferTop(const EndScreen& screen) {
    return SurfaceHeight(*screen.PromptSurface) - WatchOfferFromBottom;
}

void WriteWatchOfferLine(int32_t mode) {
    const EndScreen& screen = EndScreenOf(mode);
    WriteCentredLine(*screen.PromptSurface, screen.PromptShadow, WatchOfferTop(screen),
                     WatchThisGameText, MarkedEntryColour);
}

ClickArea WatchOfferArea(int32_t mode) {
    const EndScreen& screen = EndScreenOf(mode);
    int top = screen.Top + WatchOfferTop(screen);
    return {screen.Left, top, screen.Left + SurfaceWidth(*screen.PromptSurface),
            top + WatchOfferHeight};
}

bool ShowGameResult() {
    const EndScreen& screen = EndScreenOf(Game.Mode);
    endedScore = Game.Score;
    if (EarnsPlace(*screen.Table, Game.Score)) {
        ShowPrompt(screen);
        WriteGameOverLine(*screen.PromptSurface, screen.PromptShadow, PromptGameOverTop,
                          endedScore);
        EndPhase = GameEndPhase::AwaitingName;
        return false;
    }
    ShowTable(screen);
    return true;
}

// The entry goes in through EnterNewScore, so that a save inserts it into the file. Spaces
// around the name are stray presses of the space bar as the game ended; a name left empty is the
// one offered, which the player kept by not typing.
static int EnterAwaitedEntry(const EndScreen& screen) {
    EndPhase = GameEndPhase::None;
    std::string name = CleanName(NameFieldText());
    if (name.empty())
        name = OfferedName();
    int place = EnterNewScore(*screen.Table, name, Game.Score, AwaitedRecording);
    AwaitedRecording.clear();
    RememberName(name);
    Game.Score = 0;
    HideNameField();
    return place;
}

bool NameFieldKeyUp(int key) {
    if (key != KeyEnter || EndPhase != GameEndPhase::AwaitingName || !NameFieldTakesKeys())
        return false;
    const EndScreen& screen = EndScreenOf(Game.Mode);
    int place = EnterAwaitedEntry(screen);
    // Stored at once: a long evening's entries do not ride on one clean close.
    SaveNewEntries(*screen.Table);
    // The player finds the new entry at a glance.
    MarkedEntry = place;
    ShowTable(screen);
    return true;
}

void EnterScoreAwaitingName() {
    if (EndPhase == GameEndPhase::AwaitingName)
        EnterAwaitedEntry(EndScreenOf(Game.Mode));
}
