// The start of a combined game: an 8 x 8 board with lines of four, four balls, an empty well
// and the countdown to the next balls at its beginning.
#include "combined/combined.h"

#include "MainWindow/MainWindow.h"
#include "blocks/blocks.h"
#include "lines/lines.h"

const int CombinedLineLength = 4;
const int CombinedBoardSize = 8;

void NewCombinedGame() {
    InputReady = true;
    PieceFromBalls = false;
    Score = 0;
    RowsCleared = 0;
    Level = 1;
    SelX = SelY = 0;
    ShownSelX = ShownSelY = 0;
    Running = true;
    Paused = false;
    Mode = ModeCombined;
    LineLength = CombinedLineLength;
    BoardSize = CombinedBoardSize;
    Removed = false;
    Moving = false;

    ClearMatrix(Piece);
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            Well[x][y] = 0;
    }
    ClearBoard();

    for (int k = 1; k <= LineLength; k++)
        NextBalls[k] = Random(ColourCount) + 1;
    PlaceBalls(LineLength);
    PrepareBoardSurfaces(BoardSize);

    DisableTimer(LinesTimer);
    DisableTimer(DropTimer);
    EnableTimer(BrixolorTimer);
    EnableTimer(AddBallsTimer);
    AddBallsTimer.Tag = 0;

    RequestFullBoardRepaint();
    RequestFullBlocksRepaint();
    Draw(BackBuffer, 0, 0, CombinedBackImage);
}
