// A falling-block or combined game pauses itself when the window loses the keyboard focus or is
// minimised, as its pause button would: its pieces would otherwise fall unseen. It stays paused
// until the player resumes it.
#include "MainWindow/MainWindow.h"

void HandleFocusLost() {
    // A game that has ended is no longer running, so the name prompt is left alone; the
    // colour-lines game has no clock to stop. Only a game that plays on is paused: a second
    // pause would resume it.
    if (ProgramEnded || !Game.Running || Game.Paused)
        return;
    if (Game.Mode != ModeBlocks && Game.Mode != ModeCombined)
        return;
    TogglePause();
}
