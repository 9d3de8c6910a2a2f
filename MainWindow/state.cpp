// The game state every game shares and the six timers; all zero until a game sets them.
#include "MainWindow/MainWindow.h"

GameState Game;

Timer DropTimer;
Timer LinesTimer;
Timer BallMovingTimer;
Timer FullFormRewriteTimer;
Timer BrixolorTimer;
Timer AddBallsTimer;

bool FormClosed = true;

bool Inside(const ClickArea& area, int x, int y) {
    return x >= area.Left && x <= area.Right && y >= area.Top && y <= area.Bottom;
}
