/*
 * Composes the still picture of the menu and of each of the three games, leaving counters,
 * previews and boards empty of live values. MakeSmallPictures has to run first, because the four
 * screen functions take its block, cell and counter-box pictures and paste them in. Each screen
 * starts from a fresh backdrop and is painted back to front, so a panel has to precede its
 * contents and a button body its icon and label. The helpers keep no state between calls: what
 * they share is the canvas handed to them and the layout constants. Some positions come from named
 * constants and click rectangles, others are plain pixel coordinates that have to be moved by hand
 * together with their neighbours.
 */
#include "tools/picture_screens.h"

#include <algorithm>
#include <cmath>

// Used only to find where the keys strip of the combined screen begins. PaintWell is not given
// this value, so it has to agree with the frame drawn there; a difference of 2 pixels would put
// the strip 1 pixel off centre.
const int WellFrameThickness = 6;
// Both drawn around the boards and counted in the width over which the keys strip is centred, so a
// change here moves both together.
const int BoardFrameThickness = 6;
const int SmallFrameThickness = 3;
// From the top of a caption's capitals to the top of the box it names.
const int CaptionAbove = 19;
// The row of keys in the strip below the boards, which end 451 pixels down.
const int KeysStripTop = 456;
// The two ends of the title's gradient: this one at the top of the capitals, GoldDeep towards the
// baseline.
const Colour GoldBright = {1.0, 0.905, 0.600};
const Colour GoldDeep = {0.780, 0.560, 0.200};

// The array index is the colour code itself, 1 to ColourCount. Slot 0 of Blocks and Balls is never
// filled here, so callers have to skip code 0.
SmallPictures MakeSmallPictures() {
    SmallPictures pictures;
    // The cell comes before the loop because every ball picture is made on top of it.
    pictures.Cell = MakeCellPicture();
    for (int colour = 1; colour <= ColourCount; colour++) {
        pictures.Blocks[colour] = MakeBlockPicture(colour);
        pictures.Balls[colour] = MakeBallPicture(colour, pictures.Cell);
    }
    pictures.CounterBox = MakeCounterBox();
    return pictures;
}

// ---- Shared pieces of the screens ---------------------------------------------------------

// The game's name in gold that brightens towards the top, over a soft shadow.
static void PaintTitle(Canvas& canvas, int points, double centreX, double centreY) {
    // The face is blended pixel by pixel here, not by DrawTextCentred, because each row of the
    // letters needs its own colour. The shadow still goes through DrawTextCentred and has to be
    // laid down first, or it would darken the gold.
    TextMask mask = MakeTextMask(FontVerdanaBold, points, "Brixolor");
    // Integer division scales the shadow with the lettering: 40 points give an offset of 3, while
    // 15 and 17 points give 1. The lower bound keeps a shadow for sizes under 12.
    int shadowOffset = std::max(1, points / 12);
    DrawTextCentred(canvas, mask, centreX + shadowOffset, centreY + shadowOffset, ShadowColour,
                    0.7);
    int left = static_cast<int>(std::lround(centreX - InkWidth(mask) / 2.0));
    // Both the baseline row and the top row of the capitals count, hence the + 1. Centring goes by
    // this height and not by the full ink, so strokes that rise above the capitals do not push the
    // title down.
    int capHeight = mask.Baseline - mask.CapTop + 1;
    int capTop = static_cast<int>(std::lround(centreY - capHeight / 2.0));
    for (int my = mask.InkTop; my <= mask.InkBottom; my++) {
        // With capitals 30 rows high, the top row gives 0, the row 15 below it 0.5 and the
        // baseline 29/30. Ink above the capitals would give a negative value and ink far below the
        // baseline one above 1, so both are clamped to the end colours.
        double t = std::min(1.0, std::max(0.0, (my - mask.CapTop) / double(capHeight)));
        Colour row = Mix(GoldBright, GoldDeep, t);
        for (int mx = mask.InkLeft; mx <= mask.InkRight; mx++) {
            double alpha = mask.Alpha[static_cast<size_t>(my) * mask.Width + mx];
            // Subtracting InkLeft and CapTop turns mask coordinates into canvas ones: the first
            // inked column lands on left and the top of the capitals on capTop.
            BlendPixel(canvas, left + mx - mask.InkLeft, capTop + my - mask.CapTop, row, alpha);
        }
    }
}

