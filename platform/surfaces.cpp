// Pictures and surfaces: SDL surfaces in the back buffer's pixel format (XRGB8888), each with a
// text style and a dirty box that tells the window what changed since the last present.
#include "platform/internal.h"

#include <algorithm>
#include <cstring>

bool RectEmpty(const Rect& r) {
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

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
    if (RectEmpty(r))
        return {0, 0, 0, 0};
    return r;
}

static uint64_t lastVersion;

void MarkDirty(Surface* surface, int left, int top, int right, int bottom) {
    Rect r = IntersectRects({left, top, right, bottom},
                            {0, 0, SurfaceWidth(surface), SurfaceHeight(surface)});
    if (RectEmpty(r))
        return;
    surface->dirty = UniteRects(surface->dirty, r);
    surface->version = ++lastVersion;
}

void ClearDirty(Surface* surface) {
    surface->dirty = {0, 0, 0, 0};
}

static SDL_Surface* MakePixels(int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 0), std::max(height, 0),
                                                         32, SurfacePixelFormat);
    if (pixels != nullptr)
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    return pixels;
}

static Surface* Wrap(SDL_Surface* pixels) {
    Surface* surface = new Surface;
    surface->pixels = pixels;
    MarkDirty(surface, 0, 0, pixels->w, pixels->h);
    return surface;
}

Surface* LoadPicture(const char* path) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SurfacePixelFormat, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
        return nullptr;
    SDL_SetColorKey(converted, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    return Wrap(converted);
}

Surface* MakeSurface(int width, int height) {
    SDL_Surface* pixels = MakePixels(width, height);
    if (pixels == nullptr) {
        SDL_Log("brixolor: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return Wrap(pixels);
}

void SetSurfaceSize(Surface* surface, int width, int height) {
    if (surface == nullptr)
        return;
    if (surface->pixels->w == width && surface->pixels->h == height)
        return;
    SDL_Surface* pixels = MakePixels(width, height);
    if (pixels == nullptr)
        return;
    SDL_FreeSurface(surface->pixels);
    surface->pixels = pixels;
    ClearDirty(surface);
    MarkDirty(surface, 0, 0, width, height);
}

int SurfaceWidth(const Surface* surface) {
    return surface ? surface->pixels->w : 0;
}
int SurfaceHeight(const Surface* surface) {
    return surface ? surface->pixels->h : 0;
}

void SetTransparent(Surface* picture) {
    if (picture == nullptr || picture->pixels->w == 0 || picture->pixels->h == 0)
        return;
    SDL_Surface* p = picture->pixels;
    const uint32_t* bottomRow = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(p->pixels) + static_cast<size_t>(p->h - 1) * p->pitch);
    SDL_SetColorKey(p, SDL_TRUE, bottomRow[0]);
    picture->version = ++lastVersion; // it draws differently now
}

const uint32_t PixelColourMask = 0x00FFFFFF;

static uint32_t* PixelRow(SDL_Surface* surface, int row) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(row) * surface->pitch);
}

// A plain copy row by row rather than SDL's blitter: every surface shares one pixel format, and
// SDL's copy writes aligned rows past the cache, which made the many small draws of a frame
// (blocks, cells, the well) several times slower than reading them back warm.
// The games redraw their well, board and boxes whole on every tick, mostly with the same pixels.
// So a draw that repeats one of the target's last draws, with neither surface changed since, is
// skipped; any other draw writes and marks dirty only the rows that really change; and a back
// buffer left clean is not copied to the window at all.
static Surface::DrawnPicture* FindDrawn(Surface* target, int x, int y, const Surface* picture) {
    for (Surface::DrawnPicture& drawn : target->drawn) {
        if (drawn.picture == picture && drawn.x == x && drawn.y == y)
            return &drawn;
    }
    return nullptr;
}

