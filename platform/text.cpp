// Fonts and text. "Verdana" and "Verdana Bold" are resolved through fontconfig to
// the best installed face; sizes are desktop points at 96 dpi. Each glyph of a write is rendered
// by SDL_ttf and blended in the surface's colour (SDL's own alpha blit is not used: its SIMD path
// darkens uncovered pixels by one step).
#include "platform/internal.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <vector>

// ---- UTF-8 -------------------------------------------------------------------------------

bool NextCharacter(const char* text, int length, int* at, uint32_t* character) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    int start = *at;
    uint32_t lead = bytes[start];
    *at = start + 1;
    int following = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
    if (following < 0 || start + following >= length)
        return false;
    uint32_t c = lead & (0x7Fu >> following);
    for (int k = 1; k <= following; k++) {
        uint8_t b = bytes[start + k];
        if ((b & 0xC0) != 0x80)
            return false;
        c = c << 6 | (b & 0x3F);
    }
    // The shortest form only, and no surrogate: what iconv and the input methods take as UTF-8.
    static const uint32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (c < Least[following] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    *at = start + 1 + following;
    *character = c;
    return true;
}

static std::vector<uint32_t> CodePoints(const char* text, int length) {
    std::vector<uint32_t> characters;
    int at = 0;
    while (at < length) {
        uint32_t c = 0;
        if (NextCharacter(text, length, &at, &c))
            characters.push_back(c);
    }
    return characters;
}

// ---- Fonts -------------------------------------------------------------------------------

const unsigned FontDpi = 96; // desktop points: 9 points are 12 pixels
static const char* const FontPatterns[FontFaceCount] = {"Verdana", "Verdana:bold"};
static const char* const FontNames[FontFaceCount] = {"Verdana", "Verdana Bold"};
// The sizes the game writes in, plus 8 points (about 11 pixels) for the name field.
static const int OpenedSizes[] = {8, 9, 10, 12, 18};

struct FaceFile {
    bool resolved = false;
    std::string path; // empty when fontconfig found nothing
    int index = 0;
};

// One font object per face, set to the size of each use: every object holds a FreeType face
// of its own (about 100 kB).
struct OpenedFace {
    bool tried = false;
    TTF_Font* font = nullptr; // nullptr when it cannot be opened
    int points = 0;           // the size the font is set to
};

static FaceFile faceFiles[FontFaceCount];
static OpenedFace openedFaces[FontFaceCount];
static bool ttfStarted;
// fontconfig keeps its configuration until FcFini; without it some of it counts as leaked.
static bool fontconfigStarted;

// Frees fontconfig's configuration, where nothing but the game uses fontconfig.
static void FinishFontconfig() {
    if (!fontconfigStarted || FontconfigShared())
        return;
    FcFini();
    fontconfigStarted = false;
}

static bool StartTtf() {
    if (ttfStarted)
        return true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "brixolor: cannot start SDL_ttf: %s\n", TTF_GetError());
        return false;
    }
    ttfStarted = true;
    return true;
}

