// The well, the falling piece and its measured extent, and the tests that guard every move.
#include "blocks/blocks.h"

BlocksGame Blocks;

void ClearMatrix(PieceMatrix& matrix) {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++)
            matrix.Cells[a][b] = 0;
    }
}

// Each scan stops at the first occupied cell it meets; an empty matrix measures 0 on all sides.
static int32_t RightmostColumn(const PieceMatrix& matrix) {
    for (int a = PieceSide; a >= 1; a--) {
        for (int b = PieceSide; b >= 1; b--) {
            if (matrix.Cells[a][b] != 0)
                return a;
        }
    }
    return 0;
}

static int32_t LeftmostColumn(const PieceMatrix& matrix) {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (matrix.Cells[a][b] != 0)
                return a;
        }
    }
    return 0;
}

static int32_t LowestRow(const PieceMatrix& matrix) {
    for (int b = PieceSide; b >= 1; b--) {
        for (int a = PieceSide; a >= 1; a--) {
            if (matrix.Cells[a][b] != 0)
                return b;
        }
    }
    return 0;
}

static int32_t HighestRow(const PieceMatrix& matrix) {
    for (int b = 1; b <= PieceSide; b++) {
        for (int a = 1; a <= PieceSide; a++) {
            if (matrix.Cells[a][b] != 0)
                return b;
        }
    }
    return 0;
}

PieceExtent PieceBoxOf(const PieceMatrix& matrix) {
    PieceExtent box;
    box.BoxRight = RightmostColumn(matrix);
    box.BoxLeft = LeftmostColumn(matrix);
    box.BoxBottom = LowestRow(matrix);
    box.BoxTop = HighestRow(matrix);
    return box;
}

// Outside the well counts as filled: the walls and the floor are solid.
static bool WellFilled(int32_t x, int32_t y) {
    if (x < 1 || x > WellColumns || y < 1 || y > WellRows)
        return true;
    return Blocks.Well[x][y] != 0;
}

// True when some occupied cell of matrix, shifted by (dx, dy) from the piece's place, lies on a
// filled well cell.
static bool HitsWell(const PieceMatrix& matrix, int32_t dx, int32_t dy) {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (matrix.Cells[a][b] == 0)
                continue;
            if (WellFilled(Blocks.PieceX + a - 1 + dx, Blocks.PieceY + b - 1 + dy))
                return true;
        }
    }
    return false;
}

bool CanMoveDown() {
    if (Blocks.PieceY + Blocks.PieceBox.BoxBottom - 1 >= WellRows)
        return false;
    return !HitsWell(Blocks.Piece, 0, 1);
}

bool CanMoveLeft() {
    if (Blocks.PieceX + Blocks.PieceBox.BoxLeft - 1 <= 1)
        return false;
    return !HitsWell(Blocks.Piece, -1, 0);
}

bool CanMoveRight() {
    if (Blocks.PieceX + Blocks.PieceBox.BoxRight - 1 >= WellColumns)
        return false;
    return !HitsWell(Blocks.Piece, 1, 0);
}

bool PieceOnFilledCells() {
    return HitsWell(Blocks.Piece, 0, 0);
}

bool MatrixEmpty(const PieceMatrix& matrix) {
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (matrix.Cells[a][b] != 0)
                return false;
        }
    }
    return true;
}

bool PieceFits(const PieceMatrix& matrix) {
    if (Blocks.PieceY + PieceBoxOf(matrix).BoxBottom - 1 > WellRows)
        return false;
    return !HitsWell(matrix, 0, 0);
}
