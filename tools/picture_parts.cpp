/*
 * Computes the games' pictures by formula: blocks, cells, balls, icons, buttons, panels and the
 * boxes behind them. The Make functions return a new canvas, while the Paint functions lay their
 * drawing over a canvas they are given, back to front, so a shadow must come before the body and
 * rims after it. Marks, icons and balls are tested at sixteen points in each pixel, and the share
 * of hits becomes the opacity of the blend. MakeBallPicture reads a finished cell picture, so the
 * cell has to be made first.
 */
#include "tools/picture_parts.h"

#include <algorithm>
#include <cmath>

// Indexed by colour number, which starts at 1; entry 0 fills the gap. ColourMarks follows the same
// order, so a change to one table must be matched in the other.
const Colour PieceColours[ColourCount + 1] = {
    {0, 0, 0},
    {0.855, 0.200, 0.165}, // red
    {0.780, 0.235, 0.760}, // magenta
    {0.180, 0.380, 0.870}, // blue
    {0.960, 0.810, 0.180}, // yellow
    {0.330, 0.800, 0.945}, // light blue
    {0.600, 0.365, 0.180}, // brown
    {0.220, 0.690, 0.280}, // green
};

const int SamplesPerSide = 4;
// A power of two, so sixteen hits add up to exactly 1 and a fully covered pixel is replaced
// without rounding error.
const double SampleWeight = 1.0 / (SamplesPerSide * SamplesPerSide);

// ---- Marks --------------------------------------------------------------------------------

enum MarkKind { MarkDot, MarkRing, MarkPlus, MarkBar, MarkTriangle, MarkDiamond, MarkCross };

// Entry n is the mark of PieceColours[n]: colour 3, blue, carries the plus. Entry 0 repeats the
// dot to keep the numbering.
static const MarkKind ColourMarks[ColourCount + 1] = {
    MarkDot, MarkDot, MarkRing, MarkPlus, MarkBar, MarkTriangle, MarkDiamond, MarkCross,
};

// dx and dy are measured from the mark's centre in units of its size.
static bool InsideMark(MarkKind mark, double dx, double dy) {
    // Folding both axes lets one quadrant stand for four. The triangle differs between top and
    // bottom, so it uses the signed dy.
    double ax = std::fabs(dx);
    double ay = std::fabs(dy);
    switch (mark) {
    case MarkDot:
        return dx * dx + dy * dy <= 0.36 * 0.36;
    case MarkRing: {
        double distanceSquared = dx * dx + dy * dy;
        return distanceSquared <= 0.5 * 0.5 && distanceSquared >= 0.27 * 0.27;
    }
    case MarkPlus:
        return (ax <= 0.5 && ay <= 0.13) || (ay <= 0.5 && ax <= 0.13);
    case MarkBar:
        return ax <= 0.5 && ay <= 0.15;
    // The half-width grows by 0.6 for each unit below the tip, reaching 0.88 * 0.6 = 0.528 at the
    // base.
    case MarkTriangle:
        // Pointing up, its base at dy = 0.38 and its tip at dy = -0.5.
        return dy <= 0.38 && dy >= -0.5 && ax <= (dy + 0.5) * 0.6;
    case MarkDiamond:
        return ax + ay <= 0.5;
    case MarkCross: {
        // The axes turned by 45 degrees; after the folding, both strokes lie on the one diagonal
        // ax = ay. (0.3, 0.3) has across 0 and is inside, while (0.3, 0) has across 0.21 and is
        // not.
        double along = (ax + ay) / std::sqrt(2.0);
        double across = std::fabs(ax - ay) / std::sqrt(2.0);
        return along <= 0.55 && across <= 0.13;
    }
    }
    return false;
}