// Text written from the pen position left with its capitals starting at row top, so that lines
// with and without tall letters line up.
static void PaintLine(Canvas& canvas, const char* text, FontFace face, int points, int left,
                      int top, Colour colour) {
    // CapTop - OriginY is how far the capitals start below the pen's row. If that is 4 and top is
    // 100, the pen goes to row 96 and the capitals begin at row 100, whatever taller or lower
    // letters the text holds.
    TextMask mask = MakeTextMask(face, points, text);
    int penTop = top - (mask.CapTop - mask.OriginY);
    DrawTextAt(canvas, mask, left + 1, penTop + 1, ShadowColour, 0.5);
    DrawTextAt(canvas, mask, left, penTop, colour);
}

// Finds the starting column by taking the ink width from right. The mask made here serves only for
// measuring; PaintLine makes its own, so both need the same text, face and points.
static void PaintLineRight(Canvas& canvas, const char* text, FontFace face, int points, int right,
                           int top, Colour colour) {
    TextMask mask = MakeTextMask(face, points, text);
    PaintLine(canvas, text, face, points, right - InkWidth(mask), top, colour);
}

// A label keeps this many pixels from its ink to either end of its room along its line: the
// button's outer edge, clear of the rim and the shadow, and the room's start past the icon. A
// label that would come closer is written smaller, down to SmallestLabelPoints, as a longer word
// of another language may need.
const int LabelMargin = 10;
// A floor, not a guarantee of fit: a label still too wide at this size is drawn with less margin
// than LabelMargin.
const int SmallestLabelPoints = 8;
// Where a label's room starts: past the icon or emblem, from the button's top or left edge.
const int TallLabelRoomTop = 36;
// The icon of a wide button is centred 22 pixels in and 16 across, so it ends near 30. In the menu
// the small ball of EmblemBoth reaches 20 + 7 + 8.5 = 35.5, slightly into the room, and the
// label's margin keeps the ink clear of it.
const int WideLabelRoomLeft = 34;

// The largest size up to points at which the label's ink keeps its margins in room pixels.
static int LabelPointsFitting(const char* label, int points, int room) {
    // Each step measures the label afresh at one point less. A room of 100 allows 80 pixels of
    // ink; a room of 20 or less ends at the floor for any label with ink. A starting size already
    // at or below the floor is returned unchanged.
    while (points > SmallestLabelPoints &&
           InkWidth(MakeTextMask(FontVerdanaBold, points, label)) > room - 2 * LabelMargin)
        points--;
    return points;
}

// The label is written upwards, so its length runs along the button's height and the room is
// measured from top to bottom. It is centred in the room below the icon, not in the whole button.
static void PaintTallButton(Canvas& canvas, const ClickArea& area, IconKind icon,
                            const char* label) {
    PaintButtonBody(canvas, area);
    // Click rectangles include their right and bottom pixels, so the + 1 gives the true middle:
    // Left 10 and Right 19 cover ten pixels and centre on 15.0.
    double centreX = (area.Left + area.Right + 1) / 2.0;
    PaintButtonIcon(canvas, icon, centreX, area.Top + 20.0, 18);
    int room = area.Bottom + 1 - area.Top - TallLabelRoomTop;
    TextMask mask = MakeTextMask(FontVerdanaBold, LabelPointsFitting(label, 11, room), label);
    PaintButtonLabelUpward(canvas, mask, centreX,
                           (area.Top + TallLabelRoomTop + area.Bottom + 1) / 2.0);
}

// The same scheme as PaintTallButton turned on its side: icon at the left, and the label centred
// in what remains of the width.
static void PaintWideButton(Canvas& canvas, const ClickArea& area, IconKind icon,
                            const char* label) {
    PaintButtonBody(canvas, area);
    double centreY = (area.Top + area.Bottom + 1) / 2.0;
    PaintButtonIcon(canvas, icon, area.Left + 22.0, centreY, 16);
    int room = area.Right + 1 - area.Left - WideLabelRoomLeft;
    TextMask mask = MakeTextMask(FontVerdanaBold, LabelPointsFitting(label, 12, room), label);
    PaintButtonLabel(canvas, mask, (area.Left + WideLabelRoomLeft + area.Right + 1) / 2.0, centreY);
}

