// The records screen drawn into the back buffer in the menu's look: the backdrop's blues, two
// panels, the table of the kind chosen with its tabs, and the statistics beside it.
#include "shell/shell.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

// The menu's colours.
const uint32_t BackdropTop = 0x151E3B;
const uint32_t BackdropBottom = 0x090E20;
const uint32_t PanelTop = 0x1C294A;
const uint32_t PanelBottom = 0x131C37;
const uint32_t PanelEdge = 0x3C4F7D;
const uint32_t LabelColour = 0xDAE3F4;
const uint32_t GoldColour = 0xECC35D;
const uint32_t DimLabelColour = 0x8592B0;

const int TitlePoints = 16;
const int HeadingPoints = 10;
const int LinePoints = 9;

// A Rect's Right and Bottom lie one pixel past its last column and row, so this panel covers x 16
// to 235 and y 44 to 443.
const Rect TablePanel = {16, 44, 236, 444};
const Rect StatisticsPanel = {248, 44, 626, 444};
const int NameLeft = 40;
const int NameRight = 176; // a long name is cut here, clear of the score
const int ScoreRight = 226;
// The mark is 5 pixels wide at this height, so it covers x 27 to 31 and stays clear of the names
// at NameLeft.
const int MarkLeft = 27;
const int MarkHeight = 9;

// The statistics: labels from LabelLeft, each column's numbers ending at its right edge.
const int LabelLeft = 262;
// The first three follow the kinds 0 to 2 and the fourth is the column for all kinds together; 616
// is also where the rules between the rows end.
const int ColumnRights[4] = {424, 480, 552, 616};
const int ColumnsTop = 78;
const int StatisticsRowsTop = 104;
const int StatisticsRowSpacing = 29;

// Blends each colour byte on its own, so no channel carries into the next: step 0 gives a, step
// equal to steps gives b. The steps must not be 0, as they divide.
static uint32_t Mix(uint32_t a, uint32_t b, int step, int steps) {
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Signed values are needed because a channel may fall: from 28 to 19 at step 200 of 399
        // gives 28 + (-1800 / 399) = 24.
        int from = int(a >> shift & 0xFF), to = int(b >> shift & 0xFF);
        mixed |= uint32_t(from + (to - from) * step / steps) << shift;
    }
    return mixed;
}

// Paints one-pixel rows, the first exactly top and the last exactly bottom because the blend runs
// over rows - 1 steps. An area must therefore be at least two rows tall.
static void FillDownwards(Rect area, uint32_t top, uint32_t bottom) {
    int rows = area.Bottom - area.Top;
    for (int y = 0; y < rows; y++)
        FillRect(BackBuffer, {area.Left, area.Top + y, area.Right, area.Top + y + 1},
                 Mix(top, bottom, y, rows - 1));
}

// The edge lies inside the area and goes on after the fill, which would otherwise cover it.
static void PaintPanel(Rect area) {
    FillDownwards(area, PanelTop, PanelBottom);
    FillRect(BackBuffer, {area.Left, area.Top, area.Right, area.Top + 1}, PanelEdge);
    FillRect(BackBuffer, {area.Left, area.Bottom - 1, area.Right, area.Bottom}, PanelEdge);
    FillRect(BackBuffer, {area.Left, area.Top, area.Left + 1, area.Bottom}, PanelEdge);
    FillRect(BackBuffer, {area.Right - 1, area.Top, area.Right, area.Bottom}, PanelEdge);
}

static int Width(FontFace face, int points, const char* text) {
    return TextWidth(face, points, text, int(std::strlen(text)));
}

// Sets the font and colour at each call, so no caller depends on what was written before.
static void Write(int x, int y, FontFace face, int points, uint32_t colour, const char* text) {
    SetFont(BackBuffer, face, points);
    SetTextColour(BackBuffer, colour);
    WriteText(BackBuffer, x, y, text);
}

// The width is measured with the same face and size the text is drawn in; otherwise the right
// edges of a column would not line up.
static void WriteRight(int right, int y, FontFace face, int points, uint32_t colour,
                       const char* text) {
    Write(right - Width(face, points, text), y, face, points, colour, text);
}

