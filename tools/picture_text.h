// Text for the pictures: the platform writes it white on black into a scratch surface, and the
// brightness of each pixel becomes the opacity with which the text's colour is laid on a canvas.
// That way a label can be centred on its ink, turned on its side or given a shadow.
#pragma once

#include "tools/picture_canvas.h"

#include <vector>

struct TextMask {
    int Width = 0;
    int Height = 0;
    std::vector<double> Alpha;
    int OriginX = 0, OriginY = 0; // where the platform's writing position lies in the mask
    // The box of the pixels the glyphs touch, inclusive, in mask coordinates.
    int InkLeft = 0, InkTop = 0, InkRight = -1, InkBottom = -1;
    // The rows of a capital's top and of the baseline, in mask coordinates: labels are centred
    // on the capitals so that descenders do not lift them.
    int CapTop = 0, Baseline = 0;
};

TextMask MakeTextMask(FontFace face, int points, const char* text);
int InkWidth(const TextMask& mask);

// Lays the text with the platform's writing position at (x, y), as WriteText would.
void DrawTextAt(Canvas& canvas, const TextMask& mask, int x, int y, Colour colour,
                double opacity = 1.0);
// Lays the text with the top-left corner of its ink at (left, top).
void DrawTextInkAt(Canvas& canvas, const TextMask& mask, int left, int top, Colour colour,
                   double opacity = 1.0);
// Lays the text with the centre of its ink across and of its capitals down at
// (centreX, centreY), rounded to whole pixels.
void DrawTextCentred(Canvas& canvas, const TextMask& mask, double centreX, double centreY,
                     Colour colour, double opacity = 1.0);
// The same, turned a quarter turn anticlockwise so that it reads from bottom to top.
void DrawTextCentredUpward(Canvas& canvas, const TextMask& mask, double centreX, double centreY,
                           Colour colour, double opacity = 1.0);
