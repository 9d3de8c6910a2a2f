// The how-to-play pages: F1 shows the pages of the game in view, or the menu's one page for all
// three, drawn over the whole window in the look of the menu: a panel on the dark blue backdrop,
// gold headings, key caps. A game pauses first; closing draws the screen again, still paused.
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

HelpState Help;

// The colours the picture generator paints the backdrop, the panels and the keys in.
const uint32_t BackdropTopColour = 0x151E3B;
const uint32_t BackdropBottomColour = 0x090E20;
const uint32_t PanelTopColour = 0x1C294A;
const uint32_t PanelBottomColour = 0x131C37;
const uint32_t PanelEdgeColour = 0x3C4F7D;
const uint32_t PanelShadowColour = 0x05070F;
const uint32_t CapTopColour = 0xDBE3F2;
const uint32_t CapBottomColour = 0x9EABC7;
const uint32_t CapEdgeColour = 0x404D6B;
const uint32_t CapInkColour = 0x262E47;

const int TitlePoints = 18;
const int TitleTop = 8;
const int TextPoints = 10;
const int CapPoints = 8;
const int CloseLinePoints = 9;
const int ContentLeft = HelpPanel.Left + 20;
const int ContentRight = HelpPanel.Right - 20;
const int ContentTop = HelpPanel.Top + 14;
// Nothing is written below this: the marks that turn the pages lie under it, where a page has
// others.
const int ContentBottom = HelpBackMark.Top - 6;
const int LoneContentBottom = HelpPanel.Bottom - 6;
const int HeadingSpaceAbove = 8;
const int LineSpacing = 2;
const int ParagraphSpacing = 4;
const int CapHeight = 18;
const int CapGap = 4;
const int ArrowCapWidth = 20;
const int CapTextMargin = 6;
const int KeysLineStep = CapHeight + 5;
const int KeysTextLeft = ContentLeft + 120;
const int PageNumberPoints = 9;
const int CloseLineTop = HelpPanel.Bottom + 14;

const HelpBook& HelpBookOf(int32_t mode) {
    if (mode == ModeBlocks)
        return BlocksHelp;
    if (mode == ModeLines)
        return LinesHelp;
    if (mode == ModeCombined)
        return CombinedHelp;
    return MenuHelp;
}

bool HelpShows() {
    return Help.Shows;
}

void ResetHelp() {
    Help = HelpState{};
}

static uint32_t MixColours(uint32_t a, uint32_t b, int step, int steps) {
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int from = static_cast<int>((a >> shift) & 0xFF),
            to = static_cast<int>((b >> shift) & 0xFF);
        mixed |= static_cast<uint32_t>(from + (to - from) * step / steps) << shift;
    }
    return mixed;
}

// Rows running from one colour at the top to another at the bottom.
static void FillGradient(int left, int top, int right, int bottom, uint32_t topColour,
                         uint32_t bottomColour) {
    for (int y = top; y < bottom; y++)
        FillRect(BackBuffer, {left, y, right, y + 1},
                 MixColours(topColour, bottomColour, y - top, bottom - top));
}

static int Width(FontFace face, int points, const char* text) {
    return TextWidth(face, points, text, static_cast<int>(std::strlen(text)));
}

// A box with its corners cut by a pixel, as the pictures' rounded panels and keys look at this
// size: a shadow below it, rows from topColour to bottomColour, and an edge.
static void DrawRoundedBox(Rect box, uint32_t topColour, uint32_t bottomColour, uint32_t edge,
                           uint32_t shadow) {
    FillRect(BackBuffer, {box.Left + 2, box.Bottom, box.Right - 1, box.Bottom + 2}, shadow);
    FillRect(BackBuffer, {box.Right, box.Top + 2, box.Right + 1, box.Bottom + 1}, shadow);
    FillGradient(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1, topColour, bottomColour);
    FillRect(BackBuffer, {box.Left + 2, box.Top, box.Right - 2, box.Top + 1}, edge);
    FillRect(BackBuffer, {box.Left + 2, box.Bottom - 1, box.Right - 2, box.Bottom}, edge);
    FillRect(BackBuffer, {box.Left, box.Top + 2, box.Left + 1, box.Bottom - 2}, edge);
    FillRect(BackBuffer, {box.Right - 1, box.Top + 2, box.Right, box.Bottom - 2}, edge);
    FillRect(BackBuffer, {box.Left + 1, box.Top + 1, box.Left + 2, box.Top + 2}, edge);
    FillRect(BackBuffer, {box.Right - 2, box.Top + 1, box.Right - 1, box.Top + 2}, edge);
    FillRect(BackBuffer, {box.Left + 1, box.Bottom - 2, box.Left + 2, box.Bottom - 1}, edge);
    FillRect(BackBuffer, {box.Right - 2, box.Bottom - 2, box.Right - 1, box.Bottom - 1}, edge);
}

