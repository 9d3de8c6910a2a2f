// Runs the real window headless on the virtual clock, in a temporary folder that holds a link
// to the project's pictures, so tests can drive the handlers exactly as a player would.
#pragma once

#include "core/core.h"
#include "core/testing.h"
#include "platform/testing.h"

#include <cstdint>
#include <string>

// Makes a new empty folder in parent, removed with everything in it when the process exits.
// Returns its path, or "" when it cannot be made.
std::string MakeTemporaryFolder(const std::string& parent = "/tmp");
// The name the tests' prompts offer before any was entered: their settings file is kept in the
// working folder, never the player's.
const char* const TestFirstName = "Player";
// Makes a new empty temporary folder with images/ linked to the project's pictures and makes it
// the working directory. Returns its path.
std::string EnterGameFolder();
// Switches the platform to headless (once), runs StartProgram and seeds the generator with seed;
// the game's clock is the virtual one (Now), which only WaitMs moves. A window still open is
// dropped first, without saving. Returns StartProgram's result.
bool StartWindow(uint64_t seed = 1);
// A screen's picture as its file in images/ holds it (the game keeps none), to compare with what
// a screen shows; loaded once (after a window's start: the fonts are open), released at exit. The
// menu's comes with the keys line the game writes over it.
const Surface* ScreenPictureFile(ScreenPicture screen);
// Takes a picture out of the game folder's images/ (which becomes a folder of links to all the
// others) until RestorePictures links the project's pictures again.
void HidePicture(const std::string& name);
void RestorePictures();
// Closes the window (EndProgram) when it is still open.
void CloseWindowIfOpen();

// A click (a press and its release) at client (x, y), and one at the middle of a click area; a key
// pressed. Each is followed by the loop's drawing and present.
void ClickAt(int x, int y);
void ClickOn(const ClickArea& area);
void PressKey(int key);
// Moves the virtual clock on, doing everything that falls due, as the loop would.
void WaitMs(uint64_t ms);
// Takes every ball off the board of the game in play, for a test to place its own.
void EmptyBoard();
// About one display frame.
const int FrameMs = 16;
// Which of the game's clocks run, as its timers once did: each only while its game plays, the
// redraws (the loop's drawing of a game) only while it is not paused.
bool DropRuns();
bool BallTravels();
bool CountdownRuns();
bool LinesBoardRedraws();
bool CombinedScreenRedraws();

// Writes a file of the given bytes into the working directory.
void WriteFileBytes(const std::string& name, const std::string& bytes);
std::string ReadFileBytes(const std::string& name);