// The share of pixel (x, y) the mark covers. colour indexes the table unchecked, so it must lie in
// 0..ColourCount, and size must not be 0.
double MarkCoverage(int colour, double centreX, double centreY, double size, int x, int y) {
    MarkKind mark = ColourMarks[colour];
    int inside = 0;
    for (int sy = 0; sy < SamplesPerSide; sy++) {
        for (int sx = 0; sx < SamplesPerSide; sx++) {
            double sampleX = x + (sx + 0.5) / SamplesPerSide;
            double sampleY = y + (sy + 0.5) / SamplesPerSide;
            if (InsideMark(mark, (sampleX - centreX) / size, (sampleY - centreY) / size))
                inside++;
        }
    }
    return inside * SampleWeight;
}

// A mark reads as pressed into the surface: darker on light colours, lighter on dark ones.
Colour MarkInk(Colour surface) {
    // Yellow, at a luminance of about 0.78, gets darker ink; blue, at about 0.38, gets lighter
    // ink.
    if (Luminance(surface) > 0.5)
        return Scale(surface, 0.55);
    return Mix(surface, {1, 1, 1}, 0.45);
}

// ---- Blocks -------------------------------------------------------------------------------

const int BevelWidth = 2;

// Whether a pixel of the bevel, edge pixels in from the border, lies on its top or left side; the
// two corners where a top or left side meets a bottom or right one are split on the diagonal.
static bool OnTopOrLeftBevel(int top, int left, int bottom, int right, int edge) {
    // Here both distances equal edge, so the comparison is false and the diagonal pixel itself
    // goes to the right side. Its neighbour with top 1 and right 2 is caught by the last line and
    // counts as top.
    if (top == edge && right == edge)
        return top < right;
    // Likewise the diagonal pixel at the lower left goes to the bottom side.
    if (bottom == edge && left == edge)
        return left < bottom;
    return top == edge || left == edge;
}

// Computes the block ring by ring from the border inward, then blends the mark over the finished
// face.
Canvas MakeBlockPicture(int colour) {
    Colour base = PieceColours[colour];
    int size = BlockPictureSize;
    int last = size - 1;
    Canvas block = MakeCanvas(size, size, base);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            int top = y, left = x, bottom = last - y, right = last - x;
            // The distance to the nearest side, which sorts pixels into square rings: 0 is the
            // outline, 1 to BevelWidth the bevel, and the rest the face.
            int edge = std::min(std::min(top, left), std::min(bottom, right));
            Colour pixel;
            if (edge == 0) {
                bool corner = (top == 0 || bottom == 0) && (left == 0 || right == 0);
                // The four corner pixels get half the outline's brightness.
                pixel = Scale(base, corner ? 0.16 : 0.32);
            } else if (edge <= BevelWidth) {
                if (OnTopOrLeftBevel(top, left, bottom, right, edge))
                    pixel = Lighten(base, edge == 1 ? 0.55 : 0.30);
                else
                    pixel = Scale(base, edge == 1 ? 0.55 : 0.72);
            } else {
                // The first face row, y = 3, gives 0 and the last, y = size - 4, gives 1. The
                // divisor is size - 7, so the picture must be larger than 7 pixels.
                double t = (y - BevelWidth - 1) / static_cast<double>(size - 2 * BevelWidth - 3);
                pixel = Mix(Lighten(base, 0.14), Scale(base, 0.9), t);
            }
            PutPixel(block, x, y, pixel);
        }
    }
    // In continuous coordinates, where pixel x covers x to x + 1; for an even size the middle
    // falls between two pixels.
    double centre = size / 2.0;
    double markSize = 9.0;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            double coverage = MarkCoverage(colour, centre, centre, markSize, x, y);
            // The ink comes from the base colour, not the shaded pixel, so the mark has one tone;
            // at 0.9 a tenth of the face's shading still shows through.
            BlendPixel(block, x, y, MarkInk(base), coverage * 0.9);
        }
    }
    return block;
}

// ---- The empty cell -----------------------------------------------------------------------

const Colour CellInner = {0.180, 0.255, 0.410};
const Colour CellOuter = {0.140, 0.200, 0.335};
const Colour CellLine = {0.043, 0.067, 0.145};

