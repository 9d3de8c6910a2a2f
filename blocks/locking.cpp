// Settling the falling piece into the well and bringing in the next one.
#include "blocks/blocks.h"

#include "MainWindow/MainWindow.h"
#include "combined/combined.h"

static int32_t RandomColour() {
    return Random(ColourCount) + 1;
}

// Grows a new next piece; this also puts the falling piece back at its start place.
static void MakeNextPiece() {
    PieceMatrix grown;
    GeneratePiece(BlocksPieceCells, RandomColour(), grown);
    NextPiece = grown;
}

void LockPiece() {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Piece.Cells[a][b] != 0)
                Well[PieceX + a - 1][PieceY + b - 1] = Piece.Cells[a][b];
        }
    }
    // Off now and on again at the end, so the new piece waits a full interval.
    DisableTimer(DropTimer);
    Piece = NextPiece;
    MakeNextPiece();
    ComputePieceBox(Piece);
    if (Mode == ModeCombined)
        CombinedPieceLocked();
    ClearRows();
    if (Mode == ModeBlocks && Running)
        EnableTimer(DropTimer);
    Landed = true;
}

void NewBlocksGame() {
    InputReady = true;
    Score = 0;
    RowsCleared = 0;
    Level = 1;
    Running = true;
    Paused = false;
    Mode = ModeBlocks;
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            Well[x][y] = 0;
    }
    MakeNextPiece();
    Piece = NextPiece;
    MakeNextPiece();
    ComputePieceBox(Piece);
    // The interval is already back at 1000 ms: every end of a game and the return to the menu
    // restore it.
    EnableTimer(DropTimer);
    DisableTimer(LinesTimer);
    Draw(BackBuffer, 0, 0, BlocksBackImage);
    RequestFullBlocksRepaint();
    DrawBlocksScreen();
    PresentBackBuffer();
}
