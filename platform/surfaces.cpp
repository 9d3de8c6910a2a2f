// Pictures and surfaces: SDL surfaces in the back buffer's pixel format (XRGB8888), each with a
// text style and a dirty box that tells the window what changed since the last present.
#include "platform/internal.h"

#include <algorithm>
#include <cstring>
#include <new>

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

void MarkDirty(Surface* surface, int left, int top, int right, int bottom) {
    Rect r = IntersectRects({left, top, right, bottom},
                            {0, 0, SurfaceWidth(surface), SurfaceHeight(surface)});
    if (RectEmpty(r))
        return;
    surface->dirty = UniteRects(surface->dirty, r);
    if (surface->owner != nullptr)
        MarkDirty(surface->owner, r.Left + surface->ownerLeft, r.Top + surface->ownerTop,
                  r.Right + surface->ownerLeft, r.Bottom + surface->ownerTop);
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

const uint32_t PixelColourMask = 0x00FFFFFF;

static uint32_t* PixelRow(SDL_Surface* surface, int row) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(row) * surface->pitch);
}

const int DefaultCompactPictureBytes = 64 * 1024;
static int compactPictureBytes = DefaultCompactPictureBytes;
// Pictures with more colours than this stay whole: the colour table below is kept at most half
// full, and its 16-bit slots then hold every palette index plus one.
const size_t MostPaletteColours = 32768;

void SetCompactPictureBytes(int bytes) {
    compactPictureBytes = bytes;
}

bool PictureIsCompact(const Surface* picture) {
    return picture != nullptr && !picture->palette.empty();
}

// The raw value (with its unused top byte as loaded) of a pixel inside the picture.
static uint32_t RawPixel(const Surface* picture, int x, int y) {
    if (PictureIsCompact(picture))
        return picture->palette[picture->indices[static_cast<size_t>(y) * picture->pixels->w + x]];
    return PixelRow(picture->pixels, y)[x];
}

// Pixels in a row from (x, y) on: the picture's own when it has full pixels, else decoded into
// buffer, which holds count of them.
static const uint32_t* SourceRow(const Surface* picture, int x, int y, int count,
                                 uint32_t* buffer) {
    if (!PictureIsCompact(picture))
        return PixelRow(picture->pixels, y) + x;
    const uint16_t* indices = &picture->indices[static_cast<size_t>(y) * picture->pixels->w + x];
    for (int i = 0; i < count; i++)
        buffer[i] = picture->palette[indices[i]];
    return buffer;
}

// A full-pixel copy of part of the picture (inside it), with its colour key when asked.
static SDL_Surface* DecodedPixels(const Surface* picture, Rect part, bool withKey) {
    int width = part.Right - part.Left, height = part.Bottom - part.Top;
    SDL_Surface* decoded = MakePixels(width, height);
    if (decoded == nullptr)
        return nullptr;
    uint32_t key = 0;
    if (withKey && SDL_GetColorKey(picture->pixels, &key) == 0)
        SDL_SetColorKey(decoded, SDL_TRUE, key);
    for (int y = 0; y < height; y++) {
        uint32_t* row = PixelRow(decoded, y);
        const uint32_t* from = SourceRow(picture, part.Left, part.Top + y, width, row);
        if (from != row)
            std::memcpy(row, from, static_cast<size_t>(width) * sizeof(uint32_t));
    }
    return decoded;
}