// Built in the same rings as a block, with the bevel's light and shade exchanged.
Canvas MakeCellPicture() {
    int size = CellPictureSize;
    int last = size - 1;
    double centre = size / 2.0;
    Canvas cell = MakeCanvas(size, size, CellInner);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            int top = y, left = x, bottom = last - y, right = last - x;
            int edge = std::min(std::min(top, left), std::min(bottom, right));
            Colour pixel;
            if (edge == 0) {
                // Each cell brings its own line on all four sides, so where PaintCells sets two
                // side by side the line between them is two pixels wide.
                pixel = CellLine;
            } else if (edge <= BevelWidth) {
                // Sunk into the board: shaded at the top and left, lit at the bottom and right.
                if (OnTopOrLeftBevel(top, left, bottom, right, edge))
                    pixel = Scale(CellOuter, edge == 1 ? 0.55 : 0.75);
                else
                    pixel = Lighten(CellOuter, edge == 1 ? 0.22 : 0.12);
            } else {
                double dx = (x + 0.5 - centre) / centre;
                double dy = (y + 0.5 - centre) / centre;
                // Towards the corners the distance can pass 1, up to about 1.41, and is capped so
                // that the mix does not run beyond CellOuter.
                double distance = std::min(1.0, std::sqrt(dx * dx + dy * dy));
                // Squaring keeps the middle even: halfway out, just a quarter of the change has
                // happened.
                pixel = Mix(CellInner, CellOuter, distance * distance);
            }
            PutPixel(cell, x, y, pixel);
        }
    }
    return cell;
}

// The cells are laid without gaps, the step being the cell picture's own size; what falls outside
// the canvas is clipped by PasteCanvas.
void PaintCells(Canvas& canvas, const Canvas& cell, int left, int top, int columns, int rows) {
    for (int column = 0; column < columns; column++) {
        for (int row = 0; row < rows; row++)
            PasteCanvas(canvas, left + column * cell.Width, top + row * cell.Height, cell);
    }
}

// ---- Balls --------------------------------------------------------------------------------

// The light falls from the upper left, somewhat in front.
const double LightX = -0.55, LightY = -0.65, LightZ = 0.52;

// The ball's colour at a point given relative to its centre in units of its radius.
static Colour BallSurface(int colour, double dx, double dy) {
    Colour base = PieceColours[colour];
    // The height of the unit sphere above this point, which makes (dx, dy, nz) the surface normal:
    // 1 at the centre, 0 at the edge. The max guards the square root against a point just outside
    // the circle.
    double nz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
    double lightLength = std::sqrt(LightX * LightX + LightY * LightY + LightZ * LightZ);
    // The cosine of the angle between normal and light. Parts turned away come out negative and
    // are held at 0, leaving them the constant 0.30 of the next line.
    double diffuse = std::max(0.0, (dx * LightX + dy * LightY + nz * LightZ) / lightLength);
    // At the centre diffuse is about 0.52, giving 0.74 of the base colour. Facing the light the
    // factor reaches 1.15, so a bright channel may pass 1 until it is clamped on conversion to
    // bytes.
    Colour lit = Scale(base, 0.30 + 0.85 * diffuse);
    // Light thrown back from the board brightens the lower rim a little.
    double rim = std::pow(1.0 - nz, 2.0) * std::max(0.0, dy);
    // The weight is 0 at the centre and over the upper half, since dy is negative there, and grows
    // to 0.45 at the lowest point.
    lit = Mix(lit, Lighten(base, 0.25), rim * 0.45);
    // The highlight: the half-way vector between the light and the viewer.
    double hx = LightX / lightLength, hy = LightY / lightLength, hz = LightZ / lightLength + 1;
    // The viewer looks along z, which is why 1 was added to hz alone. The sum is not of unit
    // length, so it has to be divided out below.
    double halfLength = std::sqrt(hx * hx + hy * hy + hz * hz);
    double facing = std::max(0.0, (dx * hx + dy * hy + nz * hz) / halfLength);
    // A tight spot plus a wide, weak sheen: at facing 0.9 the first term has dropped to about
    // 0.002 while the second still gives 0.05. Together they can reach 1.07, hence the limit in
    // the next line.
    double highlight = std::pow(facing, 60.0) * 0.95 + std::pow(facing, 8.0) * 0.12;
    return Mix(lit, {1, 1, 1}, std::min(1.0, highlight));
}

