// The platform layer on its own: surfaces, pictures and text, what a present copies to the window,
// the window's icon, the program's work on the virtual clock and the reading of UTF-8.
// Headless but for the icon, which needs SDL's driver that shows nothing.
#include "core/core.h"
#include "platform/platform.h"
#include "tests/bad_pictures.h"
#include "tests/harness.h"
#include "tests/surface_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// ---- Surfaces ----------------------------------------------------------------------------

// A picture whose every pixel has its own colour, with no colour 0x000000.
Surface* Numbered(int width, int height) {
    // The row goes into the red byte and the column into the green one, both counted from 1, with
    // 0x33 in blue: pixel (2, 1) is 0x020333. The colours stay distinct up to 255 columns and 255
    // rows, and none is the 0x000001 that the clipping tests use as background.
    Surface* surface = MakeSurface(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            SetPixel(surface, x, y, 0x010000u * (y + 1) + 0x000100u * (x + 1) + 0x33);
    return surface;
}

// Reads row by row from the top, so pixel (x, y) lands at index y * width + x and two surfaces of
// one size can be compared index by index.
std::vector<uint32_t> Pixels(const Surface* surface) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < SurfaceHeight(surface); y++)
        for (int x = 0; x < SurfaceWidth(surface); x++)
            pixels.push_back(GetPixel(surface, x, y));
    return pixels;
}

TEST(Surfaces, ATransparentPictureLeavesTheTargetWhereItHasItsBottomLeftColour) {
    const uint32_t key = 0x00FF00, target = 0x123456;
    // 3 x 3 picture: K marks the key colour (the bottom-left pixel).
    const char* rows[] = {"RKB", "KRK", "KBR"};
    Surface* picture = MakeSurface(3, 3);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++)
            SetPixel(picture, x, y,
                     rows[y][x] == 'K'   ? key
                     : rows[y][x] == 'R' ? 0xFF0000
                                         : 0x0000FF);
    // Both cases draw the same pixels and differ only in the call to SetTransparent; the opaque
    // one shows that the key colour is copied like any other until transparency is asked for.
    struct Case {
        bool transparent;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        // A fresh copy for each case keeps transparency off the source picture. The source has to
        // stay opaque, or this Draw would leave out the key pixels that the copy needs.
        Surface* picture2 = MakeSurface(3, 3);
        Draw(picture2, 0, 0, picture);
        if (c.transparent)
            SetTransparent(picture2);
        Surface* board = Filled(5, 5, target);
        Draw(board, 1, 1, picture2);
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < 3; x++) {
                uint32_t own = GetPixel(picture2, x, y);
                // With transparency on, the K at the picture's bottom left, (0, 2), must leave
                // 0x123456 at board (1, 3), while the R at (0, 0) must put 0xFF0000 at board (1,
                // 1).
                uint32_t expected = c.transparent && own == key ? target : own;
                EXPECT_EQ(GetPixel(board, x + 1, y + 1), expected)
                    << "transparent " << c.transparent << " at " << x << "," << y;
            }
        }
        // The 3 x 3 picture at (1, 1) leaves a border one pixel wide on the 5 x 5 board, and these
        // two corners of it must be untouched.
        EXPECT_EQ(GetPixel(board, 0, 0), target);
        EXPECT_EQ(GetPixel(board, 4, 4), target);
        ReleaseSurface(board);
        ReleaseSurface(picture2);
    }
    ReleaseSurface(picture);
}

TEST(Surfaces, DrawClipsAtEveryEdge) {
    const int w = 10, h = 8, pw = 4, ph = 3;
    const uint32_t background = 0x000001;
    struct Case {
        // The places cover a picture wholly inside, one cut by each edge and by each corner, one
        // that just misses each edge (x = -4 is its own width, x = 10 the target's), and two far
        // outside.
        int x, y;
    } cases[] = {{3, 2},  {-2, 2}, {8, 2},  {3, -1}, {3, 6}, {-2, -1},   {8, 6},   {-2, 6},
                 {8, -1}, {-4, 0}, {10, 0}, {0, -3}, {0, 8}, {-50, -50}, {50, 50}, {0, 0}};
    Surface* picture = Numbered(pw, ph);
    for (const Case& c : cases) {
        Surface* target = Filled(w, h, background);
        Draw(target, c.x, c.y, picture);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                // The whole target is checked, so a pixel drawn outside the picture's place fails
                // as surely as a missing one. At (-2, -1), target pixel (0, 0) must show picture
                // pixel (2, 1).
                bool inside = x >= c.x && x < c.x + pw && y >= c.y && y < c.y + ph;
                uint32_t expected = inside ? GetPixel(picture, x - c.x, y - c.y) : background;
                ASSERT_EQ(GetPixel(target, x, y), expected)
                    << "picture at " << c.x << "," << c.y << ", pixel " << x << "," << y;
            }
        }
        ReleaseSurface(target);
    }
    ReleaseSurface(picture);
}