// Too narrow for a word inside, so its label stands just above it, clear of the button's edge.
const double SmallLabelAbove = 10.5;
// The label is outside the click rectangle and stays at 9 points without a fitting step, so it may
// be wider than the button. The space above the button has to be painted before this call, and
// neighbouring buttons need enough distance for their words.
static void PaintSmallButton(Canvas& canvas, const ClickArea& area, IconKind icon,
                             const char* label) {
    PaintButtonBody(canvas, area);
    double centreX = (area.Left + area.Right + 1) / 2.0;
    PaintButtonIcon(canvas, icon, centreX, (area.Top + area.Bottom + 1) / 2.0, 18);
    TextMask mask = MakeTextMask(FontVerdanaBold, 9, label);
    DrawTextCentred(canvas, mask, centreX + 1, area.Top - SmallLabelAbove + 1, ShadowColour, 0.5);
    DrawTextCentred(canvas, mask, centreX, area.Top - SmallLabelAbove, LabelColour);
}

// ---- The menu -----------------------------------------------------------------------------

enum Emblem { EmblemBlock, EmblemBall, EmblemBoth, EmblemExit };

// Blocks are pasted at whole pixels, so their centre is cut down to an integer, 60.5 becoming 60,
// while balls take the fractional centre as it is. The block pictures have to be filled in
// beforehand.
static void PaintEmblem(Canvas& canvas, const SmallPictures& pictures, Emblem emblem,
                        double centreX, double centreY) {
    int blockHalf = BlockPixels / 2;
    switch (emblem) {
    case EmblemBlock:
        PasteCanvas(canvas, static_cast<int>(centreX) - blockHalf,
                    static_cast<int>(centreY) - blockHalf, pictures.Blocks[3]);
        break;
    case EmblemBall:
        PaintBall(canvas, 1, centreX, centreY, 11);
        break;
    case EmblemBoth:
        // The block moves 3 pixels up and left and the ball is painted after it, down and to the
        // right, so the ball overlaps the block and the pair stays roughly centred.
        PasteCanvas(canvas, static_cast<int>(centreX) - blockHalf - 3,
                    static_cast<int>(centreY) - blockHalf - 3, pictures.Blocks[4]);
        PaintBall(canvas, 7, centreX + 7, centreY + 6, 8.5);
        break;
    case EmblemExit:
        PaintButtonIcon(canvas, IconCross, centreX, centreY, 16);
        break;
    }
}

// Area points to a click rectangle owned elsewhere and is dereferenced without a check, so it must
// not be null.
struct MenuButtonPicture {
    const ClickArea* Area;
    Emblem Picture;
    const char* Label;
};

// A button's place on the screen comes from its area, not from its position in this table.
static const MenuButtonPicture MenuButtonPictures[4] = {
    {&BlocksButton, EmblemBlock, "Falling blocks"},
    {&LinesButton, EmblemBall, "Colour lines"},
    {&CombinedButton, EmblemBoth, "Combined"},
    {&MenuExitButton, EmblemExit, "Exit"},
};

// Used both for choosing the size and for centring the label, so the two cannot drift apart. An
// area from Left 20 to Right 199 would leave 200 - 20 - 34 = 146 pixels.
static int MenuLabelRoom(const ClickArea& area) {
    return area.Right + 1 - area.Left - WideLabelRoomLeft;
}

// The four labels at one size, the largest at which each keeps its margins.
static void PaintMenuButtons(Canvas& canvas, const SmallPictures& pictures) {
    int points = 11;
    // The size found for one label is the starting size for the next, so it can only fall. If the
    // first label needs 10 and the third 9, all four are written at 9.
    for (const MenuButtonPicture& button : MenuButtonPictures)
        points = LabelPointsFitting(button.Label, points, MenuLabelRoom(*button.Area));
    for (const MenuButtonPicture& button : MenuButtonPictures) {
        const ClickArea& area = *button.Area;
        PaintButtonBody(canvas, area);
        double centreY = (area.Top + area.Bottom + 1) / 2.0;
        PaintEmblem(canvas, pictures, button.Picture, area.Left + 20.0, centreY);
        TextMask mask = MakeTextMask(FontVerdanaBold, points, button.Label);
        PaintButtonLabel(canvas, mask, area.Left + WideLabelRoomLeft + MenuLabelRoom(area) / 2.0,
                         centreY);
    }
}

