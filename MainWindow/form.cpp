// Creating and closing the window, and the redraw timers' handlers.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

// The timers as the window is created: only the refresh of the window runs.
static void SetUpTimers() {
    UnregisterAllTimers();
    struct TimerSetting {
        Timer* timer;
        int interval;
        bool enabled;
        void (*handler)();
    };
    // Registered in this order, which is also the order of ticks that fall due together; the
    // games' own clocks come before them all.
    const TimerSetting settings[] = {
        {&LinesTimer, 5, false, LinesTimerTimer},
        {&BallMovingTimer, 25, false, BallMovingTimerTimer},
        {&FullFormRewriteTimer, 1, true, FullFormRewriteTimerTimer},
        {&BrixolorTimer, 1, false, BrixolorTimerTimer},
        {&AddBallsTimer, 100, false, AddBallsTimerTimer},
    };
    for (const TimerSetting& setting : settings) {
        *setting.timer = Timer();
        setting.timer->Interval = setting.interval;
        setting.timer->OnTimer = setting.handler;
        RegisterTimer(*setting.timer);
        SetTimerEnabled(*setting.timer, setting.enabled);
    }
}

// A new window starts as a newly started program does: every game's state, what the screens
// show and the end of a game as they are before any game; only the score files and the random
// generator carry over.
static void ResetGameState() {
    Game = GameState{};
    Blocks = BlocksGame{};
    BlocksShown = BlocksScreenShown{};
    Lines = LinesGame{};
    ShownBoard = BoardShownState{};
    Combined = CombinedGame{};
    EndPhase = GameEndPhase::None;
}

bool FormCreate() {
    FormClosed = false;
    ResetGameState();
    ResetNameField();
    SetUpTimers();
    AdvanceGamesOnTheClock();
    SeedRandomFromClock();
    // The menu shows as soon as its picture is in. The game backgrounds and the fonts, which
    // the menu does not need and which take much of a start, come after it, still before the
    // event loop runs and so before any game can start. The tables are read last: a start that
    // fails on a picture or the fonts leaves the score files alone.
    if (!LoadMenuPictures()) {
        UnregisterAllTimers();
        return false;
    }
    PresentBackBuffer();
    if (!LoadGameBackgrounds()) {
        UnregisterAllTimers();
        return false;
    }
    if (!OpenFonts()) {
        ShowErrorBox("Brixolor cannot start: no font could be opened.");
        UnregisterAllTimers();
        return false;
    }
    LoadScoreTables();
    EnableTimer(FullFormRewriteTimer);
    return true;
}

void FormClose() {
    if (FormClosed)
        return;
    FormClosed = true;
    UnregisterAllTimers();
    EnterScoreAwaitingName();
    HideNameField();
    ReleasePicturesAndSurfaces();
    SaveScoreTables();
}

void CloseMainForm() {
    FormClose();
    QuitEventLoop();
}

void LinesTimerTimer() {
    DrawBoard();
}
