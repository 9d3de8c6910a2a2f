// Fonts, the glyph cache and Windows-1251. "Verdana" and "Verdana Bold" are resolved through
// fontconfig to the best installed face; sizes are desktop points at 96 dpi.
// Each byte's glyph is rendered once per face and size, kept as coverage, and then only blended
// in the surface's colour, so writing text during play allocates nothing once a glyph has been
// seen. (SDL's own alpha blit is not used: its SIMD path darkens uncovered pixels by one step.)
#include "platform/internal.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <locale.h>
#include <malloc.h>
#include <vector>

// ---- Windows-1251 ------------------------------------------------------------------------

// Unicode code points of the bytes 0x80..0xFF; 0 marks 0x98, the one byte with no character.
static const uint16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

static uint32_t Cp1251ToCodePoint(uint8_t byte) {
    return byte < 0x80 ? byte : Cp1251High[byte - 0x80];
}

// The byte for a code point, or -1 when Windows-1251 has none.
static int CodePointToCp1251(uint32_t c) {
    if (c < 0x80)
        return static_cast<int>(c);
    for (int i = 0; i < 128; i++) {
        if (Cp1251High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// glibc transliterates by the tables of the current LC_CTYPE: under "C" it knows no accented
// letter, and a German locale writes u-umlaut as "ue". The conversion therefore always runs in
// the C.UTF-8 locale, which every glibc system carries, so that a name comes out the same
// whatever the player's locale (without it, in the player's own).
static locale_t TransliterationLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

// Appends the closest Windows-1251 spelling of one character given as UTF-8: its letters
// without their accents (e to e, sharp s to ss), nothing for a combining accent alone, '?' for
// a character that has none.
static void AppendTransliteration(std::string& out, const uint8_t* character, size_t length) {
    const char Unknown = '?';
    iconv_t converter = iconv_open("CP1251//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        out.push_back(Unknown);
        return;
    }
    locale_t wanted = TransliterationLocale();
    bool switched = wanted != static_cast<locale_t>(0);
    locale_t previous = switched ? uselocale(wanted) : static_cast<locale_t>(0);
    char in[4];
    std::memcpy(in, character, length);
    char spelled[16]; // the longest transliterations glibc knows are a few letters
    char* inPointer = in;
    char* outPointer = spelled;
    size_t inLeft = length, outLeft = sizeof spelled;
    size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    if (switched && previous != static_cast<locale_t>(0))
        uselocale(previous);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) {
        out.push_back(Unknown);
        return;
    }
    out.append(spelled, static_cast<size_t>(outPointer - spelled));
}

std::string Utf8ToCp1251(const char* utf8) {
    std::string out;
    if (utf8 == nullptr)
        return out;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(utf8);
    while (*p != 0) {
        const uint8_t* character = p;
        uint32_t c;
        int more;
        if (*p < 0x80) {
            c = *p;
            more = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            c = *p & 0x1F;
            more = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            c = *p & 0x0F;
            more = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            c = *p & 0x07;
            more = 3;
        } else {
            p++; // a stray continuation or invalid byte
            continue;
        }
        p++;
        bool valid = true;
        for (int i = 0; i < more; i++) {
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
            p++;
        }
        if (!valid)
            continue;
        int byte = CodePointToCp1251(c);
        if (byte >= 0)
            out.push_back(static_cast<char>(byte));
        else
            AppendTransliteration(out, character, static_cast<size_t>(p - character));
    }
    return out;
}

std::string Cp1251ToUtf8(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        uint32_t c = Cp1251ToCodePoint(static_cast<uint8_t>(ch));
        if (c == 0 && ch != 0)
            continue;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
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
// of its own (about 100 kB), and the glyphs are rendered only once per size anyway (FindGlyph).
struct OpenedFace {
    bool tried = false;
    TTF_Font* font = nullptr; // nullptr when it cannot be opened
    int points = 0;           // the size the font is set to
};

struct Glyph {
    bool ready = false;
    std::vector<uint8_t> coverage; // alpha of each pixel, width x height; empty for no pixels
    int width = 0, height = 0;
    int offsetX = 0; // where the coverage's left edge lies from the pen
    int advance = 0;
};

// The glyphs of one face and size. The colour is applied as they are blended, so one set
// serves every colour.
struct GlyphSet {
    FontFace face;
    int points;
    Glyph glyphs[256];
};

static FaceFile faceFiles[FontFaceCount];
static OpenedFace openedFaces[FontFaceCount];
static std::vector<GlyphSet*> glyphSets;
static GlyphSet* lastSet;
static bool ttfStarted;
// fontconfig keeps its configuration until FcFini; without it some of it counts as leaked.
static bool fontconfigStarted;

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
    if (fontconfigStarted) {
        FcFini();
        fontconfigStarted = false;
    }
    malloc_trim(0);
    return any;
}

void CloseFonts() {
    for (GlyphSet* set : glyphSets)
        delete set;
    glyphSets.clear();
    lastSet = nullptr;
    for (OpenedFace& opened : openedFaces) {
        if (opened.font != nullptr)
            TTF_CloseFont(opened.font);
        opened = OpenedFace();
    }
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
    if (fontconfigStarted) {
        FcFini();
        fontconfigStarted = false;
    }
}

static GlyphSet* FindSet(FontFace face, int points) {
    if (lastSet != nullptr && lastSet->face == face && lastSet->points == points)
        return lastSet;
    for (GlyphSet* set : glyphSets) {
        if (set->face == face && set->points == points)
            return lastSet = set;
    }
    GlyphSet* set = new GlyphSet;
    set->face = face;
    set->points = points;
    glyphSets.push_back(set);
    return lastSet = set;
}

static const Glyph& FindGlyph(GlyphSet* set, uint8_t byte) {
    Glyph& glyph = set->glyphs[byte];
    if (glyph.ready)
        return glyph;
    glyph.ready = true;
    uint32_t c = Cp1251ToCodePoint(byte);
    if (c < 0x20 || c == 0x7F || c == 0)
        return glyph;
    TTF_Font* font = FindFont(set->face, set->points);
    if (font == nullptr)
        return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    glyph.advance = advance;
    SDL_Surface* image = TTF_RenderGlyph32_Blended(font, c, {255, 255, 255, 255});
    if (image == nullptr)
        return glyph;
    // SDL_ttf renders a glyph that reaches left of the pen shifted to start at x = 0.
    glyph.offsetX = minX < 0 ? minX : 0;
    glyph.width = image->w;
    glyph.height = image->h;
    glyph.coverage.resize(static_cast<size_t>(image->w) * image->h);
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(image->pixels) + static_cast<size_t>(y) * image->pitch);
        for (int x = 0; x < image->w; x++) {
            uint8_t red, green, blue, alpha;
            SDL_GetRGBA(row[x], image->format, &red, &green, &blue, &alpha);
            glyph.coverage[static_cast<size_t>(y) * image->w + x] = alpha;
        }
    }
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
    return glyph;
}