// A few rows of settled blocks with a piece on its way down, in a small well.
static void PaintMenuPile(Canvas& canvas, const SmallPictures& pictures, int left, int top) {
    // Colour codes from the top row down, 0 meaning no block. The five-coloured piece in the two
    // upper rows is the one still falling.
    const int columns = 8, rows = 5;
    static const int pile[rows][columns] = {
        {0, 0, 0, 5, 5, 5, 0, 0}, {0, 0, 0, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1},
        {3, 0, 0, 6, 6, 0, 7, 1}, {3, 3, 2, 6, 4, 4, 7, 7},
    };
    // The frame lies outside the rectangle and the dark box fills it exactly, so neither covers
    // the other.
    PaintFrame(canvas, left, top, columns * BlockPixels, rows * BlockPixels, 4);
    PaintDarkBox(canvas, left, top, columns * BlockPixels, rows * BlockPixels);
    for (int row = 0; row < rows; row++) {
        for (int column = 0; column < columns; column++) {
            int colour = pile[row][column];
            // Code 0 has no block picture, and skipping it lets the dark box show through.
            if (colour != 0)
                PasteCanvas(canvas, left + column * BlockPixels, top + row * BlockPixels,
                            pictures.Blocks[colour]);
        }
    }
}

// All three lines are painted without a check, so an entry with fewer would pass a null pointer on
// as text.
struct HowToPlay {
    Emblem Picture;
    const char* Heading;
    const char* Lines[3];
};

// These lines are neither wrapped nor shrunk. They start at column 286 and the panel ends at 616,
// so a longer text has to stay within 330 pixels, less some margin.
static const HowToPlay MenuLegend[3] = {
    {EmblemBlock,
     "Falling blocks",
     {"Arrow keys move, turn and step the piece;", "Space drops it. Full rows vanish.",
      "P pauses, in this game as in the others."}},
    {EmblemBall,
     "Colour lines",
     {"Click a ball, then a free cell it can reach,", "or go to them with the arrows and Space.",
      "Five or more of a colour in a line vanish."}},
    {EmblemBoth,
     "Combined",
     {"Lines of four fall into the well as a piece;", "every full row takes a ball off the board.",
      "Arrows and Space steer the falling piece."}},
};

Canvas MakeMenuScreen(const SmallPictures& pictures) {
    Canvas canvas = MakeBackdrop();
    PaintPanel(canvas, 17, 25, 206, 312);
    PaintMenuButtons(canvas, pictures);
    PaintMenuPile(canvas, pictures, 31, 342);

    // The middle of the panel that runs from 224 to 616, so title, subtitle and the row of balls
    // line up with it.
    const double rightCentre = 420;
    PaintTitle(canvas, 40, rightCentre, 62);
    TextMask subtitle = MakeTextMask(FontVerdana, 11, "Three games of blocks and balls");
    DrawTextCentred(canvas, subtitle, rightCentre, 103, LabelColour);

    PaintPanel(canvas, 224, 128, 616, 362);
    for (int i = 0; i < 3; i++) {
        // Entries start at 146, 218 and 290. The last line of an entry starts 47 pixels below its
        // heading, which puts the lowest one at 337, inside the panel that ends at 362.
        int top = 146 + i * 72;
        PaintEmblem(canvas, pictures, MenuLegend[i].Picture, 258, top + 18);
        PaintLine(canvas, MenuLegend[i].Heading, FontVerdanaBold, 10, 286, top, Gold);
        for (int line = 0; line < 3; line++)
            PaintLine(canvas, MenuLegend[i].Lines[line], FontVerdana, 9, 286, top + 17 + line * 15,
                      LabelColour);
    }

    // Colour 4 sits on the centre line and the others 48 pixels apart, from 276 for colour 1 to
    // 564 for colour 7. With a radius of 16, that leaves 16 pixels between neighbours. The middle
    // is right only for seven colours.
    for (int colour = 1; colour <= ColourCount; colour++)
        PaintBall(canvas, colour, rightCentre + (colour - 4) * 48, 405, 16);
    // The line under the balls is the game's own: it names keys and is written at run time.
    return canvas;
}

// ---- The falling-block game ---------------------------------------------------------------