// In units of the ball's radius, applied both rightward and downward.
const double MarkShift = 0.1;

// The ball's colour averaged over the samples of pixel (x, y) that fall on it, with the mark;
// coverage receives the fraction of samples on the ball.
static Colour BallPixel(int colour, double centreX, double centreY, double radius, int x, int y,
                        double& coverage) {
    MarkKind mark = ColourMarks[colour];
    double markSize = radius * 0.6;
    Colour sum = {0, 0, 0};
    int inside = 0;
    for (int sy = 0; sy < SamplesPerSide; sy++) {
        for (int sx = 0; sx < SamplesPerSide; sx++) {
            double dx = (x + (sx + 0.5) / SamplesPerSide - centreX) / radius;
            double dy = (y + (sy + 0.5) / SamplesPerSide - centreY) / radius;
            // Samples off the ball are left out of the average, not counted as black. The edge
            // pixel keeps the ball's full colour, and coverage alone says how strongly it is laid
            // down.
            if (dx * dx + dy * dy > 1.0)
                continue;
            Colour sample = BallSurface(colour, dx, dy);
            // The mark sits a little below and right of the middle, clear of the highlight.
            double markX = (dx - MarkShift) * radius / markSize;
            // Changes from radius units to mark units, as InsideMark expects: dy = 0.4 gives (0.4
            // - 0.1) / 0.6 = 0.5.
            double markY = (dy - MarkShift) * radius / markSize;
            // The ink is derived from the shaded sample, so the mark follows the ball's light and
            // shade, and may change from lighter to darker ink where the surface crosses MarkInk's
            // threshold.
            if (InsideMark(mark, markX, markY))
                sample = MarkInk(sample);
            sum = {sum.R + sample.R, sum.G + sample.G, sum.B + sample.B};
            inside++;
        }
    }
    // Set before the early return, so the caller gets 0 for a pixel off the ball.
    coverage = inside * SampleWeight;
    if (inside == 0)
        return sum;
    // Divides by the samples that hit, not by 16: with 4 hits the colour is the mean of those 4
    // and coverage is 0.25.
    return Scale(sum, 1.0 / inside);
}

// The box is not cut to the canvas, as BlendPixel ignores positions outside it. The radius must be
// above 0, since BallPixel divides by it.
void PaintBall(Canvas& canvas, int colour, double centreX, double centreY, double radius) {
    int left = static_cast<int>(std::floor(centreX - radius)) - 1;
    int top = static_cast<int>(std::floor(centreY - radius)) - 1;
    int right = static_cast<int>(std::ceil(centreX + radius)) + 1;
    int bottom = static_cast<int>(std::ceil(centreY + radius)) + 1;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            double coverage = 0;
            Colour pixel = BallPixel(colour, centreX, centreY, radius, x, y, coverage);
            BlendPixel(canvas, x, y, pixel, coverage);
        }
    }
}

// The nearest colour to pixel that is not the key colour.
static uint32_t AvoidKey(uint32_t pixel) {
    if (pixel != BallKeyColour)
        return pixel;
    // Flips the lowest bit of green, a change of one step in 255, so the result differs from the
    // key yet looks the same.
    return pixel ^ 0x000100;
}

