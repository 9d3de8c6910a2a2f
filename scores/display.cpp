// A high-score table written over the well (falling-block and combined games) or over the
// colour-lines board, with a header and 20 rows of name and score.
#include "scores/scores.h"

#include "core/core.h"

#include <string>

static const char ScoresHeader[] = "-------Hi Scores------";
static const int TablePoints = 10;
static const int RowSpacing = 15;
// A name, shadow included, ends this far left of the score column: a long one is cut there.
static const int NameScoreGap = 4;

struct TableLayout {
    int HeaderLeft, HeaderTop;
    int NameLeft, ScoreLeft;
    int RowsTop; // the row of entry i lies at RowsTop + 15 * i
};

static const TableLayout WellTable = {15, 30, 10, 140, 35};
static const TableLayout BoardTable = {115, 30, 110, 240, 35};

static const char PausedLine[] = "Paused: press P to play on";
static const int PausedLineTop = 8;

int MarkedEntry = 0;

static void WriteRow(Surface* surface, const TableLayout& layout, const HiScoreTable& table, int i,
                     int shift) {
    const HiScoreEntry& entry = table.Entries[i];
    int top = layout.RowsTop + RowSpacing * i + shift;
    WriteTextClipped(surface, layout.NameLeft + shift, top, EntryNameText(entry).c_str(),
                     layout.ScoreLeft - NameScoreGap);
    WriteNumber(surface, layout.ScoreLeft + shift, top, entry.Score);
}

static void DrawWellScores(const HiScoreTable& table) {
    Draw(WellSurface, 0, 0, WellBackSurface);
    SetFont(WellSurface, FontVerdana, TablePoints);
    SetTextColour(WellSurface, ColourWhite);
    WriteText(WellSurface, WellTable.HeaderLeft, WellTable.HeaderTop, ScoresHeader);
    for (int i = 1; i <= TableEntries; i++) {
        SetTextColour(WellSurface, i == MarkedEntry ? MarkedEntryColour : ColourWhite);
        WriteRow(WellSurface, WellTable, table, i, 0);
    }
}

void DrawBlocksScores() {
    DrawWellScores(BlocksScores);
}

void DrawCombinedScores() {
    DrawWellScores(CombinedScores);
}

void DrawLinesScores() {
    DrawEmptyBoard(BoardSurface);
    SetFont(BoardSurface, FontVerdanaBold, TablePoints);
    WriteShadowed(BoardSurface, BoardTable.HeaderLeft, BoardTable.HeaderTop, ScoresHeader);
    // Each row's shadow goes under both its name and its score.
    for (int i = 1; i <= TableEntries; i++) {
        SetTextColour(BoardSurface, ColourBlack);
        WriteRow(BoardSurface, BoardTable, LinesScores, i, ShadowOffset);
        SetTextColour(BoardSurface, i == MarkedEntry ? MarkedEntryColour : ColourWhite);
        WriteRow(BoardSurface, BoardTable, LinesScores, i, 0);
    }
}

// The line stands centred above the table's header.
static int PausedLineLeft(Surface* surface, FontFace face) {
    int width = TextWidth(face, TablePoints, PausedLine, sizeof PausedLine - 1);
    return (SurfaceWidth(surface) - width) / 2;
}

void WritePausedLineOverWell() {
    SetFont(WellSurface, FontVerdana, TablePoints);
    SetTextColour(WellSurface, ColourWhite);
    WriteText(WellSurface, PausedLineLeft(WellSurface, FontVerdana), PausedLineTop, PausedLine);
}

void WritePausedLineOverBoard() {
    SetFont(BoardSurface, FontVerdanaBold, TablePoints);
    WriteShadowed(BoardSurface, PausedLineLeft(BoardSurface, FontVerdanaBold), PausedLineTop,
                  PausedLine);
}
