/*
 * Works out how much of each pixel a shape covers and blends colours into a canvas in that
 * proportion, then packs a finished canvas into a platform surface. A fill takes the shape's
 * bounding box, cuts it to the canvas, gets each pixel's coverage from a grid of inside tests and
 * passes coverage times opacity to BlendPixel, which mixes over what is already there, so the
 * order of the calls decides what ends up in front. Writing a pixel is clipped while reading one
 * is not: drawing may run over the edges, but PixelAt needs a position inside.
 */
#include "tools/picture_canvas.h"

#include <algorithm>
#include <cmath>

// Sixteen samples a pixel, so coverage moves in steps of 1/16.
const int SamplesPerSide = 4;

static double Clamp01(double value) {
    return std::min(1.0, std::max(0.0, value));
}

Colour ColourFromRgb(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Clamping comes before rounding because Scale may push a channel past 1: 1.2 would become 306,
// whose ninth bit would spill into the neighbouring channel once shifted.
static uint32_t Channel(double value) {
    return static_cast<uint32_t>(std::lround(Clamp01(value) * 255.0));
}

// A colour that came from ColourFromRgb returns to the same 24 bits; the ball pictures' key colour
// relies on this. The top byte stays 0.
uint32_t RgbFromColour(Colour colour) {
    return (Channel(colour.R) << 16) | (Channel(colour.G) << 8) | Channel(colour.B);
}

// t is not clamped, so a value outside 0 to 1 runs on past a or b.
Colour Mix(Colour a, Colour b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// A factor above 1 may leave channels over 1; they stay so until Channel clamps them.
Colour Scale(Colour colour, double factor) {
    return {colour.R * factor, colour.G * factor, colour.B * factor};
}

Colour Lighten(Colour colour, double towardWhite) {
    return Mix(colour, {1, 1, 1}, towardWhite);
}

// The weights add up to 1, so white gives 1 and black 0.
double Luminance(Colour colour) {
    return 0.299 * colour.R + 0.587 * colour.G + 0.114 * colour.B;
}

Canvas MakeCanvas(int width, int height, Colour fill) {
    Canvas canvas;
    canvas.Width = width;
    canvas.Height = height;
    // Widening before the multiplication keeps a large canvas from overflowing int.
    canvas.Pixels.assign(static_cast<size_t>(width) * height, fill);
    return canvas;
}

bool InsideCanvas(const Canvas& canvas, int x, int y) {
    return x >= 0 && y >= 0 && x < canvas.Width && y < canvas.Height;
}

// Unchecked: an x past the width would read from the next row, and a y past the height beyond the
// vector.
Colour PixelAt(const Canvas& canvas, int x, int y) {
    return canvas.Pixels[static_cast<size_t>(y) * canvas.Width + x];
}

void PutPixel(Canvas& canvas, int x, int y, Colour colour) {
    if (!InsideCanvas(canvas, x, y))
        return;
    canvas.Pixels[static_cast<size_t>(y) * canvas.Width + x] = colour;
}

void BlendPixel(Canvas& canvas, int x, int y, Colour colour, double alpha) {
    if (!InsideCanvas(canvas, x, y) || alpha <= 0)
        return;
    PutPixel(canvas, x, y, Mix(PixelAt(canvas, x, y), colour, Clamp01(alpha)));
}

void PasteCanvas(Canvas& target, int x, int y, const Canvas& source) {
    for (int row = 0; row < source.Height; row++) {
        for (int column = 0; column < source.Width; column++)
            PutPixel(target, x + column, y + row, PixelAt(source, column, row));
    }
}

// ---- Shapes -----------------------------------------------------------------------------

Shape Disc(double centreX, double centreY, double radius) {
    Shape shape;
    shape.Kind = ShapeDisc;
    shape.CentreX = centreX;
    shape.CentreY = centreY;
    shape.Radius = radius;
    return shape;
}

Shape RoundedRect(double left, double top, double right, double bottom, double corner) {
    Shape shape;
    shape.Kind = ShapeRoundedRect;
    shape.Left = left;
    shape.Top = top;
    shape.Right = right;
    shape.Bottom = bottom;
    shape.Corner = corner;
    return shape;
}

// Points after the first ShapeMaxPoints are dropped. The outline closes by itself from the last
// point to the first, which need not be repeated.
Shape Polygon(const double* xs, const double* ys, int count) {
    Shape shape;
    shape.Kind = ShapePolygon;
    shape.PointCount = std::min(count, ShapeMaxPoints);
    for (int i = 0; i < shape.PointCount; i++) {
        shape.PointX[i] = xs[i];
        shape.PointY[i] = ys[i];
    }
    return shape;
}

static bool InsideRoundedRect(const Shape& shape, double x, double y) {
    if (x < shape.Left || x > shape.Right || y < shape.Top || y > shape.Bottom)
        return false;
    double corner = shape.Corner;
    // The nearest point of the rectangle shrunk by the corner radius; the sample is inside when it
    // lies within that radius of it. For 0..10 with corner 3, (1, 1) is measured from (3, 3): 4 +
    // 4 <= 9, inside; (0.5, 0.5) gives 12.5, outside. With corner 0 the point is its own nearest,
    // so the box test alone decides.
    double nearestX = std::min(std::max(x, shape.Left + corner), shape.Right - corner);
    double nearestY = std::min(std::max(y, shape.Top + corner), shape.Bottom - corner);
    double dx = x - nearestX;
    double dy = y - nearestY;
    return dx * dx + dy * dy <= corner * corner;
}

// Even-odd rule, so a star drawn as one outline is filled whole.
static bool InsidePolygon(const Shape& shape, double x, double y) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (int i = 0, j = shape.PointCount - 1; i < shape.PointCount; j = i++) {
        double xi = shape.PointX[i], yi = shape.PointY[i];
        double xj = shape.PointX[j], yj = shape.PointY[j];
        // An edge counts only when its ends lie on different sides of y. That also keeps level
        // edges, where yj - yi is 0, from reaching the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool InsideShape(const Shape& shape, double x, double y) {
    double dx = x - shape.CentreX;
    double dy = y - shape.CentreY;
    switch (shape.Kind) {
    case ShapeDisc:
        return dx * dx + dy * dy <= shape.Radius * shape.Radius;
    case ShapeRoundedRect:
        return InsideRoundedRect(shape, x, y);
    case ShapePolygon:
        return InsidePolygon(shape, x, y);
    }
    return false;
}

double ShapeCoverage(const Shape& shape, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < SamplesPerSide; sy++) {
        for (int sx = 0; sx < SamplesPerSide; sx++) {
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, so an upright edge through its
            // middle gives 8 of 16, or 0.5.
            double sampleX = x + (sx + 0.5) / SamplesPerSide;
            double sampleY = y + (sy + 0.5) / SamplesPerSide;
            if (InsideShape(shape, sampleX, sampleY))
                inside++;
        }
    }
    return static_cast<double>(inside) / (SamplesPerSide * SamplesPerSide);
}

struct Bounds {
    int Left, Top, Right, Bottom; // inclusive
};

// Rounds outward and adds a pixel on each side: a disc at 10 with radius 3.2 gives 5 to 15. Pixels
// in the margin get coverage 0 and stay as they are. The result is not clipped; the callers do
// that.
static Bounds ShapeBounds(const Shape& shape) {
    double left = 0, top = 0, right = 0, bottom = 0;
    switch (shape.Kind) {
    case ShapeDisc:
        left = shape.CentreX - shape.Radius;
        right = shape.CentreX + shape.Radius;
        top = shape.CentreY - shape.Radius;
        bottom = shape.CentreY + shape.Radius;
        break;
    case ShapeRoundedRect:
        left = shape.Left;
        top = shape.Top;
        right = shape.Right;
        bottom = shape.Bottom;
        break;
    case ShapePolygon:
        left = right = shape.PointX[0];
        top = bottom = shape.PointY[0];
        for (int i = 1; i < shape.PointCount; i++) {
            left = std::min(left, shape.PointX[i]);
            right = std::max(right, shape.PointX[i]);
            top = std::min(top, shape.PointY[i]);
            bottom = std::max(bottom, shape.PointY[i]);
        }
        break;
    }
    return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
            static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

void FillShape(Canvas& canvas, const Shape& shape, Colour colour, double opacity) {
    // With the same colour at both ends the gradient's range has no effect, so 0 and 1 serve for
    // any shape.
    FillShapeVertical(canvas, shape, colour, colour, 0, 1, opacity);
}

void FillShapeVertical(Canvas& canvas, const Shape& shape, Colour top, Colour bottom, double fromY,
                       double toY, double opacity) {
    Bounds bounds = ShapeBounds(shape);
    for (int y = std::max(0, bounds.Top); y <= std::min(canvas.Height - 1, bounds.Bottom); y++) {
        // Taken at the middle of the row: from 0 to 10, row 0 gets 0.05 and row 9 gets 0.95. An
        // empty range takes the top colour instead of dividing by zero.
        double t = toY > fromY ? Clamp01((y + 0.5 - fromY) / (toY - fromY)) : 0;
        Colour colour = Mix(top, bottom, t);
        for (int x = std::max(0, bounds.Left); x <= std::min(canvas.Width - 1, bounds.Right); x++) {
            double coverage = ShapeCoverage(shape, x, y);
            BlendPixel(canvas, x, y, colour, coverage * opacity);
        }
    }
}

void StrokeRoundedRect(Canvas& canvas, double left, double top, double right, double bottom,
                       double corner, double width, Colour colour, double opacity) {
    Shape outer = RoundedRect(left, top, right, bottom, corner);
    // The corner shrinks with the sides, so the stroke stays equally thick round the bend. If the
    // stroke is wider than half the rectangle, the inner shape's sides cross, it contains no
    // point, and the whole outer shape is filled.
    Shape inner = RoundedRect(left + width, top + width, right - width, bottom - width,
                              std::max(0.0, corner - width));
    Bounds bounds = ShapeBounds(outer);
    for (int y = std::max(0, bounds.Top); y <= std::min(canvas.Height - 1, bounds.Bottom); y++) {
        for (int x = std::max(0, bounds.Left); x <= std::min(canvas.Width - 1, bounds.Right); x++) {
            // Both shapes are sampled at the same points, so where they agree the difference is
            // exactly 0.
            double coverage = ShapeCoverage(outer, x, y) - ShapeCoverage(inner, x, y);
            BlendPixel(canvas, x, y, colour, coverage * opacity);
        }
    }
}

// ---- Into the platform ------------------------------------------------------------------

Surface* SurfaceFromCanvas(const Canvas& canvas) {
    // The surface is not kept here; releasing it falls to the caller.
    Surface* surface = MakeSurface(canvas.Width, canvas.Height);
    for (int y = 0; y < canvas.Height; y++) {
        for (int x = 0; x < canvas.Width; x++)
            SetPixel(surface, x, y, RgbFromColour(PixelAt(canvas, x, y)));
    }
    return surface;
}
