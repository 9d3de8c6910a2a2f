// Pictures and surfaces: SDL surfaces in the back buffer's pixel format (XRGB8888), each with a
// text style and a dirty box that tells the window what changed since the last present.
#include "platform/internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// Makes, loads, draws on and saves 32-bit surfaces, and grows a box around the pixels that change.
// Rectangles are half-open: Right and Bottom lie just outside, so one with Left equal to Right is
// empty. The drawing calls clip to the target, write its pixels and then report the area to
// MarkDirty, which passes it on to the owner when the surface is a view made by SetSurfaceWithin.
// A view shares its owner's pixels, so it must not be drawn on once the owner is released.
// Surfaces from LoadPicture and MakeSurface belong to the caller until ReleaseSurface.
bool RectEmpty(const Rect& r) {
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

// An empty box must not take part in the min and max: {0, 0, 0, 0} joined with {10, 10, 20, 20}
// would otherwise stretch to {0, 0, 20, 20}.
Rect UniteRects(const Rect& a, const Rect& b) {
    if (RectEmpty(a))
        return b;
    if (RectEmpty(b))
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    Rect r = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    // Boxes that lie apart give an inverted result: {0, 0, 10, 10} and {20, 0, 30, 10} meet in
    // Left 20, Right 10. Returning zeros keeps every width and height taken from the result at 0
    // or more.
    if (RectEmpty(r))
        return {0, 0, 0, 0};
    return r;
}

void MarkDirty(Surface* surface, int left, int top, int right, int bottom) {
    Rect r = IntersectRects({left, top, right, bottom},
                            {0, 0, SurfaceWidth(surface), SurfaceHeight(surface)});
    if (RectEmpty(r))
        return;
    surface->dirty = UniteRects(surface->dirty, r);
    // The clipped box is moved into the owner's coordinates: {10, 5, 20, 15} on a view placed at
    // (100, 50) marks {110, 55, 120, 65} there. It goes upwards only; drawing on the owner marks
    // nothing on its views.
    if (surface->owner != nullptr)
        MarkDirty(surface->owner, r.Left + surface->ownerLeft, r.Top + surface->ownerTop,
                  r.Right + surface->ownerLeft, r.Bottom + surface->ownerTop);
}

void ClearDirty(Surface* surface) {
    surface->dirty = {0, 0, 0, 0};
}

const uint32_t PixelColourMask = 0x00FFFFFF;

// The pitch counts bytes, so the step is made on a byte pointer. It can exceed four times the
// width: a view keeps the pitch of its owner.
static uint32_t* PixelRow(SDL_Surface* surface, int row) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(row) * surface->pitch);
}

// Takes the pixels into a new record, drawn opaque; null, the pixels freed, when there are no
// pixels or no memory for the record.
static Surface* Wrap(SDL_Surface* pixels) {
    Surface* surface = pixels != nullptr ? new (std::nothrow) Surface : nullptr;
    if (surface == nullptr) {
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    // The pixels must be in place before MarkDirty, which clips to the size it reads from them. A
    // new surface starts dirty all over.
    surface->pixels = pixels;
    MarkDirty(surface, 0, 0, pixels->w, pixels->h);
    return surface;
}

Surface* LoadPicture(const char* path, int width, int height, PictureProblem* problem) {
    SDL_Surface* loaded = ReadBmpFile(path, width, height, false, problem);
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SurfacePixelFormat, 0);
    // The file's surface is freed whether or not the conversion worked; Wrap then deals with a
    // null result.
    SDL_FreeSurface(loaded);
    // Conversion carries a colour key over, so it is switched off here; a picture is opaque until
    // SetTransparent is called.
    if (converted != nullptr)
        SDL_SetColorKey(converted, SDL_FALSE, 0);
    Surface* picture = Wrap(converted);
    if (picture == nullptr && problem != nullptr)
        problem->Fault = PictureFault::Unreadable;
    return picture;
}

// Draws a file straight onto an existing surface without making a Surface for it. The target's own
// size is what ReadBmpFile is given, and the blit converts the pixel format. On success the whole
// target is marked dirty, with no comparison of rows.
bool DrawPictureFile(Surface* target, const char* path, PictureProblem* problem) {
    if (target == nullptr)
        return false;
    SDL_Surface* loaded = ReadBmpFile(path, target->pixels->w, target->pixels->h, false, problem);
    if (loaded == nullptr)
        return false;
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    bool drawn = SDL_BlitSurface(loaded, nullptr, target->pixels, nullptr) == 0;
    SDL_FreeSurface(loaded);
    if (drawn)
        MarkDirty(target, 0, 0, target->pixels->w, target->pixels->h);
    else if (problem != nullptr)
        problem->Fault = PictureFault::Unreadable;
    return drawn;
}

Surface* MakeSurface(int width, int height) {
    Surface* surface = Wrap(SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 0), std::max(height, 0), 32, SurfacePixelFormat));
    if (surface == nullptr)
        SDL_Log("brixolor: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
    return surface;
}

