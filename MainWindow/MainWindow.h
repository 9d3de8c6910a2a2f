// The window shell: the game state every game shares, the six timers, the pictures and
// surfaces, the window's event handlers and the side buttons' pause and return to the menu.
#pragma once

#include "platform/platform.h"

#include <cstdint>

// ---- Game state ---------------------------------------------------------------------------

const int ModeBlocks = 1;
const int ModeLines = 2;
const int ModeCombined = 3;

extern bool Running;
extern bool Paused;
extern bool InputReady;
extern bool Landed;
extern bool PieceFromBalls;
extern bool AddBallsWasOn;
extern int32_t Mode;
extern int32_t Score;
extern int32_t Level;
extern int32_t RowsCleared;

// ---- Timers -------------------------------------------------------------------------------

const int DropIntervalAtStart = 1000;

extern Timer DropTimer;
extern Timer LinesTimer;
extern Timer BallMovingTimer;
extern Timer FullFormRewriteTimer;
extern Timer BrixolorTimer;
extern Timer AddBallsTimer;

// ---- Pictures and surfaces ----------------------------------------------------------------

// Colour codes 1..7: red, magenta, blue, yellow, light blue, brown, green.
const int ColourCount = 7;

extern Surface* BlockImages[ColourCount + 1]; // index 0 unused
extern Surface* BallImages[ColourCount + 1];  // index 0 unused
extern Surface* CellImage;
extern Surface* MenuImage;
extern Surface* BlocksBackImage;
extern Surface* LinesBackImage;
extern Surface* CombinedBackImage;

extern Surface* BackBuffer;
extern Surface* WellBackSurface;
extern Surface* WellSurface;
extern Surface* PreviewBackSurface;
extern Surface* PreviewSurface;
extern Surface* CounterBackSurface;
extern Surface* CounterSurface;
extern Surface* CountdownBackSurface;
extern Surface* CountdownSurface;
extern Surface* BoardBackSurface;
extern Surface* BoardSurface;

// The 19 pictures and the 11 surfaces, in two steps so that the menu can show before the three
// game backgrounds are read: first the blocks, the cell, the balls and the menu, ending with the
// menu in BackBuffer; then the game backgrounds and the surfaces cut from them. On a picture that
// cannot be loaded each reports the path on stderr and in a box, and returns false.
bool LoadMenuPictures();
bool LoadGameBackgrounds();
void ReleasePicturesAndSurfaces();
// True once every picture and surface is made, until they are released.
bool PicturesLoaded();

void PresentBackBuffer();

// ---- The window ---------------------------------------------------------------------------

// Creates the window's state: seeds the generator (unless the caller already did, for tests),
// loads the pictures (presenting the menu as soon as it is in), the tables, and sets InputReady.
// Returns false when start-up failed.
bool FormCreate();
void FormClose();
void FormMouseUp(int button, int shift, int x, int y);
void FormKeyDown(int key, int shift);
// The window lost the keyboard focus or was minimised.
void FormFocusLost();

// Closes the window from inside a handler: runs FormClose and ends the event loop.
void CloseMainForm();
// True from FormClose until the next FormCreate: nothing draws or acts meanwhile.
extern bool FormClosed;

void DropTimerTimer();
void LinesTimerTimer();
void FullFormRewriteTimerTimer();
void BrixolorTimerTimer();

// The side buttons.
void TogglePause();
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

// ---- Screen layout (top-left corners in BackBuffer) -----------------------------------------

const int WellLeft = 30;
const int WellTop = 40;
const int WellPixelWidth = 200;
const int WellPixelHeight = 400;
const int LinesBoardLeft = 203;
const int LinesBoardTop = 40;
const int CombinedBoardLeft = 247;
const int CombinedBoardTop = 85;
const int BlockPixels = 20; // a well cell
const int CellPixels = 45;  // a board cell
