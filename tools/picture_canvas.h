// The picture generator's drawing board: pixels held as fractions of full intensity, shapes
// filled with antialiased edges (each pixel sampled on a fine grid), and the copy into a
// platform surface that is saved as a BMP file.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <vector>

struct Colour {
    double R, G, B; // 0 to 1
};

Colour ColourFromRgb(uint32_t rgb);
uint32_t RgbFromColour(Colour colour);
// t = 0 gives a, t = 1 gives b.
Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour colour, double factor);
Colour Lighten(Colour colour, double towardWhite);
double Luminance(Colour colour);

struct Canvas {
    int Width = 0;
    int Height = 0;
    std::vector<Colour> Pixels;
};

Canvas MakeCanvas(int width, int height, Colour fill);
bool InsideCanvas(const Canvas& canvas, int x, int y);
Colour PixelAt(const Canvas& canvas, int x, int y);
void PutPixel(Canvas& canvas, int x, int y, Colour colour);
// Lays colour over the pixel with the given opacity (0 leaves it, 1 replaces it).
void BlendPixel(Canvas& canvas, int x, int y, Colour colour, double alpha);
// Copies source whole with its top-left corner at (x, y), clipped.
void PasteCanvas(Canvas& target, int x, int y, const Canvas& source);

// ---- Shapes -----------------------------------------------------------------------------

enum ShapeKind { ShapeDisc, ShapeRoundedRect, ShapePolygon };

const int ShapeMaxPoints = 12;

// Coordinates are continuous: pixel (x, y) covers x..x+1, y..y+1.
struct Shape {
    ShapeKind Kind = ShapeDisc;
    double CentreX = 0, CentreY = 0, Radius = 0;                 // disc
    double Left = 0, Top = 0, Right = 0, Bottom = 0, Corner = 0; // rounded rectangle
    int PointCount = 0;                                          // polygon
    double PointX[ShapeMaxPoints] = {}, PointY[ShapeMaxPoints] = {};
};

Shape Disc(double centreX, double centreY, double radius);
Shape RoundedRect(double left, double top, double right, double bottom, double corner);
Shape Polygon(const double* xs, const double* ys, int count);

bool InsideShape(const Shape& shape, double x, double y);
// The fraction of pixel (x, y) the shape covers, from a 4 x 4 grid of samples.
double ShapeCoverage(const Shape& shape, int x, int y);
void FillShape(Canvas& canvas, const Shape& shape, Colour colour, double opacity = 1.0);
// Fills with a colour running from top to bottom between the rows given.
void FillShapeVertical(Canvas& canvas, const Shape& shape, Colour top, Colour bottom, double fromY,
                       double toY, double opacity = 1.0);
// Strokes the shape's edge as the difference of the shape and the same shape shrunk by width
// (rounded rectangles only).
void StrokeRoundedRect(Canvas& canvas, double left, double top, double right, double bottom,
                       double corner, double width, Colour colour, double opacity = 1.0);

// ---- Into the platform ------------------------------------------------------------------

Surface* SurfaceFromCanvas(const Canvas& canvas);