// Pixels the ball does not touch keep the key colour. The cell is read at the same x and y without
// a bounds check, so it must be at least BallPictureSize on each side, and the edges match the
// board only if the ball is drawn from the cell's top-left corner.
Canvas MakeBallPicture(int colour, const Canvas& cell) {
    double centre = BallPictureSize / 2.0;
    Canvas ball = MakeCanvas(BallPictureSize, BallPictureSize, ColourFromRgb(BallKeyColour));
    for (int y = 0; y < BallPictureSize; y++) {
        for (int x = 0; x < BallPictureSize; x++) {
            double coverage = 0;
            Colour pixel = BallPixel(colour, centre, centre, BallRadius, x, y, coverage);
            if (coverage <= 0)
                continue;
            // The edge melts into the cell the ball is drawn on, not into the key colour.
            Colour blended = Mix(PixelAt(cell, x, y), pixel, coverage);
            // The key test needs the rounded bytes, because a colour that differs as fractions can
            // still round to the key. Turning the bytes back into fractions loses nothing.
            PutPixel(ball, x, y, ColourFromRgb(AvoidKey(RgbFromColour(blended))));
        }
    }
    return ball;
}

// ---- Icons and buttons --------------------------------------------------------------------

const Colour ButtonTop = {0.300, 0.420, 0.690};
const Colour ButtonBottom = {0.125, 0.215, 0.415};
const Colour ButtonEdge = {0.030, 0.045, 0.100};
const Colour ButtonInk = {0.985, 0.950, 0.850};
// Shared by the labels and the icons, so that their shadows match.
const double ButtonShadowOpacity = 0.55;

// An arrow pointing right (towards +u) across -1..1.
static bool InsideArrow(double u, double v) {
    // The head narrows from a half-width of 0.855 at u = 0 to the tip at u = 0.9. The shaft runs
    // on to 0.05, overlapping the head so that no seam shows.
    bool head = u >= 0.0 && u <= 0.9 && std::fabs(v) <= (0.9 - u) * 0.95;
    bool shaft = u >= -0.85 && u <= 0.05 && std::fabs(v) <= 0.2;
    return head || shaft;
}

// The share of pixel (x, y) the icon covers. u runs right and v runs down, so negative v is the
// upper half.
static double IconCoverage(IconKind icon, double centreX, double centreY, double size, int x,
                           int y) {
    double unit = size / 2.0; // the icon spans -1..1 in these units
    int inside = 0;
    for (int sy = 0; sy < SamplesPerSide; sy++) {
        for (int sx = 0; sx < SamplesPerSide; sx++) {
            double u = (x + (sx + 0.5) / SamplesPerSide - centreX) / unit;
            double v = (y + (sy + 0.5) / SamplesPerSide - centreY) / unit;
            double au = std::fabs(u);
            bool hit = false;
            switch (icon) {
            // The roof's slopes start at v = -0.95 and reach a half-width of 0.945 at v = -0.05.
            // Below v = -0.39 its inside is cut away, leaving a strip 0.45 wide on each side.
            case IconHome: {
                // A roof over a body with a door.
                bool roof = v >= -0.95 && v <= -0.05 && au <= (v + 0.95) * 1.05 &&
                            !(v > -0.05 - 0.34 && au <= (v + 0.95) * 1.05 - 0.45 && v > -0.62);
                // Starts above the roof's lower edge, so the two overlap and join without a gap.
                bool body = v >= -0.15 && v <= 0.9 && au <= 0.62;
                // Has no lower limit of its own: it is only cut out of the body, which ends at
                // 0.9.
                bool door = v >= 0.3 && au <= 0.18;
                bool chimney = u >= 0.38 && u <= 0.6 && v >= -0.9 && v <= -0.45;
                hit = (roof || (body && !door) || chimney);
                break;
            }
            case IconPause:
                // Folding u turns one bar into two, each 0.45 wide with a gap of 0.34 between
                // them.
                hit = std::fabs(v) <= 0.85 && au >= 0.17 && au <= 0.62;
                break;
            case IconArrowLeft:
                // The four arrows share one shape; the arguments mirror or swap the axes so that
                // the wanted direction becomes +u.
                hit = InsideArrow(-u, v);
                break;
            case IconArrowRight:
                hit = InsideArrow(u, v);
                break;
            case IconArrowUp:
                // Up is -v, because v grows downward.
                hit = InsideArrow(-v, u);
                break;
            case IconArrowDown:
                hit = InsideArrow(v, u);
                break;
            case IconCross: {
                // The same 45 degree turn as for MarkCross; the arms end near 0.79 on each axis.
                double along = (au + std::fabs(v)) / std::sqrt(2.0);
                double across = std::fabs(au - std::fabs(v)) / std::sqrt(2.0);
                hit = along <= 1.12 && across <= 0.2;
                break;
            }
            }
            if (hit)
                inside++;
        }
    }
    return inside * SampleWeight;
}

