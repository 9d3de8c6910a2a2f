// What the platform's own files share and the game never sees: the surface record with its dirty
// box, and what the window and its closes from outside tell each other.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

// Every surface is an SDL surface in the back buffer's pixel format, so no draw converts pixels.
const uint32_t SurfacePixelFormat = SDL_PIXELFORMAT_RGB888; // XRGB8888

struct Surface {
    SDL_Surface* pixels = nullptr;
    FontFace face = FontVerdana;
    int points = 10;
    uint32_t textColour = ColourBlack;
    Rect dirty = {0, 0, 0, 0}; // what changed since the last present; empty when Left >= Right
    // A surface over part of another's pixels (SetSurfaceWithin) marks what it changes dirty in
    // that other one too, at its place there.
    Surface* owner = nullptr;
    int ownerLeft = 0, ownerTop = 0;
};

// A number stored least significant byte first, as BMP headers and UTF-32LE store them.
inline uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Reads a BMP file as LoadPicture does, of exactly width x height pixels, or of at most that many
// across and down when atMost is set; the surface is in the file's own pixel format.
SDL_Surface* ReadBmpFile(const char* path, int width, int height, bool atMost,
                         PictureProblem* problem);

// True once the window has opened on a display (false headless).
bool VideoReady();
// True while the window shows on a display, under a driver that shows it: only then is there a
// player to hear anything (the tests run under drivers that show nothing).
bool WindowSeen();
// Whether libraries beside the game's own code use fontconfig (the title bar of a Wayland window
// writes its text through it): then fontconfig is never finished, which would pull its caches
// from under them.
bool FontconfigShared();

// The smallest rectangle holding both (an empty one adds nothing).
Rect UniteRects(const Rect& a, const Rect& b);

// Grows the surface's dirty box by the rectangle (clipped to the surface): every change of pixels
// goes through here.
void MarkDirty(Surface* surface, int left, int top, int right, int bottom);
void ClearDirty(Surface* surface);

// Called by ReleaseSurface so the window never repaints from a freed back buffer.
void ForgetPresentedSurface(const Surface* surface);

// Whether a keyboard event, handed over at now, reaches the window: while text input is on, keys
// down as it started or pressed in its quiet time are held back, with their repeats, text and
// release (textinput.cpp).
bool TextInputPasses(const SDL_Event& event, uint64_t now);

// ---- Closes from outside (close_requests.cpp) ----------------------------------------------

// Notes SIGHUP, SIGTERM and SIGINT as requests to close, which wake the event loop through
// CloseSignalWakeFd; TakeCloseSignal tells whether one came since it was last asked.
void WatchCloseSignals();
int CloseSignalWakeFd();
bool TakeCloseSignal();
// Whether a close signal has ever come.
bool CloseSignalCame();
// Wakes the event loop (safe in a signal handler).
void WakeEventLoop();
// Closes the window, as its close button does, when the connection to the X server is lost.
void WatchDisplayLoss();
// True once the display has gone: nothing may touch it any more.
bool DisplayLost();
// The window's close handler, when it has one.
void RunCloseHandler();

// ---- Error boxes (error_boxes.cpp) ---------------------------------------------------------

// Shows the box in a child process, unless one with the same text shows (ShowErrorBox has
// checked that there is a display to show it on).
void ShowErrorBoxInChild(const char* text);
// Waits for the box processes that have ended, so that none is left a zombie.
void ReapErrorBoxes();

// ---- Game controllers (gamepad.cpp) ----------------------------------------------------------

// Whether a controller is plugged in: SDL reads controllers only when asked for events, so the
// event loop then asks often.
bool GamepadsOpen();
// A controller plugged in is opened; its buttons and stick reach the window's handlers as keys.
void HandleGamepadEvent(const SDL_Event& event, const WindowEvents& events);

// Puts the rectangle r of a 32-bit XRGB surface on the same rectangle of the window without
// waiting for the X server; false when the window is not an X window, or one whose pixels are
// laid out otherwise. ForgetXWindow lets go of what the copy keeps, before the window goes.
bool PutOnXWindow(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& r);
void ForgetXWindow();