// A large picture with few enough colours, read a row at a time into the back buffer's format and
// kept as palette indices: its full pixels are never in memory beside the file's own. Null when it
// is too small to matter, has too many colours, or a row cannot be read; the caller then converts
// it whole.
static Surface* LoadCompact(SDL_Surface* loaded) {
    size_t count = static_cast<size_t>(loaded->w) * loaded->h;
    if (count == 0 || count * sizeof(uint32_t) < static_cast<size_t>(compactPictureBytes))
        return nullptr;
    // Open addressing over twice as many slots as a palette may hold colours, so the table is
    // never more than half full; a slot holds its colour's palette index plus one, 0 when empty.
    const uint32_t slotBits = 16;
    const uint32_t slotMask = (1u << slotBits) - 1;
    std::vector<uint16_t> slots(size_t(1) << slotBits, 0);
    std::vector<uint16_t> indices(count);
    std::vector<uint32_t> palette;
    // A plain copy into the row, as a whole conversion makes.
    SDL_Surface* row = MakePixels(loaded->w, 1);
    if (row == nullptr)
        return nullptr;
    SDL_SetColorKey(loaded, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    size_t next = 0;
    // Pictures come in runs of one colour: only a new colour in the row looks in the table.
    uint32_t lastColour = 0;
    uint16_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < loaded->h; y++) {
        SDL_Rect line = {0, y, loaded->w, 1};
        SDL_Rect to = {0, 0, loaded->w, 1};
        if (SDL_BlitSurface(loaded, &line, row, &to) != 0) {
            SDL_FreeSurface(row);
            return nullptr;
        }
        const uint32_t* pixels = PixelRow(row, 0);
        for (int x = 0; x < loaded->w; x++) {
            uint32_t colour = pixels[x];
            if (!haveLast || colour != lastColour) {
                uint32_t slot = (colour * 2654435761u) >> (32 - slotBits);
                while (slots[slot] != 0 && palette[slots[slot] - 1] != colour)
                    slot = (slot + 1) & slotMask;
                if (slots[slot] == 0) {
                    if (palette.size() == MostPaletteColours) {
                        SDL_FreeSurface(row);
                        return nullptr;
                    }
                    // The caller takes a failed allocation for a picture that cannot be read.
                    try {
                        palette.push_back(colour);
                    } catch (const std::bad_alloc&) {
                        SDL_FreeSurface(row);
                        throw;
                    }
                    slots[slot] = static_cast<uint16_t>(palette.size());
                }
                lastColour = colour;
                lastIndex = static_cast<uint16_t>(slots[slot] - 1);
                haveLast = true;
            }
            indices[next++] = lastIndex;
        }
    }
    SDL_FreeSurface(row);
    // The surface keeps the size and, later, the colour key, over no pixel memory of its own.
    SDL_Surface* bare = SDL_CreateRGBSurfaceWithFormatFrom(
        nullptr, loaded->w, loaded->h, 32, loaded->w * static_cast<int>(sizeof(uint32_t)),
        SurfacePixelFormat);
    if (bare == nullptr)
        return nullptr;
    SDL_SetSurfaceBlendMode(bare, SDL_BLENDMODE_NONE);
    Surface* picture = new (std::nothrow) Surface;
    if (picture == nullptr) {
        SDL_FreeSurface(bare);
        return nullptr;
    }
    picture->pixels = bare;
    picture->indices = std::move(indices);
    picture->palette = std::move(palette);
    MarkDirty(picture, 0, 0, bare->w, bare->h);
    return picture;
}

bool ExpandPicture(Surface* surface) {
    if (!PictureIsCompact(surface))
        return true;
    SDL_Surface* bare = surface->pixels;
    SDL_Surface* full = DecodedPixels(surface, {0, 0, bare->w, bare->h}, true);
    if (full == nullptr) {
        SDL_Log("brixolor: cannot expand a %d x %d picture: %s", bare->w, bare->h, SDL_GetError());
        return false;
    }
    SDL_FreeSurface(bare);
    surface->pixels = full;
    std::vector<uint16_t>().swap(surface->indices);
    std::vector<uint32_t>().swap(surface->palette);
    return true;
}

// Null when there is no memory for the record.
static Surface* Wrap(SDL_Surface* pixels) {
    Surface* surface = new (std::nothrow) Surface;
    if (surface == nullptr)
        return nullptr;
    surface->pixels = pixels;
    MarkDirty(surface, 0, 0, pixels->w, pixels->h);
    return surface;
}

// The loaded pixels in the back buffer's format, compact or whole; the caller keeps loaded.
static Surface* ConvertLoaded(SDL_Surface* loaded) {
    if (Surface* compact = LoadCompact(loaded))
        return compact;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SurfacePixelFormat, 0);
    if (converted == nullptr)
        return nullptr;
    SDL_SetColorKey(converted, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
    Surface* picture = Wrap(converted);
    if (picture == nullptr)
        SDL_FreeSurface(converted);
    return picture;
}

Surface* LoadPicture(const char* path, int width, int height, PictureProblem* problem) {
    SDL_Surface* loaded = ReadBmpFile(path, width, height, false, problem);
    if (loaded == nullptr)
        return nullptr;
    Surface* picture = nullptr;
    try {
        picture = ConvertLoaded(loaded);
    } catch (const std::bad_alloc&) {
        picture = nullptr;
    }
    SDL_FreeSurface(loaded);
    if (picture == nullptr && problem != nullptr)
        problem->Fault = PictureFault::Unreadable;
    return picture;
}

