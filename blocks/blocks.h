// The falling-block game: the well, the piece matrices and their tests, the piece generator,
// the moves, locking and row clearing, and the drawing of its screen.
#pragma once

#include <cstdint>

const int WellColumns = 10;
const int WellRows = 20;
const int PieceSide = 4;
const int MaxPieceCells = PieceSide * PieceSide;
const int BlocksPieceCells = 4;

// A 4 x 4 piece matrix indexed [column][row], both 1..4 (index 0 unused).
struct PieceMatrix {
    int32_t Cells[PieceSide + 1][PieceSide + 1];
};

struct PieceExtent {
    int32_t BoxLeft, BoxTop, BoxRight, BoxBottom;
};

// Well[x][y], columns 1..10 and rows 1..20 (index 0 unused).
extern int32_t Well[WellColumns + 1][WellRows + 1];
extern PieceMatrix Piece;
extern PieceMatrix NextPiece;
extern int32_t PieceX;
extern int32_t PieceY;
extern PieceExtent PieceBox;

// Extent and collision tests.
void ComputePieceBox(PieceMatrix matrix);
bool CanMoveDown();
bool CanMoveLeft();
bool CanMoveRight();
bool PieceFits(const PieceMatrix& matrix);
void ClearMatrix(PieceMatrix& matrix);

// The generator.
void GeneratePiece(int32_t n, int32_t colour, PieceMatrix& matrix);
bool HasNeighbour(const PieceMatrix& matrix, int a, int b);

// Moves and rotation.
void StepDown();
void HardDrop();
void MoveLeft();
void MoveRight();
void RotatePiece();

// Locking, rows, levels and the game's start.
void LockPiece();
void ClearRows();
void NewBlocksGame();

// Drawing by difference: only what changed since the last drawing is drawn again.
void DrawBlocksScreen();
// Asks the next DrawBlocksScreen to draw the whole well, the preview and the counters.
void RequestFullBlocksRepaint();
