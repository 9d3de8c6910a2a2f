// The thin layer between the game and SDL2: pictures and surfaces, fonts and text, the window
// and its events with the keyboard's typed text, and the clock. It is the only part of the
// program that includes SDL headers, and it knows nothing of the games: it schedules nothing.
#pragma once

#include <cstdint>
#include <string>

// ---- Pictures and surfaces -------------------------------------------------------------

struct Surface; // a picture in memory, loaded from a BMP file or made blank

enum FontFace { FontVerdana = 0, FontVerdanaBold = 1 };
const int FontFaceCount = 2;

const uint32_t ColourBlack = 0x000000;
const uint32_t ColourWhite = 0xFFFFFF;

struct Rect {
    int Left, Top, Right, Bottom; // right and bottom edges excluded
};
bool RectEmpty(const Rect& r);
Rect IntersectRects(const Rect& a, const Rect& b);

// Why a picture file was not loaded.
enum class PictureFault { None, Missing, NotRegularFile, WrongSize, Unreadable };
struct PictureProblem {
    PictureFault Fault = PictureFault::None;
    int64_t Width = 0, Height = 0; // the size the file declares, for WrongSize
    int ExpectedWidth = 0, ExpectedHeight = 0;
    bool AtMost = false; // the expected size is the largest allowed rather than the only one
};
// Loads a BMP file of exactly width x height pixels, converted to the back buffer's pixel format.
// Only a regular file is opened, without waiting on it, and the size its header declares is
// checked before any pixel is read, so a broken or hostile file costs no more than a right one.
// nullptr when it cannot be loaded (a failed allocation included), with why in *problem if given.
Surface* LoadPicture(const char* path, int width, int height, PictureProblem* problem = nullptr);
// Draws a BMP file of exactly the target's size whole into it, read as LoadPicture reads it but
// converted only as it is drawn, so that its pixels are never in memory twice. False, with why in
// *problem, when it cannot be loaded; the target is then left as it was.
bool DrawPictureFile(Surface* target, const char* path, PictureProblem* problem);
// A blank surface of the given size (0 x 0 allowed); it writes text in black until told otherwise.
Surface* MakeSurface(int width, int height);
// Makes the surface a window onto part of the owner's pixels (clipped to the owner): what is
// drawn into it is drawn into the owner there, and marked dirty in both. It drops pixels of its
// own; the owner must keep its pixels while the surface looks at them.
void SetSurfaceWithin(Surface* surface, Surface* owner, Rect part);
int SurfaceWidth(const Surface* surface);
int SurfaceHeight(const Surface* surface);
// Leaves out, when the picture is drawn, every pixel of the colour of its own bottom-left pixel.
void SetTransparent(Surface* picture);
// Draws picture with its top-left corner at (x, y) of target, clipped to target.
void Draw(Surface* target, int x, int y, const Surface* picture);
// Draws the part of picture inside part with that part's top-left corner at (x, y) of target.
void DrawPart(Surface* target, int x, int y, const Surface* picture, Rect part);
// Draws as DrawPart does, opaque, each pixel's colour moved the share (0 to 1) of the way towards
// rgb: a lighter or a darker copy of what the picture shows.
void DrawPartTinted(Surface* target, int x, int y, const Surface* picture, Rect part, uint32_t rgb,
                    double share);
// The text style of a surface, kept until set again.
void SetFont(Surface* surface, FontFace face, int points);
void SetTextColour(Surface* surface, uint32_t rgb);
// Text is UTF-8 (bytes that are not are skipped). Writes it with the top-left of the first
// character cell at (x, y); only the glyphs' own pixels change.
void WriteText(Surface* surface, int x, int y, const char* text);
void WriteNumber(Surface* surface, int x, int y, int32_t value);
// Writes length bytes as WriteText does, changing only the pixels inside within.
void WriteTextWithin(Surface* surface, int x, int y, const char* bytes, int length, Rect within);
// Width in pixels of length bytes of text, advancing by glyph metrics as WriteText does.
int TextWidth(FontFace face, int points, const char* bytes, int length);
// Height of one line of the face at the size (ascent + descent).
int TextLineHeight(FontFace face, int points);
// Fills the rectangle, clipped to the surface, with one colour.
void FillRect(Surface* surface, Rect area, uint32_t rgb);
// Writes as WriteText does, but changes no pixel at or right of column right.
void WriteTextClipped(Surface* surface, int x, int y, const char* text, int right);
void ReleaseSurface(Surface*& surface);
// Pixel access for tests and the picture generator: 0xRRGGBB.
uint32_t GetPixel(const Surface* surface, int x, int y);
void SetPixel(Surface* surface, int x, int y, uint32_t rgb);
bool SaveBmp(const Surface* surface, const char* path);
// Writes 0xAARRGGBB pixels, row by row, as a BMP of 32 bits a pixel that keeps the alpha.
bool SaveArgbBmp(const uint32_t* pixels, int width, int height, const char* path);

