// The start of a colour-lines game, a 9 x 9 board with lines of five and five balls, and its end.
#include "lines/lines.h"

#include "core/core.h"

void NewLinesGame() {
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeLines;
    Lines = LinesGame{};
    Lines.LineLength = LinesLineLength;
    Lines.BoardSize = 2 * Lines.LineLength - 1;
    Lines.BoardLeft = LinesBoardLeft;
    Lines.BoardTop = LinesBoardTop;
    Lines.ShowsScoreAndNextBalls = true;

    FillNextBalls(Lines.LineLength);
    PlaceBalls(Lines.LineLength);
    PlaceBoardSurface(Lines.BoardSize);
    PlaceCursorInTheMiddle();

    RequestFullBoardRepaint();
    DrawScreenPicture(ScreenPicture::Lines);
}

void LinesGameOver() {
    Game.Running = false;
    Game.Ended = true;
    Lines.Moving = false;
}
