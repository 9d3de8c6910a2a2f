// The game state every game shares and the redraw timers; all zero until a game sets them.
#include "core/core.h"

GameState Game;

Timer LinesTimer;
Timer BallMovingTimer;
Timer FullFormRewriteTimer;
Timer BrixolorTimer;
Timer AddBallsTimer;

bool FormClosed = true;
