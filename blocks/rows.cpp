// Removing full rows, scoring them, and the level with the falling speed it sets.
#include "blocks/blocks.h"

#include "core/core.h"

// Points per lock by rows removed, times the level before the lock.
static const int32_t RowPoints[] = {0, 10, 30, 50, 100};
static const int32_t MostRowsPoints = 4;

// The falling-block game: RowsCleared div 10 reaching each of these starts levels 2 to 10.
static const int32_t LevelStarts[] = {1, 3, 6, 10, 15, 21, 28, 36, 45};
static const int LevelStartCount = sizeof(LevelStarts) / sizeof(LevelStarts[0]);

static const int32_t DropIntervalStep = 100;

static bool RowFull(int y) {
    for (int x = 1; x <= WellColumns; x++) {
        if (Blocks.Well[x][y] == 0)
            return false;
    }
    return true;
}

// Every row above r moves down one; row 1 becomes empty.
static void RemoveRow(int r) {
    for (int y = r; y >= 2; y--) {
        for (int x = 1; x <= WellColumns; x++)
            Blocks.Well[x][y] = Blocks.Well[x][y - 1];
    }
    for (int x = 1; x <= WellColumns; x++)
        Blocks.Well[x][1] = 0;
}

void SetBlocksLevel(int32_t) {
    int32_t q = Blocks.RowsCleared / RowsPerLevel;
    for (int i = 0; i < LevelStartCount; i++) {
        if (LevelStarts[i] == q)
            Blocks.Level = i + 2;
    }
}

void ClearRows() {
    // From the top down: rows moved down have been examined already, so each full row is
    // removed exactly once.
    int32_t removed = 0;
    for (int y = 1; y <= WellRows; y++) {
        if (!RowFull(y))
            continue;
        RemoveRow(y);
        removed++;
    }
    Game.Score += RowPoints[removed < MostRowsPoints ? removed : MostRowsPoints] * Blocks.Level;
    Blocks.RowsCleared += removed;
    Effect cleared;
    if (RowsClearedEffect(removed, &cleared))
        PlayEffect(cleared);
    Blocks.OnRowsCleared(removed);
}

int32_t DropInterval() {
    return DropIntervalAtStart - (Blocks.Level - 1) * DropIntervalStep;
}

void StartDrop() {
    if (Blocks.DropDueAt == 0)
        Blocks.DropDueAt = Now + static_cast<uint64_t>(DropInterval());
}