void PaintIcon(Canvas& canvas, IconKind icon, double centreX, double centreY, double size,
               Colour colour, double opacity) {
    // Reaches a full size each way although the icon spans half of that; the extra pixels get
    // coverage 0 and are left alone.
    int left = static_cast<int>(std::floor(centreX - size)) - 1;
    int top = static_cast<int>(std::floor(centreY - size)) - 1;
    int right = static_cast<int>(std::ceil(centreX + size)) + 1;
    int bottom = static_cast<int>(std::ceil(centreY + size)) + 1;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++)
            BlendPixel(canvas, x, y, colour,
                       IconCoverage(icon, centreX, centreY, size, x, y) * opacity);
    }
}

void PaintButtonBody(Canvas& canvas, const ClickArea& area) {
    double left = area.Left, top = area.Top;
    // Right and Bottom are taken as the last pixels of the area, while shapes need the edge after
    // them: 10 to 19 is ten pixels wide and becomes 10 to 20.
    double right = area.Right + 1, bottom = area.Bottom + 1;
    double height = bottom - top;
    double corner = ButtonCornerRadius(area);
    FillShapeVertical(canvas, RoundedRect(left, top, right, bottom, corner), ButtonTop,
                      ButtonBottom, top, bottom);
    // A soft sheen over the upper half.
    FillShapeVertical(canvas,
                      RoundedRect(left + 1.5, top + 1.5, right - 1.5, top + height * 0.48,
                                  std::max(0.0, corner - 1.5)),
                      {1, 1, 1}, {1, 1, 1}, top, top + height * 0.48, 0.10);
    // The rims come after the fills, which would otherwise cover them. The gold line starts where
    // the one-pixel dark edge ends, with its corner one smaller so that the two curves stay
    // parallel.
    StrokeRoundedRect(canvas, left, top, right, bottom, corner, 1.0, ButtonEdge);
    StrokeRoundedRect(canvas, left + 1, top + 1, right - 1, bottom - 1, corner - 1, 1.0, Gold,
                      0.55);
}

const int KeyCapHeight = 18;

// The shadow is the same shape one pixel lower, so it shows as a thin line under the cap, and the
// whole takes KeyCapHeight + 1 rows.
void PaintKeyCap(Canvas& canvas, int left, int top, int width) {
    double right = left + width, bottom = top + KeyCapHeight;
    FillShape(canvas, RoundedRect(left, top + 1, right, bottom + 1, 3), ShadowColour, 0.5);
    FillShapeVertical(canvas, RoundedRect(left, top, right, bottom, 3), {0.86, 0.89, 0.95},
                      {0.62, 0.67, 0.78}, top, bottom);
    StrokeRoundedRect(canvas, left, top, right, bottom, 3, 1.0, {0.25, 0.30, 0.42});
}

// The shadow goes first, one pixel right and down, so that the text lies over it.
void PaintButtonLabel(Canvas& canvas, const TextMask& mask, double centreX, double centreY) {
    DrawTextCentred(canvas, mask, centreX + 1, centreY + 1, ShadowColour, ButtonShadowOpacity);
    DrawTextCentred(canvas, mask, centreX, centreY, ButtonInk);
}

