// The committed pictures: sizes, the balls' shared outline and clear margins, the colours in
// their order, the buttons painted where they are clicked, and the boxes the games repaint from
// one picture matching where they are painted in the others.
#include "platform/platform.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Mean {
    double R = 0, G = 0, B = 0;
};

struct PictureSize {
    const char* File;
    int Width, Height;
};

// Every file of images/: a block fills a well cell, a ball and the empty cell a board cell, the
// screens the window; the window's icon is the theme's 64-pixel one.
const PictureSize AllPictures[] = {
    {"redblock.bmp", 20, 20},       {"magentablock.bmp", 20, 20},   {"blueblock.bmp", 20, 20},
    {"yellowblock.bmp", 20, 20},    {"lightblueblock.bmp", 20, 20}, {"brownblock.bmp", 20, 20},
    {"greenblock.bmp", 20, 20},     {"cell7.bmp", 45, 45},          {"redball1.bmp", 45, 45},
    {"magball1.bmp", 45, 45},       {"blueball1.bmp", 45, 45},      {"yellowball1.bmp", 45, 45},
    {"lightblueball1.bmp", 45, 45}, {"brownball1.bmp", 45, 45},     {"greenball1.bmp", 45, 45},
    {"firstscreen.bmp", 640, 480},  {"tetrisback.bmp", 640, 480},   {"linesback.bmp", 640, 480},
    {"brixolorback.bmp", 640, 480}, {"icon.bmp", 64, 64},
};

const PictureSize* ExpectedSize(const std::string& name) {
    for (const PictureSize& picture : AllPictures) {
        if (name == picture.File)
            return &picture;
    }
    return nullptr;
}

// A picture of images/, loaded at the size the table gives it.
Surface* Open(const std::string& name) {
    std::string path = std::string(BRIXOLOR_SOURCE_DIR) + "/images/" + name;
    const PictureSize* size = ExpectedSize(name);
    if (size == nullptr) {
        ADD_FAILURE() << name << " has no size in the table";
        return nullptr;
    }
    PictureProblem problem;
    Surface* picture = LoadPicture(path.c_str(), size->Width, size->Height, &problem);
    EXPECT_NE(picture, nullptr) << path << " " << PictureProblemText(problem);
    return picture;
}

// Mean colour of the pixels in the inclusive rectangle for which include says yes.
Mean MeanColour(const Surface* picture, int left, int top, int right, int bottom,
                bool (*include)(const Surface*, int, int)) {
    Mean mean;
    int count = 0;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            if (include != nullptr && !include(picture, x, y))
                continue;
            uint32_t pixel = GetPixel(picture, x, y);
            mean.R += (pixel >> 16) & 0xFF;
            mean.G += (pixel >> 8) & 0xFF;
            mean.B += pixel & 0xFF;
            count++;
        }
    }
    if (count > 0) {
        mean.R /= count;
        mean.G /= count;
        mean.B /= count;
    }
    return mean;
}

double Difference(const Mean& a, const Mean& b) {
    return std::fabs(a.R - b.R) + std::fabs(a.G - b.G) + std::fabs(a.B - b.B);
}

double Hue(const Mean& colour) {
    double high = std::max({colour.R, colour.G, colour.B});
    double low = std::min({colour.R, colour.G, colour.B});
    if (high - low < 1e-9)
        return 0;
    double hue;
    if (high == colour.R)
        hue = std::fmod((colour.G - colour.B) / (high - low), 6.0);
    else if (high == colour.G)
        hue = (colour.B - colour.R) / (high - low) + 2;
    else
        hue = (colour.R - colour.G) / (high - low) + 4;
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

double HueDistance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

bool Opaque(const Surface* picture, int x, int y) {
    return GetPixel(picture, x, y) != GetPixel(picture, 0, SurfaceHeight(picture) - 1);
}

// Colour codes 1 to 7 with the hue a player expects of each.
struct ColourExpectation {
    const char* Block;
    const char* Ball;
    double Hue;
};

const ColourExpectation Colours[ColourCount] = {
    {"redblock.bmp", "redball1.bmp", 3},
    {"magentablock.bmp", "magball1.bmp", 302},
    {"blueblock.bmp", "blueball1.bmp", 222},
    {"yellowblock.bmp", "yellowball1.bmp", 47},
    {"lightblueblock.bmp", "lightblueball1.bmp", 196},
    {"brownblock.bmp", "brownball1.bmp", 26},
    {"greenblock.bmp", "greenball1.bmp", 125},
};
const double HueTolerance = 10;

// The game refuses a picture of any other size, so every file of the folder must have its own.
TEST(Pictures, EveryFileOfTheFolderLoadsAtItsSize) {
    size_t found = 0;
    std::string folder = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        Surface* picture = Open(name);
        if (picture == nullptr)
            continue;
        found++;
        EXPECT_EQ(SurfaceWidth(picture), ExpectedSize(name)->Width) << name;
        EXPECT_EQ(SurfaceHeight(picture), ExpectedSize(name)->Height) << name;
        ReleaseSurface(picture);
    }
    EXPECT_EQ(found, std::size(AllPictures));
}

