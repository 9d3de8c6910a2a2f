// The path search: a breadth-first wave from the selected ball over the empty cells, and the
// trace back from the target that fixes which of the shortest routes the ball takes.
#include "lines/lines.h"

#include "core/core.h"

const int32_t WaveWall = -1;
const int32_t WaveUnreached = 0;
const int32_t WaveStart = 1;
// Only ends the search for a target the wave cannot reach: every reachable cell lies nearer.
const int32_t WaveLimit = 100;

// Left, up, down, right: the order in which neighbours are visited and traced back.
const int NeighbourCount = 4;
const int NeighbourDx[NeighbourCount] = {-1, 0, 0, 1};
const int NeighbourDy[NeighbourCount] = {0, -1, 1, 0};

static void BuildWaveGrid() {
    for (int x = 0; x < WaveSide; x++) {
        for (int y = 0; y < WaveSide; y++)
            Lines.WaveGrid[x][y] = WaveWall;
    }
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            Lines.WaveGrid[x][y] = BoardCell(x, y) != 0 ? WaveWall : WaveUnreached;
    }
    Lines.WaveGrid[Lines.SelX][Lines.SelY] = WaveStart;
}

static void SpreadFrom(int x, int y, int32_t value) {
    for (int k = 0; k < NeighbourCount; k++) {
        int32_t& neighbour = Lines.WaveGrid[x + NeighbourDx[k]][y + NeighbourDy[k]];
        if (neighbour == WaveUnreached)
            neighbour = value;
    }
}

// Each pass gives the next distance to the unreached neighbours of the cells one step nearer;
// values given in a pass do not spread in the same pass.
static void SpreadWave(int32_t tx, int32_t ty) {
    Lines.PathLen = WaveStart + 1;
    SpreadFrom(Lines.SelX, Lines.SelY, Lines.PathLen);
    while (Lines.WaveGrid[tx][ty] == WaveUnreached && Lines.PathLen <= WaveLimit) {
        Lines.PathLen++;
        for (int x = 1; x <= MaxBoardSize; x++) {
            for (int y = 1; y <= MaxBoardSize; y++) {
                if (Lines.WaveGrid[x][y] == Lines.PathLen - 1)
                    SpreadFrom(x, y, Lines.PathLen);
            }
        }
    }
}

static void TraceRoute(int32_t tx, int32_t ty) {
    Lines.PathLen = Lines.WaveGrid[tx][ty];
    int32_t x = tx;
    int32_t y = ty;
    for (int32_t n = Lines.PathLen; n >= 2; n--) {
        Lines.Path[n] = {x, y};
        for (int k = 0; k < NeighbourCount; k++) {
            if (Lines.WaveGrid[x + NeighbourDx[k]][y + NeighbourDy[k]] == n - 1) {
                x += NeighbourDx[k];
                y += NeighbourDy[k];
                break;
            }
        }
    }
}

void FindPath(int32_t tx, int32_t ty) {
    if (BoardCell(tx, ty) != 0) {
        SelectBall(tx, ty);
        return;
    }
    DropVanishedSelection();
    if (Lines.SelX == 0)
        return;
    BuildWaveGrid();
    SpreadWave(tx, ty);
    if (Lines.WaveGrid[tx][ty] <= WaveUnreached) {
        PlayEffect(Effect::BallBlocked);
        return;
    }
    TraceRoute(tx, ty);

    Lines.MoveX = Lines.SelX;
    Lines.MoveY = Lines.SelY;
    ClearSelection();
    Lines.PathPos = 1;
    Lines.Moving = true;
    if (Lines.StepDueAt == 0)
        Lines.StepDueAt = Now + BallStepMs;
    if (Lines.OnMoveStarted != nullptr)
        Lines.OnMoveStarted();
}
