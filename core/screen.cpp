// What the games' screens share: the counter box, the shadowed text and the empty board.
#include "core/core.h"

#include <algorithm>

// Paints the small parts the games' screens share and answers whether a point lies in a click
// area. Only the counter remembers what it drew, in the caller's CounterShown; the other drawing
// methods paint anew at every call.
const int CounterTextX = 10;
const int CounterPoints = 9;

// The counter surface's text colour is never set, so the number is black.
void DrawCounter(CounterShown& shown, int32_t value, int left, int top) {
    // Whoever paints over the box on the back buffer has to clear Known, or an unchanged value is
    // not drawn again.
    if (shown.Known && shown.Value == value)
        return;
    shown = {true, value};
    Draw(CounterSurface, 0, 0, CounterBackSurface);
    SetFont(CounterSurface, FontVerdanaBold, CounterPoints);
    WriteNumber(CounterSurface, CounterTextX, 0, value);
    Draw(BackBuffer, left, top, CounterSurface);
}

void WriteShadowed(Surface* surface, int x, int y, const char* text) {
    // The shadow goes first so that the white text covers it where they overlap.
    SetTextColour(surface, ColourBlack);
    WriteText(surface, x + ShadowOffset, y + ShadowOffset, text);
    SetTextColour(surface, ColourWhite);
    WriteText(surface, x, y, text);
}

void DrawEmptyBoard(Surface* board) {
    for (int top = 0; top < SurfaceHeight(board); top += CellPixels) {
        for (int left = 0; left < SurfaceWidth(board); left += CellPixels)
            Draw(board, left, top, CellImage);
    }
}

void DrawFocusFrame(Surface* surface, Rect box) {
    const int w = FocusFrameWidth;
    FillRect(surface, {box.Left, box.Top, box.Right, box.Top + w}, FocusColour);
    FillRect(surface, {box.Left, box.Bottom - w, box.Right, box.Bottom}, FocusColour);
    FillRect(surface, {box.Left, box.Top + w, box.Left + w, box.Bottom - w}, FocusColour);
    FillRect(surface, {box.Right - w, box.Top + w, box.Right, box.Bottom - w}, FocusColour);
}

bool Inside(const ClickArea& area, int x, int y) {
    return x >= area.Left && x <= area.Right && y >= area.Top && y <= area.Bottom;
}

double ButtonCornerRadius(const ClickArea& area) {
    // Both edges belong to the area, so 10 to 49 is 40 pixels wide; with a height of 20 the radius
    // is 20 / 4.0 = 5, unless ButtonCornerMost is less.
    int width = area.Right - area.Left + 1, height = area.Bottom - area.Top + 1;
    return std::min(ButtonCornerMost, std::min(width, height) / 4.0);
}
