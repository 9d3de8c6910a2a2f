// The falling-block screen: the well with the falling piece, the next-piece preview and the
// three counters, drawn by difference into the back buffer and shown.
#include "blocks/blocks.h"

#include "MainWindow/core.h"

static const int PreviewLeft = 270;
static const int PreviewTop = 74;
static const int CounterLeft = 270;
static const int ScoreTop = 228;
static const int LevelTop = 299;
static const int RowsTop = 369;
static const int CounterTextX = 10;
static const int CounterTextY = 0;
static const int CounterPoints = 9;

BlocksScreenShown BlocksShown;

void RequestFullBlocksRepaint() {
    BlocksShown.WellKnown = false;
    BlocksShown.PanelKnown = false;
}

static bool IsColour(int32_t c) {
    return c >= 1 && c <= ColourCount;
}

// The settled block hides the piece: a piece never lies on one while the game goes on.
static int32_t CellColour(int x, int y) {
    if (IsColour(Blocks.Well[x][y]))
        return Blocks.Well[x][y];
    int a = x - Blocks.PieceX + 1, b = y - Blocks.PieceY + 1;
    if (a >= 1 && a <= PieceSide && b >= 1 && b <= PieceSide && IsColour(Blocks.Piece.Cells[a][b]))
        return Blocks.Piece.Cells[a][b];
    return 0;
}

// Every cell that shows something else now is drawn on the well surface, and the part of the
// surface that holds them goes into the back buffer.
static void DrawWellCells() {
    Rect drawn = {0, 0, 0, 0};
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++) {
            int32_t c = CellColour(x, y);
            if (BlocksShown.WellKnown && BlocksShown.Cells[x][y] == c)
                continue;
            BlocksShown.Cells[x][y] = c;
            int left = (x - 1) * BlockPixels, top = (y - 1) * BlockPixels;
            Rect cell = {left, top, left + BlockPixels, top + BlockPixels};
            if (c == 0)
                DrawPart(WellSurface, left, top, WellBackSurface, cell);
            else
                Draw(WellSurface, left, top, BlockImages[c]);
            drawn = UniteRects(drawn, cell);
        }
    }
    BlocksShown.WellKnown = true;
    if (!RectEmpty(drawn))
        DrawPart(BackBuffer, WellLeft + drawn.Left, WellTop + drawn.Top, WellSurface, drawn);
}

static void DrawNextPiece() {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            int32_t c = Blocks.NextPiece.Cells[a][b];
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
    if (BlocksShown.PanelKnown && shownValue == value)
        return;
    shownValue = value;
    Draw(CounterSurface, 0, 0, CounterBackSurface);
    WriteNumber(CounterSurface, CounterTextX, CounterTextY, value);
    Draw(BackBuffer, CounterLeft, top, CounterSurface);
}

// The combined game shows no panel; it draws its own score box.
void DrawBlocksPanel() {
    if (!Blocks.ShowsPanel)
        return;
    if (!BlocksShown.PanelKnown || !SamePiece(BlocksShown.Next, Blocks.NextPiece)) {
        BlocksShown.Next = Blocks.NextPiece;
        Draw(PreviewSurface, 0, 0, PreviewBackSurface);
        DrawNextPiece();
        Draw(BackBuffer, PreviewLeft, PreviewTop, PreviewSurface);
    }
    // Text never fills a box behind it, and the counter surface writes in black.
    SetFont(CounterSurface, FontVerdanaBold, CounterPoints);
    DrawCounter(Game.Score, BlocksShown.Score, ScoreTop);
    DrawCounter(Blocks.Level, BlocksShown.Level, LevelTop);
    DrawCounter(Blocks.RowsCleared, BlocksShown.RowsCleared, RowsTop);
    BlocksShown.PanelKnown = true;
}

void DrawBlocksScreen() {
    if (!Game.Running)
        return;
    DrawBlocksPanel();
    DrawWellCells();
    PresentBackBuffer();
}
