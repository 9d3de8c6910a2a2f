// Placeholder bodies until the combined game is built; replace file by file.
#include "combined/combined.h"

void NewCombinedGame() {}
void AddBallsTimerTimer() {}
void DrawCombinedHud() {}
void CombinedPieceLocked() {}
void CombinedRowsCleared(int32_t) {}
void CombinedLinesChecked() {}
