// The window: its event handlers, the routing of clicks, keys and the clock to the games, and
// the side buttons' pause and return to the menu. It sits above every game folder; the state and
// the pictures all of them share are in core/core.h.
#pragma once

#include "core/core.h"

// ---- The window ---------------------------------------------------------------------------

// Creates the window's state: seeds the generator (unless the caller already did, for tests),
// loads the pictures (presenting the menu as soon as it is in) and the tables, every game's state
// as at program start. Returns false when start-up failed.
bool StartProgram();
// Stops every timer, enters a name waiting at the prompt and saves the tables; a second call
// does nothing.
void EndProgram();
// A mouse button released at window pixel (x, y): every button clicks alike.
void HandleClick(int x, int y);
// A key pressed: at the menu Up and Down move the focus and Enter and Space press its button; on
// a board the arrows move the cursor and Enter and Space click its cell; a falling piece is
// steered; P and Pause pause.
void HandleKeyPress(int key);
// The window lost the keyboard focus or was minimised.
void HandleFocusLost();

// Closes the window from inside a handler: runs EndProgram and ends the event loop.
void ExitProgram();

// The window advances the game in play on the clock: its own state says what falls due next.
// StartClocks hands the games' clocks to the event loop, at the window's creation.
void StartClocks();
// Whether each clock of the game in play runs: the piece's fall, the travelling ball, the
// countdown, and the redraws of the colour-lines board and of the combined screen.
bool DropRuns();
bool BallTravels();
bool CountdownRuns();
bool LinesBoardRedraws();
bool CombinedScreenRedraws();

// The side buttons. Pausing and resuming each act only once in a row.
void TogglePause();
void PauseGame();
void ResumeGame();
void ReturnToMenu();
