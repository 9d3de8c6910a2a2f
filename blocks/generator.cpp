// Pieces grown at random, cell by cell, from two seed cells in the matrix's top row.
#include "blocks/blocks.h"

#include "core/core.h"

static const int SeedCells = 2;
static const int SeedColumnLeft = 2;
static const int SeedColumnRight = 3;

static bool HasNeighbour(const PieceMatrix& matrix, int a, int b) {
    if (a < PieceSide && matrix.Cells[a + 1][b] != 0)
        return true;
    if (b < PieceSide && matrix.Cells[a][b + 1] != 0)
        return true;
    if (a > 1 && matrix.Cells[a - 1][b] != 0)
        return true;
    if (b > 1 && matrix.Cells[a][b - 1] != 0)
        return true;
    return false;
}

void GeneratePiece(int32_t n, int32_t colour, PieceMatrix& matrix) {
    // The matrix holds 16 cells; a larger request could never be met.
    if (n > MaxPieceCells)
        n = MaxPieceCells;
    ClearMatrix(matrix);
    matrix.Cells[SeedColumnLeft][1] = colour;
    matrix.Cells[SeedColumnRight][1] = colour;
    if (n <= SeedCells)
        return;
    // A failed attempt is simply drawn again, so every empty cell touching the piece is equally
    // likely; the column is always drawn before the row.
    int32_t cellsToAdd = n - SeedCells;
    while (cellsToAdd > 0) {
        int a = Random(PieceSide) + 1;
        int b = Random(PieceSide) + 1;
        if (matrix.Cells[a][b] != 0 || !HasNeighbour(matrix, a, b))
            continue;
        matrix.Cells[a][b] = colour;
        cellsToAdd--;
    }
}