// Each channel moves the share of the way to the colour asked for, only where the part lands,
// clipped at the target's edges; share 0 is a plain copy.
TEST(Surfaces, ATintedPartMovesEachChannelTowardsTheColourWhereThePartLands) {
    const int w = 6, h = 5;
    const uint32_t background = 0x000001;
    // Right and Bottom are exclusive, so this is the 2 x 2 block from (1, 1) to (2, 2). It starts
    // away from the picture's corner, so a draw that ignored the part's offset would show the
    // wrong pixels.
    const Rect part = {1, 1, 3, 3};
    struct Case {
        // The first two places hold the whole part, the third cuts it at the left and bottom edges
        // and the last at the right edge. Each case brings its own rule for the expected colour,
        // so the test does not lean on the blending code it checks.
        int x, y;
        uint32_t towards;
        double share;
        uint32_t (*expected)(uint32_t);
    } cases[] = {
        {2, 1, ColourBlack, 0.0, [](uint32_t p) { return p; }},
        {2, 1, ColourWhite, 1.0, [](uint32_t) { return 0xFFFFFFu; }},
        {-1, 4, ColourBlack, 1.0, [](uint32_t) { return 0x000000u; }},
        {5, 0, 0x8000FF, 0.5,
         [](uint32_t p) {
             // The casts let the difference go below zero when a channel falls; unsigned
             // subtraction would wrap before the halving. Picture pixel (1, 1), 0x020233, moves
             // towards 0x8000FF as red 2 + 63, green 2 - 1 and blue 51 + 102, giving 0x410199.
             auto half = [](uint32_t from, uint32_t to) {
                 return from + (int(to) - int(from)) / 2;
             };
             return half(p >> 16 & 0xFF, 0x80) << 16 | half(p >> 8 & 0xFF, 0x00) << 8 |
                    half(p & 0xFF, 0xFF);
         }},
    };
    Surface* picture = Numbered(4, 3);
    for (const Case& c : cases) {
        Surface* target = Filled(w, h, background);
        DrawPartTinted(target, c.x, c.y, picture, part, c.towards, c.share);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                // Goes back from the target pixel to the picture pixel that should land on it. For
                // the part at (-1, 4), target (0, 4) comes from picture (2, 1) and is the only
                // pixel that may change.
                int px = x - c.x + part.Left, py = y - c.y + part.Top;
                bool inside =
                    px >= part.Left && px < part.Right && py >= part.Top && py < part.Bottom;
                uint32_t expected = inside ? c.expected(GetPixel(picture, px, py)) : background;
                ASSERT_EQ(GetPixel(target, x, y), expected)
                    << "part at " << c.x << "," << c.y << ", pixel " << x << "," << y;
            }
        }
        ReleaseSurface(target);
    }
    ReleaseSurface(picture);
}

TEST(Surfaces, APictureSavedAndLoadedAgainKeepsEveryPixel) {
    Surface* picture = Numbered(37, 11);
    std::string folder = MakeTemporaryFolder();
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/picture.bmp";
    ASSERT_TRUE(SaveBmp(picture, path.c_str()));
    Surface* loaded = LoadPicture(path.c_str(), 37, 11);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SurfaceWidth(loaded), 37);
    EXPECT_EQ(SurfaceHeight(loaded), 11);
    // The sizes are compared first because the pixel lists are flat: a 11 x 37 picture would give
    // a list just as long as a 37 x 11 one.
    EXPECT_EQ(Pixels(loaded), Pixels(picture));
    std::remove(path.c_str());
    // The file is gone by now, so this load must fail although the same path loaded a moment ago.
    // No problem variable is passed here, so a failure must also work for a caller who does not
    // ask for the reason.
    EXPECT_EQ(LoadPicture(path.c_str(), 37, 11), nullptr);
    EXPECT_EQ(LoadPicture("/nonexistent/picture.bmp", 37, 11), nullptr);
    ReleaseSurface(loaded);
    ReleaseSurface(picture);
    // The release clears the caller's own variable, so no stale pointer is left behind.
    EXPECT_EQ(picture, nullptr);
    ReleaseSurface(picture); // a second release of the same variable is harmless
}

