// The start of a colour-lines game: a 9 x 9 board, lines of five and five balls.
#include "lines/lines.h"

#include "MainWindow/MainWindow.h"

void NewLinesGame() {
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeLines;
    Lines = LinesGame{};
    Lines.LineLength = LinesLineLength;
    Lines.BoardSize = 2 * Lines.LineLength - 1;

    for (int k = 1; k <= Lines.LineLength; k++)
        Lines.NextBalls[k] = Random(ColourCount) + 1;
    PlaceBalls(Lines.LineLength);
    PrepareBoardSurfaces(Lines.BoardSize);

    EnableTimer(LinesTimer);
    DisableTimer(DropTimer);

    RequestFullBoardRepaint();
    Draw(BackBuffer, 0, 0, LinesBackImage);
}
