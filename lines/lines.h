// The colour-lines game: the board, the next balls and their placement, line detection, the
// selection with its path search and travelling ball, and the board's drawing by difference.
#pragma once

#include "core/core.h"

#include <cstdint>

const int BoardMargin = 8; // Board runs from -8 to 18 in both directions
const int BoardSpan = 27;  // elements per direction, margin included
const int LinesLineLength = 5;
const int MaxBoardSize = 9;
const int NextBallSlots = 10;
const int PathCells = 81;
const int WaveSide = 11; // WaveGrid runs from 0 to 10
const int PlacementDrawLimit = 10000;
const int NextBallsShown = 3; // beside the colour-lines board
const int BallStepMs = 25;    // a travelling ball moves a cell this often
// The selected ball bounces 3 pixels up and down, a step every display frame at 60 Hz.
const int BounceStep = 3;
const int BounceStepMs = 16;

struct PathCell {
    int32_t X, Y;
};

// The end of the game, the colour-lines game's own: the travelling ball stays where it is, and the
// score goes to the high-score table.
void LinesGameOver();

// The colour-lines game's state, which the combined game uses too: every start of either game
// sets it anew by value.
struct LinesGame {
    int32_t Board[BoardSpan][BoardSpan] = {}; // use BoardCell(x, y), x and y from -8 to 18
    int32_t BoardSize = 0;
    int32_t LineLength = 0;
    int32_t NextBalls[NextBallSlots + 1] = {}; // slots 1..10
    // The last line check: whether it removed balls, how many, and the colour of the last one.
    bool Removed = false;
    int32_t RemovedCount = 0;
    int32_t RemovedColour = 0;
    // Every line and every ball removed since the game started.
    int32_t LinesRemoved = 0;
    int32_t BallsRemoved = 0;
    int32_t SelX = 0, SelY = 0; // the selected ball's cell, 0 for none
    // The selected ball's shift down, +3 or -3 (0 with none selected), and when it next turns.
    int32_t Bounce = 0;
    uint64_t BounceDueAt = 0;
    // The travelling ball: its path, how far along it is, and where it stands.
    bool Moving = false;
    int32_t WaveGrid[WaveSide][WaveSide] = {};
    PathCell Path[PathCells + 1] = {}; // 1..81
    int32_t PathLen = 0;
    int32_t PathPos = 0;
    int32_t MoveX = 0, MoveY = 0;
    // When the travelling ball next moves a cell, on the game's clock (Now); 0 while none
    // travels.
    uint64_t StepDueAt = 0;
    // The keyboard's cursor cell, and whether its frame shows: from the first key on the board
    // until the next click.
    int32_t CursorX = 0, CursorY = 0;
    bool CursorShown = false;
    // Where the board lies on the screen, and whether the score box and the next three balls
    // show beside it.
    int BoardLeft = 0, BoardTop = 0;
    bool ShowsScoreAndNextBalls = false;
    // Where the combined game changes the rules: its start installs its own.
    bool PlacementKeepsSelection = false; // a selection survives the arrival of new balls
    void (*OnLinesChecked)() = nullptr;   // after every line check
    void (*OnMoveStarted)() = nullptr;    // a ball sets off
    void (*OnGameOver)() = LinesGameOver; // no room for a new ball, or a full board
};
extern LinesGame Lines;
inline int32_t& BoardCell(int x, int y) {
    return Lines.Board[x + BoardMargin][y + BoardMargin];
}

// What the board surface shows, so that a redraw paints only the cells that changed, and the
// selected ball when it bounces or the selection moves; and beside the colour-lines board, the
// score box and the next balls.
struct LinesShownState {
    int32_t Cells[BoardSpan][BoardSpan] = {}; // -1: not drawn yet
    int32_t SelX = 0, SelY = 0;               // the ball drawn selected, 0 for none
    int32_t Bounce = 0;                       // and its shift
    int32_t CursorX = 0, CursorY = 0;         // the framed cursor cell, 0 for none
    CounterShown Score;
    bool NextBallsKnown = false;
    int32_t NextBalls[NextBallsShown + 1] = {};
};
extern LinesShownState LinesShown;
inline int32_t& LinesShownCell(int x, int y) {
    return LinesShown.Cells[x + BoardMargin][y + BoardMargin];
}

// New colours at random for slots 1..count of the next balls.
void FillNextBalls(int32_t count);
void PlaceBalls(int32_t count);
void NewLinesGame();
// The line check after a move, which scores, and after new balls arrive, which does not.
void RemoveLinesAndScore();
void RemoveLinesWithoutScore();
void SelectCell(int32_t px, int32_t py);
// The ball at (x, y) is selected and starts to bounce; no ball is selected.
void SelectBall(int32_t x, int32_t y);
void ClearSelection();
// The game as the shell plays it: what falls due next (0 for nothing) and the next piece of it,
// due by Now: the travelling ball's step, then the selected ball's bounce, which waits while
// the game is paused (the table covers the board). The pause stops nothing else: a travelling
// ball goes on, and the board takes clicks and keys while paused.
uint64_t LinesNextDue();
void RunLinesDue();
// Each piece of what falls due alone, for the combined game, which weaves its own in between.
uint64_t BounceDue();
void RunBallStep();
void TurnBounce();
void LinesKey(int key);
void LinesClick(int x, int y);
void ResumeLines();
// The selected ball bounces on from the resume of a paused game.
void RestartBounce();
// The arrows move the cursor; Enter and Space click its cell. False for any other key.
bool BoardKey(int key);

// The cursor starts on the middle cell (the one up and left of the middle on an even board).
void PlaceCursorInTheMiddle();
// Moves the cursor a cell, never off the board, and shows it.
void MoveCursor(int dx, int dy);
// A click on the board (pixel offset from its corner) takes the cursor to its cell, hidden, so
// that the keyboard goes on from where the mouse acted.
void PutCursorAt(int32_t px, int32_t py);
// A selected ball can vanish while selected in the combined game (a line made by arriving
// balls, or a ball taken off for a cleared row); its empty cell is then no longer selected.
void DropVanishedSelection();
void FindPath(int32_t tx, int32_t ty);
// One cell of the travelling ball's way, and what its arrival brings.
void StepMovingBall();
void DrawBoard();
// Places the board surface over the game's board in the back buffer.
void PlaceBoardSurface(int32_t boardSize);
// Asks the next DrawBoard to paint every cell (LinesShown all -1), and the score box and the
// next balls beside the board.
void RequestFullBoardRepaint();
// Balls on the board, counted over the whole 9 x 9 square.
int32_t BallsOnBoard();
