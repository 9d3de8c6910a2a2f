// The falling-block screen: the well with the falling piece, the next-piece preview and the
// three counters, drawn by difference into the back buffer and shown; a new piece on filled cells
// ends the game.
#include "blocks/blocks.h"

#include "MainWindow/MainWindow.h"
#include "scores/scores.h"

static const int PreviewLeft = 270;
static const int PreviewTop = 74;
static const int CounterLeft = 270;
static const int ScoreTop = 228;
static const int LevelTop = 299;
static const int RowsTop = 369;
static const int CounterTextX = 10;
static const int CounterTextY = 0;
static const int CounterPoints = 9;

// What the screen shows, so that a redraw draws only what changed since the last one. A cell
// holds the colour it shows, the settled block's or else the falling piece's, 0 for none.
struct BlocksScreenShown {
    bool WellKnown = false;
    bool PanelKnown = false;
    int32_t Cells[WellColumns + 1][WellRows + 1] = {};
    PieceMatrix Next = {};
    int32_t Score = 0, Level = 0, RowsCleared = 0;
};
static BlocksScreenShown shown;

void RequestFullBlocksRepaint() {
    shown.WellKnown = false;
    shown.PanelKnown = false;
}

static bool IsColour(int32_t c) {
    return c >= 1 && c <= ColourCount;
}

// Only the overlap can fail one row higher, so this is the down test from there.
static bool PieceOnFilledCells() {
    PieceY--;
    bool free = CanMoveDown();
    PieceY++;
    return !free;
}

// The settled block hides the piece: a piece never lies on one while the game goes on.
static int32_t CellColour(int x, int y) {
    if (IsColour(Well[x][y]))
        return Well[x][y];
    int a = x - PieceX + 1, b = y - PieceY + 1;
    if (a >= 1 && a <= PieceSide && b >= 1 && b <= PieceSide && IsColour(Piece.Cells[a][b]))
        return Piece.Cells[a][b];
    return 0;
}

// Every cell that shows something else now is drawn on the well surface, and the part of the
// surface that holds them goes into the back buffer.
static void DrawWellCells() {
    Rect drawn = {0, 0, 0, 0};
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++) {
            int32_t c = CellColour(x, y);
            if (shown.WellKnown && shown.Cells[x][y] == c)
                continue;
            shown.Cells[x][y] = c;
            int left = (x - 1) * BlockPixels, top = (y - 1) * BlockPixels;
            Rect cell = {left, top, left + BlockPixels, top + BlockPixels};
            if (c == 0)
                DrawPart(WellSurface, left, top, WellBackSurface, cell);
            else
                Draw(WellSurface, left, top, BlockImages[c]);
            drawn = UniteRects(drawn, cell);
        }
    }
    shown.WellKnown = true;
    if (!RectEmpty(drawn))
        DrawPart(BackBuffer, WellLeft + drawn.Left, WellTop + drawn.Top, WellSurface, drawn);
}

static void DrawNextPiece() {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            int32_t c = NextPiece.Cells[a][b];
            if (IsColour(c))
                Draw(PreviewSurface, a * BlockPixels, b * BlockPixels, BlockImages[c]);
        }
    }
}

static bool SamePiece(const PieceMatrix& a, const PieceMatrix& b) {
    for (int x = 1; x <= PieceSide; x++) {
        for (int y = 1; y <= PieceSide; y++) {
            if (a.Cells[x][y] != b.Cells[x][y])
                return false;
        }
    }
    return true;
}

static void DrawCounter(int32_t value, int32_t& shownValue, int top) {
    if (shown.PanelKnown && shownValue == value)
        return;
    shownValue = value;
    Draw(CounterSurface, 0, 0, CounterBackSurface);
    WriteNumber(CounterSurface, CounterTextX, CounterTextY, value);
    Draw(BackBuffer, CounterLeft, top, CounterSurface);
}

// The preview and the counters belong to the falling-block game only; the combined game draws
// its own.
static void DrawPreviewAndCounters() {
    if (!shown.PanelKnown || !SamePiece(shown.Next, NextPiece)) {
        shown.Next = NextPiece;
        Draw(PreviewSurface, 0, 0, PreviewBackSurface);
        DrawNextPiece();
        Draw(BackBuffer, PreviewLeft, PreviewTop, PreviewSurface);
    }
    // Text never fills a box behind it, and the counter surface writes in black.
    SetFont(CounterSurface, FontVerdanaBold, CounterPoints);
    DrawCounter(Score, shown.Score, ScoreTop);
    DrawCounter(Level, shown.Level, LevelTop);
    DrawCounter(RowsCleared, shown.RowsCleared, RowsTop);
    shown.PanelKnown = true;
}

void DrawBlocksScreen() {
    if (!Running)
        return;
    if (Mode == ModeBlocks)
        DrawPreviewAndCounters();
    if (PieceOnFilledCells()) {
        InputReady = false;
        BlocksGameOver();
        return;
    }
    DrawWellCells();
    PresentBackBuffer();
}