// Anything but the picture asked for is refused before its pixels are read, with the reason: a
// hostile header costs no memory, and a FIFO is never waited on.
TEST(Surfaces, AnythingButAPictureOfTheSizeAskedForIsRefusedWithTheReason) {
    const int Side = 20;
    const std::string right = BlackPicture(Side, Side);
    // A complete 14-byte file header and 12-byte core header, 26 bytes in all, with no pixels
    // behind them. This header stores its sizes in 16 bits, and 40000 fits there only when read as
    // unsigned.
    const std::string oldestHeader = "BM" + Bytes32(26) + Bytes32(0) + Bytes32(26) + Bytes32(12) +
                                     Bytes16(40000) + Bytes16(40000) + Bytes16(1) + Bytes16(24);
    enum Kind { File, Fifo, Folder, Nothing };
    // A wrong size must be reported as the file declares it, without the sign that marks a picture
    // stored top row first. The lowest height, INT32_MIN, therefore becomes 2147483648, which 32
    // signed bits cannot hold; hence the 64-bit fields.
    struct Case {
        const char* what;
        Kind kind;
        std::string bytes;
        PictureFault fault;
        int64_t width, height; // as declared, when the size is wrong
    } cases[] = {
        {"the size asked for", File, right, PictureFault::None, 0, 0},
        {"stored top row first", File, BlackPicture(Side, -Side), PictureFault::None, 0, 0},
        {"a column more", File, BlackPicture(Side + 1, Side), PictureFault::WrongSize, 21, 20},
        {"a row less", File, BlackPicture(Side, Side - 1), PictureFault::WrongSize, 20, 19},
        {"1 kB of RLE declaring 40000 x 40000", File, HostileRlePicture(), PictureFault::WrongSize,
         40000, 40000},
        {"the oldest header declaring 40000 x 40000", File, oldestHeader, PictureFault::WrongSize,
         40000, 40000},
        {"the lowest height", File, BmpHeaders(Side, INT32_MIN, 24, BmpUncompressed),
         PictureFault::WrongSize, 20, 2147483648},
        {"cut short", File, right.substr(0, right.size() / 2), PictureFault::Unreadable, 0, 0},
        {"no header", File, "BM", PictureFault::Unreadable, 0, 0},
        {"no BMP", File, "P6\n20 20\n255\n" + std::string(1200, '\0'), PictureFault::Unreadable, 0,
         0},
        {"far longer than its pixels", File, right + std::string(1 << 20, '\0'),
         PictureFault::Unreadable, 0, 0},
        {"a FIFO", Fifo, "", PictureFault::NotRegularFile, 0, 0},
        {"a folder", Folder, "", PictureFault::NotRegularFile, 0, 0},
        {"missing", Nothing, "", PictureFault::Missing, 0, 0},
    };
    std::string folder = MakeTemporaryFolder();
    ASSERT_FALSE(folder.empty());
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number gives every case a path of its own, so nothing left by an earlier case can
        // stand where the missing file is looked for.
        std::string path = folder + "/picture" + std::to_string(made++) + ".bmp";
        if (c.kind == File) {
            std::ofstream(path, std::ios::binary) << c.bytes;
        } else if (c.kind == Fifo) {
            // Nobody ever writes to this FIFO, so a plain blocking open for reading would hang the
            // test here instead of failing it.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (c.kind == Folder) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        }
        PictureProblem problem;
        Surface* picture = LoadPicture(path.c_str(), Side, Side, &problem);
        // The fault is checked on success too: a picture that loads must report None.
        EXPECT_EQ(problem.Fault, c.fault) << PictureProblemText(problem);
        EXPECT_EQ(picture != nullptr, c.fault == PictureFault::None);
        // A refused picture is null, and asking a null surface for its size must give 0 rather
        // than crash.
        EXPECT_EQ(SurfaceWidth(picture), picture ? Side : 0);
        EXPECT_EQ(SurfaceHeight(picture), picture ? Side : 0);
        if (c.fault == PictureFault::WrongSize) {
            EXPECT_EQ(problem.Width, c.width);
            EXPECT_EQ(problem.Height, c.height);
        }
        ReleaseSurface(picture);
    }
}

// ---- Text --------------------------------------------------------------------------------