static void PaintCountersAndPreview(Canvas& canvas, const SmallPictures& pictures) {
    // Draws onto a panel that has to be there already. Only captions, frames and empty boxes are
    // made here, with no piece in the preview and no digits in the counters.
    PaintLine(canvas, "Next", FontVerdanaBold, 10, PreviewLeft, 54, LabelColour);
    PaintFrame(canvas, PreviewLeft, PreviewTop, PreviewWidth, PreviewHeight, SmallFrameThickness);
    PaintDarkBox(canvas, PreviewLeft, PreviewTop, PreviewWidth, PreviewHeight);
    // Paired by index with BlocksCounterTops, so the order has to match the order of those
    // positions.
    static const char* const names[3] = {"Score", "Level", "Rows"};
    for (int i = 0; i < 3; i++) {
        PaintLine(canvas, names[i], FontVerdanaBold, 10, BlocksCounterLeft,
                  BlocksCounterTops[i] - CaptionAbove, LabelColour);
        PaintCounter(canvas, pictures.CounterBox, BlocksCounterLeft, BlocksCounterTops[i]);
    }
}

const Colour KeyInk = {0.15, 0.18, 0.28};
const int KeyCapWidth = 20;
const int KeyCapGap = 4;
// As wide as two ordinary caps with the gap between them, 2 * 20 + 4 = 44, so that Space ends in
// line with the pair of arrows above it in the keys legend.
const int WideKeyCapWidth = 2 * KeyCapWidth + KeyCapGap;

static void PaintArrowKey(Canvas& canvas, IconKind arrow, int left, int top) {
    PaintKeyCap(canvas, left, top, KeyCapWidth);
    // Key caps are 18 pixels high, so 9 is the middle.
    PaintIcon(canvas, arrow, left + KeyCapWidth / 2.0, top + 9.0, 11, KeyInk);
}

// The name is centred at a fixed 8 points and never made smaller, so the caller has to pass a
// width that holds it.
static void PaintNamedKey(Canvas& canvas, const char* name, int left, int top, int width) {
    PaintKeyCap(canvas, left, top, width);
    TextMask mask = MakeTextMask(FontVerdana, 8, name);
    DrawTextCentred(canvas, mask, left + width / 2.0, top + 9.0, KeyInk);
}

// Five rows, 30 pixels apart, below the heading. The last cap starts at top + 142 and ends 18
// lower, so with top at 52 the legend reaches 212, clear of the points table at 240.
static void PaintKeysLegend(Canvas& canvas, int left, int top) {
    PaintLine(canvas, "Keys", FontVerdanaBold, 10, left, top, Gold);
    const int rowStep = 30;
    // The widest keys take 44 pixels, which leaves 8 before the texts; all of them start in this
    // one column.
    const int textLeft = left + 52;
    int y = top + 22;
    PaintArrowKey(canvas, IconArrowLeft, left, y);
    PaintArrowKey(canvas, IconArrowRight, left + KeyCapWidth + KeyCapGap, y);
    // Starting the capitals 5 pixels down sets the small text about level with the middle of the
    // 18-pixel cap.
    PaintLine(canvas, "Move", FontVerdana, 9, textLeft, y + 5, LabelColour);
    y += rowStep;
    PaintArrowKey(canvas, IconArrowUp, left, y);
    PaintLine(canvas, "Turn", FontVerdana, 9, textLeft, y + 5, LabelColour);
    y += rowStep;
    PaintArrowKey(canvas, IconArrowDown, left, y);
    PaintLine(canvas, "Step down", FontVerdana, 9, textLeft, y + 5, LabelColour);
    y += rowStep;
    PaintNamedKey(canvas, "Space", left, y, WideKeyCapWidth);
    PaintLine(canvas, "Drop", FontVerdana, 9, textLeft, y + 5, LabelColour);
    y += rowStep;
    PaintNamedKey(canvas, "P", left, y, KeyCapWidth);
    PaintLine(canvas, "Pause", FontVerdana, 9, textLeft, y + 5, LabelColour);
}