Surface* MakeSurface(int width, int height) {
    SDL_Surface* pixels = MakePixels(width, height);
    if (pixels == nullptr) {
        SDL_Log("brixolor: cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    Surface* surface = Wrap(pixels);
    if (surface == nullptr)
        SDL_FreeSurface(pixels);
    return surface;
}

void SetSurfaceWithin(Surface* surface, Surface* owner, Rect part) {
    if (surface == nullptr || owner == nullptr || surface == owner || !ExpandPicture(owner))
        return;
    SDL_Surface* pixels = owner->pixels;
    part = IntersectRects(part, {0, 0, pixels->w, pixels->h});
    uint32_t* start = RectEmpty(part) ? nullptr : PixelRow(pixels, part.Top) + part.Left;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(start, part.Right - part.Left, part.Bottom - part.Top,
                                           32, pixels->pitch, SurfacePixelFormat);
    if (view == nullptr)
        return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(surface->pixels);
    surface->pixels = view;
    std::vector<uint16_t>().swap(surface->indices);
    std::vector<uint32_t>().swap(surface->palette);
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

void SetTransparent(Surface* picture) {
    if (picture == nullptr || picture->pixels->w == 0 || picture->pixels->h == 0)
        return;
    SDL_SetColorKey(picture->pixels, SDL_TRUE, RawPixel(picture, 0, picture->pixels->h - 1));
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
    key &= PixelColourMask;
    int width = area.Right - area.Left;
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    int firstChanged = area.Bottom, lastChanged = area.Top - 1;
    std::vector<uint32_t> decoded(PictureIsCompact(picture) ? width : 0);
    for (int row = area.Top; row < area.Bottom; row++) {
        const uint32_t* from = SourceRow(picture, area.Left - x, row - y, width, decoded.data());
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
    if (target == nullptr || picture == nullptr || !ExpandPicture(target))
        return;
    CopyPixels(target, x, y, picture, {0, 0, target->pixels->w, target->pixels->h});
}

void DrawPart(Surface* target, int x, int y, const Surface* picture, Rect part) {
    if (target == nullptr || picture == nullptr || RectEmpty(part) || !ExpandPicture(target))
        return;
    CopyPixels(target, x - part.Left, y - part.Top, picture,
               {x, y, x + part.Right - part.Left, y + part.Bottom - part.Top});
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
    if (target == nullptr || picture == nullptr || RectEmpty(destination) || RectEmpty(source) ||
        !ExpandPicture(target))
        return;
    int dw = destination.Right - destination.Left, dh = destination.Bottom - destination.Top;
    int sw = source.Right - source.Left, sh = source.Bottom - source.Top;
    if (dw == sw && dh == sh) {
        SDL_Rect from = {source.Left, source.Top, sw, sh};
        SDL_Rect to = {destination.Left, destination.Top, dw, dh};
        SDL_Surface* decoded = nullptr;
        if (PictureIsCompact(picture)) {
            // Blits a decoded copy of only the source inside the picture, moving the destination
            // as SDL does when it clips the source rectangle.
            Rect part = IntersectRects(source, {0, 0, picture->pixels->w, picture->pixels->h});
            if (RectEmpty(part))
                return;
            decoded = DecodedPixels(picture, part, true);
            if (decoded == nullptr)
                return;
            from = {0, 0, decoded->w, decoded->h};
            to.x += part.Left - source.Left;
            to.y += part.Top - source.Top;
        }
        if (SDL_BlitSurface(decoded ? decoded : picture->pixels, &from, target->pixels, &to) == 0)
            MarkDirty(target, to.x, to.y, to.x + to.w, to.y + to.h);
        SDL_FreeSurface(decoded);
        return;
    }
    SDL_Surface* src = picture->pixels;
    SDL_Surface* dst = target->pixels;
    Rect clipped = IntersectRects(destination, {0, 0, dst->w, dst->h});
    if (RectEmpty(clipped) || src->w == 0 || src->h == 0)
        return;
    for (int y = clipped.Top; y < clipped.Bottom; y++) {
        int sy = std::clamp(source.Top + ScaledIndex(y - destination.Top, dh, sh), 0, src->h - 1);
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) +
                                                   static_cast<size_t>(y) * dst->pitch);
        for (int x = clipped.Left; x < clipped.Right; x++) {
            int sx =
                std::clamp(source.Left + ScaledIndex(x - destination.Left, dw, sw), 0, src->w - 1);
            to[x] = RawPixel(picture, sx, sy);
        }
    }
    MarkDirty(target, clipped.Left, clipped.Top, clipped.Right, clipped.Bottom);
}

void FillRect(Surface* surface, Rect area, uint32_t rgb) {
    if (surface == nullptr || !ExpandPicture(surface))
        return;
    area = IntersectRects(area, {0, 0, surface->pixels->w, surface->pixels->h});
    if (RectEmpty(area))
        return;
    SDL_Rect r = {area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top};
    SDL_FillRect(surface->pixels, &r,
                 SDL_MapRGB(surface->pixels->format, static_cast<Uint8>(rgb >> 16),
                            static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb)));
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
    ForgetPresentedSurface(surface);
    SDL_FreeSurface(surface->pixels);
    delete surface;
    surface = nullptr;
}

uint32_t GetPixel(const Surface* surface, int x, int y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w || y >= surface->pixels->h)
        return 0;
    return RawPixel(surface, x, y) & PixelColourMask;
}

void SetPixel(Surface* surface, int x, int y, uint32_t rgb) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->pixels->w ||
        y >= surface->pixels->h || !ExpandPicture(surface))
        return;
    SDL_Surface* p = surface->pixels;
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) +
                                static_cast<size_t>(y) * p->pitch)[x] = rgb & 0xFFFFFF;
    MarkDirty(surface, x, y, x + 1, y + 1);
}

bool SaveBmp(const Surface* surface, const char* path) {
    if (surface == nullptr)
        return false;
    if (PictureIsCompact(surface)) {
        SDL_Surface* decoded =
            DecodedPixels(surface, {0, 0, surface->pixels->w, surface->pixels->h}, false);
        bool saved = decoded != nullptr && SDL_SaveBMP(decoded, path) == 0;
        SDL_FreeSurface(decoded);
        return saved;
    }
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
