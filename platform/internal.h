// What the platform's own files share and the game never sees: the surface record, the dirty
// box, the text helpers the name field needs, and the window's hooks for the name field.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

#include <vector>

// Every surface is an SDL surface in the back buffer's pixel format, so no draw converts pixels.
const uint32_t SurfacePixelFormat = SDL_PIXELFORMAT_RGB888; // XRGB8888

struct Surface {
    SDL_Surface* pixels = nullptr;
    FontFace face = FontVerdana;
    int points = 10;
    uint32_t textColour = ColourBlack;
    Rect dirty = {0, 0, 0, 0}; // what changed since the last present; empty when Left >= Right
    bool owned = true;         // false for the wrapper around the window's own surface
    // A number new to the whole program at every change of the pixels, so that a draw can tell
    // it would change nothing (see Draw).
    uint64_t version = 0;
    // The last draws into this surface: the same picture at the same place, with neither the
    // picture nor this surface changed since, leaves every pixel as it is.
    struct DrawnPicture {
        const Surface* picture = nullptr;
        int x = 0, y = 0;
        uint64_t pictureVersion = 0, version = 0;
    };
    static const int RememberedDraws = 8;
    DrawnPicture drawn[RememberedDraws];
    int nextDrawn = 0;
    // The last changes of the pixels, each with the version it gave the surface, so that a
    // picture drawn again after a small change copies only what changed. Changes up to
    // changesForgottenUpTo are no longer known.
    struct Change {
        uint64_t version = 0;
        Rect area = {0, 0, 0, 0};
    };
    static const int RememberedChanges = 32;
    Change changes[RememberedChanges];
    int nextChange = 0;
    uint64_t changesForgottenUpTo = 0;
    // While composed, the pixels are the base picture drawn whole with ops drawn over it in
    // order. A frame that draws the same base whole again is only recorded (pending) until
    // something reads the pixels; then only the places where the two frames' draws differ are
    // drawn again (see composition.cpp).
    struct DrawOp {
        const Surface* picture = nullptr; // never read again once the frame is settled
        int x = 0, y = 0;
        uint64_t pictureVersion = 0;
        Rect area = {0, 0, 0, 0}; // what it covers of the surface
    };
    bool composed = false;
    const Surface* base = nullptr;
    uint64_t baseVersion = 0;
    std::vector<DrawOp> ops;
    bool pending = false;
    std::vector<DrawOp> pendingOps;
    // A large loaded picture with few colours keeps each pixel as an index into its own palette
    // (the backgrounds have a few thousand colours), which halves its memory. Its SDL surface then
    // holds only the size and the colour key, no pixel memory; anything that draws into the
    // picture expands it back to full pixels first (ExpandPicture).
    std::vector<uint16_t> indices;
    std::vector<uint32_t> palette;
};

// Brings the pixels of a surface whose frame is still only recorded up to date; every read of
// a surface's pixels goes after it.
void SettleSurface(const Surface* surface);
// Brings every recorded frame up to date: a surface about to change may be drawn in one.
void SettleAllSurfaces();
// Settles everything, ends the surface's composition and gives it full pixels: every write into a
// surface's pixels other than Draw goes after it. False only when there is no memory.
bool PrepareForWriting(Surface* surface);
// Draw's part in the composition: true when the draw was only recorded (the target keeps or
// begins a pending frame); otherwise the caller draws it now and then calls RecordDraw.
bool DeferDraw(Surface* target, int x, int y, const Surface* picture);
void RecordDraw(Surface* target, int x, int y, const Surface* picture);
// Forgets a surface's frame, recorded or drawn, and settles every other: its pixels are about to
// go.
void ForgetComposition(Surface* surface);
// Copies the part of picture (with its top-left at (x, y) of target) that lies inside within,
// honouring its colour key; only rows that really change are written and marked dirty.
void CopyPixels(Surface* target, int x, int y, const Surface* picture, Rect within);
// Whether the picture, drawn at (x, y) of target, covers it whole with no transparent colour.
bool CoversWhole(const Surface* target, int x, int y, const Surface* picture);

// Gives a compact picture its full pixels again (true for any other surface); false only when
// there is no memory for them. Every write into a surface's pixels goes after it.
bool ExpandPicture(Surface* surface);

// Grows the surface's dirty box by the rectangle (clipped to the surface) and gives the surface a
// new version: every change of pixels goes through here.
void MarkDirty(Surface* surface, int left, int top, int right, int bottom);
void ClearDirty(Surface* surface);
bool RectEmpty(const Rect& r);
Rect UniteRects(const Rect& a, const Rect& b);
Rect IntersectRects(const Rect& a, const Rect& b);

// Text in any face, size and colour, without touching the surface's own style.
void WriteTextStyled(Surface* surface, int x, int y, const char* bytes, int length, FontFace face,
                     int points, uint32_t rgb);
// Width in pixels of Windows-1251 bytes, advancing by glyph metrics as WriteText does.
int TextWidth(FontFace face, int points, const char* bytes, int length);
// Height of one line of the face at the size (ascent + descent).
int TextLineHeight(FontFace face, int points);

// The window tells the name field whether the keyboard really exists (text input on or off).
bool VideoReady();
// The name field asks the window to present it again over the last presented back buffer.
void NameFieldChanged();
// Called by ReleaseSurface so the window never repaints from a freed back buffer.
void ForgetPresentedSurface(const Surface* surface);

// Timers that ask to tick faster than ShortestTimerPeriod (redraws, all of them) and the others.
enum class TimerKind { Any, Fast, Slow };
// The due time of the earliest enabled timer of the kind; *any is false when none runs.
uint64_t NextTimerDue(bool* any, TimerKind kind = TimerKind::Any);

// Where the name field lies on the window.
Rect NameFieldBox();
