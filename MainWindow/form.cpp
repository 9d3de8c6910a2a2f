// Creating and closing the window.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

// A new window starts as a newly started program does: every game's state, what the screens
// show and the end of a game as they are before any game; only the score files and the random
// generator carry over.
static void ResetGameState() {
    Game = GameState{};
    Blocks = BlocksGame{};
    BlocksShown = BlocksShownState{};
    Lines = LinesGame{};
    LinesShown = LinesShownState{};
    Combined = CombinedGame{};
    CombinedShown = CombinedShownState{};
    EndPhase = GameEndPhase::None;
}

bool StartProgram() {
    ProgramEnded = false;
    ResetGameState();
    ResetNameField();
    StartClocks();
    SeedRandomFromClock();
    // The menu shows as soon as its picture is in. The game backgrounds and the fonts, which
    // the menu does not need and which take much of a start, come after it, still before the
    // event loop runs and so before any game can start. The tables are read last: a start that
    // fails on a picture or the fonts leaves the score files alone.
    if (!LoadMenuPictures())
        return false;
    PresentBackBuffer();
    if (!LoadGameBackgrounds())
        return false;
    if (!OpenFonts()) {
        ShowErrorBox("Brixolor cannot start: no font could be opened.");
        return false;
    }
    LoadScoreTables();
    return true;
}

void EndProgram() {
    if (ProgramEnded)
        return;
    ProgramEnded = true;
    EnterScoreAwaitingName();
    HideNameField();
    ReleasePicturesAndSurfaces();
    SaveScoreTables();
}

void ExitProgram() {
    // The boxes showing go with the window: none holds its close. What the close itself cannot
    // save it tells in a box of its own.
    EndErrorBoxes();
    EndProgram();
    QuitEventLoop();
}
