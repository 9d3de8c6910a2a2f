#include "tools/picture_icon.h"

#include "tools/picture_parts.h"

#include <algorithm>
#include <cmath>

// Positions are in sixteenths of the icon, so that at 16 pixels and every multiple of 16 the
// blocks' edges fall between pixels.
const double Sixteenth = 1.0 / 16.0;
const int BlockColour = 3;    // blue, the three blocks along the bottom
const int TopBlockColour = 4; // yellow, the block above them
const int BallColour = 1;     // red

// A block as the well shows it, at any size: a dark edge, a bevel lit at the top and left, a
// face shaded downward and the colour's mark.
static void PaintIconBlock(Canvas& canvas, int colour, double left, double top, double size) {
    Colour base = PieceColours[colour];
    double right = left + size, bottom = top + size;
    double edge = size * 0.05, bevel = size * 0.15;
    FillShape(canvas, RoundedRect(left, top, right, bottom, 0), Scale(base, 0.32));
    FillShape(canvas, RoundedRect(left + edge, top + edge, right - edge, bottom - edge, 0),
              Scale(base, 0.62));
    const double litX[6] = {left + edge,  right - edge, right - bevel,
                            left + bevel, left + bevel, left + edge};
    const double litY[6] = {top + edge,  top + edge,     top + bevel,
                            top + bevel, bottom - bevel, bottom - edge};
    FillShape(canvas, Polygon(litX, litY, 6), Lighten(base, 0.42));
    FillShapeVertical(canvas,
                      RoundedRect(left + bevel, top + bevel, right - bevel, bottom - bevel, 0),
                      Lighten(base, 0.14), Scale(base, 0.9), top + bevel, bottom - bevel);
    double centreX = left + size / 2, centreY = top + size / 2, markSize = size * 0.45;
    int firstX = static_cast<int>(std::floor(left)), lastX = static_cast<int>(std::ceil(right));
    int firstY = static_cast<int>(std::floor(top)), lastY = static_cast<int>(std::ceil(bottom));
    for (int y = firstY; y <= lastY; y++) {
        for (int x = firstX; x <= lastX; x++)
            BlendPixel(canvas, x, y, MarkInk(base),
                       MarkCoverage(colour, centreX, centreY, markSize, x, y) * 0.9);
    }
}

// A rounded tile of the game's dark backdrop with a gold rim; on it a piece of four blocks
// as the falling-block game drops them and a ball of the colour-lines game.
static void PaintIconArtwork(Canvas& canvas) {
    double size = canvas.Width;
    double unit = size * Sixteenth;
    double corner = 3 * unit;
    FillShapeVertical(canvas, RoundedRect(0, 0, size, size, corner), Lighten(BackdropTop, 0.08),
                      BackdropBottom, 0, size);
    double rim = std::max(1.0, size / 48);
    StrokeRoundedRect(canvas, 0, 0, size, size, corner, rim, Gold, 0.85);
    for (int column = 0; column < 3; column++)
        PaintIconBlock(canvas, BlockColour, (2 + 4 * column) * unit, 10 * unit, 4 * unit);
    PaintIconBlock(canvas, TopBlockColour, 6 * unit, 6 * unit, 4 * unit);
    PaintBall(canvas, BallColour, 5 * unit, 5 * unit, 3.2 * unit);
}

// Every step of the drawing lays colours over what is there in proportion to its opacity, so
// the same drawing over black and over white tells each pixel's opacity and its own colour.
std::vector<uint32_t> MakeIconPixels(int size) {
    Canvas overBlack = MakeCanvas(size, size, {0, 0, 0});
    Canvas overWhite = MakeCanvas(size, size, {1, 1, 1});
    PaintIconArtwork(overBlack);
    PaintIconArtwork(overWhite);
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            Colour black = PixelAt(overBlack, x, y), white = PixelAt(overWhite, x, y);
            double seen = ((white.R - black.R) + (white.G - black.G) + (white.B - black.B)) / 3;
            double opacity = std::min(1.0, std::max(0.0, 1 - seen));
            uint32_t alpha = static_cast<uint32_t>(std::lround(opacity * 255));
            uint32_t rgb = alpha == 0 ? 0 : RgbFromColour(Scale(black, 1 / opacity));
            pixels[static_cast<size_t>(y) * size + x] = alpha << 24 | rgb;
        }
    }
    return pixels;
}
