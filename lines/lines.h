// The colour-lines game: the board, the next balls and their placement, line detection, the
// selection with its path search and travelling ball, and the board's drawing by difference.
#pragma once

#include <cstdint>

const int BoardMargin = 8;                      // Board runs from -8 to 18 in both directions
const int BoardSpan = 27;                       // elements per direction, margin included
const int LinesLineLength = 5;
const int MaxBoardSize = 9;
const int NextBallSlots = 10;
const int PathCells = 81;
const int WaveSide = 11;                         // WaveGrid runs from 0 to 10
const int PlacementDrawLimit = 10000;

// Board[x + BoardMargin][y + BoardMargin]; use BoardCell(x, y) with x, y from -8 to 18.
extern int32_t Board[BoardSpan][BoardSpan];
inline int32_t& BoardCell(int x, int y) { return Board[x + BoardMargin][y + BoardMargin]; }
extern int32_t ShownBoard[BoardSpan][BoardSpan];
inline int32_t& ShownBoardCell(int x, int y) { return ShownBoard[x + BoardMargin][y + BoardMargin]; }

extern int32_t BoardSize;
extern int32_t LineLength;
extern int32_t NextBalls[NextBallSlots + 1]; // slots 1..10
extern bool Removed;
extern int32_t RemovedCount;
extern int32_t RemovedColour;

struct PathCell {
    int32_t X, Y;
};

extern int32_t SelX, SelY;
extern bool Moving;
extern int32_t WaveGrid[WaveSide][WaveSide];
extern PathCell Path[PathCells + 1]; // 1..81
extern int32_t PathLen;
extern int32_t PathPos;
extern int32_t MoveX, MoveY;

extern int32_t Bounce;
extern int32_t ShownSelX, ShownSelY;
extern int32_t OldSelX, OldSelY;

void PlaceBalls(int32_t count);
void NewLinesGame();
void FindLines(int32_t noScore);
void SelectCell(int32_t px, int32_t py);
void FindPath(int32_t tx, int32_t ty);
void BallMovingTimerTimer();
void DrawBoard();
void DrawNextBalls();
// Sizes the two board surfaces, fills the back one with empty cells on the 45-pixel grid.
void PrepareBoardSurfaces(int32_t boardSize);
// Asks the next DrawBoard to paint every cell: BoardSurface from BoardBackSurface and
// ShownBoard all -1.
void RequestFullBoardRepaint();
void ClearBoard();
// Balls on the board, counted over the whole 9 x 9 square.
int32_t BallsOnBoard();
