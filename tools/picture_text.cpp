/*
 * Turns a string into a grid of opacities and blends it onto a canvas in a chosen colour.
 * MakeTextMask renders the text once and measures its ink and capital rows; the mask can then be
 * drawn repeatedly. The centred and ink-aligned functions convert their target into a writing
 * position and end in DrawTextAt, while the upward one blends the turned pixels itself.
 */
#include "tools/picture_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps ink that reaches left of or above the writing position inside the mask.
const int MaskMargin = 8;

static TextMask MakeInkMask(FontFace face, int points, const char* text) {
    TextMask mask;
    int length = static_cast<int>(std::strlen(text));
    // Generous room: no glyph of these faces is wider than its size in pixels times two.
    int pixelsPerPoint = 2;
    mask.Width = length * points * pixelsPerPoint + 2 * MaskMargin;
    mask.Height = points * 3 + 2 * MaskMargin;
    mask.OriginX = MaskMargin;
    mask.OriginY = MaskMargin;
    Surface* scratch = MakeSurface(mask.Width, mask.Height);
    // Pixels left unpainted could be read back as ink, so the whole surface is blackened first.
    for (int y = 0; y < mask.Height; y++) {
        for (int x = 0; x < mask.Width; x++)
            SetPixel(scratch, x, y, ColourBlack);
    }
    SetFont(scratch, face, points);
    SetTextColour(scratch, ColourWhite);
    WriteText(scratch, mask.OriginX, mask.OriginY, text);
    mask.Alpha.assign(static_cast<size_t>(mask.Width) * mask.Height, 0.0);
    // The box starts inside out, so the first inked pixel sets all four sides; text without ink
    // leaves it so, and the drawing loops then run zero times.
    mask.InkLeft = mask.Width;
    mask.InkTop = mask.Height;
    for (int y = 0; y < mask.Height; y++) {
        for (int x = 0; x < mask.Width; x++) {
            // White on black makes the low byte a measure of coverage: 51 gives 0.2.
            double alpha = (GetPixel(scratch, x, y) & 0xFF) / 255.0;
            mask.Alpha[static_cast<size_t>(y) * mask.Width + x] = alpha;
            if (alpha <= 0)
                continue;
            mask.InkLeft = std::min(mask.InkLeft, x);
            mask.InkTop = std::min(mask.InkTop, y);
            mask.InkRight = std::max(mask.InkRight, x);
            mask.InkBottom = std::max(mask.InkBottom, y);
        }
    }
    ReleaseSurface(scratch);
    return mask;
}

TextMask MakeTextMask(FontFace face, int points, const char* text) {
    TextMask mask = MakeInkMask(face, points, text);
    // Measuring "H" rather than the text gives labels of one face and size the same capital rows,
    // whatever their letters.
    TextMask capital = MakeInkMask(face, points, "H");
    mask.CapTop = capital.InkTop - capital.OriginY + mask.OriginY;
    mask.Baseline = capital.InkBottom - capital.OriginY + mask.OriginY;
    return mask;
}

// Both edges are inclusive: columns 8 to 27 give 20. Without ink the result is negative.
int InkWidth(const TextMask& mask) {
    return mask.InkRight - mask.InkLeft + 1;
}

static double MaskAlpha(const TextMask& mask, int x, int y) {
    return mask.Alpha[static_cast<size_t>(y) * mask.Width + x];
}

void DrawTextAt(Canvas& canvas, const TextMask& mask, int x, int y, Colour colour, double opacity) {
    for (int my = mask.InkTop; my <= mask.InkBottom; my++) {
        for (int mx = mask.InkLeft; mx <= mask.InkRight; mx++)
            BlendPixel(canvas, x + mx - mask.OriginX, y + my - mask.OriginY, colour,
                       MaskAlpha(mask, mx, my) * opacity);
    }
}

void DrawTextInkAt(Canvas& canvas, const TextMask& mask, int left, int top, Colour colour,
                   double opacity) {
    DrawTextAt(canvas, mask, left - mask.InkLeft + mask.OriginX, top - mask.InkTop + mask.OriginY,
               colour, opacity);
}

void DrawTextCentred(Canvas& canvas, const TextMask& mask, double centreX, double centreY,
                     Colour colour, double opacity) {
    int left = static_cast<int>(std::lround(centreX - InkWidth(mask) / 2.0));
    int capTop = static_cast<int>(std::lround(centreY - (mask.Baseline - mask.CapTop + 1) / 2.0));
    // Ink above the capitals, such as an accent, has InkTop less than CapTop and so starts higher,
    // leaving the capitals centred.
    DrawTextInkAt(canvas, mask, left, capTop + mask.InkTop - mask.CapTop, colour, opacity);
}

void DrawTextCentredUpward(Canvas& canvas, const TextMask& mask, double centreX, double centreY,
                           Colour colour, double opacity) {
    // Turned, the text's height runs across and its width runs up the canvas.
    int capLeft = static_cast<int>(std::lround(centreX - (mask.Baseline - mask.CapTop + 1) / 2.0));
    int left = capLeft + mask.InkTop - mask.CapTop;
    // The bottom row is inclusive, hence the minus one: width 20 centred on 100 fills rows 109 up
    // to 90.
    int bottom = static_cast<int>(std::lround(centreY + InkWidth(mask) / 2.0)) - 1;
    for (int my = mask.InkTop; my <= mask.InkBottom; my++) {
        for (int mx = mask.InkLeft; mx <= mask.InkRight; mx++)
            BlendPixel(canvas, left + (my - mask.InkTop), bottom - (mx - mask.InkLeft), colour,
                       MaskAlpha(mask, mx, my) * opacity);
    }
}