// A new ball must cover an old one of another colour, and a ball lifted or lowered by 3 pixels
// must stay inside its own cell.
TEST(Pictures, BallsShareOneOutlineClearOfTopAndBottom) {
    std::vector<bool> outline;
    for (const ColourExpectation& colour : Colours) {
        Surface* ball = Open(colour.Ball);
        if (ball == nullptr)
            continue;
        std::vector<bool> mask;
        int opaque = 0;
        for (int y = 0; y < CellPixels; y++) {
            for (int x = 0; x < CellPixels; x++) {
                bool visible = Opaque(ball, x, y);
                mask.push_back(visible);
                opaque += visible;
                if (visible && (y < 4 || y >= CellPixels - 4))
                    ADD_FAILURE() << colour.Ball << " shows pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(opaque, CellPixels * CellPixels / 3) << colour.Ball;
        if (outline.empty())
            outline = mask;
        EXPECT_EQ(mask, outline) << colour.Ball;
        ReleaseSurface(ball);
    }
}

TEST(Pictures, BlocksAndBallsFollowTheColourOrder) {
    for (const ColourExpectation& colour : Colours) {
        Surface* block = Open(colour.Block);
        Surface* ball = Open(colour.Ball);
        if (block == nullptr || ball == nullptr)
            continue;
        double blockHue = Hue(MeanColour(block, 0, 0, BlockPixels - 1, BlockPixels - 1, nullptr));
        double ballHue = Hue(MeanColour(ball, 0, 0, CellPixels - 1, CellPixels - 1, Opaque));
        EXPECT_LE(HueDistance(blockHue, colour.Hue), HueTolerance) << colour.Block;
        EXPECT_LE(HueDistance(ballHue, colour.Hue), HueTolerance) << colour.Ball;
        ReleaseSurface(block);
        ReleaseSurface(ball);
    }
}

struct ButtonPlace {
    const char* Picture;
    ClickArea Area;
};

const ButtonPlace Buttons[] = {
    {"firstscreen.bmp", BlocksButton},        {"firstscreen.bmp", LinesButton},
    {"firstscreen.bmp", CombinedButton},      {"firstscreen.bmp", MenuExitButton},
    {"tetrisback.bmp", BlocksMenuButton},     {"tetrisback.bmp", BlocksPauseButton},
    {"tetrisback.bmp", BlocksExitButton},     {"linesback.bmp", LinesMenuButton},
    {"linesback.bmp", LinesPauseButton},      {"linesback.bmp", LinesExitButton},
    {"brixolorback.bmp", CombinedMenuButton}, {"brixolorback.bmp", CombinedPauseButton},
    {"brixolorback.bmp", CombinedExitButton},
};

// The button stands out from what lies around it: the inside against a ring 2 to 4 pixels out.
TEST(Pictures, ButtonsArePaintedOverTheirClickRectangles) {
    const int gap = 2, ring = 3;
    for (const ButtonPlace& button : Buttons) {
        Surface* picture = Open(button.Picture);
        if (picture == nullptr)
            continue;
        const ClickArea& a = button.Area;
        Mean inside =
            MeanColour(picture, a.Left + 2, a.Top + 2, a.Right - 2, a.Bottom - 2, nullptr);
        Mean above =
            MeanColour(picture, a.Left, a.Top - gap - ring, a.Right, a.Top - gap - 1, nullptr);
        Mean below = MeanColour(picture, a.Left, a.Bottom + gap + 1, a.Right, a.Bottom + gap + ring,
                                nullptr);
        Mean left =
            MeanColour(picture, a.Left - gap - ring, a.Top, a.Left - gap - 1, a.Bottom, nullptr);
        Mean right =
            MeanColour(picture, a.Right + gap + 1, a.Top, a.Right + gap + ring, a.Bottom, nullptr);
        for (const Mean* outside : {&above, &below, &left, &right})
            EXPECT_GT(Difference(inside, *outside), 40)
                << button.Picture << " button at (" << a.Left << ", " << a.Top << ")";
        ReleaseSurface(picture);
    }
}

// A label's ink stays clear of the far end of its button, the right edge of a wide button or the
// bottom of a tall one, where it reads upward: no light pixel in the strip a few pixels inside the
// edge's rim, away from the rounded corners. The blue body and the rim are darker than any ink.
TEST(Pictures, ButtonLabelsKeepClearOfTheButtonsEdges) {
    const int rim = 3, clear = 8, lightRed = 150;
    for (const ButtonPlace& button : Buttons) {
        Surface* picture = Open(button.Picture);
        if (picture == nullptr)
            continue;
        const ClickArea& a = button.Area;
        const int corner = static_cast<int>(std::ceil(ButtonCornerRadius(a)));
        bool wide = a.Right - a.Left > a.Bottom - a.Top;
        Rect strip = wide ? Rect{a.Right - clear + 1, a.Top + corner, a.Right - rim + 1,
                                 a.Bottom - corner + 1}
                          : Rect{a.Left + corner, a.Bottom - clear + 1, a.Right - corner + 1,
                                 a.Bottom - rim + 1};
        for (int y = strip.Top; y < strip.Bottom; y++) {
            for (int x = strip.Left; x < strip.Right; x++)
                EXPECT_LE(GetPixel(picture, x, y) >> 16, static_cast<uint32_t>(lightRed))
                    << button.Picture << " button at (" << a.Left << ", " << a.Top << "): ink at ("
                    << x << ", " << y << ")";
        }
        ReleaseSurface(picture);
    }
}

bool SamePixels(const Surface* a, int ax, int ay, const Surface* b, int bx, int by, int width,
                int height) {
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (GetPixel(a, ax + x, ay + y) != GetPixel(b, bx + x, by + y))
                return false;
        }
    }
    return true;
}