static const FaceFile& ResolveFace(FontFace face) {
    FaceFile& file = faceFiles[face];
    if (file.resolved)
        return file;
    file.resolved = true;
    if (!FcInit())
        return file;
    fontconfigStarted = true;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontPatterns[face]));
    if (pattern == nullptr)
        return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
            file.path = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            file.index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The font of a face set to a size, the face opened on first use (nullptr, reported, when it
// cannot be).
static TTF_Font* FindFont(FontFace face, int points) {
    // Compared as a number: a value outside the enumeration is exactly what this guards against.
    int faceNumber = face;
    if (faceNumber < 0 || faceNumber >= FontFaceCount)
        face = FontVerdana;
    OpenedFace& opened = openedFaces[face];
    if (!opened.tried) {
        opened.tried = true;
        if (StartTtf()) {
            const FaceFile& file = ResolveFace(face);
            if (file.path.empty()) {
                std::fprintf(stderr, "brixolor: fontconfig finds no face for \"%s\"\n",
                             FontNames[face]);
            } else {
                opened.font =
                    TTF_OpenFontIndexDPI(file.path.c_str(), points, file.index, FontDpi, FontDpi);
                opened.points = points;
                if (opened.font == nullptr)
                    std::fprintf(stderr, "brixolor: cannot open %s (\"%s\", %d pt): %s\n",
                                 file.path.c_str(), FontNames[face], points, TTF_GetError());
            }
        }
    }
    if (opened.font == nullptr)
        return nullptr;
    if (opened.points != points) {
        if (TTF_SetFontSizeDPI(opened.font, points, FontDpi, FontDpi) != 0) {
            std::fprintf(stderr, "brixolor: cannot set \"%s\" to %d pt: %s\n", FontNames[face],
                         points, TTF_GetError());
            opened.points = 0;
            return nullptr;
        }
        opened.points = points;
    }
    return opened.font;
}

bool OpenFonts() {
    bool any = false;
    for (int face = 0; face < FontFaceCount; face++) {
        for (int points : OpenedSizes)
            any = FindFont(static_cast<FontFace>(face), points) != nullptr || any;
    }
    if (!any)
        std::fprintf(stderr, "brixolor: no font could be opened\n");
    // Every face the game writes in is resolved now, so fontconfig's parsed configuration is of
    // no more use: it is freed, and the freed pages given back.
    FinishFontconfig();
    malloc_trim(0);
    return any;
}

void CloseFonts() {
    for (OpenedFace& opened : openedFaces) {
        if (opened.font != nullptr)
            TTF_CloseFont(opened.font);
        opened = OpenedFace();
    }
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
    FinishFontconfig();
}

// A character that SDL_ttf renders: not a control character (C0, DEL or C1).
static bool Printable(uint32_t c) {
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
}

// Blends the glyph image SDL_ttf rendered (white, its alpha the coverage) in colour rgb with its
// top-left at (left, top), inside the target's clip rectangle, and returns the rectangle it
// wrote. Exact: a pixel the glyph does not cover is left as it is, and a fully covered one takes
// the colour.
static Rect BlendGlyph(Surface* target, int left, int top, SDL_Surface* glyph, uint32_t rgb) {
    SDL_Surface* p = target->pixels;
    const SDL_Rect& clip = p->clip_rect;
    int x0 = std::max(left, clip.x), x1 = std::min(left + glyph->w, clip.x + clip.w);
    int y0 = std::max(top, clip.y), y1 = std::min(top + glyph->h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1)
        return {0, 0, 0, 0};
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const uint32_t alphaMask = glyph->format->Amask, alphaShift = glyph->format->Ashift;
    for (int y = y0; y < y1; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) +
                                                    static_cast<size_t>(y) * p->pitch);
        const uint32_t* coverage =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) +
                                              static_cast<size_t>(y - top) * glyph->pitch);
        for (int x = x0; x < x1; x++) {
            uint32_t a = (coverage[x - left] & alphaMask) >> alphaShift;
            if (a == 0)
                continue;
            if (a == 255) {
                row[x] = rgb;
                continue;
            }
            uint32_t dr = (row[x] >> 16) & 0xFF, dg = (row[x] >> 8) & 0xFF, db = row[x] & 0xFF;
            uint32_t nr = (r * a + dr * (255 - a) + 127) / 255;
            uint32_t ng = (g * a + dg * (255 - a) + 127) / 255;
            uint32_t nb = (b * a + db * (255 - a) + 127) / 255;
            row[x] = (nr << 16) | (ng << 8) | nb;
        }
    }
    return {x0, y0, x1, y1};
}

// Text in the surface's own style, inside its clip rectangle.
static void WriteBytes(Surface* surface, int x, int y, const char* bytes, int length) {
    if (surface == nullptr || bytes == nullptr || length <= 0)
        return;
    TTF_Font* font = FindFont(surface->face, surface->points);
    if (font == nullptr)
        return;
    int pen = x;
    Rect written = {0, 0, 0, 0};
    for (uint32_t c : CodePoints(bytes, length)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (!Printable(c) || TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0)
            continue;
        if (SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, c, {255, 255, 255, 255})) {
            // SDL_ttf renders a glyph that reaches left of the pen shifted to start at x = 0.
            int left = pen + std::min(minX, 0);
            written = UniteRects(written, BlendGlyph(surface, left, y, glyph, surface->textColour));
            SDL_FreeSurface(glyph);
        }
        pen += advance;
    }
    MarkDirty(surface, written.Left, written.Top, written.Right, written.Bottom);
}

int TextWidth(FontFace face, int points, const char* bytes, int length) {
    TTF_Font* font = FindFont(face, points);
    if (font == nullptr || bytes == nullptr || length <= 0)
        return 0;
    int width = 0;
    for (uint32_t c : CodePoints(bytes, length)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (Printable(c) && TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) == 0)
            width += advance;
    }
    return width;
}

int TextLineHeight(FontFace face, int points) {
    TTF_Font* font = FindFont(face, points);
    return font != nullptr ? TTF_FontHeight(font) : points * 4 / 3;
}

void WriteText(Surface* surface, int x, int y, const char* text) {
    if (surface == nullptr || text == nullptr)
        return;
    WriteBytes(surface, x, y, text, static_cast<int>(std::strlen(text)));
}

void WriteTextWithin(Surface* surface, int x, int y, const char* bytes, int length, Rect within) {
    if (surface == nullptr || bytes == nullptr)
        return;
    SDL_Rect kept;
    SDL_GetClipRect(surface->pixels, &kept);
    SDL_Rect clip = {within.Left, within.Top, within.Right - within.Left,
                     within.Bottom - within.Top};
    SDL_SetClipRect(surface->pixels, &clip);
    WriteBytes(surface, x, y, bytes, length);
    SDL_SetClipRect(surface->pixels, &kept);
}

void WriteNumber(Surface* surface, int x, int y, int32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%" PRId32, value);
    WriteText(surface, x, y, digits);
}

void WriteTextClipped(Surface* surface, int x, int y, const char* text, int right) {
    if (surface == nullptr || text == nullptr)
        return;
    WriteTextWithin(surface, x, y, text, static_cast<int>(std::strlen(text)),
                    {0, 0, std::max(0, right), SurfaceHeight(surface)});
}
