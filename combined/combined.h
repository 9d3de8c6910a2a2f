// The combined game: its start and end, the timed ball supply with its countdown, the redraw of
// its screen, and the rules by which the falling-block and colour-lines games feed each other,
// which its start installs in their hooks. Only this folder knows both games.
#pragma once

#include "core/core.h"

#include <cstdint>

const int CountdownTicks = 50;   // tenths counted before the 51st brings balls
const int CountdownTickMs = 100; // a tenth of the countdown

// The combined game's own state; its start sets it anew by value, as it does the falling-block
// and colour-lines state it runs on.
struct CombinedGame {
    bool PieceFromBalls = false; // a piece made of vanished balls is falling: keys steer it
    bool PieceHasNoRoom = false; // that piece lies on settled blocks: the game ends with the step
    int32_t Countdown = 0;       // tenths since the countdown last started, 0 to 50
    // When the countdown's next tenth falls due, on the game's clock (Now); 0 while it stands.
    uint64_t CountdownDueAt = 0;
    // When the game was paused: whether the countdown ran, and whether the piece was falling.
    bool CountdownWasOn = false;
    bool FallWasOn = false;
    // Balls that became the cells of a piece, and balls that cleared rows took off the board.
    int32_t BallsIntoPieces = 0;
    int32_t RowsTakingBalls = 0;
};
extern CombinedGame Combined;

// What the score box and the countdown show, so that they are written again only on a change.
struct CombinedShownState {
    CounterShown Score;
    CounterShown Countdown; // in ticks
};
extern CombinedShownState CombinedShown;

void NewCombinedGame();
// One tenth of the countdown; its 51st brings three balls.
void CountTenthOfCountdown();
// The countdown starts from where its count stands, a full tenth on, unless it runs already.
void StartCountdown();
// The board, then the well, then the score box and the countdown.
void DrawCombinedScreen();
// The end of the game, whichever half saw it: the game's clocks stop with it and the score goes
// to the combined table.
void CombinedGameOver();

// The game as the shell plays it: what falls due next (0 for nothing) and the next piece of it,
// due by Now, of the drop, the travelling ball, the countdown and the bounce, in this order at
// the same moment; the keys, which steer a falling piece or else work the board; the board's
// clicks while no piece falls; the pause, which stops the countdown and the drop (a ball on its
// way goes on), and the resume, which starts again those that ran.
uint64_t CombinedNextDue();
void RunCombinedDue();
void CombinedKey(int key);
void CombinedClick(int x, int y);
void PauseCombined();
void ResumeCombined();

// The rules installed in the hooks of the two games. A move has started: the countdown waits for
// it and then starts again from the beginning.
void CombinedMoveStarted();
// A lock: restart the countdown, leave no piece falling.
void CombinedPieceLocked();
// The level follows the rows (a new one every 10), and the rows cleared take as many random balls
// off the board.
void CombinedRowsCleared(int32_t rows);
// After a line check: removed balls become a falling piece, otherwise the countdown restarts
// (unless a piece is falling).
void CombinedLinesChecked();