// Turns surface into a window onto part of owner: its former pixels are freed and later draws land
// in the owner's memory. The part is clipped first, so {600, 400, 700, 500} in a 640 x 480 owner
// gives a 40 x 80 view. The text style stays as it was.
void SetSurfaceWithin(Surface* surface, Surface* owner, Rect part) {
    if (surface == nullptr || owner == nullptr || surface == owner)
        return;
    SDL_Surface* pixels = owner->pixels;
    part = IntersectRects(part, {0, 0, pixels->w, pixels->h});
    uint32_t* start = RectEmpty(part) ? nullptr : PixelRow(pixels, part.Top) + part.Left;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(start, part.Right - part.Left, part.Bottom - part.Top,
                                           32, pixels->pitch, SurfacePixelFormat);
    // The old pixels are let go only once the view exists, so a failure leaves the surface as it
    // was.
    if (view == nullptr)
        return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(surface->pixels);
    surface->pixels = view;
    surface->owner = owner;
    surface->ownerLeft = part.Left;
    surface->ownerTop = part.Top;
    ClearDirty(surface);
}

int SurfaceWidth(const Surface* surface) {
    return surface ? surface->pixels->w : 0;
}
int SurfaceHeight(const Surface* surface) {
    return surface ? surface->pixels->h : 0;
}

// The bottom-left pixel gives the colour to leave out, wherever in the picture it occurs. The
// check for an empty picture keeps the row index from becoming -1.
void SetTransparent(Surface* picture) {
    if (picture == nullptr || picture->pixels->w == 0 || picture->pixels->h == 0)
        return;
    SDL_SetColorKey(picture->pixels, SDL_TRUE,
                    PixelRow(picture->pixels, picture->pixels->h - 1)[0]);
}

// A plain copy row by row rather than SDL's blitter: every surface shares one pixel format, and
// SDL's copy writes aligned rows past the cache, which made the many small draws of a frame
// (blocks, cells, the well) several times slower than reading them back warm. Copies the part of
// picture (with its top-left at (x, y) of target) that lies inside within, honouring its colour
// key; only rows that really change are written and marked dirty.
static void CopyPixels(Surface* target, int x, int y, const Surface* picture, Rect within) {
    SDL_Surface* source = picture->pixels;
    SDL_Surface* destination = target->pixels;
    Rect area = IntersectRects({x, y, x + source->w, y + source->h},
                               {0, 0, destination->w, destination->h});
    area = IntersectRects(area, within);
    if (RectEmpty(area))
        return;
    uint32_t key = 0;
    bool transparent = SDL_GetColorKey(source, &key) == 0;
    // The top byte of a pixel carries no colour, so it is masked off both the key and the pixels
    // compared with it.
    key &= PixelColourMask;
    int width = area.Right - area.Left;
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    // Starts as an inverted span, which stays so when no row changes and then marks nothing. If
    // only rows 12 and 17 change, rows 12 up to but not including 18 are marked, the unchanged
    // ones between them included.
    int firstChanged = area.Bottom, lastChanged = area.Top - 1;
    for (int row = area.Top; row < area.Bottom; row++) {
        // Skips the clipped part of the source: a picture drawn at x = -5 has area.Left 0, so
        // reading starts at its column 5.
        const uint32_t* from = PixelRow(source, row - y) + (area.Left - x);
        uint32_t* to = PixelRow(destination, row) + area.Left;
        bool changed = false;
        if (!transparent) {
            if (std::memcmp(to, from, rowBytes) != 0) {
                std::memcpy(to, from, rowBytes);
                changed = true;
            }
        } else {
            for (int i = 0; i < width; i++) {
                if ((from[i] & PixelColourMask) != key && to[i] != from[i]) {
                    to[i] = from[i];
                    changed = true;
                }
            }
        }
        if (changed) {
            firstChanged = std::min(firstChanged, row);
            lastChanged = row;
        }
    }
    if (firstChanged <= lastChanged)
        MarkDirty(target, area.Left, firstChanged, area.Right, lastChanged + 1);
}

// A draw writes only the rows that really change, and marks only those dirty: the games redraw
// their boxes and boards with mostly the same pixels, and a back buffer left clean is not copied
// to the window at all.
void Draw(Surface* target, int x, int y, const Surface* picture) {
    if (target == nullptr || picture == nullptr)
        return;
    CopyPixels(target, x, y, picture, {0, 0, target->pixels->w, target->pixels->h});
}

void DrawPart(Surface* target, int x, int y, const Surface* picture, Rect part) {
    if (target == nullptr || picture == nullptr || RectEmpty(part))
        return;
    // The whole picture is placed so that the part's corner falls on (x, y), and the box there
    // cuts off the rest. With x = 100 and part.Left = 30 the picture starts at 70 and shows from
    // 100 on.
    CopyPixels(target, x - part.Left, y - part.Top, picture,
               {x, y, x + part.Right - part.Left, y + part.Bottom - part.Top});
}

// Integer shares keep a tinted copy the same on every machine.
const int TintSteps = 256;

