// The pieces every picture is made of: the seven colours with their marks, blocks, balls, the
// empty cell, buttons with their icons, panels, frames and the number boxes.
#pragma once

#include "core/core.h"
#include "tools/picture_canvas.h"
#include "tools/picture_text.h"

// ---- The look shared by all screens -------------------------------------------------------

const Colour BackdropTop = {0.082, 0.118, 0.231};
const Colour BackdropBottom = {0.035, 0.055, 0.125};
const Colour Gold = {0.925, 0.765, 0.365};
const Colour LabelColour = {0.855, 0.890, 0.957};
const Colour ShadowColour = {0.0, 0.0, 0.0};
const Colour WellColour = {0.035, 0.059, 0.122};

// Drawn transparent where a ball picture has this colour; no drawn pixel ever takes it.
const uint32_t BallKeyColour = 0x00FF01;
const double BallRadius = 17.5;

// Colour codes 1 to 7; index 0 unused.
extern const Colour PieceColours[ColourCount + 1];

// ---- Blocks, balls and the cell -----------------------------------------------------------

// Each colour's own small mark, centred on (centreX, centreY) within about size pixels across,
// so that the colours can be told apart without seeing colour.
double MarkCoverage(int colour, double centreX, double centreY, double size, int x, int y);
// The ink of a mark on a surface of the given colour.
Colour MarkInk(Colour surface);

Canvas MakeBlockPicture(int colour);
Canvas MakeCellPicture();
// A ball on the empty cell, with the key colour wherever the ball does not reach.
Canvas MakeBallPicture(int colour, const Canvas& cell);
// A shaded ball laid over whatever the canvas holds (for decoration).
void PaintBall(Canvas& canvas, int colour, double centreX, double centreY, double radius);
// A board or part of one: rows x columns of cells with the top-left at (left, top).
void PaintCells(Canvas& canvas, const Canvas& cell, int left, int top, int columns, int rows);

// ---- Buttons ------------------------------------------------------------------------------

enum IconKind {
    IconHome,
    IconPause,
    IconCross,
    IconArrowLeft,
    IconArrowRight,
    IconArrowUp,
    IconArrowDown
};

void PaintIcon(Canvas& canvas, IconKind icon, double centreX, double centreY, double size,
               Colour colour, double opacity = 1.0);
// A small key of the keyboard, its top-left at (left, top), width wide and 18 pixels high.
void PaintKeyCap(Canvas& canvas, int left, int top, int width);
// The raised body of a button that fills its click rectangle (inclusive bounds).
void PaintButtonBody(Canvas& canvas, const ClickArea& area);
// Text or icon in the button's ink, with a soft shadow below and to the right.
void PaintButtonLabel(Canvas& canvas, const TextMask& mask, double centreX, double centreY);
void PaintButtonLabelUpward(Canvas& canvas, const TextMask& mask, double centreX, double centreY);
void PaintButtonIcon(Canvas& canvas, IconKind icon, double centreX, double centreY, double size);

// ---- Panels, frames and boxes -------------------------------------------------------------

Canvas MakeBackdrop();
// A softly raised panel over the rectangle (right and bottom excluded).
void PaintPanel(Canvas& canvas, double left, double top, double right, double bottom);
// A bevelled frame of the given thickness around the rectangle, outside it.
void PaintFrame(Canvas& canvas, int left, int top, int width, int height, int thickness);
// The empty well with its frame; the well's pixels are the same wherever it is painted.
void PaintWell(Canvas& canvas, int left, int top);
// The dark box behind a piece preview.
void PaintDarkBox(Canvas& canvas, int left, int top, int width, int height);
// The light 74 x 13 box that numbers are written on in black; the same pixels everywhere.
Canvas MakeCounterBox();
// The box with a frame around it.
void PaintCounter(Canvas& canvas, const Canvas& counterBox, int left, int top);
