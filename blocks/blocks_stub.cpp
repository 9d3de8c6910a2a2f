// Placeholder bodies until the falling-block game is built; replace file by file.
#include "blocks/blocks.h"

// Every query here answers false and every action returns at once, so the globals keep their
// initial values; the extra column and row leave room for indices counted from 1.
int32_t Well[WellColumns + 1][WellRows + 1];
PieceMatrix Piece;
PieceMatrix NextPiece;
int32_t PieceX;
int32_t PieceY;
PieceExtent PieceBox;

void ComputePieceBox(PieceMatrix) {}
// False reads as blocked, for this and the other movement tests.
bool CanMoveDown() { return false; }
bool CanMoveLeft() { return false; }
bool CanMoveRight() { return false; }
bool PieceFits(const PieceMatrix&) { return false; }
void ClearMatrix(PieceMatrix&) {}
// The matrix comes back exactly as the caller passed it, neither cleared nor filled.
void GeneratePiece(int32_t, int32_t, PieceMatrix&) {}
bool HasNeighbour(const PieceMatrix&, int, int) { return false; }
void StepDown() {}
void HardDrop() {}
void MoveLeft() {}
void MoveRight() {}
void RotatePiece() {}
void LockPiece() {}
void ClearRows() {}
void NewBlocksGame() {}
void DrawBlocksScreen() {}
void DrawPiece(int32_t, int32_t) {}
void DrawNextPiece() {}
void DrawWell() {}
