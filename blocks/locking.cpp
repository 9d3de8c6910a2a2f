// Settling the falling piece into the well and bringing in the next one, which ends the game when
// it finds no room; the start and the end of a falling-block game.
#include "blocks/blocks.h"

#include "core/core.h"

static int32_t RandomColour() {
    return Random(ColourCount) + 1;
}

static void MakeNextPiece() {
    PieceMatrix grown;
    GeneratePiece(BlocksPieceCells, RandomColour(), grown);
    Blocks.NextPiece = grown;
}

void LockPiece() {
    int32_t cells = 0;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Blocks.Piece.Cells[a][b] == 0)
                continue;
            Blocks.Well[Blocks.PieceX + a - 1][Blocks.PieceY + b - 1] = Blocks.Piece.Cells[a][b];
            cells++;
        }
    }
    PlayEffect(Effect::SoftLanding);
    Blocks.PiecesPlaced++;
    if (cells > Blocks.LargestPiece)
        Blocks.LargestPiece = cells;
    // Stopped now and started again at the end, so the new piece waits a full interval.
    Blocks.DropDueAt = 0;
    Blocks.Piece = Blocks.NextPiece;
    PlacePieceAtTop();
    MakeNextPiece();
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    if (Blocks.OnLock != nullptr)
        Blocks.OnLock();
    ClearRows();
    // The new piece at the top of the well: on settled blocks it ends the game. (The combined
    // game's lock leaves no piece: the next waits for balls to vanish, so the drop stays off.)
    if (PieceOnFilledCells())
        Blocks.OnGameOver();
    if (Game.Running && !MatrixEmpty(Blocks.Piece))
        StartDrop();
    Blocks.Landed = true;
}

// A background gone bad since the start keeps the menu, whose buttons are the ones that act.
void NewBlocksGame() {
    if (!DrawScreenPicture(ScreenPicture::Blocks))
        return;
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeBlocks;
    Game.StartedAt = Now;
    Blocks = BlocksGame{};
    Blocks.Level = 1;
    Blocks.ShowsPanel = true;
    MakeNextPiece();
    Blocks.Piece = Blocks.NextPiece;
    PlacePieceAtTop();
    MakeNextPiece();
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    StartDrop();
    RequestFullBlocksRepaint();
}

// The drop stops with the game: the shell advances only a game in play.
void BlocksGameOver() {
    Game.Running = false;
    Game.Ended = true;
}

void PlacePieceAtTop() {
    Blocks.PieceX = PieceStartX;
    Blocks.PieceY = PieceStartY;
}