// A small triangle pointing the arrow's way, centred on (x, y).
static void DrawArrow(HelpCap arrow, int x, int y, uint32_t colour) {
    const int half = 4;
    for (int i = 0; i <= half; i++) {
        switch (arrow) {
        case HelpCap::Left:
            FillRect(BackBuffer, {x - half + i, y - i, x - half + i + 1, y + i + 1}, colour);
            break;
        case HelpCap::Right:
            FillRect(BackBuffer, {x + half - i, y - i, x + half - i + 1, y + i + 1}, colour);
            break;
        case HelpCap::Up:
            FillRect(BackBuffer, {x - i, y - half + i, x + i + 1, y - half + i + 1}, colour);
            break;
        default:
            FillRect(BackBuffer, {x - i, y + half - i, x + i + 1, y + half - i + 1}, colour);
            break;
        }
    }
}

static bool IsArrow(HelpCap cap) {
    return cap == HelpCap::Left || cap == HelpCap::Right || cap == HelpCap::Up ||
           cap == HelpCap::Down;
}

static int CapWidth(HelpCap cap) {
    if (IsArrow(cap))
        return ArrowCapWidth;
    int width = Width(FontVerdanaBold, CapPoints, HelpCapTexts[static_cast<int>(cap)]);
    return width + 2 * CapTextMargin > ArrowCapWidth ? width + 2 * CapTextMargin : ArrowCapWidth;
}

// A key of the keyboard as the screens' rows of keys show it; returns its width.
static int DrawCap(HelpCap cap, int left, int top) {
    int width = CapWidth(cap);
    DrawRoundedBox({left, top, left + width, top + CapHeight}, CapTopColour, CapBottomColour,
                   CapEdgeColour, PanelShadowColour);
    if (IsArrow(cap)) {
        DrawArrow(cap, left + width / 2, top + CapHeight / 2, CapInkColour);
        return width;
    }
    const char* text = HelpCapTexts[static_cast<int>(cap)];
    SetFont(BackBuffer, FontVerdanaBold, CapPoints);
    SetTextColour(BackBuffer, CapInkColour);
    int textTop = top + (CapHeight - TextLineHeight(FontVerdanaBold, CapPoints)) / 2;
    WriteText(BackBuffer, left + (width - Width(FontVerdanaBold, CapPoints, text)) / 2, textTop,
              text);
    return width;
}

// Writes the paragraph from top down, broken at spaces into lines no wider than the content;
// returns the top of the line after it. A word wider than a line stands on a line of its own.
static int WriteParagraph(const char* text, int top, int bottom) {
    const int lineHeight = TextLineHeight(FontVerdana, TextPoints) + LineSpacing;
    const int width = ContentRight - ContentLeft;
    const int length = static_cast<int>(std::strlen(text));
    int start = 0;
    while (start < length) {
        int end = start, at = start;
        while (at <= length) {
            if (at == length || text[at] == ' ') {
                if (end > start &&
                    TextWidth(FontVerdana, TextPoints, text + start, at - start) > width)
                    break;
                end = at;
            }
            at++;
        }
        if (top + lineHeight <= bottom)
            WriteTextWithin(BackBuffer, ContentLeft, top, text + start, end - start,
                            {ContentLeft, top, ContentRight, top + lineHeight});
        top += lineHeight;
        start = end;
        while (start < length && text[start] == ' ')
            start++;
    }
    return top;
}

static int WriteHelpLine(const HelpLine& line, const HelpLine* before, int top, int bottom) {
    const int lineHeight = TextLineHeight(FontVerdana, TextPoints) + LineSpacing;
    switch (line.Kind) {
    case HelpLineKind::Heading:
        if (before != nullptr)
            top += HeadingSpaceAbove;
        SetFont(BackBuffer, FontVerdanaBold, TextPoints);
        SetTextColour(BackBuffer, GoldTextColour);
        WriteText(BackBuffer, ContentLeft, top, line.Text);
        return top + lineHeight;
    case HelpLineKind::Paragraph:
        SetFont(BackBuffer, FontVerdana, TextPoints);
        SetTextColour(BackBuffer, LabelTextColour);
        if (before != nullptr && before->Kind != HelpLineKind::Heading)
            top += ParagraphSpacing;
        return WriteParagraph(line.Text, top, bottom);
    case HelpLineKind::Keys: {
        int left = ContentLeft;
        for (HelpCap cap : line.Caps) {
            if (cap == HelpCap::None)
                break;
            left += DrawCap(cap, left, top) + CapGap;
        }
        SetFont(BackBuffer, FontVerdana, TextPoints);
        SetTextColour(BackBuffer, LabelTextColour);
        int textTop = top + (CapHeight - TextLineHeight(FontVerdana, TextPoints)) / 2;
        WriteText(BackBuffer, left > KeysTextLeft ? left + CapGap : KeysTextLeft, textTop,
                  line.Text);
        return top + KeysLineStep;
    }
    }
    return top;
}

