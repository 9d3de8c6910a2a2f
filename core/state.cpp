// The game state every game shares, all zero until a game sets it, and the time it has reached.
#include "core/core.h"

GameState Game;

uint64_t Now;

uint64_t NextTickAfter(uint64_t dueAt, int interval) {
    uint64_t next = dueAt + static_cast<uint64_t>(interval);
    return next > Now ? next : Now + static_cast<uint64_t>(interval);
}

uint64_t EarlierDue(uint64_t a, uint64_t b) {
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return a < b ? a : b;
}
