// The program's start and end: every game's state as at program start, the pictures, the menu
// and the tables; at the end a name waiting at the prompt is entered and the tables saved.
#include "shell/shell.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

bool ProgramEnded = true;

// A new window starts as a newly started program does: every game's state, what the screens
// show and the end of a game as they are before any game; only the score files, the random
// generator and the game's clock carry over.
static void ResetGameState() {
    Game = GameState{};
    Blocks = BlocksGame{};
    BlocksShown = BlocksShownState{};
    Lines = LinesGame{};
    LinesShown = LinesShownState{};
    Combined = CombinedGame{};
    CombinedShown = CombinedShownState{};
    EndPhase = GameEndPhase::None;
    ResetGameEnd();
    ResetHelp();
    MenuFocus = 0;
    RecordsScreen = RecordsScreenState{};
    Watch = WatchState{};
}

bool StartProgram() {
    ProgramEnded = false;
    ResetGameState();
    ResetNameField();
    // The menu shows as soon as its picture is in. The game backgrounds and the fonts, which
    // the menu does not need and which take much of a start, come after it, still before the
    // loop runs and so before any game can start. The tables are read last: a start that fails
    // on a picture or the fonts leaves the score files alone.
    if (!LoadMenuPictures())
        return false;
    MakeMenuSurface();
    FrameMenuFocus();
    PresentBackBuffer();
    MakeButtonLookSurface();
    if (!LoadGameBackgrounds())
        return false;
    if (!OpenFonts()) {
        ShowErrorBox(NoFontText);
        return false;
    }
    // The menu's words wait for the fonts; the loop presents them.
    WriteMenuKeysLine(BackBuffer);
    LoadScoreTables();
    LoadStatistics();
    LoadSettings();
    FindKeptGame();
    WriteResumeLine();
    return true;
}

void EndProgram() {
    if (ProgramEnded)
        return;
    ProgramEnded = true;
    // A watched game closed with the window is no game of the player's: nothing of it is kept.
    if (Watch.Active) {
        Watch = WatchState{};
        Game.Running = false;
    }
    // A game in play is kept to resume; one awaiting its name goes into its table with its
    // recording.
    KeepGameInPlay();
    if (EndPhase == GameEndPhase::AwaitingName)
        AwaitedRecording = FinishRecording();
    EnterScoreAwaitingName();
    DropRecording();
    HideNameField();
    ReleaseSoundNotice();
    ReleaseMenuSurface();
    ReleaseButtonLookSurface();
    ReleasePicturesAndSurfaces();
    SaveScoreTables();
    SaveStatistics();
}

void ExitProgram() {
    // The boxes showing go with the window: none holds its close. What the close itself cannot
    // save it tells in a box of its own.
    EndErrorBoxes();
    EndProgram();
}
