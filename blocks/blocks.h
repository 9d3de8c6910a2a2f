// The falling-block game: the well, the piece matrices and their tests, the piece generator,
// the moves, locking and row clearing with the end of the game, and the drawing of its screen.
// The combined game runs on it too, changing its rules through the hooks of BlocksGame.
#pragma once

#include "core/core.h"

#include <cstdint>

const int WellColumns = 10;
const int WellRows = 20;
const int PieceSide = 4;
const int MaxPieceCells = PieceSide * PieceSide;
const int BlocksPieceCells = 4;
// Levels count cleared rows in tens: the combined game's come every ten rows, the falling-block
// game's start at multiples of ten that grow with the level.
const int RowsPerLevel = 10;
const int HighestLevel = 10;

// A 4 x 4 piece matrix indexed [column][row], both 1..4 (index 0 unused).
struct PieceMatrix {
    int32_t Cells[PieceSide + 1][PieceSide + 1];
};

struct PieceExtent {
    int32_t BoxLeft, BoxTop, BoxRight, BoxBottom;
};

// The falling-block game's own rules, which the hooks below start with.
// The level after a lock: level L + 1 once RowsCleared div 10 reaches the L-th of 1, 3, 6, 10, ...
void SetBlocksLevel(int32_t rowsRemoved);
// The end of the game: the drop stops and the score goes to the high-score table.
void BlocksGameOver();

// The falling-block game's state, which the combined game uses too: every start of either game
// sets it anew by value.
struct BlocksGame {
    int32_t Well[WellColumns + 1][WellRows + 1] = {}; // [x][y], columns 1..10, rows 1..20
    PieceMatrix Piece = {};                           // the falling piece
    PieceMatrix NextPiece = {};
    int32_t PieceX = 0, PieceY = 0; // the well cell under the piece matrix's cell (1, 1)
    PieceExtent PieceBox = {};
    int32_t Level = 0;
    int32_t RowsCleared = 0;
    // Pieces settled in the well so far, and the most cells one of them had.
    int32_t PiecesPlaced = 0;
    int32_t LargestPiece = 0;
    bool Landed = false;     // the falling piece has just been locked: a hard drop ends
    bool ShowsPanel = false; // the next piece and the three counters are shown beside the well
    // When the piece next falls a row by itself, on the game's clock (Now); 0 while it does not.
    uint64_t DropDueAt = 0;
    // Where the combined game changes the rules: its start installs its own.
    void (*OnLock)() = nullptr;                           // after a lock, before rows are cleared
    void (*OnRowsCleared)(int32_t rows) = SetBlocksLevel; // the level and all else rows bring
    void (*OnGameOver)() = BlocksGameOver;                // a new piece finds no room
};
extern BlocksGame Blocks;

// What the falling-block screen shows, so that a redraw draws only what changed since the last
// one. A cell holds the colour it shows, the settled block's or else the falling piece's, 0 for
// none.
struct BlocksShownState {
    bool WellKnown = false;    // false: the next redraw draws every cell
    bool PreviewKnown = false; // false: the next redraw draws the preview
    int32_t Cells[WellColumns + 1][WellRows + 1] = {};
    PieceMatrix Next = {};
    CounterShown Score, Level, RowsCleared;
};
extern BlocksShownState BlocksShown;

// Extent and collision tests.
PieceExtent PieceBoxOf(const PieceMatrix& matrix);
bool CanMoveDown();
bool CanMoveLeft();
bool CanMoveRight();
bool PieceFits(const PieceMatrix& matrix);
// Whether some cell of the piece lies on a settled block: a new piece there ends the game.
bool PieceOnFilledCells();
bool MatrixEmpty(const PieceMatrix& matrix);
void ClearMatrix(PieceMatrix& matrix);

// The generator: a piece of n cells (at most 16) in the colour, grown from two cells in the
// middle of the matrix's top row.
void GeneratePiece(int32_t n, int32_t colour, PieceMatrix& matrix);
// A new falling piece starts with its matrix's cell (1, 1) on this well cell.
const int32_t PieceStartX = 4;
const int32_t PieceStartY = 1;
void PlacePieceAtTop();

// Moves and rotation.
void StepDown();
void HardDrop();
void MoveLeft();
void MoveRight();
void RotatePiece();

// The piece falls a row every DropInterval ms, 1000 at level 1 down to 100 at level 10. A piece
// that starts to fall waits a full interval; one that falls already goes on as it was.
int32_t DropInterval();
void StartDrop();

// Locking, rows, levels and the game's start.
void LockPiece();
void ClearRows();
void NewBlocksGame();

// The game as the shell plays it: what falls due next (0 for nothing), the next piece of it, due
// by Now; the keys, which steer the piece; the pause, which stops the drop, and the resume, which
// starts it a full interval on.
uint64_t BlocksNextDue();
void RunBlocksDue();
void BlocksKey(int key);
void PauseBlocks();
void ResumeBlocks();
// The falling piece's moves by key: the arrows and Space; false for any other key.
bool SteerPiece(int key);

// Drawing by difference: only what changed since the last drawing is drawn again. The screen is
// the well with the falling piece and, in the falling-block game, the panel: the preview of the
// next piece and the score, level and rows counters.
void DrawBlocksScreen();
// Asks the next DrawBlocksScreen to draw the whole well, the preview and the counters.
void RequestFullBlocksRepaint();