double Lightness(const Surface* picture, int left, int top, int width, int height) {
    Mean mean = MeanColour(picture, left, top, left + width - 1, top + height - 1, nullptr);
    return 0.299 * mean.R + 0.587 * mean.G + 0.114 * mean.B;
}

// The games repaint the counters and the well from the falling-block picture wherever they
// stand, so the other pictures must show the same pixels there; black digits go on the light
// counters, white text on the dark well and countdown.
TEST(Pictures, RepaintedBoxesMatchAndSuitTheirText) {
    Surface* blocks = Open("tetrisback.bmp");
    Surface* lines = Open("linesback.bmp");
    Surface* combined = Open("brixolorback.bmp");
    if (blocks == nullptr || lines == nullptr || combined == nullptr)
        return;
    const int counterWidth = 74, counterHeight = 13;
    EXPECT_TRUE(SamePixels(blocks, 270, 228, blocks, 270, 299, counterWidth, counterHeight));
    EXPECT_TRUE(SamePixels(blocks, 270, 228, blocks, 270, 369, counterWidth, counterHeight));
    EXPECT_TRUE(SamePixels(blocks, 270, 228, lines, 42, 220, counterWidth, counterHeight));
    EXPECT_TRUE(SamePixels(blocks, 270, 228, combined, 260, 46, counterWidth, counterHeight));
    EXPECT_TRUE(SamePixels(blocks, WellLeft, WellTop, combined, WellLeft, WellTop, WellPixelWidth,
                           WellPixelHeight));
    EXPECT_GT(Lightness(blocks, 270, 228, counterWidth, counterHeight), 180);
    EXPECT_LT(Lightness(blocks, WellLeft, WellTop, WellPixelWidth, WellPixelHeight), 60);
    EXPECT_LT(Lightness(combined, 376, 30, 74, 31), 60);
    ReleaseSurface(blocks);
    ReleaseSurface(lines);
    ReleaseSurface(combined);
}

} // namespace