// One row of keys under a board, centred between left and right: the arrows, Space and Enter,
// and P, each group followed by what it does in this game.
static void PaintKeysStrip(Canvas& canvas, int left, int right, int top, const char* arrowsDo,
                           const char* selectDo) {
    const int afterKeys = 6;
    const int betweenGroups = 18;
    // The texts are measured before anything is drawn, because the starting column depends on the
    // width of the whole strip.
    TextMask arrowsText = MakeTextMask(FontVerdana, 9, arrowsDo);
    TextMask selectText = MakeTextMask(FontVerdana, 9, selectDo);
    TextMask pauseText = MakeTextMask(FontVerdana, 9, "Pause");
    int arrowsWidth = 4 * KeyCapWidth + 3 * KeyCapGap;
    int selectWidth = 2 * WideKeyCapWidth + KeyCapGap;
    // Keys and gaps come to 258 pixels and the three texts are added to that. These terms have to
    // match the steps that move x below, or the strip would no longer be centred.
    int width = arrowsWidth + afterKeys + InkWidth(arrowsText) + betweenGroups + selectWidth +
                afterKeys + InkWidth(selectText) + betweenGroups + KeyCapWidth + afterKeys +
                InkWidth(pauseText);
    // With texts of 60, 60 and 40 the strip is 418 wide, and in a span of 500 it starts 41 pixels
    // in. A strip wider than its span gives a negative difference and sticks out about equally on
    // both sides.
    int x = left + (right - left - width) / 2;
    static const IconKind arrows[4] = {IconArrowLeft, IconArrowRight, IconArrowUp, IconArrowDown};
    for (int i = 0; i < 4; i++)
        PaintArrowKey(canvas, arrows[i], x + i * (KeyCapWidth + KeyCapGap), top);
    x += arrowsWidth + afterKeys;
    PaintLine(canvas, arrowsDo, FontVerdana, 9, x, top + 5, LabelColour);
    x += InkWidth(arrowsText) + betweenGroups;
    PaintNamedKey(canvas, "Space", x, top, WideKeyCapWidth);
    PaintNamedKey(canvas, "Enter", x + WideKeyCapWidth + KeyCapGap, top, WideKeyCapWidth);
    x += selectWidth + afterKeys;
    PaintLine(canvas, selectDo, FontVerdana, 9, x, top + 5, LabelColour);
    x += InkWidth(selectText) + betweenGroups;
    PaintNamedKey(canvas, "P", x, top, KeyCapWidth);
    x += KeyCapWidth + afterKeys;
    PaintLine(canvas, "Pause", FontVerdana, 9, x, top + 5, LabelColour);
}

// Row names start at left and the values end at right, so the values line up on their last letter
// though their lengths differ. The figures are plain text, not computed from any scoring rule
// here.
static void PaintPointsLegend(Canvas& canvas, int left, int right, int top) {
    PaintLine(canvas, "Points", FontVerdanaBold, 10, left, top, Gold);
    static const char* const rows[4] = {"1 row", "2 rows", "3 rows", "4 rows"};
    static const char* const points[4] = {"10 x level", "30 x level", "50 x level", "100 x level"};
    for (int i = 0; i < 4; i++) {
        // For top at 240, the rows start at 262, 280, 298 and 316, which leaves space for the note
        // about levels from 360 on.
        int y = top + 22 + i * 18;
        PaintLine(canvas, rows[i], FontVerdana, 9, left, y, LabelColour);
        PaintLineRight(canvas, points[i], FontVerdana, 9, right, y, LabelColour);
    }
}

Canvas MakeBlocksScreen(const SmallPictures& pictures) {
    Canvas canvas = MakeBackdrop();
    // Centred over the well, not over the whole screen.
    PaintTitle(canvas, 15, WellLeft + WellPixelWidth / 2.0, 17);
    PaintWell(canvas, WellLeft, WellTop);
    PaintPanel(canvas, 254, 34, 400, 446);
    PaintCountersAndPreview(canvas, pictures);
    PaintPanel(canvas, 410, 34, 556, 446);
    PaintKeysLegend(canvas, 424, 52);
    PaintPointsLegend(canvas, 424, 542, 240);
    PaintLine(canvas, "Rows cleared raise", FontVerdana, 9, 424, 360, LabelColour);
    PaintLine(canvas, "the level: pieces", FontVerdana, 9, 424, 377, LabelColour);
    PaintLine(canvas, "then fall faster.", FontVerdana, 9, 424, 394, LabelColour);
    PaintTallButton(canvas, BlocksMenuButton, IconHome, "Menu");
    PaintTallButton(canvas, BlocksPauseButton, IconPause, "Pause");
    PaintTallButton(canvas, BlocksExitButton, IconCross, "Exit");
    return canvas;
}

// ---- The colour-lines game ----------------------------------------------------------------