// Moves one 8-bit channel share/256 of the way: from 100 towards 200 with share 128 gives 150.
// Share 0 keeps the pixel's value and 256 gives exactly the other colour; division rounds towards
// the starting value.
static uint32_t TintChannel(uint32_t pixel, uint32_t towards, int shift, int share) {
    int from = static_cast<int>((pixel >> shift) & 0xFF);
    int to = static_cast<int>((towards >> shift) & 0xFF);
    return static_cast<uint32_t>(from + ((to - from) * share) / TintSteps) << shift;
}

void DrawPartTinted(Surface* target, int x, int y, const Surface* picture, Rect part, uint32_t rgb,
                    double share) {
    if (target == nullptr || picture == nullptr)
        return;
    part = IntersectRects(part, {0, 0, picture->pixels->w, picture->pixels->h});
    Rect area = IntersectRects({x, y, x + part.Right - part.Left, y + part.Bottom - part.Top},
                               {0, 0, target->pixels->w, target->pixels->h});
    if (RectEmpty(part) || RectEmpty(area))
        return;
    // The share is clamped to 0 to 1 and becomes whole steps, 0.5 giving 128, so TintChannel stays
    // within 0 to 255.
    int steps = static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * TintSteps));
    int firstChanged = area.Bottom, lastChanged = area.Top - 1;
    for (int row = area.Top; row < area.Bottom; row++) {
        const uint32_t* from =
            PixelRow(picture->pixels, row - y + part.Top) + (area.Left - x + part.Left);
        uint32_t* to = PixelRow(target->pixels, row) + area.Left;
        bool changed = false;
        for (int i = 0; i < area.Right - area.Left; i++) {
            uint32_t tinted = TintChannel(from[i], rgb, 16, steps) |
                              TintChannel(from[i], rgb, 8, steps) |
                              TintChannel(from[i], rgb, 0, steps);
            // The tinted value has a zero top byte, so that byte of the target is masked before
            // comparing; otherwise equal colours could count as a change. The picture's colour key
            // plays no part here.
            if ((to[i] & PixelColourMask) != tinted) {
                to[i] = tinted;
                changed = true;
            }
        }
        if (changed) {
            firstChanged = std::min(firstChanged, row);
            lastChanged = row;
        }
    }
    if (firstChanged <= lastChanged)
        MarkDirty(target, area.Left, firstChanged, area.Right, lastChanged + 1);
}

void FillRect(Surface* surface, Rect area, uint32_t rgb) {
    if (surface == nullptr)
        return;
    area = IntersectRects(area, {0, 0, surface->pixels->w, surface->pixels->h});
    if (RectEmpty(area))
        return;
    SDL_Rect r = {area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top};
    SDL_FillRect(surface->pixels, &r,
                 SDL_MapRGB(surface->pixels->format, static_cast<Uint8>(rgb >> 16),
                            static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb)));
    // Marks the whole clipped area, even where the colour was already there.
    MarkDirty(surface, area.Left, area.Top, area.Right, area.Bottom);
}

void SetFont(Surface* surface, FontFace face, int points) {
    if (surface == nullptr)
        return;
    surface->face = face;
    surface->points = points;
}

void SetTextColour(Surface* surface, uint32_t rgb) {
    if (surface != nullptr)
        surface->textColour = rgb & 0xFFFFFF;
}

void ReleaseSurface(Surface*& surface) {
    if (surface == nullptr)
        return;
    // Must come before the memory goes, while the pointer still names a live surface. The caller's
    // pointer is nulled at the end, so releasing it again does nothing.
    ForgetPresentedSurface(surface);
    SDL_FreeSurface(surface->pixels);
    delete surface;
    surface = nullptr;
}

// A point outside gives 0, the same as a black pixel.
uint32_t GetPixel(const Surface* surface, int x, int y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h)
        return 0;
    return PixelRow(surface->pixels, y)[x] & PixelColourMask;
}

void SetPixel(Surface* surface, int x, int y, uint32_t rgb) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h)
        return;
    PixelRow(surface->pixels, y)[x] = rgb & PixelColourMask;
    MarkDirty(surface, x, y, x + 1, y + 1);
}

bool SaveBmp(const Surface* surface, const char* path) {
    if (surface == nullptr)
        return false;
    // A colour key would make SDL write a 32-bit BMP with an alpha channel; save plain 24 bits.
    SDL_Surface* p = surface->pixels;
    uint32_t key = 0;
    bool keyed = SDL_GetColorKey(p, &key) == 0;
    if (keyed)
        SDL_SetColorKey(p, SDL_FALSE, 0);
    bool saved = SDL_SaveBMP(p, path) == 0;
    // The key is put back whether or not the save worked, so the surface draws as before.
    if (keyed)
        SDL_SetColorKey(p, SDL_TRUE, key);
    return saved;
}

// Expects rows packed without gaps, width * 4 bytes each. The SDL surface only borrows the pixels,
// so freeing it leaves the caller's buffer alone.
bool SaveArgbBmp(const uint32_t* pixels, int width, int height, const char* path) {
    SDL_Surface* wrapped = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (wrapped == nullptr)
        return false;
    // With an alpha channel SDL writes 32 bits a pixel and the masks that keep the alpha.
    bool saved = SDL_SaveBMP(wrapped, path) == 0;
    SDL_FreeSurface(wrapped);
    return saved;
}