struct Box {
    // Starts inside out, so the first differing pixel sets all four sides through min and max.
    // When nothing differs the box stays that way: left and top are huge and the height is
    // negative, so the tests' bounds fail instead of passing on blank text.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The bounding box of the pixels that differ from colour.
Box ChangedBox(const Surface* surface, uint32_t colour) {
    Box box;
    for (int y = 0; y < SurfaceHeight(surface); y++) {
        for (int x = 0; x < SurfaceWidth(surface); x++) {
            if (GetPixel(surface, x, y) != colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // One past the pixel, so that right - left and bottom - top are the width and
                // height.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

TEST(Text, ANewSurfaceWritesBlackText) {
    Surface* surface = Filled(200, 40, ColourWhite);
    WriteText(surface, 5, 5, "Congratulations!");
    bool black = false;
    for (uint32_t pixel : Pixels(surface)) {
        // Black text blended into white gives equal channels at any coverage, so a coloured pixel
        // would mean a text colour other than black or smoothing that treats the channels apart.
        uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        ASSERT_TRUE(r == g && g == b) << std::hex << pixel << " is not a grey";
        // Faint greys alone would not prove the colour; at least one pixel must be fully covered
        // and come out as pure black.
        black = black || pixel == ColourBlack;
    }
    EXPECT_TRUE(black);
    ReleaseSurface(surface);
}

TEST(Text, OnlyTheGlyphsPixelsChangeAndTheFirstCellStartsAtThePoint) {
    struct Case {
        FontFace face;
        int points;
        uint32_t colour;
        const char* text;
    } cases[] = {{FontVerdanaBold, 9, ColourWhite, "You have TOP20 score."},
                 {FontVerdana, 10, ColourBlack, "Enter your name:"},
                 {FontVerdanaBold, 12, 0xFF0000, "1234567890"},
                 {FontVerdana, 18, ColourWhite, "-42"}};
    for (const Case& c : cases) {
        // The glyph mask: the text on a background of another colour.
        uint32_t other = c.colour == ColourBlack ? ColourWhite : ColourBlack;
        // The plain background must differ from the text's colour or the glyphs could not be told
        // from it: black text goes on white, and the other colours go on black.
        Surface* plain = Filled(300, 60, other);
        SetFont(plain, c.face, c.points);
        SetTextColour(plain, c.colour);
        WriteText(plain, 10, 10, c.text);
        Box box = ChangedBox(plain, other);
        // The one pixel to the left allows for a glyph that reaches slightly past its origin. The
        // upper bounds further down keep the text from starting more than about one letter away
        // from the point.
        EXPECT_GE(box.left, 10 - 1) << c.text;
        EXPECT_GE(box.top, 10) << c.text << ": nothing above the first cell's top";
        EXPECT_LE(box.top, 10 + c.points) << c.text;
        EXPECT_LT(box.left, 10 + c.points) << c.text;

        // The second surface has the same size, font and position, so index i means the same pixel
        // in all three lists. With its varied background, a filled box behind the letters would
        // show as changed pixels that the mask does not cover.
        Surface* patterned = Numbered(300, 60);
        std::vector<uint32_t> before = Pixels(patterned);
        SetFont(patterned, c.face, c.points);
        SetTextColour(patterned, c.colour);
        WriteText(patterned, 10, 10, c.text);
        std::vector<uint32_t> after = Pixels(patterned), mask = Pixels(plain);
        for (size_t i = 0; i < after.size(); i++) {
            if (mask[i] == other) {
                ASSERT_EQ(after[i], before[i]) << c.text << ": pixel " << i << " is no glyph's";
            }
        }
        EXPECT_NE(after, before);
        ReleaseSurface(patterned);
        ReleaseSurface(plain);
    }
}

TEST(Text, PointsAreDesktopPointsAt96Dpi) {
    // The capital H of the face stands about 0.73 em high; 9 points are 12 pixels, 18 are 24.
    struct Case {
        // A point is 1/72 inch, so at 96 dots per inch 9 points are 9 * 96 / 72 = 12 pixels.
        int points, em;
    } cases[] = {{9, 12}, {18, 24}};
    for (const Case& c : cases) {
        Surface* surface = Filled(100, 60, ColourWhite);
        SetFont(surface, FontVerdana, c.points);
        WriteText(surface, 5, 5, "H");
        Box box = ChangedBox(surface, ColourWhite);
        int height = box.bottom - box.top;
        // Scaling by 100 keeps the bounds in whole numbers. For 12 pixels per em the H must be 8
        // or 9 pixels high, for 24 it must be 16 to 19. Were 9 points taken as 9 pixels, the H
        // would be about 7 high and fail.
        EXPECT_GE(height * 100, c.em * 65) << c.points << " pt";
        EXPECT_LE(height * 100, c.em * 80) << c.points << " pt";
        ReleaseSurface(surface);
    }
}

TEST(Text, NumbersAreWrittenInPlainDecimal) {
    struct Case {
        // The two extremes matter most: INT32_MIN has no positive counterpart in 32 bits, so
        // writing it by negating the value first would overflow.
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-45, "-45"},
                 {123456, "123456"},
                 {INT32_MIN, "-2147483648"},
                 {INT32_MAX, "2147483647"}};
    for (const Case& c : cases) {
        Surface* number = Filled(150, 20, ColourWhite);
        Surface* text = Filled(150, 20, ColourWhite);
        // Both surfaces keep their default font and colour and start at the same point, so equal
        // strings must give equal pixels, and the digits need not be read back from the picture.
        WriteNumber(number, 2, 2, c.value);
        WriteText(text, 2, 2, c.text);
        EXPECT_EQ(Pixels(number), Pixels(text)) << c.text;
        ReleaseSurface(number);
        ReleaseSurface(text);
    }
}

// The bold face writes wider letters than the regular one; a bold face that failed to open
// writes none at all.
TEST(Text, BothFacesAreFound) {
    ASSERT_TRUE(OpenFonts());
    const char* word = "Brixolor";
    // The 8 is the length of the word. Size and word are the same for both faces, so only the face
    // can make the widths differ.
    int regular = TextWidth(FontVerdana, 12, word, 8);
    EXPECT_GT(regular, 0);
    EXPECT_GT(TextWidth(FontVerdanaBold, 12, word, 8), regular);
}

// ---- Presents ----------------------------------------------------------------------------

TEST(Present, OnlyAChangedBackBufferIsCopied) {
    Surface* back = Filled(WindowWidth, WindowHeight, ColourWhite);
    // The counter is not tied to this surface and may already have moved, so the test compares
    // against its value at the start rather than against 0.
    uint64_t copies = PresentCopyCount();
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies + 1) << "the first present copies";
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies + 1) << "nothing changed";
    SetPixel(back, 5, 5, ColourBlack);
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies + 2);
    // Writing text must mark the surface as changed just as SetPixel does. The two presents that
    // follow may add only one copy between them, since the first one leaves the surface clean.
    WriteText(back, 10, 10, "1");
    PresentSurface(back);
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies + 3);
    ReleaseSurface(back);
}

