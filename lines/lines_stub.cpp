// Placeholder bodies until the colour-lines game is built; replace file by file.
#include "lines/lines.h"

// Zero-initialised globals hold the board, selection and path state, while the game functions
// beside them have empty bodies, so a call returns at once and changes none of it.
int32_t Board[BoardSpan][BoardSpan];
int32_t ShownBoard[BoardSpan][BoardSpan];
int32_t BoardSize;
int32_t LineLength;
int32_t NextBalls[NextBallSlots + 1];
bool Removed;
int32_t RemovedCount;
int32_t RemovedColour;
int32_t SelX, SelY;
bool Moving;
int32_t WaveGrid[WaveSide][WaveSide];
// One element more than PathCells, so index 81 is valid when steps count from 1.
PathCell Path[PathCells + 1];
int32_t PathLen;
int32_t PathPos;
int32_t MoveX, MoveY;
int32_t Bounce;
int32_t ShownSelX, ShownSelY;
int32_t OldSelX, OldSelY;

void PlaceBalls(int32_t) {}
void NewLinesGame() {}
void FindLines(int32_t) {}
void SelectCell(int32_t, int32_t) {}
void FindPath(int32_t, int32_t) {}
void BallMovingTimerTimer() {}
void DrawBoard() {}
void DrawNextBalls() {}
void PrepareBoardSurfaces(int32_t) {}
void RequestFullBoardRepaint() {}
void ClearBoard() {}
