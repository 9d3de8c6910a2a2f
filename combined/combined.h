// The combined game: its start, the timed ball supply with its countdown, the redraw of its
// screen, and the places where the falling-block and colour-lines games feed each other.
// Only this folder knows both games.
#pragma once

#include <cstdint>

const int CountdownTicks = 50; // AddBallsTimer ticks counted before the 51st brings balls

void NewCombinedGame();
void AddBallsTimerTimer();
void DrawCombinedHud();

// A lock in the combined game: restart the countdown, leave no piece falling.
void CombinedPieceLocked();
// Rows cleared in the combined game take that many random balls off the board.
void CombinedRowsCleared(int32_t rows);
// After a line check in the combined game: removed balls become a falling piece, otherwise the
// countdown restarts (unless a piece is falling).
void CombinedLinesChecked();
