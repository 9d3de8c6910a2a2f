// The falling-block screen: the well with the falling piece, the next-piece preview and the
// three counters, composed in the back buffer and shown; a new piece on filled cells ends the game.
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

void DrawPiece(int32_t x, int32_t y) {
    if (PieceOnFilledCells()) {
        InputReady = false;
        BlocksGameOver();
        return;
    }
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            int32_t c = Piece.Cells[a][b];
            if (IsColour(c))
                Draw(WellSurface, (x + a - 2) * BlockPixels, (y + b - 2) * BlockPixels,
                     BlockImages[c]);
        }
    }
}

void DrawNextPiece() {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            int32_t c = NextPiece.Cells[a][b];
            if (IsColour(c))
                Draw(PreviewSurface, a * BlockPixels, b * BlockPixels, BlockImages[c]);
        }
    }
}

void DrawWell() {
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++) {
            int32_t c = Well[x][y];
            if (IsColour(c))
                Draw(WellSurface, (x - 1) * BlockPixels, (y - 1) * BlockPixels, BlockImages[c]);
        }
    }
}

static void DrawCounter(int32_t value, int top) {
    Draw(CounterSurface, 0, 0, CounterBackSurface);
    WriteNumber(CounterSurface, CounterTextX, CounterTextY, value);
    Draw(BackBuffer, CounterLeft, top, CounterSurface);
}

// The preview and the counters belong to the falling-block game only; the combined game draws
// its own.
static void DrawPreviewAndCounters() {
    Draw(PreviewSurface, 0, 0, PreviewBackSurface);
    DrawNextPiece();
    Draw(BackBuffer, PreviewLeft, PreviewTop, PreviewSurface);
    // Text never fills a box behind it, and the counter surface writes in black.
    SetFont(CounterSurface, FontVerdanaBold, CounterPoints);
    DrawCounter(Score, ScoreTop);
    DrawCounter(Level, LevelTop);
    DrawCounter(RowsCleared, RowsTop);
}

void DrawBlocksScreen() {
    if (!Running)
        return;
    if (Mode == ModeBlocks)
        DrawPreviewAndCounters();
    Draw(WellSurface, 0, 0, WellBackSurface);
    DrawPiece(PieceX, PieceY);
    if (!Running)
        return;
    DrawWell();
    Draw(BackBuffer, WellLeft, WellTop, WellSurface);
    PresentBackBuffer();
}