// A frame drawn again with the same pixels leaves the back buffer clean, so nothing is copied;
// a changed picture, a changed back buffer and a draw elsewhere still reach the window.
TEST(Present, RedrawingTheSamePixelsCopiesNothing) {
    Surface* back = Filled(WindowWidth, WindowHeight, ColourWhite);
    Surface* tile = Filled(20, 20, ColourBlack);
    Draw(back, 10, 10, tile);
    PresentSurface(back);
    // Taken after the tile has been drawn and presented once, so from here a copy can come only
    // from what the test does next.
    uint64_t copies = PresentCopyCount();
    Draw(back, 10, 10, tile);
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies) << "the same picture at the same place";
    // A different surface with equal pixels: recognising the tile by its address would not be
    // enough to leave the back buffer clean.
    Surface* sameTile = Filled(20, 20, ColourBlack);
    Draw(back, 10, 10, sameTile);
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies) << "another picture of the same pixels";
    // The tile lies at (10, 10), so its pixel (3, 4) appears at (13, 14) in the back buffer.
    // Surface and place are the same as before, and the draw must still notice the new content.
    SetPixel(tile, 3, 4, ColourWhite);
    Draw(back, 10, 10, tile);
    EXPECT_EQ(GetPixel(back, 13, 14), ColourWhite) << "a changed picture is drawn";
    PresentSurface(back);
    EXPECT_EQ(PresentCopyCount(), copies + 1);
    // Now the tile is unchanged but the back buffer under it is not. A draw skipped because this
    // tile was the last one drawn here would leave the black pixel standing.
    SetPixel(back, 13, 14, ColourBlack);
    Draw(back, 10, 10, tile);
    EXPECT_EQ(GetPixel(back, 13, 14), ColourWhite) << "a changed back buffer is drawn over";
    Draw(back, 40, 10, tile);
    EXPECT_EQ(GetPixel(back, 43, 14), ColourWhite) << "the same picture elsewhere";
    ReleaseSurface(sameTile);
    ReleaseSurface(tile);
    ReleaseSurface(back);
}