// A ClickArea includes its last pixel, hence the + 1. In the first tab, x 22 to 83, a text 40 wide
// starts at (22 + 83 + 1 - 40) / 2 = 33, with 11 pixels free on either side.
static void WriteCentred(const ClickArea& area, FontFace face, int points, uint32_t colour,
                         const char* text) {
    int left = (area.Left + area.Right + 1 - Width(face, points, text)) / 2;
    int top = (area.Top + area.Bottom + 1 - TextLineHeight(face, points)) / 2;
    Write(left, top, face, points, colour, text);
}

// Turns a ClickArea, whose last column and row are inside it, into a Rect that ends one past them:
// the first tab's 22 to 83 becomes 22 to 84.
static Rect BoxOf(const ClickArea& area) {
    return {area.Left, area.Top, area.Right + 1, area.Bottom + 1};
}

// A small triangle pointing right, as a player's play mark: this entry has a game to watch.
static void DrawWatchMark(int left, int top) {
    // Each column starts a pixel lower and ends a pixel higher than the one before, giving heights
    // 9, 7, 5, 3 and 1.
    for (int i = 0; i < MarkHeight / 2 + 1; i++)
        FillRect(BackBuffer, {left + i, top + i, left + i + 1, top + MarkHeight - i}, GoldColour);
}

static void DrawTabs() {
    for (int table = 0; table < GameKinds; table++) {
        bool chosen = table == RecordsScreen.Table;
        Rect box = BoxOf(RecordsTabs[table]);
        FillRect(BackBuffer, box, chosen ? PanelEdge : PanelBottom);
        WriteCentred(RecordsTabs[table], FontVerdanaBold, LinePoints,
                     chosen ? GoldColour : DimLabelColour, RecordsTabTexts[table]);
    }
}

// The index is the mode less one, as RecordsScreen.Table holds it; anything but 1 and 2 gives the
// falling blocks' table.
static const HiScoreTable& TableOf(int table) {
    if (table == 1)
        return LinesScores;
    if (table == 2)
        return CombinedScores;
    return BlocksScores;
}

static void DrawEntries() {
    const HiScoreTable& table = TableOf(RecordsScreen.Table);
    // Entries and HasGame count from 1 as the places do, so row i lies i - 1 row heights below the
    // top.
    for (int i = 1; i <= TableEntries; i++) {
        int top = RecordsRowsTop + (i - 1) * RecordsRowHeight;
        int textTop = top + 2;
        if (RecordsScreen.HasGame[i])
            DrawWatchMark(MarkLeft, top + (RecordsRowHeight - MarkHeight) / 2);
        // WriteTextClipped is given no font or colour, so both are set on the surface before it.
        SetFont(BackBuffer, FontVerdana, LinePoints);
        SetTextColour(BackBuffer, LabelColour);
        WriteTextClipped(BackBuffer, NameLeft, textTop, EntryNameText(table.Entries[i]).c_str(),
                         NameRight);
        char score[16];
        std::snprintf(score, sizeof score, "%d", int(table.Entries[i].Score));
        WriteRight(ScoreRight, textTop, FontVerdana, LinePoints, LabelColour, score);
    }
    // Framed after all the rows, so that no row's text or mark is drawn over the frame.
    int focusTop = RecordsRowsTop + (RecordsScreen.FocusEntry - 1) * RecordsRowHeight;
    DrawFocusFrame(BackBuffer, {RecordsRowsArea.Left, focusTop, RecordsRowsArea.Right + 1,
                                focusTop + RecordsRowHeight});
}

// Which kinds of game a row of the statistics concerns (bits 1 << kind); the last column, all
// three, shows every row.
const int BlocksBit = 1, LinesBit = 2, CombinedBit = 4;
// The order must match the cases in Value and the texts in StatisticsRowTexts. Row 4, for example,
// holds 1 + 4 = 5, which lacks the lines bit 2, so its cell for colour lines stays blank.
const int RowKinds[StatisticsRowCount] = {7,
                                          7,
                                          7,
                                          7,
                                          BlocksBit | CombinedBit,
                                          BlocksBit | CombinedBit,
                                          LinesBit | CombinedBit,
                                          LinesBit | CombinedBit,
                                          CombinedBit,
                                          CombinedBit,
                                          CombinedBit};