// A mark that turns the page: a key-like button with its word and an arrow on its outer side.
static void DrawPageMark(const ClickArea& mark, const char* text, HelpCap arrow) {
    Rect box = {mark.Left, mark.Top, mark.Right + 1, mark.Bottom + 1};
    DrawRoundedBox(box, CapTopColour, CapBottomColour, CapEdgeColour, PanelShadowColour);
    const int arrowInset = 10;
    int middle = (box.Top + box.Bottom) / 2;
    int arrowX = arrow == HelpCap::Left ? box.Left + arrowInset : box.Right - arrowInset - 1;
    DrawArrow(arrow, arrowX, middle, CapInkColour);
    SetFont(BackBuffer, FontVerdanaBold, TextPoints);
    SetTextColour(BackBuffer, CapInkColour);
    // The word stands a little away from the arrow, in the middle of the rest of the mark.
    const int awayFromArrow = 5;
    int width = Width(FontVerdanaBold, TextPoints, text);
    int left = (box.Left + box.Right - width) / 2 +
               (arrow == HelpCap::Left ? awayFromArrow : -awayFromArrow);
    WriteText(BackBuffer, left, middle - TextLineHeight(FontVerdanaBold, TextPoints) / 2, text);
}

static void WriteCentred(FontFace face, int points, uint32_t colour, int top, const char* text) {
    SetFont(BackBuffer, face, points);
    SetTextColour(BackBuffer, colour);
    WriteText(BackBuffer, (WindowWidth - Width(face, points, text)) / 2, top, text);
}

static void DrawHelpPage() {
    const HelpBook& book = HelpBookOf(Help.Mode);
    const HelpPage& page = book.Pages[Help.Page];
    FillGradient(0, 0, WindowWidth, WindowHeight, BackdropTopColour, BackdropBottomColour);

    int titleLeft = (WindowWidth - Width(FontVerdanaBold, TitlePoints, page.Title)) / 2;
    SetFont(BackBuffer, FontVerdanaBold, TitlePoints);
    SetTextColour(BackBuffer, ColourBlack);
    WriteText(BackBuffer, titleLeft + ShadowOffset, TitleTop + ShadowOffset, page.Title);
    SetTextColour(BackBuffer, GoldTextColour);
    WriteText(BackBuffer, titleLeft, TitleTop, page.Title);

    DrawRoundedBox({HelpPanel.Left, HelpPanel.Top, HelpPanel.Right + 1, HelpPanel.Bottom + 1},
                   PanelTopColour, PanelBottomColour, PanelEdgeColour, PanelShadowColour);
    int top = ContentTop;
    int bottom = book.PageCount > 1 ? ContentBottom : LoneContentBottom;
    for (int i = 0; i < page.LineCount; i++)
        top = WriteHelpLine(page.Lines[i], i > 0 ? &page.Lines[i - 1] : nullptr, top, bottom);

    if (book.PageCount > 1) {
        if (Help.Page > 0)
            DrawPageMark(HelpBackMark, HelpBackText, HelpCap::Left);
        if (Help.Page + 1 < book.PageCount)
            DrawPageMark(HelpNextMark, HelpNextText, HelpCap::Right);
        char number[32];
        std::snprintf(number, sizeof number, HelpPageNumberText, Help.Page + 1, book.PageCount);
        int markMiddle = (HelpBackMark.Top + HelpBackMark.Bottom) / 2;
        WriteCentred(FontVerdana, PageNumberPoints, LabelTextColour,
                     markMiddle - TextLineHeight(FontVerdana, PageNumberPoints) / 2, number);
    }
    WriteCentred(FontVerdana, CloseLinePoints, LabelTextColour, CloseLineTop, HelpCloseText);
}

void OpenHelp() {
    // A running game pauses as its pause button would; a paused one stays paused.
    if (Game.Running)
        PauseGame();
    Help = {true, Game.Running ? Game.Mode : 0, 0};
    DrawHelpPage();
}

void CloseHelp() {
    if (!Help.Shows)
        return;
    int32_t mode = Help.Mode;
    Help = HelpState{};
    if (mode == 0)
        DrawMenuAgain();
    else
        DrawGameAgain(mode);
}

static void TurnPage(int step) {
    int page = Help.Page + step;
    if (page < 0 || page >= HelpBookOf(Help.Mode).PageCount)
        return;
    Help.Page = page;
    DrawHelpPage();
}

void HelpKey(int key, bool repeat) {
    if (key == KeyLeft || key == KeyRight) {
        TurnPage(key == KeyLeft ? -1 : 1);
        return;
    }
    if (!repeat && (key == KeyF1 || key == KeyEscape))
        CloseHelp();
}

// The marks act only where they show: the first page has no back, the last no next.
void HelpClick(int x, int y) {
    if (Inside(HelpBackMark, x, y) && Help.Page > 0) {
        TurnPage(-1);
        return;
    }
    if (Inside(HelpNextMark, x, y) && Help.Page + 1 < HelpBookOf(Help.Mode).PageCount) {
        TurnPage(1);
        return;
    }
    if (!Inside(HelpPanel, x, y))
        CloseHelp();
}
