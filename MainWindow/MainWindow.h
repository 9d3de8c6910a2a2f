// The window: its event handlers, the routing of clicks, keys and timer ticks to the games, and
// the side buttons' pause and return to the menu. It sits above every game folder; the state and
// the pictures all of them share are in core.h.
#pragma once

#include "MainWindow/core.h"

// ---- The window ---------------------------------------------------------------------------

// Creates the window's state: seeds the generator (unless the caller already did, for tests),
// loads the pictures (presenting the menu as soon as it is in) and the tables, every game's state
// as at program start. Returns false when start-up failed.
bool FormCreate();
void FormClose();
void FormMouseUp(int button, int shift, int x, int y);
void FormKeyDown(int key, int shift);
// The window lost the keyboard focus or was minimised.
void FormFocusLost();

// Closes the window from inside a handler: runs FormClose and ends the event loop.
void CloseMainForm();

void DropTimerTimer();
void LinesTimerTimer();

// The side buttons. Pausing and resuming each act only once in a row.
void TogglePause();
void PauseGame();
void ResumeGame();
void ReturnToMenu();

// The buttons' click rectangles, inclusive pixel ranges.
struct ClickArea {
    int Left, Top, Right, Bottom;
};
bool Inside(const ClickArea& area, int x, int y);

const ClickArea BlocksButton = {31, 41, 191, 82};
const ClickArea LinesButton = {31, 113, 191, 154};
const ClickArea CombinedButton = {31, 181, 191, 222};
const ClickArea MenuExitButton = {31, 254, 191, 295};
const ClickArea LinesBoardArea = {204, 41, 606, 444};
const ClickArea CombinedBoardArea = {248, 86, 606, 444};
const ClickArea BlocksExitButton = {568, 331, 608, 442};
const ClickArea BlocksMenuButton = {568, 37, 608, 148};
const ClickArea BlocksPauseButton = {568, 185, 608, 296};
const ClickArea LinesExitButton = {51, 398, 163, 438};
const ClickArea LinesMenuButton = {51, 271, 163, 311};
const ClickArea LinesPauseButton = {51, 334, 163, 374};
const ClickArea CombinedExitButton = {589, 18, 614, 73};
const ClickArea CombinedMenuButton = {500, 18, 525, 73};
const ClickArea CombinedPauseButton = {544, 18, 570, 73};