Canvas MakeLinesScreen(const SmallPictures& pictures) {
    Canvas canvas = MakeBackdrop();
    PaintPanel(canvas, 18, 18, 184, 458);
    // 101 is the middle of the panel from 18 to 184.
    PaintTitle(canvas, 17, 101, 40);
    TextMask subtitle = MakeTextMask(FontVerdana, 9, "Colour lines");
    DrawTextCentred(canvas, subtitle, 101, 63, LabelColour);

    PaintLine(canvas, "Next", FontVerdanaBold, 10, LinesNextLeft, 81, LabelColour);
    // The preview's right and bottom are its last pixels, hence the + 1; frame and fill then work
    // with width and height.
    int nextWidth = LinesNextRight - LinesNextLeft + 1;
    int nextHeight = LinesNextBottom - LinesNextTop + 1;
    PaintFrame(canvas, LinesNextLeft, LinesNextTop, nextWidth, nextHeight, SmallFrameThickness);
    // The balls' edges melt into the cell colour, so the preview shows that colour.
    Colour underBall = PixelAt(pictures.Cell, CellPixels / 2, 5);
    // The shape's right and bottom edges are excluded, so left plus width covers the last
    // inclusive column. A single pixel of the cell picture supplies the colour for the whole area.
    FillShape(canvas,
              RoundedRect(LinesNextLeft, LinesNextTop, LinesNextLeft + nextWidth,
                          LinesNextTop + nextHeight, 0),
              underBall);

    PaintLine(canvas, "Score", FontVerdanaBold, 10, LinesCounterLeft,
              LinesCounterTop - CaptionAbove, LabelColour);
    PaintCounter(canvas, pictures.CounterBox, LinesCounterLeft, LinesCounterTop);

    PaintWideButton(canvas, LinesMenuButton, IconHome, "Menu");
    PaintWideButton(canvas, LinesPauseButton, IconPause, "Pause");
    PaintWideButton(canvas, LinesExitButton, IconCross, "Exit");

    int boardPixels = LinesBoardCells * CellPixels;
    PaintFrame(canvas, LinesBoardLeft, LinesBoardTop, boardPixels, boardPixels,
               BoardFrameThickness);
    PaintCells(canvas, pictures.Cell, LinesBoardLeft, LinesBoardTop, LinesBoardCells,
               LinesBoardCells);
    // The span includes the frame on both sides, which centres the keys under the board as it is
    // seen.
    PaintKeysStrip(canvas, LinesBoardLeft - BoardFrameThickness,
                   LinesBoardLeft + boardPixels + BoardFrameThickness, KeysStripTop, "Move cursor",
                   "Pick, send");
    return canvas;
}

// ---- The combined game --------------------------------------------------------------------

Canvas MakeCombinedScreen(const SmallPictures& pictures) {
    Canvas canvas = MakeBackdrop();
    PaintTitle(canvas, 15, WellLeft + WellPixelWidth / 2.0, 17);
    PaintWell(canvas, WellLeft, WellTop);

    PaintPanel(canvas, 246, 4, 478, 73);
    PaintLine(canvas, "Score", FontVerdanaBold, 10, CombinedCounterLeft,
              CombinedCounterTop - CaptionAbove, LabelColour);
    PaintCounter(canvas, pictures.CounterBox, CombinedCounterLeft, CombinedCounterTop);
    // The box below this caption is left dark and empty, with no count drawn in it.
    PaintLine(canvas, "Next balls in", FontVerdanaBold, 10, CountdownLeft,
              CountdownTop - CaptionAbove, LabelColour);
    PaintFrame(canvas, CountdownLeft, CountdownTop, CountdownWidth, CountdownHeight,
               SmallFrameThickness);
    PaintDarkBox(canvas, CountdownLeft, CountdownTop, CountdownWidth, CountdownHeight);

    PaintSmallButton(canvas, CombinedMenuButton, IconHome, "Menu");
    PaintSmallButton(canvas, CombinedPauseButton, IconPause, "Pause");
    PaintSmallButton(canvas, CombinedExitButton, IconCross, "Exit");

    int boardPixels = CombinedBoardCells * CellPixels;
    PaintFrame(canvas, CombinedBoardLeft, CombinedBoardTop, boardPixels, boardPixels,
               BoardFrameThickness);
    PaintCells(canvas, pictures.Cell, CombinedBoardLeft, CombinedBoardTop, CombinedBoardCells,
               CombinedBoardCells);
    // One strip serves both playing areas, so it is centred from the outer edge of the well's
    // frame to the outer edge of the board's frame.
    PaintKeysStrip(canvas, WellLeft - WellFrameThickness,
                   CombinedBoardLeft + boardPixels + BoardFrameThickness, KeysStripTop,
                   "Move cursor, steer piece", "Pick, send, drop");
    return canvas;
}
