// The falling-block screen: the well with the falling piece, the next-piece preview and the
// three counters, drawn by difference into the back buffer.
#include "blocks/blocks.h"

#include "core/core.h"

BlocksShownState BlocksShown;

void RequestFullBlocksRepaint() {
    BlocksShown.WellKnown = false;
    BlocksShown.PreviewKnown = false;
    BlocksShown.Score.Known = BlocksShown.Level.Known = BlocksShown.RowsCleared.Known = false;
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

// Every cell that shows something else now is drawn on the well surface, which is the well's
// part of the back buffer.
static void DrawWellCells() {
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
        }
    }
    BlocksShown.WellKnown = true;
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

// The combined game shows no panel; it draws its own score box.
static void DrawBlocksPanel() {
    if (!Blocks.ShowsPanel)
        return;
    if (!BlocksShown.PreviewKnown || !SamePiece(BlocksShown.Next, Blocks.NextPiece)) {
        BlocksShown.PreviewKnown = true;
        BlocksShown.Next = Blocks.NextPiece;
        Draw(PreviewSurface, 0, 0, PreviewBackSurface);
        DrawNextPiece();
        Draw(BackBuffer, NextPieceBoxLeft, NextPieceBoxTop, PreviewSurface);
    }
    DrawCounter(BlocksShown.Score, Game.Score, CounterLeft, ScoreCounterTop);
    DrawCounter(BlocksShown.Level, Blocks.Level, CounterLeft, LevelCounterTop);
    DrawCounter(BlocksShown.RowsCleared, Blocks.RowsCleared, CounterLeft, RowsCounterTop);
}

void DrawBlocksScreen() {
    DrawBlocksPanel();
    DrawWellCells();
}