// ---- The window's icon -------------------------------------------------------------------

// X ends the program when it is handed an icon of 2048 x 2048 pixels: an icon of more than 1024
// pixels across or down is left out, and so is a FIFO, without waiting on it. The window is on
// SDL's driver that shows nothing, which takes an icon as a real one does.
TEST(WindowIcon, OneOfMoreThan1024PixelsAcrossOrDownIsLeftOut) {
    // SDL picks its video driver when video starts, so this has to come before the window is
    // opened. The last argument replaces a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(OpenWindow("Brixolor", "Brixolor", false));
    std::string folder = MakeTemporaryFolder();
    ASSERT_FALSE(folder.empty());
    struct Case {
        // The limit holds for each side and not for the area: 1024 x 1024 is accepted with over a
        // million pixels, while 1025 x 1 is refused with only 1025.
        int width, height;
        PictureFault fault;
    } cases[] = {{64, 64, PictureFault::None},
                 {1024, 1024, PictureFault::None},
                 {1025, 1, PictureFault::WrongSize},
                 {1, 1025, PictureFault::WrongSize}};
    for (const Case& c : cases) {
        std::string path =
            folder + "/icon" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".bmp";
        // Widening the first factor makes the whole product a size_t. The top byte, 0xFF, is the
        // alpha of an opaque pixel.
        std::vector<uint32_t> pixels(size_t(c.width) * c.height, 0xFF336699);
        ASSERT_TRUE(SaveArgbBmp(pixels.data(), c.width, c.height, path.c_str()));
        PictureProblem problem;
        EXPECT_EQ(SetWindowIcon(path.c_str(), &problem), c.fault == PictureFault::None)
            << c.width << " x " << c.height;
        EXPECT_EQ(problem.Fault, c.fault) << c.width << " x " << c.height;
    }
    std::string fifo = folder + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One variable serves both calls below, so the second must replace the fault left by the
    // first: NotRegularFile becomes Missing.
    PictureProblem problem;
    EXPECT_FALSE(SetWindowIcon(fifo.c_str(), &problem));
    EXPECT_EQ(problem.Fault, PictureFault::NotRegularFile);
    EXPECT_FALSE(SetWindowIcon((folder + "/missing.bmp").c_str(), &problem));
    EXPECT_EQ(problem.Fault, PictureFault::Missing);
    CloseWindow();
}

// ---- UTF-8 -------------------------------------------------------------------------------

// Each case: the bytes, and the characters read from them, 0 for a byte skipped as no character.
TEST(Utf8, ReadsCharactersAndSkipsWhatIsNoCharacterOneByteAtATime) {
    // The invalid sequences sit just outside what UTF-8 allows: C0 80 and E0 80 80 would be long
    // spellings of U+0000, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000. The text
    // with a zero byte is built with its length, since a plain literal would end at that byte, and
    // D0 is kept in a literal apart from A, which would otherwise be read as another hex digit.
    struct Case {
        std::string bytes;
        std::vector<uint32_t> read;
    } cases[] = {
        {"Ivan", {'I', 'v', 'a', 'n'}},
        {"Пё", {0x41F, 0x451}},
        {"€😀", {0x20AC, 0x1F600}},
        {std::string("a\0b", 3), {'a', 0, 'b'}},
        {"\xFF\xC0x", {0, 0, 'x'}}, // bytes no character starts with
        {"\x80\xBF", {0, 0}},       // stray continuation bytes
        {"\xD0", {0}},              // cut short at the end
        {"\xE2\x82", {0, 0}},       // cut short: each byte alone
        {"\xD0"
         "A",
         {0, 'A'}},                                // a lead byte without its continuation
        {"\xC0\x80\xE0\x80\x80", {0, 0, 0, 0, 0}}, // overlong forms
        {"\xED\xA0\x80", {0, 0, 0}},               // a surrogate
        {"\xF4\x90\x80\x80", {0, 0, 0, 0}},        // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> read;
        const int length = static_cast<int>(c.bytes.size());
        int at = 0;
        // The loop ends only because NextCharacter moves the position on at every call, by one
        // byte when it finds no character. Reading a lone D0 must not step past the length, and
        // after D0 the A must still be read as itself.
        while (at < length) {
            uint32_t character = 0;
            bool valid = NextCharacter(c.bytes.data(), length, &at, &character);
            read.push_back(valid ? character : 0);
        }
        EXPECT_EQ(read, c.read) << c.bytes;
    }
}

} // namespace
