// The start of a colour-lines game, a 9 x 9 board with lines of five and five balls, and its end.
#include "lines/lines.h"

#include "core/core.h"

// A background gone bad since the start keeps the menu, whose buttons are the ones that act.
void NewLinesGame() {
    if (!DrawScreenPicture(ScreenPicture::Lines))
        return;
    Game = GameState{};
    Game.Running = true;
    Game.Mode = ModeLines;
    Game.StartedAt = Now;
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
}

void LinesGameOver() {
    Game.Running = false;
    Game.Ended = true;
    Lines.Moving = false;
}