static std::string Count(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

// Hours, minutes and seconds: 1:05:09, or 5:09 under an hour.
static std::string Duration(int64_t ms) {
    // Part seconds are dropped, not rounded: 309,999 ms shows as 5:09. With 3,909 seconds the hour
    // form gives 3909 / 3600 = 1, 65 % 60 = 5 and 3909 % 60 = 9.
    int64_t seconds = ms / 1000;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", seconds / 3600,
                      int(seconds / 60 % 60), int(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%d:%02d", int(seconds / 60), int(seconds % 60));
    return text;
}

// Gives the text of one cell, for a single kind or for the sum of all; row is the index used in
// RowKinds.
static std::string Value(const GameTally& tally, int row) {
    const std::string none = "-";
    switch (row) {
    case 0:
        return Count(tally.Games);
    case 1:
        return Duration(tally.PlayedMs);
    case 2:
        // With no game played there is no best score, and a dash keeps that apart from a best
        // score of 0.
        return tally.Games == 0 ? none : Count(tally.BestScore);
    case 3:
        // Adding half the divisor rounds to the nearest: 1001 points over 2 games give (1001 + 1)
        // / 2 = 501. The test for no games also keeps the division from a zero divisor.
        return tally.Games == 0 ? none : Count((tally.ScoreTotal + tally.Games / 2) / tally.Games);
    case 4:
        return Count(tally.RowsCleared);
    case 5:
        return Count(tally.PiecesPlaced);
    case 6:
        return Count(tally.LinesRemoved);
    case 7:
        return Count(tally.BallsRemoved);
    case 8:
        return tally.LargestPiece == 0 ? none : Count(tally.LargestPiece);
    case 9:
        return Count(tally.BallsIntoPieces);
    }
    // Row 10, the last, comes here, as would any row without a case above.
    return Count(tally.RowsTakingBalls);
}

static void DrawStatistics() {
    const Statistics& statistics = ShownStatistics();
    // The last column goes through Value like the others, so its average comes from the summed
    // tally and not from the kinds' averages.
    GameTally all = AllKinds(statistics);
    Write(LabelLeft, StatisticsPanel.Top + 8, FontVerdanaBold, HeadingPoints, GoldColour,
          StatisticsTitleText);
    for (int column = 0; column < 4; column++)
        WriteRight(ColumnRights[column], ColumnsTop, FontVerdana, LinePoints, GoldColour,
                   StatisticsColumnTexts[column]);
    for (int row = 0; row < StatisticsRowCount; row++) {
        int top = StatisticsRowsTop + row * StatisticsRowSpacing;
        // A one-pixel rule 8 pixels above the row's text; the first, at y 96, parts the column
        // headings from the numbers.
        FillRect(BackBuffer, {LabelLeft, top - 8, StatisticsPanel.Right - 10, top - 7}, PanelEdge);
        Write(LabelLeft, top, FontVerdana, LinePoints, LabelColour, StatisticsRowTexts[row]);
        for (int kind = 0; kind < GameKinds; kind++) {
            if ((RowKinds[row] & (1 << kind)) == 0)
                continue;
            WriteRight(ColumnRights[kind], top, FontVerdana, LinePoints, LabelColour,
                       Value(statistics.Kinds[kind], row).c_str());
        }
        WriteRight(ColumnRights[3], top, FontVerdanaBold, LinePoints, LabelColour,
                   Value(all, row).c_str());
    }
}

// The whole screen drawn over whatever showed, as a screen's picture is.
void DrawRecordsScreen() {
    ScreenPicturesDrawn++;
    // The backdrop covers the whole window, so it comes first, then the panels, then what is
    // written on them.
    FillDownwards({0, 0, WindowWidth, WindowHeight}, BackdropTop, BackdropBottom);
    Write(TablePanel.Left + 4, 12, FontVerdanaBold, TitlePoints, GoldColour, RecordsTitleText);
    PaintPanel(TablePanel);
    PaintPanel(StatisticsPanel);
    DrawTabs();
    DrawEntries();
    DrawStatistics();
    // RecordsKey and RecordsClick clear the problem before they act, so the keys line returns at
    // the next drawing unless a new problem is set.
    if (RecordsScreen.Problem.empty())
        Write(TablePanel.Left + 4, RecordsBackButton.Top + 5, FontVerdana, LinePoints,
              DimLabelColour, RecordsKeysText);
    else
        Write(TablePanel.Left + 4, RecordsBackButton.Top + 5, FontVerdanaBold, LinePoints,
              GoldColour, RecordsScreen.Problem.c_str());
    // Painted after the line beside it, so a long problem sentence that reaches the button runs
    // beneath it and leaves its label readable.
    PaintPanel(BoxOf(RecordsBackButton));
    WriteCentred(RecordsBackButton, FontVerdanaBold, LinePoints, GoldColour, BackText);
}
