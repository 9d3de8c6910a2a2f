// A high-score table written over the well (falling-block and combined games) or over the
// colour-lines board, with a header and 20 rows of name and score, on a plain panel.
#include "scores/scores.h"

#include "core/core.h"

#include <cstdio>
#include <cstring>
#include <string>

static const int TablePoints = 10;
static const int RowSpacing = 15;
// A name, shadow included, ends this far left of the score column: a long one is cut there.
static const int NameScoreGap = 8;

struct TableLayout {
    int NameLeft;
    int ScoreLeft;  // the score column: no name reaches into it
    int ScoreRight; // scores end here, so that their digits line up
    int HeaderTop;
    int RowsTop; // the row of entry i lies at RowsTop + 15 * i
};

// The board is wider than the well: its table stands in the middle of it.
static const TableLayout WellTable = {10, 130, 190, 30, 35};
static const TableLayout BoardTable = {100, 240, 305, 30, 35};

int MarkedEntry = 0;

static void WriteRow(Surface* surface, FontFace face, const TableLayout& layout,
                     const HiScoreTable& table, int i, int shift) {
    const HiScoreEntry& entry = table.Entries[i];
    int top = layout.RowsTop + RowSpacing * i + shift;
    WriteTextClipped(surface, layout.NameLeft + shift, top, EntryNameText(entry).c_str(),
                     layout.ScoreLeft - NameScoreGap);
    char score[16];
    int length = std::snprintf(score, sizeof score, "%d", entry.Score);
    int width = TextWidth(face, TablePoints, score, length);
    WriteText(surface, layout.ScoreRight - width + shift, top, score);
}

static int HeaderLeft(FontFace face, const TableLayout& layout) {
    const char* heading = ScoresHeadingText;
    int width = TextWidth(face, TablePoints, heading, static_cast<int>(std::strlen(heading)));
    return (layout.NameLeft + layout.ScoreRight - width) / 2;
}

// The panel hides the well's dots and the board's cells, which would show between the columns.
static void FillPanel(Surface* surface) {
    FillRect(surface, {0, 0, SurfaceWidth(surface), SurfaceHeight(surface)}, TablePanelColour);
}

static void DrawWellScores(const HiScoreTable& table) {
    FillPanel(WellSurface);
    SetFont(WellSurface, FontVerdana, TablePoints);
    SetTextColour(WellSurface, ColourWhite);
    WriteText(WellSurface, HeaderLeft(FontVerdana, WellTable), WellTable.HeaderTop,
              ScoresHeadingText);
    for (int i = 1; i <= TableEntries; i++) {
        SetTextColour(WellSurface, i == MarkedEntry ? MarkedEntryColour : ColourWhite);
        WriteRow(WellSurface, FontVerdana, WellTable, table, i, 0);
    }
}

void DrawBlocksScores() {
    DrawWellScores(BlocksScores);
}

void DrawCombinedScores() {
    DrawWellScores(CombinedScores);
}

void DrawLinesScores() {
    FillPanel(BoardSurface);
    SetFont(BoardSurface, FontVerdanaBold, TablePoints);
    WriteShadowed(BoardSurface, HeaderLeft(FontVerdanaBold, BoardTable), BoardTable.HeaderTop,
                  ScoresHeadingText);
    // Each row's shadow goes under both its name and its score.
    for (int i = 1; i <= TableEntries; i++) {
        SetTextColour(BoardSurface, ColourBlack);
        WriteRow(BoardSurface, FontVerdanaBold, BoardTable, LinesScores, i, ShadowOffset);
        SetTextColour(BoardSurface, i == MarkedEntry ? MarkedEntryColour : ColourWhite);
        WriteRow(BoardSurface, FontVerdanaBold, BoardTable, LinesScores, i, 0);
    }
}

// A line centred across the surface, top down from its top edge.
static int CentredLeft(Surface* surface, FontFace face, int points, const char* text) {
    int width = TextWidth(face, points, text, static_cast<int>(std::strlen(text)));
    return (SurfaceWidth(surface) - width) / 2;
}

void WriteCentredLine(Surface* surface, bool shadow, int top, const char* text, uint32_t colour) {
    FontFace face = shadow ? FontVerdanaBold : FontVerdana;
    SetFont(surface, face, TablePoints);
    int left = CentredLeft(surface, face, TablePoints, text);
    if (shadow) {
        SetTextColour(surface, ColourBlack);
        WriteText(surface, left + ShadowOffset, top + ShadowOffset, text);
    }
    SetTextColour(surface, colour);
    WriteText(surface, left, top, text);
}

void WritePausedLineOverWell() {
    WriteCentredLine(WellSurface, false, TableTopLineTop, PausedText, ColourWhite);
}

void WritePausedLineOverBoard() {
    WriteCentredLine(BoardSurface, true, TableTopLineTop, PausedText, ColourWhite);
}

static std::string GameOverLine(int32_t score) {
    char line[96];
    std::snprintf(line, sizeof line, GameOverText, static_cast<int>(score));
    return line;
}

void WriteGameOverLine(Surface* surface, bool shadow, int top, int32_t score) {
    WriteCentredLine(surface, shadow, top, GameOverLine(score).c_str(), ColourWhite);
}
