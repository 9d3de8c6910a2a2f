// The game state every game shares; all zero until a game sets it.
#include "core/core.h"

GameState Game;

bool ProgramEnded = true;
