// The game in play counted into the statistics as it ends by its rules or is left for the menu. A
// game cut off by a close is not counted then: it is counted when it ends. A watched game is
// never counted.
#include "shell/shell.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

#include <algorithm>

// The time since the start, less the time paused (a game can end while paused: a ball travels on).
static int64_t PlayedMs() {
    uint64_t paused = Game.PausedMs + (Game.Paused ? Now - Game.PausedAt : 0);
    uint64_t since = Now - std::min(Now, Game.StartedAt);
    return int64_t(since - std::min(since, paused));
}

// Each game keeps its own counts in its state; the falling-block and colour-lines states left from
// an earlier game of another kind are not this game's.
static GameTally TallyOfGameInPlay() {
    GameTally game;
    game.Games = 1;
    game.PlayedMs = PlayedMs();
    game.ScoreTotal = Game.Score;
    game.BestScore = Game.Score;
    if (Game.Mode != ModeLines) {
        game.RowsCleared = Blocks.RowsCleared;
        game.PiecesPlaced = Blocks.PiecesPlaced;
    }
    if (Game.Mode != ModeBlocks) {
        game.LinesRemoved = Lines.LinesRemoved;
        game.BallsRemoved = Lines.BallsRemoved;
    }
    // The falling-block game's pieces are all of four cells: only pieces of balls vary.
    if (Game.Mode == ModeCombined) {
        game.LargestPiece = Blocks.LargestPiece;
        game.BallsIntoPieces = Combined.BallsIntoPieces;
        game.RowsTakingBalls = Combined.RowsTakingBalls;
    }
    return game;
}

void CountGameInPlay() {
    if (Watch.Active || Game.Mode < ModeBlocks || Game.Mode > ModeCombined)
        return;
    CountGame(Game.Mode - ModeBlocks, TallyOfGameInPlay());
}