// ---- Fonts ------------------------------------------------------------------------------

// Resolves "Verdana" and "Verdana Bold" through fontconfig and opens the sizes the game uses.
// Returns false, with the reason on stderr, when no face can be opened.
bool OpenFonts();
void CloseFonts();

// ---- Clock ------------------------------------------------------------------------------

// Milliseconds since an arbitrary start, on the monotonic clock. Only the game's loop reads it,
// once a turn.
uint64_t ClockMs();

// ---- The window -------------------------------------------------------------------------

// Keys come as the game's own key numbers (below); the mouse as pixels of the 640 x 480 picture.
// A press off the picture (on the black around it) is not passed on; a release off it, or
// outside the window, comes at PointerOffPicture, so that a button held is never forgotten.
const int PointerOffPicture = -1;
struct WindowEvents {
    void (*OnMouseDown)(int button, int x, int y);
    void (*OnMouseUp)(int button, int x, int y);
    void (*OnKeyDown)(int key, bool repeat); // repeat: the auto-repeat of a key held down
    void (*OnKeyUp)(int key);
    void (*OnTextInput)(const char* utf8); // typed text, while text input is on
    void (*OnClose)();                     // the title bar's close or the window manager's
    void (*OnFocusLost)();                 // the window lost the keyboard focus or was minimised
    // The pointer moved onto another pixel of the picture, or off it (both PointerOffPicture):
    // motion within one pixel of a scaled picture, or over the black around it, is not passed
    // on. A press or release always comes after the move to its own pixel.
    void (*OnMouseMove)(int x, int y);
};

const int WindowWidth = 640;
const int WindowHeight = 480;

// Opens the window, or with headless set keeps everything off screen (no display needed). Fails,
// saying why on stderr, when there is no display, unless SDL_VIDEODRIVER asks for a driver that
// shows nothing. The window opens at the desktop's scale (ScaleFromSettings), placed where the
// plain window would be on a screen of that scale. Headless, it opens the fonts too; a window on
// a display leaves them to OpenFonts, which the game calls once its first picture shows, since
// fontconfig's start is among the slowest parts of a start.
bool OpenWindow(const char* caption, const char* applicationName, bool headless);
void SetWindowEvents(const WindowEvents& events);
// Gives the window as its icon the picture of a BMP file of 32 bits a pixel, alpha kept, of at
// most LargestIconSide pixels across and down; false when there is no window or the file is
// missing, too large or cannot be read (why in *problem).
const int LargestIconSide = 1024;
bool SetWindowIcon(const char* path, PictureProblem* problem);
// Copies the back buffer onto the window (only what changed since the last copy).
void PresentSurface(Surface* backBuffer);
// Hands the events that have come to the window's handlers. F11 is the window's own key, never
// passed on: it asks the window manager to let the window fill the screen, or to give it back
// its size, once a press (held, it would flicker). The hang-up of the terminal, SIGTERM and
// SIGINT, and the loss of the display close the window as its close button does (OnClose).
// now is the loop's clock (ClockMs), read once for its turn.
void HandleWindowEvents(uint64_t now);
// Sleeps until an event may have come, or at most timeoutMs (-1: no limit). Returns at once when
// a present has talked to the display since events were last handled: its replies may bring
// events along.
void WaitForWindowEvents(uint64_t now, int timeoutMs);
// Drops the clicks, keys and typed text that have come but not been handled, including those the
// display has sent but the program not yet read.
void DropPendingInput();
void CloseWindow();

// Game controllers, plugged in before or during play, as keys (OnKeyDown and OnKeyUp, never
// repeated): the d-pad and the left stick are the arrows, A is Space, B is Up, Y is Enter,
// Start is P, X is R, Back is F1, a press on the left stick is F2 and the right shoulder is M.
void StartGamepads();

// ---- Sound ----------------------------------------------------------------------------