// Blends one glyph in colour rgb with its coverage's top-left at (left, top), inside the
// target's clip rectangle, and returns the rectangle it wrote. Exact: a pixel the glyph does not
// cover is left as it is, and a fully covered one takes the colour.
static Rect BlendGlyph(Surface* target, int left, int top, const Glyph& glyph, uint32_t rgb) {
    SDL_Surface* p = target->pixels;
    if (p->format->BytesPerPixel != 4)
        return {0, 0, 0, 0};
    const SDL_Rect& clip = p->clip_rect;
    int x0 = std::max(left, clip.x), x1 = std::min(left + glyph.width, clip.x + clip.w);
    int y0 = std::max(top, clip.y), y1 = std::min(top + glyph.height, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1)
        return {0, 0, 0, 0};
    bool native = p->format->format == SurfacePixelFormat;
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const uint32_t solid = native ? rgb : SDL_MapRGB(p->format, r, g, b);
    for (int y = y0; y < y1; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) +
                                                    static_cast<size_t>(y) * p->pitch);
        const uint8_t* coverage = &glyph.coverage[static_cast<size_t>(y - top) * glyph.width];
        for (int x = x0; x < x1; x++) {
            uint32_t a = coverage[x - left];
            if (a == 0)
                continue;
            if (a == 255) {
                row[x] = solid;
                continue;
            }
            uint8_t dr, dg, db;
            if (native) {
                dr = static_cast<uint8_t>(row[x] >> 16);
                dg = static_cast<uint8_t>(row[x] >> 8);
                db = static_cast<uint8_t>(row[x]);
            } else {
                SDL_GetRGB(row[x], p->format, &dr, &dg, &db);
            }
            uint32_t nr = (r * a + dr * (255 - a) + 127) / 255;
            uint32_t ng = (g * a + dg * (255 - a) + 127) / 255;
            uint32_t nb = (b * a + db * (255 - a) + 127) / 255;
            row[x] = native ? (nr << 16) | (ng << 8) | nb
                            : SDL_MapRGB(p->format, static_cast<Uint8>(nr), static_cast<Uint8>(ng),
                                         static_cast<Uint8>(nb));
        }
    }
    return {x0, y0, x1, y1};
}

// Text in the surface's own style, inside its clip rectangle.
static void WriteBytes(Surface* surface, int x, int y, const char* bytes, int length) {
    if (surface == nullptr || bytes == nullptr || !ExpandPicture(surface))
        return;
    GlyphSet* set = FindSet(surface->face, surface->points);
    uint32_t rgb = surface->textColour;
    int pen = x;
    Rect written = {0, 0, 0, 0};
    for (int i = 0; i < length; i++) {
        const Glyph& glyph = FindGlyph(set, static_cast<uint8_t>(bytes[i]));
        if (!glyph.coverage.empty())
            written = UniteRects(
                written, BlendGlyph(surface, pen + glyph.offsetX, y, glyph, rgb & 0xFFFFFF));
        pen += glyph.advance;
    }
    MarkDirty(surface, written.Left, written.Top, written.Right, written.Bottom);
}

int TextWidth(FontFace face, int points, const char* bytes, int length) {
    GlyphSet* set = FindSet(face, points);
    int width = 0;
    for (int i = 0; i < length; i++)
        width += FindGlyph(set, static_cast<uint8_t>(bytes[i])).advance;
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
    // Expanded first: a compact picture gets new pixels, which would not keep the clip.
    if (surface == nullptr || bytes == nullptr || !ExpandPicture(surface))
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