void PaintButtonLabelUpward(Canvas& canvas, const TextMask& mask, double centreX, double centreY) {
    DrawTextCentredUpward(canvas, mask, centreX + 1, centreY + 1, ShadowColour,
                          ButtonShadowOpacity);
    DrawTextCentredUpward(canvas, mask, centreX, centreY, ButtonInk);
}

// Uses the labels' shadow, but gold in place of their ink.
void PaintButtonIcon(Canvas& canvas, IconKind icon, double centreX, double centreY, double size) {
    PaintIcon(canvas, icon, centreX + 1, centreY + 1, size, ShadowColour, ButtonShadowOpacity);
    PaintIcon(canvas, icon, centreX, centreY, size, Gold);
}

// ---- Panels, frames and boxes -------------------------------------------------------------

const Colour PanelTop = {0.110, 0.160, 0.290};
const Colour PanelBottom = {0.075, 0.110, 0.215};
const Colour PanelEdge = {0.235, 0.310, 0.490};
const Colour FrameLight = {0.330, 0.420, 0.620};
const Colour FrameDark = {0.050, 0.075, 0.150};

Canvas MakeBackdrop() {
    Canvas canvas = MakeCanvas(WindowWidth, WindowHeight, BackdropTop);
    for (int y = 0; y < WindowHeight; y++) {
        // Divides by the height less one, so the last row gets exactly BackdropBottom.
        double t = y / static_cast<double>(WindowHeight - 1);
        Colour row = Mix(BackdropTop, BackdropBottom, t);
        for (int x = 0; x < WindowWidth; x++) {
            // A faint glow from the upper middle and a faint darkening towards the corners.
            double dx = (x - WindowWidth * 0.45) / WindowWidth;
            double dy = (y - WindowHeight * 0.2) / WindowHeight;
            // Strongest, at 0.06, 45% across and 20% down the window; where the squared distance
            // is 0.2 it has fallen to about 0.022.
            double glow = std::exp(-(dx * dx + dy * dy) * 5.0) * 0.06;
            Colour pixel = Lighten(row, glow);
            // Thin diagonal lines, barely there, give the plain field some texture.
            if ((x + y) % 6 == 0)
                pixel = Lighten(pixel, 0.012);
            PutPixel(canvas, x, y, pixel);
        }
    }
    return canvas;
}

// The shadow reaches one pixel past the right side and two below the bottom, so the caller has to
// leave that much room.
void PaintPanel(Canvas& canvas, double left, double top, double right, double bottom) {
    double corner = 8;
    FillShape(canvas, RoundedRect(left + 1, top + 2, right + 1, bottom + 2, corner), ShadowColour,
              0.35);
    FillShapeVertical(canvas, RoundedRect(left, top, right, bottom, corner), PanelTop, PanelBottom,
                      top, bottom);
    StrokeRoundedRect(canvas, left, top, right, bottom, corner, 1.0, PanelEdge);
    // A faint light line just inside the edge, its corner reduced by the same pixel.
    StrokeRoundedRect(canvas, left + 1, top + 1, right - 1, bottom - 1, corner - 1, 1.0, {1, 1, 1},
                      0.05);
}

