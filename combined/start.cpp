// The start of a combined game: an 8 x 8 board with lines of four, four balls, an empty well
// and the countdown to the next balls at its beginning.
#include "combined/combined.h"

#include "blocks/blocks.h"
#include "core/core.h"
#include "lines/lines.h"

const int CombinedLineLength = 4;
const int CombinedBoardSize = 8;

CombinedGame Combined;

// A background gone bad since the start keeps the menu, whose buttons are the ones that act.
void NewCombinedGame() {
    if (!DrawScreenPicture(ScreenPicture::Combined))
        return;
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeCombined;
    Game.StartedAt = Now;
    Blocks = BlocksGame{};
    Blocks.Level = 1;
    Blocks.OnLock = CombinedPieceLocked;
    Blocks.OnRowsCleared = CombinedRowsCleared;
    Blocks.OnGameOver = CombinedGameOver;
    Lines = LinesGame{};
    Lines.LineLength = CombinedLineLength;
    Lines.BoardSize = CombinedBoardSize;
    Lines.BoardLeft = CombinedBoardLeft;
    Lines.BoardTop = CombinedBoardTop;
    Lines.PlacementKeepsSelection = true;
    Lines.OnLinesChecked = CombinedLinesChecked;
    Lines.OnMoveStarted = CombinedMoveStarted;
    Lines.OnGameOver = CombinedGameOver;
    Combined = CombinedGame{};
    CombinedShown = CombinedShownState{};
    LinesShown.SelX = LinesShown.SelY = 0;

    FillNextBalls(Lines.LineLength);
    PlaceBalls(Lines.LineLength);
    PlaceBoardSurface(Lines.BoardSize);
    PlaceCursorInTheMiddle();

    StartCountdown();

    RequestFullBoardRepaint();
    RequestFullBlocksRepaint();
}
