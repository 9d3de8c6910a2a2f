// The line check: every run of LineLength or more balls of one colour, in any of the eight
// directions, vanishes and scores.
#include "lines/lines.h"

#include "core/core.h"

#include <cstdlib>

const int PointsPerBall = 2;
const int BigRemovalBalls = 15;
const int BigRemovalPoints = 100;

// The run from (x, y) onwards in direction (dx, dy). Marked balls count by their colour, so
// crossing lines are found whole; the empty margin ends a run at the edge.
static int32_t RunLength(int x, int y, int dx, int dy) {
    int32_t colour = std::abs(BoardCell(x, y));
    int32_t n = 1;
    while (n < Lines.BoardSize && std::abs(BoardCell(x + n * dx, y + n * dy)) == colour)
        n++;
    return n;
}

// A line is found from every ball of it that has LineLength on its way, in both directions: it
// counts once, from its first ball in one of four directions.
static bool StartsLine(int x, int y, int dx, int dy) {
    bool forward = dx > 0 || (dx == 0 && dy > 0);
    return forward && std::abs(BoardCell(x - dx, y - dy)) != std::abs(BoardCell(x, y));
}

static void MarkLinesFrom(int x, int y) {
    const int32_t colour = std::abs(BoardCell(x, y));
    const int32_t reach = Lines.LineLength - 1;
    for (int dx = -1; dx <= 1; dx++) {
        for (int dy = -1; dy <= 1; dy++) {
            if (dx == 0 && dy == 0)
                continue;
            // Most runs end at once: one that reaches LineLength needs the cell LineLength - 1
            // steps on to match as well, so a differing cell there settles it without the walk.
            if (std::abs(BoardCell(x + reach * dx, y + reach * dy)) != colour)
                continue;
            int32_t n = RunLength(x, y, dx, dy);
            if (n < Lines.LineLength)
                continue;
            if (StartsLine(x, y, dx, dy))
                Lines.LinesRemoved++;
            for (int k = 0; k < n; k++) {
                int32_t& cell = BoardCell(x + k * dx, y + k * dy);
                if (cell > 0)
                    cell = -cell;
            }
        }
    }
}

static void RemoveMarkedBalls() {
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++) {
            if (BoardCell(x, y) >= 0)
                continue;
            Lines.RemovedCount++;
            Lines.BallsRemoved++;
            Lines.RemovedColour = -BoardCell(x, y);
            Lines.Removed = true;
            BoardCell(x, y) = 0;
        }
    }
}

// Removes every line and tells the combined game; the count and the colour removed stay for it.
static void RemoveLines() {
    Lines.Removed = false;
    Lines.RemovedCount = 0;
    Lines.RemovedColour = 0;
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++) {
            if (BoardCell(x, y) != 0)
                MarkLinesFrom(x, y);
        }
    }
    RemoveMarkedBalls();
    DropVanishedSelection();
    if (Lines.Removed)
        PlayEffect(Effect::LineVanished);
}

static void LinesChecked() {
    if (Lines.OnLinesChecked != nullptr)
        Lines.OnLinesChecked();
}

void RemoveLinesAndScore() {
    RemoveLines();
    if (Lines.RemovedCount >= BigRemovalBalls)
        Game.Score += BigRemovalPoints;
    else
        Game.Score += PointsPerBall * Lines.RemovedCount;
    LinesChecked();
}

void RemoveLinesWithoutScore() {
    RemoveLines();
    LinesChecked();
}
