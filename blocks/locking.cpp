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
    Blocks.NextPiece = grown;
}

void LockPiece() {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Blocks.Piece.Cells[a][b] != 0)
                Blocks.Well[Blocks.PieceX + a - 1][Blocks.PieceY + b - 1] =
                    Blocks.Piece.Cells[a][b];
        }
    }
    // Off now and on again at the end, so the new piece waits a full interval.
    DisableTimer(DropTimer);
    Blocks.Piece = Blocks.NextPiece;
    MakeNextPiece();
    ComputePieceBox(Blocks.Piece);
    if (Game.Mode == ModeCombined)
        CombinedPieceLocked();
    ClearRows();
    if (Game.Mode == ModeBlocks && Game.Running)
        EnableTimer(DropTimer);
    Blocks.Landed = true;
}

void NewBlocksGame() {
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeBlocks;
    Blocks = BlocksGame{};
    Blocks.Level = 1;
    MakeNextPiece();
    Blocks.Piece = Blocks.NextPiece;
    MakeNextPiece();
    ComputePieceBox(Blocks.Piece);
    // The interval is already back at 1000 ms: every end of a game and the return to the menu
    // restore it.
    EnableTimer(DropTimer);
    DisableTimer(LinesTimer);
    Draw(BackBuffer, 0, 0, BlocksBackImage);
    RequestFullBlocksRepaint();
    DrawBlocksScreen();
    PresentBackBuffer();
}
