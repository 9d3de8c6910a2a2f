// How the 640 x 480 picture fits a desktop: the scale the desktop asks for, and where the
// picture lies on a window of any size, pixel for pixel both ways.
#include "platform/internal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

// The dots per inch a desktop at 100 % gives its fonts (Xft.dpi): a scale of 1.
const double PlainDpi = 96.0;

// A whole number of at least 1, or 0 when the text is none or anything else.
static int WholeScale(const char* text) {
    if (text == nullptr || *text == 0)
        return 0;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != 0 || value < 1 || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// Xft.dpi divided by 96 and rounded down, 0 when the text is no number of dots per inch.
static int ScaleOfDpi(const char* text) {
    if (text == nullptr || *text == 0)
        return 0;
    char* end = nullptr;
    double dpi = std::strtod(text, &end);
    if (end == text || !std::isfinite(dpi) || dpi < PlainDpi || dpi > PlainDpi * INT_MAX)
        return 0;
    return static_cast<int>(std::floor(dpi / PlainDpi));
}

int ScaleFromSettings(const char* brixolorScale, const char* gdkScale, const char* xftDpi,
                      int usableWidth, int usableHeight) {
    int scale = WholeScale(brixolorScale);
    if (scale == 0)
        scale = WholeScale(gdkScale);
    if (scale == 0)
        scale = ScaleOfDpi(xftDpi);
    // No larger than the desktop's usable area holds, found by division: a setting of any size
    // never reaches a multiplication.
    int fits = std::min(usableWidth / WindowWidth, usableHeight / WindowHeight);
    return std::max(1, std::min(scale, fits));
}

PictureLayout FitPicture(int windowWidth, int windowHeight) {
    int scale = std::max(1, std::min(windowWidth / WindowWidth, windowHeight / WindowHeight));
    PictureLayout layout;
    layout.Scale = scale;
    // Centred; a window smaller than the picture shows its top-left part.
    layout.Left = std::max(0, (windowWidth - WindowWidth * scale) / 2);
    layout.Top = std::max(0, (windowHeight - WindowHeight * scale) / 2);
    return layout;
}

bool WindowPointToPicture(const PictureLayout& layout, int x, int y, int* pictureX, int* pictureY) {
    int dx = x - layout.Left, dy = y - layout.Top;
    if (dx < 0 || dy < 0 || dx >= WindowWidth * layout.Scale || dy >= WindowHeight * layout.Scale)
        return false;
    *pictureX = dx / layout.Scale;
    *pictureY = dy / layout.Scale;
    return true;
}

Rect PictureRectOnWindow(const PictureLayout& layout, const Rect& r) {
    return {layout.Left + r.Left * layout.Scale, layout.Top + r.Top * layout.Scale,
            layout.Left + r.Right * layout.Scale, layout.Top + r.Bottom * layout.Scale};
}