void Draw(Surface* target, int x, int y, const Surface* picture) {
    if (target == nullptr || picture == nullptr)
        return;
    Surface::DrawnPicture* drawn = FindDrawn(target, x, y, picture);
    if (drawn != nullptr && drawn->pictureVersion == picture->version &&
        drawn->version == target->version)
        return;
    if (drawn == nullptr) {
        drawn = &target->drawn[target->nextDrawn];
        target->nextDrawn = (target->nextDrawn + 1) % Surface::RememberedDraws;
    }
    SDL_Surface* source = picture->pixels;
    SDL_Surface* destination = target->pixels;
    Rect area = IntersectRects({x, y, x + source->w, y + source->h},
                               {0, 0, destination->w, destination->h});
    if (RectEmpty(area))
        return;
    uint32_t key = 0;
    bool transparent = SDL_GetColorKey(source, &key) == 0;
    key &= PixelColourMask;
    int width = area.Right - area.Left;
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    int firstChanged = area.Bottom, lastChanged = area.Top - 1;
    for (int row = area.Top; row < area.Bottom; row++) {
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
    *drawn = {picture, x, y, picture->version, target->version};
}

// Nearest-neighbour scaling that maps the first and the last row (and column) of the source onto
// the first and last of the destination; only the start-up copies use it (31 rows into 30, 94
// into 93), so it favours plain exactness over speed.
static int ScaledIndex(int i, int destination, int source) {
    if (destination <= 1 || source <= 1)
        return 0;
    return static_cast<int>(static_cast<int64_t>(i) * (source - 1) / (destination - 1));
}

void CopyRect(Surface* target, Rect destination, const Surface* picture, Rect source) {
    if (target == nullptr || picture == nullptr || RectEmpty(destination) || RectEmpty(source))
        return;
    int dw = destination.Right - destination.Left, dh = destination.Bottom - destination.Top;
    int sw = source.Right - source.Left, sh = source.Bottom - source.Top;
    if (dw == sw && dh == sh) {
        SDL_Rect from = {source.Left, source.Top, sw, sh};
        SDL_Rect to = {destination.Left, destination.Top, dw, dh};
        if (SDL_BlitSurface(picture->pixels, &from, target->pixels, &to) == 0)
            MarkDirty(target, to.x, to.y, to.x + to.w, to.y + to.h);
        return;
    }
    SDL_Surface* src = picture->pixels;
    SDL_Surface* dst = target->pixels;
    Rect clipped = IntersectRects(destination, {0, 0, dst->w, dst->h});
    if (RectEmpty(clipped) || src->w == 0 || src->h == 0)
        return;
    for (int y = clipped.Top; y < clipped.Bottom; y++) {
        int sy = std::clamp(source.Top + ScaledIndex(y - destination.Top, dh, sh), 0, src->h - 1);
        const uint32_t* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(sy) * src->pitch);
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) +
                                                   static_cast<size_t>(y) * dst->pitch);
        for (int x = clipped.Left; x < clipped.Right; x++) {
            int sx =
                std::clamp(source.Left + ScaledIndex(x - destination.Left, dw, sw), 0, src->w - 1);
            to[x] = from[sx];
        }
    }
    MarkDirty(target, clipped.Left, clipped.Top, clipped.Right, clipped.Bottom);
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
    ForgetPresentedSurface(surface);
    if (surface->owned)
        SDL_FreeSurface(surface->pixels);
    delete surface;
    surface = nullptr;
}

uint32_t GetPixel(const Surface* surface, int x, int y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h)
        return 0;
    const SDL_Surface* p = surface->pixels;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) +
                                             static_cast<size_t>(y) * p->pitch)[x] &
           0xFFFFFF;
}

void SetPixel(Surface* surface, int x, int y, uint32_t rgb) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h)
        return;
    SDL_Surface* p = surface->pixels;
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) +
                                static_cast<size_t>(y) * p->pitch)[x] = rgb & 0xFFFFFF;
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
    if (keyed)
        SDL_SetColorKey(p, SDL_TRUE, key);
    return saved;
}
