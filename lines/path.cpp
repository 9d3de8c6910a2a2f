// The path search: a breadth-first wave from the selected ball over the empty cells, and the
// trace back from the target that fixes which of the shortest routes the ball takes.
#include "lines/lines.h"
#include "lines/selection.h"

#include "MainWindow/MainWindow.h"

int32_t WaveGrid[WaveSide][WaveSide];
PathCell Path[PathCells + 1];
int32_t PathLen;
int32_t PathPos;
int32_t MoveX, MoveY;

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
            WaveGrid[x][y] = WaveWall;
    }
    for (int x = 1; x <= BoardSize; x++) {
        for (int y = 1; y <= BoardSize; y++)
            WaveGrid[x][y] = BoardCell(x, y) != 0 ? WaveWall : WaveUnreached;
    }
    WaveGrid[SelX][SelY] = WaveStart;
}

static void SpreadFrom(int x, int y, int32_t value) {
    for (int k = 0; k < NeighbourCount; k++) {
        int32_t& neighbour = WaveGrid[x + NeighbourDx[k]][y + NeighbourDy[k]];
        if (neighbour == WaveUnreached)
            neighbour = value;
    }
}

// Each pass gives the next distance to the unreached neighbours of the cells one step nearer;
// values given in a pass do not spread in the same pass.
static void SpreadWave(int32_t tx, int32_t ty) {
    PathLen = WaveStart + 1;
    SpreadFrom(SelX, SelY, PathLen);
    while (WaveGrid[tx][ty] == WaveUnreached && PathLen <= WaveLimit) {
        PathLen++;
        for (int x = 1; x <= MaxBoardSize; x++) {
            for (int y = 1; y <= MaxBoardSize; y++) {
                if (WaveGrid[x][y] == PathLen - 1)
                    SpreadFrom(x, y, PathLen);
            }
        }
    }
}

static void TraceRoute(int32_t tx, int32_t ty) {
    PathLen = WaveGrid[tx][ty];
    int32_t x = tx;
    int32_t y = ty;
    for (int32_t n = PathLen; n >= 2; n--) {
        Path[n] = {x, y};
        for (int k = 0; k < NeighbourCount; k++) {
            if (WaveGrid[x + NeighbourDx[k]][y + NeighbourDy[k]] == n - 1) {
                x += NeighbourDx[k];
                y += NeighbourDy[k];
                break;
            }
        }
    }
}

void FindPath(int32_t tx, int32_t ty) {
    if (BoardCell(tx, ty) != 0) {
        SelX = tx;
        SelY = ty;
        return;
    }
    DropVanishedSelection();
    if (SelX == 0)
        return;
    BuildWaveGrid();
    SpreadWave(tx, ty);
    if (WaveGrid[tx][ty] <= WaveUnreached)
        return;
    TraceRoute(tx, ty);

    MoveX = SelX;
    MoveY = SelY;
    SelX = 0;
    SelY = 0;
    PathPos = 1;
    Moving = true;
    EnableTimer(BallMovingTimer);
    // The combined game's countdown waits for the move and then starts again from the beginning.
    DisableTimer(AddBallsTimer);
    AddBallsTimer.Tag = 0;
}
