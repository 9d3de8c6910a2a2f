// The game state every game shares and the six timers; all zero until a game sets them.
#include "core/core.h"

GameState Game;

Timer DropTimer;
Timer LinesTimer;
Timer BallMovingTimer;
Timer FullFormRewriteTimer;
Timer BrixolorTimer;
Timer AddBallsTimer;

bool ProgramEnded = true;