// Sounds are 16-bit mono samples at SoundRate, mixed on SoundVoices voices.
const int SoundRate = 22050;
const int SoundVoices = 16;
const int FullGain = 256;
// Opens the device when it is closed, which a headless window never does. False when none opens:
// headless, or no device (told once on stderr, and not tried again).
bool OpenSoundDevice();
// Plays count samples on the voice from their start, in place of what it played, at
// gain / FullGain; the samples must stay in memory while they play. Opens the device as
// OpenSoundDevice does; false when no sound plays.
bool PlaySound(int voice, const int16_t* samples, int count, int gain);
// Stops every voice at once.
void SilenceSounds();
// Closes the device, if open, and SDL's audio with it; the next sound opens them again.
void CloseSoundDevice();

// ---- Typed text ------------------------------------------------------------------------

// While text input is on, typed characters come as OnTextInput, composed by the system's input
// method where there is one, which shows its candidates near box (in the picture's pixels). Keys
// that are down as it starts, or pressed in its first quietMs, are held back until released:
// their presses, auto-repeat, text and release never reach the window.
void StartTextInput(Rect box, int quietMs, uint64_t now);
void StopTextInput();
// Text input is on and in its quiet time at now, a time on the loop's clock (ClockMs) or on the
// tests' virtual one that stands in for it: keys now are held back.
bool TextInputQuiet(uint64_t now);

// ---- Fitting the desktop ----------------------------------------------------------------

// Where the 640 x 480 picture lies on the window: each of its pixels a Scale x Scale block (the
// nearest pixel, no smoothing), its top-left corner at (Left, Top); black around it.
struct PictureLayout {
    int Scale = 1;
    int Left = 0, Top = 0;
};
// The desktop's scale: BRIXOLOR_SCALE when it holds a whole number of at least 1, else GDK_SCALE
// likewise, else Xft.dpi divided by 96 and rounded down; at least 1, and lowered until the
// picture fits the desktop's usable area. Any setting may be null.
int ScaleFromSettings(const char* brixolorScale, const char* gdkScale, const char* xftDpi,
                      int usableWidth, int usableHeight);
// The picture at the largest whole scale that fits the window (at least 1), centred.
PictureLayout FitPicture(int windowWidth, int windowHeight);
// The picture's pixel under a point of the window; false on the black around the picture.
bool WindowPointToPicture(const PictureLayout& layout, int x, int y, int* pictureX, int* pictureY);
// A rectangle of the picture as it lies on the window.
Rect PictureRectOnWindow(const PictureLayout& layout, const Rect& r);
// How the picture lies on the window now (scale 1 at (0, 0) headless).
PictureLayout CurrentPictureLayout();

// Shows the player an error in a box, drawn by a child process that runs this program with
// ErrorBoxOption, and goes on at once: no box holds the program. A box with the same text that
// still shows is not shown again. Does nothing without a display, or under a driver that shows
// nothing (the tests').
void ShowErrorBox(const char* text);
// Ends the boxes that show, as the window's close does.
void EndErrorBoxes();
// For a program that ends on an error: waits until every box that shows has been clicked away,
// so that the player can read why; a hang-up, terminate or interrupt request, now or before,
// ends them at once.
void WaitForErrorBoxes();
// `program --error-box TEXT`: the launcher's and ShowErrorBox's way to show a box with no window.
const char* const ErrorBoxOption = "--error-box";
// For a program that has no window of its own: writes the text on stderr, then shows it in a box
// titled with the application's name and waits for it to be clicked away; on stderr alone
// without a display, or under a driver that shows nothing. A request to terminate ends it.
void ShowLoneErrorBox(const char* applicationName, const char* text);

// ---- UTF-8 ------------------------------------------------------------------------------

// Reads the character that starts at text[*at] (before length) into *character and moves *at past
// it. Bytes that are no UTF-8 character (a stray or cut-short byte, an overlong form, a surrogate)
// give false, with *at moved past one byte.
bool NextCharacter(const char* text, int length, int* at, uint32_t* character);

// ---- Keys -------------------------------------------------------------------------------

// The keys the game tells apart. A letter is its upper-case character ('A' to 'Z'); the other
// keys lie above every character, and keys the game has no use for are not passed on.
const int KeyBackspace = 0x100;
const int KeyEnter = 0x101;
const int KeyPause = 0x102;
const int KeySpace = 0x103;
const int KeyEnd = 0x104;
const int KeyHome = 0x105;
const int KeyLeft = 0x106;
const int KeyUp = 0x107;
const int KeyRight = 0x108;
const int KeyDown = 0x109;
const int KeyDelete = 0x10A;
const int KeyEscape = 0x10B;
const int KeyF1 = 0x10C;
const int KeyF2 = 0x10D;
const int KeyMinus = 0x10E;
const int KeyPlus = 0x10F;
const int KeyP = 'P';
const int KeyM = 'M';
const int KeyR = 'R';