// The rectangle given is the area inside; the frame grows outward from it. With left 20 and
// thickness 6 it starts at 14, and the shadow adds one pixel at the right and two at the bottom.
void PaintFrame(Canvas& canvas, int left, int top, int width, int height, int thickness) {
    double outerLeft = left - thickness, outerTop = top - thickness;
    double outerRight = left + width + thickness, outerBottom = top + height + thickness;
    double corner = thickness + 1;
    FillShape(canvas,
              RoundedRect(outerLeft + 1, outerTop + 2, outerRight + 1, outerBottom + 2, corner),
              ShadowColour, 0.4);
    FillShapeVertical(canvas, RoundedRect(outerLeft, outerTop, outerRight, outerBottom, corner),
                      FrameLight, Scale(FrameLight, 0.6), outerTop, outerBottom);
    StrokeRoundedRect(canvas, outerLeft, outerTop, outerRight, outerBottom, corner, 1.0, FrameDark);
    StrokeRoundedRect(canvas, outerLeft + 1, outerTop + 1, outerRight - 1, outerBottom - 1,
                      corner - 1, 1.0, {1, 1, 1}, 0.18);
    // A thin gold line hugs the framed area.
    FillShape(canvas, RoundedRect(left - 1, top - 1, left + width + 1, top + height + 1, 1),
              Scale(Gold, 0.8));
    // Must follow the gold rectangle, which is filled whole: covering its middle leaves a line one
    // pixel wide around the area.
    FillShape(canvas, RoundedRect(left, top, left + width, top + height, 0), FrameDark);
}

const Colour WellBottomColour = {0.020, 0.035, 0.085};

void PaintDarkBox(Canvas& canvas, int left, int top, int width, int height) {
    for (int y = 0; y < height; y++) {
        // Divides by the full height, so the last row stops just short of WellBottomColour, and a
        // box one row high does not divide by zero.
        Colour row = Mix(WellColour, WellBottomColour, y / static_cast<double>(height));
        for (int x = 0; x < width; x++)
            PutPixel(canvas, left + x, top + y, row);
    }
}

// The frame comes first because it fills the inside too; the gradient then covers that, and the
// dots go on top.
void PaintWell(Canvas& canvas, int left, int top) {
    PaintFrame(canvas, left, top, WellPixelWidth, WellPixelHeight, 6);
    PaintDarkBox(canvas, left, top, WellPixelWidth, WellPixelHeight);
    // Faint dots where the cells meet help to line a piece up without cluttering the well.
    for (int column = 1; column < WellPixelWidth / BlockPixels; column++) {
        // Both loops start at 1 and stop before the far side, so dots fall on inner crossings and
        // not along the frame.
        for (int row = 1; row < WellPixelHeight / BlockPixels; row++) {
            int x = left + column * BlockPixels;
            int y = top + row * BlockPixels;
            Colour dot = {0.20, 0.27, 0.42};
            // A crossing lies at the corner shared by four pixels, so the dot is spread over them,
            // with one diagonal pair twice as strong as the other.
            BlendPixel(canvas, x, y, dot, 0.9);
            BlendPixel(canvas, x - 1, y, dot, 0.45);
            BlendPixel(canvas, x, y - 1, dot, 0.45);
            BlendPixel(canvas, x - 1, y - 1, dot, 0.9);
        }
    }
}

const int CounterWidth = 74;
const int CounterHeight = 13;

// The empty box of a counter, shaded from row 0 to row 12; PaintCounter adds the border around it.
Canvas MakeCounterBox() {
    Colour top = {0.945, 0.955, 0.980};
    Colour bottom = {0.790, 0.820, 0.890};
    Canvas box = MakeCanvas(CounterWidth, CounterHeight, top);
    for (int y = 0; y < CounterHeight; y++) {
        Colour row = Mix(top, bottom, y / static_cast<double>(CounterHeight - 1));
        for (int x = 0; x < CounterWidth; x++)
            PutPixel(box, x, y, row);
    }
    return box;
}

// The border lies outside the box: two dark pixels, then one of gold, so it reaches three pixels
// beyond on each side. The box is pasted last and replaces what is under it.
void PaintCounter(Canvas& canvas, const Canvas& counterBox, int left, int top) {
    StrokeRoundedRect(canvas, left - 2, top - 2, left + counterBox.Width + 2,
                      top + counterBox.Height + 2, 3, 2.0, FrameDark);
    StrokeRoundedRect(canvas, left - 3, top - 3, left + counterBox.Width + 3,
                      top + counterBox.Height + 3, 4, 1.0, Gold, 0.7);
    PasteCanvas(canvas, left, top, counterBox);
}
