// The start of a colour-lines game: a 9 x 9 board, lines of five and five balls.
#include "lines/lines.h"

#include "MainWindow/MainWindow.h"

void NewLinesGame() {
    InputReady = true;
    Running = true;
    Mode = ModeLines;
    Paused = false;
    Score = 0;
    LineLength = LinesLineLength;
    BoardSize = 2 * LineLength - 1;
    Removed = false;
    Moving = false;
    PieceFromBalls = false;

    ClearBoard();
    for (int k = 1; k <= LineLength; k++)
        NextBalls[k] = Random(ColourCount) + 1;
    PlaceBalls(LineLength);
    PrepareBoardSurfaces(BoardSize);

    EnableTimer(LinesTimer);
    DisableTimer(DropTimer);

    RequestFullBoardRepaint();
    Draw(BackBuffer, 0, 0, LinesBackImage);
}
