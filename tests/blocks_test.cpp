// The falling-block game: extent and collision tests, the piece generator, the moves with the
// turn and its wall push, row clearing with score and levels, play through the window's
// handlers on the virtual clock, and the drawing of its screen.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using Cell = std::pair<int, int>; // matrix column, matrix row
using Cells = std::vector<Cell>;

// Clears the matrix before setting cells, because the local starts without a known content. Cells
// are 1-based and given as column then row, so {3, 2} sets Cells[3][2].
static PieceMatrix MatrixOf(const Cells& cells, int32_t colour = 1) {
    PieceMatrix matrix;
    ClearMatrix(matrix);
    for (const Cell& cell : cells)
        matrix.Cells[cell.first][cell.second] = colour;
    return matrix;
}

// Walks columns first and rows within them, so two results of this function can be compared as
// they are. A hand-written list in another order has to go through Sorted first.
static Cells CellsOf(const PieceMatrix& matrix) {
    Cells cells;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (matrix.Cells[a][b] != 0)
                cells.push_back({a, b});
        }
    }
    return cells;
}

// Takes its argument by value and sorts that copy by column, then row, so the caller's list keeps
// its order.
static Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Resets the 10 x 20 playing cells and nothing else of the game: piece, score and level stay.
// Tests that share the global Blocks call it so that blocks from the preceding case do not count.
static void EmptyWell() {
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            Blocks.Well[x][y] = 0;
    }
}

// The box is measured from the matrix just stored, so the two agree when a move or turn is tried.
// Matrix column a lies on well column x + a - 1 and matrix row b on well row y + b - 1: cell {2,
// 1} placed at (4, 20) is well cell (5, 20).
static void PlacePiece(const Cells& cells, int32_t x, int32_t y) {
    Blocks.Piece = MatrixOf(cells);
    Blocks.PieceX = x;
    Blocks.PieceY = y;
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
}

static int FilledWellCells() {
    int filled = 0;
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            filled += Blocks.Well[x][y] != 0;
    }
    return filled;
}

static void FillRow(int y, int32_t colour = 1) {
    for (int x = 1; x <= WellColumns; x++)
        Blocks.Well[x][y] = colour;
}

// ---- Extent and collision tests ----------------------------------------------------------

TEST(BlocksPieceBoxTest, MeasuresTheOccupiedExtent) {
    struct Case {
        const char* name;
        Cells cells;
        PieceExtent expected; // left, top, right, bottom
    };
    Cells full;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++)
            full.push_back({a, b});
    }
    // The box is 1-based and inclusive, and an empty matrix gives four zeros. The diagonal pair
    // takes its left and bottom from one cell and its right and top from the other, so the sides
    // have to be measured independently.
    const Case cases[] = {
        {"empty", {}, {0, 0, 0, 0}},
        {"single cell", {{3, 2}}, {3, 2, 3, 2}},
        {"full", full, {1, 1, 4, 4}},
        {"row of four", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {1, 1, 4, 1}},
        {"diagonal pair", {{4, 1}, {1, 4}}, {1, 1, 4, 4}},
    };
    for (const Case& c : cases) {
        Blocks.PieceBox = {9, 9, 9, 9};
        Blocks.PieceBox = PieceBoxOf(MatrixOf(c.cells));
        EXPECT_EQ(Blocks.PieceBox.BoxLeft, c.expected.BoxLeft) << c.name;
        EXPECT_EQ(Blocks.PieceBox.BoxTop, c.expected.BoxTop) << c.name;
        EXPECT_EQ(Blocks.PieceBox.BoxRight, c.expected.BoxRight) << c.name;
        EXPECT_EQ(Blocks.PieceBox.BoxBottom, c.expected.BoxBottom) << c.name;
    }
}

TEST(BlocksCollisionTest, WallsFloorAndSettledBlocks) {
    // The square leaves matrix column 1 empty. At x = 0 its cells stand in well columns 1 and 2,
    // and at x = 8 in 9 and 10, so the walls must be judged by occupied cells and not by PieceX.
    const Cells tShape = {{1, 1}, {2, 1}, {3, 1}, {2, 2}};
    const Cells square = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    struct Case {
        const char* name;
        Cells piece;
        int32_t x, y;
        Cells blocks; // settled well cells
        // The expected answers of CanMoveDown, CanMoveLeft and CanMoveRight, true where the piece
        // is free to go that way by one cell.
        bool down, left, right;
    };
    // The T at (4, 5) covers well cells (4,5), (5,5), (6,5) and (5,6).
    const Case cases[] = {
        {"free in the middle", tShape, 4, 5, {}, true, true, true},
        {"leftmost cell in column 1", tShape, 1, 5, {}, true, false, true},
        {"empty first column at the left wall", square, 0, 5, {}, true, false, true},
        {"rightmost cell in column 10", square, 8, 5, {}, true, true, false},
        {"lowest cell on row 20", tShape, 4, 19, {}, false, true, true},
        {"block left of the stem, under the arm", tShape, 4, 5, {{4, 6}}, false, false, true},
        {"block right of the stem, under the arm", tShape, 4, 5, {{6, 6}}, false, true, false},
        {"block left of the arm", tShape, 4, 5, {{3, 5}}, true, false, true},
        {"block right of the arm", tShape, 4, 5, {{7, 5}}, true, true, false},
        {"block under the stem", tShape, 4, 5, {{5, 7}}, false, true, true},
        {"diagonal blocks do not touch", tShape, 4, 5, {{3, 6}, {7, 6}, {4, 7}}, true, true, true},
        {"block above", tShape, 4, 5, {{5, 4}}, true, true, true},
        {"full wall at a distance", tShape, 4, 5, {{1, 5}, {1, 6}, {10, 5}}, true, true, true},
    };
    for (const Case& c : cases) {
        // The well is global, so the settled blocks of the preceding case must go before this case
        // sets its own.
        EmptyWell();
        for (const Cell& block : c.blocks)
            Blocks.Well[block.first][block.second] = 3;
        PlacePiece(c.piece, c.x, c.y);
        EXPECT_EQ(CanMoveDown(), c.down) << c.name;
        EXPECT_EQ(CanMoveLeft(), c.left) << c.name;
        EXPECT_EQ(CanMoveRight(), c.right) << c.name;
    }
}

TEST(BlocksCollisionTest, RefusedMovesChangeNothing) {
    EmptyWell();
    // This block touches the left end of the T's arm, which lies in well columns 4 to 6 of row 5.
    // The move left is refused, while the move right still works and gives PieceX 5.
    Blocks.Well[3][5] = 2;
    PlacePiece({{1, 1}, {2, 1}, {3, 1}, {2, 2}}, 4, 5);
    MoveLeft();
    EXPECT_EQ(Blocks.PieceX, 4);
    MoveRight();
    EXPECT_EQ(Blocks.PieceX, 5);
    // The pair covers well columns 9 and 10, so it already stands at the right wall although
    // PieceX is 8.
    PlacePiece({{2, 1}, {3, 1}}, 8, 5);
    MoveRight();
    EXPECT_EQ(Blocks.PieceX, 8);
    // A new piece walks left until its leftmost cell is in column 1: PieceX = 2 - BoxLeft.
    PlacePiece({{2, 1}, {3, 1}, {2, 2}}, 4, 1);
    // Four of the ten moves take PieceX from 4 to 0, and the other six meet the wall and must
    // change nothing. The block left at (3, 5) is out of the way, as this piece covers rows 1 and
    // 2.
    for (int i = 0; i < 10; i++)
        MoveLeft();
    EXPECT_EQ(Blocks.PieceX, 0);
    EXPECT_EQ(Blocks.PieceY, 1);
}

// ---- Rotation --------------------------------------------------------------------------------

TEST(BlocksRotationTest, TurnsThroughFourPlaces) {
    struct Case {
        const char* name;
        std::vector<Cells> turns; // start, then each quarter turn, back to the start
    };
    // In the straight piece a turn takes (a, b) to (5 - b, a): (2, 1) goes to (4, 2), then (3, 4).
    // Smaller pieces do not turn about the whole matrix. After the T's second turn its box starts
    // at row 1 again, with the arm in row 2, and the S shape moves from columns 2 to 4 into
    // columns 2 and 3.
    const Case cases[] = {
        {"straight piece, whole matrix",
         {{{1, 1}, {2, 1}, {3, 1}, {4, 1}},
          {{4, 1}, {4, 2}, {4, 3}, {4, 4}},
          {{1, 4}, {2, 4}, {3, 4}, {4, 4}},
          {{1, 1}, {1, 2}, {1, 3}, {1, 4}},
          {{1, 1}, {2, 1}, {3, 1}, {4, 1}}}},
        {"T shape, within its box",
         {{{1, 1}, {2, 1}, {3, 1}, {2, 2}},
          {{3, 1}, {3, 2}, {3, 3}, {2, 2}},
          {{1, 2}, {2, 2}, {3, 2}, {2, 1}},
          {{2, 1}, {2, 2}, {2, 3}, {3, 2}},
          {{1, 1}, {2, 1}, {3, 1}, {2, 2}}}},
        {"square turns into itself",
         {{{2, 1}, {3, 1}, {2, 2}, {3, 2}}, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}}},
        {"S shape in columns 2 to 4",
         {{{3, 1}, {4, 1}, {2, 2}, {3, 2}},
          {{2, 1}, {2, 2}, {3, 2}, {3, 3}},
          {{2, 1}, {3, 1}, {1, 2}, {2, 2}}}},
    };
    for (const Case& c : cases) {
        EmptyWell();
        // At (4, 5) in an empty well there is room for all these turns, so neither a push nor a
        // refusal can mix into the result.
        PlacePiece(c.turns[0], 4, 5);
        // Starts at 1 because turns[0] is the placed piece. The turns follow on from one another
        // without placing the piece again, so an error in the extent left by one turn would show
        // in the next.
        for (size_t i = 1; i < c.turns.size(); i++) {
            RotatePiece();
            EXPECT_EQ(Sorted(CellsOf(Blocks.Piece)), Sorted(c.turns[i]))
                << c.name << ", turn " << i;
            EXPECT_EQ(Blocks.PieceX, 4) << c.name << ", turn " << i;
            EXPECT_EQ(Blocks.PieceY, 5) << c.name << ", turn " << i;
        }
    }
}

TEST(BlocksRotationTest, WallPushAndFloor) {
    // These four are the successive quarter turns of the straight piece, beginning with columnFour
    // and ending with rowOne, so a case can name the shape before the turn and the one expected
    // after it.
    const Cells columnFour = {{4, 1}, {4, 2}, {4, 3}, {4, 4}};
    const Cells rowFour = {{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    const Cells columnOne = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
    const Cells rowOne = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    struct Case {
        const char* name;
        Cells piece;
        int32_t x, y;
        Cells blocks;
        Cells expected;
        int32_t expectedX;
    };
    // At x = -2, columnFour stands in well column 1. Turned there it would cover columns -2 to 1,
    // so it moves right by 3 to cover 1 to 4 in row 8, where a block at (4, 8) stops it. On the
    // right, columnOne at 10 would reach column 13 and moves to 7. A refusal restores both shape
    // and place. Downwards there is no push: from y = 18 the turned piece would need row 21, from
    // 17 it ends on row 20.
    const Case cases[] = {
        {"left wall, pushed right by 3", columnFour, -2, 5, {}, rowFour, 1},
        {"left wall, pushed place blocked", columnFour, -2, 5, {{4, 8}}, columnFour, -2},
        {"right wall, pushed left by 3", columnOne, 10, 5, {}, rowOne, 7},
        {"right wall, pushed place blocked", columnOne, 10, 5, {{7, 5}}, columnOne, 10},
        {"turn reaching row 21 refused", rowOne, 4, 18, {}, rowOne, 4},
        {"turn ending on row 20 allowed", rowOne, 4, 17, {}, columnFour, 4},
        {"turn onto a settled block refused", rowOne, 4, 5, {{7, 8}}, rowOne, 4},
    };
    for (const Case& c : cases) {
        EmptyWell();
        for (const Cell& block : c.blocks)
            Blocks.Well[block.first][block.second] = 5;
        PlacePiece(c.piece, c.x, c.y);
        RotatePiece();
        EXPECT_EQ(Sorted(CellsOf(Blocks.Piece)), Sorted(c.expected)) << c.name;
        EXPECT_EQ(Blocks.PieceX, c.expectedX) << c.name;
        // The push is sideways, so the row stays the same whether the turn is made or refused.
        EXPECT_EQ(Blocks.PieceY, c.y) << c.name;
        // Whether or not it turned, the extent describes the piece as it now is.
        PieceExtent measured = Blocks.PieceBox;
        // The extent that RotatePiece left has been copied above. Measuring the matrix afresh
        // gives the reference, which would differ if a turn changed the cells but not the box, or
        // if a refused turn left the turned box behind.
        Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
        EXPECT_EQ(measured.BoxLeft, Blocks.PieceBox.BoxLeft) << c.name;
        EXPECT_EQ(measured.BoxRight, Blocks.PieceBox.BoxRight) << c.name;
        EXPECT_EQ(measured.BoxBottom, Blocks.PieceBox.BoxBottom) << c.name;
    }
}

// ---- The generator ---------------------------------------------------------------------------

class BlocksGeneratorTest : public ::testing::Test {
  protected:
    // A piece position no game starts with. The generator fills the matrix it is handed and must
    // leave the falling piece alone, so a changed -7 or 13 shows that it did not.
    void SetUp() override {
        Game.Mode = ModeBlocks;
        Game.Score = 0;
        Blocks.PieceX = -7;
        Blocks.PieceY = 13;
    }
};

TEST_F(BlocksGeneratorTest, ScriptedDrawsPlaceTheThirdCell) {
    struct Case {
        const char* name;
        std::vector<int32_t> draws; // column draw, then row draw, per attempt
        Cell third;
    };
    // Draws count from 0 and cells from 1, so the draws 3, 0 mean cell (4, 1). The seeds are
    // always (2, 1) and (3, 1), and a third cell is accepted when it is free and shares a side
    // with one of them.
    const Case cases[] = {
        {"left of the seeds", {0, 0}, {1, 1}},
        {"right of the seeds", {3, 0}, {4, 1}},
        {"under the left seed", {1, 1}, {2, 2}},
        {"under the right seed", {2, 1}, {3, 2}},
        // (1, 4) touches nothing and (2, 1) is a seed: both attempts are drawn again. Read row
        // first, the first attempt would already give (4, 1).
        {"after two failed attempts", {0, 3, 1, 0, 1, 1}, {2, 2}},
    };
    for (const Case& c : cases) {
        // The script uses up two draws per attempt, so its length also fixes how many attempts the
        // generator may make on scripted numbers.
        ScriptRandom(c.draws.data(), static_cast<int>(c.draws.size()));
        PieceMatrix grown;
        GeneratePiece(3, 6, grown);
        EXPECT_EQ(Sorted(CellsOf(grown)), Sorted({{2, 1}, {3, 1}, c.third})) << c.name;
        // CellsOf tells only that a cell is not 0, so the colour asked for is checked separately.
        EXPECT_EQ(grown.Cells[c.third.first][c.third.second], 6) << c.name;
    }
    // Ends the script before the test returns, so that it does not reach into other tests. The
    // checks above are EXPECT and not ASSERT, so this line is reached even when one of them fails.
    ScriptRandom(nullptr, 0);
}

TEST_F(BlocksGeneratorTest, SizesFromSeedsToFullMatrix) {
    struct Case {
        int32_t n;
        int expectedCells;
    };
    // A size below 2 still gives the two seeds, and a size above 16 gives the full matrix. Without
    // that upper bound, a search for a free cell in a full matrix could not end.
    const Case cases[] = {{-3, 2}, {0, 2}, {1, 2}, {2, 2}, {16, 16}, {17, 16}, {40, 16}};
    SeedRandom(5);
    for (const Case& c : cases) {
        Blocks.PieceX = -7;
        Blocks.PieceY = 13;
        // The matrix starts with a stray cell in the far corner. The generator has to clear it: if
        // (4, 4) stayed, the sizes up to 2 would count 3 cells instead of 2.
        PieceMatrix grown = MatrixOf({{4, 4}}, 1);
        GeneratePiece(c.n, 4, grown);
        Cells cells = CellsOf(grown);
        EXPECT_EQ(static_cast<int>(cells.size()), c.expectedCells) << "n = " << c.n;
        EXPECT_EQ(grown.Cells[2][1], 4) << "n = " << c.n;
        EXPECT_EQ(grown.Cells[3][1], 4) << "n = " << c.n;
        EXPECT_EQ(Blocks.PieceX, -7) << "the falling piece moved, n = " << c.n;
        EXPECT_EQ(Blocks.PieceY, 13) << "the falling piece moved, n = " << c.n;
    }
}

// Every piece from 3 to 16 cells: the right count, one colour, the seeds, connected.
TEST_F(BlocksGeneratorTest, GrownPiecesAreConnected) {
    SeedRandom(11);
    for (int round = 0; round < 200; round++) {
        for (int32_t n = 3; n <= MaxPieceCells; n++) {
            PieceMatrix grown;
            GeneratePiece(n, 2, grown);
            Cells cells = CellsOf(grown);
            ASSERT_EQ(static_cast<int32_t>(cells.size()), n);
            ASSERT_EQ(grown.Cells[2][1], 2);
            ASSERT_EQ(grown.Cells[3][1], 2);
            // Searches outward from one seed. The list is also the queue: cells appended during
            // the loop are visited later by the same loop. It goes by index and not by iterator
            // because push_back may move the elements.
            std::vector<Cell> reached = {{2, 1}};
            for (size_t i = 0; i < reached.size(); i++) {
                for (const Cell& cell : cells) {
                    int distance = std::abs(cell.first - reached[i].first) +
                                   std::abs(cell.second - reached[i].second);
                    // A distance of 1 means a shared side, so cells that touch at a corner do not
                    // count as connected. The search in the list keeps a cell from being added
                    // twice, without which the loop would not end.
                    if (distance == 1 &&
                        std::find(reached.begin(), reached.end(), cell) == reached.end())
                        reached.push_back(cell);
                }
            }
            ASSERT_EQ(reached.size(), cells.size()) << "n = " << n;
            for (const Cell& cell : cells)
                ASSERT_EQ(grown.Cells[cell.first][cell.second], 2);
            // Both seeds lie in row 1 and a grown cell can reach at most one row further down, so
            // a piece with two grown cells has its lowest cell in row 3 or above.
            if (n == BlocksPieceCells) {
                Blocks.PieceBox = PieceBoxOf(grown);
                ASSERT_LE(Blocks.PieceBox.BoxBottom, 3);
            }
        }
    }
}

TEST_F(BlocksGeneratorTest, ThirdCellCandidatesEquallyLikely) {
    SeedRandom(2024);
    const int rounds = 8000;
    // One larger than the matrix side because cells are counted from 1; index 0 stays unused.
    int counts[PieceSide + 1][PieceSide + 1] = {};
    for (int i = 0; i < rounds; i++) {
        PieceMatrix grown;
        GeneratePiece(3, 1, grown);
        for (const Cell& cell : CellsOf(grown))
            counts[cell.first][cell.second]++;
    }
    // These are the free cells beside the seeds. Each should come up about 8000 / 4 = 2000 times,
    // and a count from 1701 to 2299 passes. The margin is nearly eight standard deviations of
    // about 39, so chance alone hardly fails it.
    const Cell candidates[] = {{1, 1}, {4, 1}, {2, 2}, {3, 2}};
    int total = 0;
    for (const Cell& cell : candidates) {
        int count = counts[cell.first][cell.second];
        EXPECT_GT(count, rounds / 4 - 300) << cell.first << "," << cell.second;
        EXPECT_LT(count, rounds / 4 + 300) << cell.first << "," << cell.second;
        total += count;
    }
    // A piece of 3 has one cell besides the seeds, so the four counts add up to the number of
    // rounds only if no third cell ever landed elsewhere.
    EXPECT_EQ(total, rounds);
}

// ---- The game through the window -------------------------------------------------------------

class BlocksWindowTest : public GameWindowTest {
  protected:
    BlocksWindowTest() : GameWindowTest(7) {}

    // A release on the menu's falling-block button.
    static void StartFromMenu() { ClickOn(BlocksButton); }
};

TEST_F(BlocksWindowTest, PieceFallsOneRowPerSecond) {
    StartFromMenu();
    ASSERT_TRUE(Game.Running);
    EXPECT_EQ(Game.Mode, ModeBlocks);
    EXPECT_EQ(Blocks.PieceX, 4);
    EXPECT_EQ(Blocks.PieceY, 1);
    // The virtual clock moves by exactly the time given, so the two waits pin the fall to the
    // 1000th millisecond.
    WaitMs(999);
    EXPECT_EQ(Blocks.PieceY, 1);
    WaitMs(1);
    EXPECT_EQ(Blocks.PieceY, 2);
    WaitMs(1000);
    EXPECT_EQ(Blocks.PieceY, 3);
}

TEST_F(BlocksWindowTest, HardDropLocksAtOnceAndNextPieceWaitsFullInterval) {
    StartFromMenu();
    // Lets part of the interval pass before the drop. If the drop did not start the interval
    // afresh, the next piece would fall 600 ms later and fail the check at 999 ms.
    WaitMs(400);
    // Next piece, cells, column and lowest row are copied before the key, because the drop locks
    // this piece and puts the next one in its place.
    PieceMatrix next = Blocks.NextPiece;
    Cells dropped = CellsOf(Blocks.Piece);
    int32_t x = Blocks.PieceX;
    int32_t bottom = Blocks.PieceBox.BoxBottom;
    PressKey(KeySpace);
    // Locked on the floor of the empty well, and the preview's piece is now falling.
    EXPECT_EQ(FilledWellCells(), static_cast<int>(dropped.size()));
    // The piece's lowest matrix row comes to rest on well row 20, so matrix row b lands on 20 -
    // bottom + b. With bottom = 2, row 1 lands on 19 and row 2 on 20.
    for (const Cell& cell : dropped)
        EXPECT_NE(Blocks.Well[x + cell.first - 1][WellRows - bottom + cell.second], 0);
    EXPECT_EQ(CellsOf(Blocks.Piece), CellsOf(next));
    EXPECT_EQ(Blocks.PieceY, 1);
    WaitMs(999);
    EXPECT_EQ(Blocks.PieceY, 1);
    WaitMs(1);
    EXPECT_EQ(Blocks.PieceY, 2);
}

TEST_F(BlocksWindowTest, KeysDoNothingWhileNoGameRuns) {
    StartFromMenu();
    PressKey(KeyDown);
    ClickOn(BlocksMenuButton); // back to the menu
    ASSERT_FALSE(Game.Running);
    int32_t x = Blocks.PieceX, y = Blocks.PieceY;
    Cells cells = CellsOf(Blocks.Piece);
    // This point is in well column 5 of row 1, since 95 / 20 = 4 and 15 / 20 = 0 counted from 0.
    // The left seed of a new piece starts there, so a piece drawn over the menu would change the
    // pixel.
    uint32_t menuPixel = GetPixel(BackBuffer, WellLeft + 95, WellTop + 15);
    // Enter and Space press the menu's buttons; the others leave the last game's piece alone.
    const int keys[] = {KeyLeft, KeyRight, KeyUp, KeyDown};
    for (int key : keys)
        PressKey(key);
    WaitMs(3000);
    EXPECT_EQ(Blocks.PieceX, x);
    EXPECT_EQ(Blocks.PieceY, y);
    EXPECT_EQ(CellsOf(Blocks.Piece), cells);
    EXPECT_EQ(FilledWellCells(), 0);
    EXPECT_EQ(GetPixel(BackBuffer, WellLeft + 95, WellTop + 15), menuPixel);
}

TEST_F(BlocksWindowTest, FillingTheWellEndsTheGame) {
    StartFromMenu();
    // The limit of 200 drops keeps the test from running forever should the game fail to end.
    for (int drop = 0; drop < 200 && Game.Running; drop++)
        PressKey(KeySpace);
    ASSERT_FALSE(Game.Running);
    EXPECT_FALSE(DropRuns());
    // The blocks reached the top rows where new pieces start.
    bool topFilled = false;
    // A new piece has PieceX 4, so its matrix covers well columns 4 to 7. Blocks there in row 1 or
    // 2 are what stands in the way of the next piece.
    for (int x = 4; x <= 7; x++)
        topFilled = topFilled || Blocks.Well[x][1] != 0 || Blocks.Well[x][2] != 0;
    EXPECT_TRUE(topFilled);
    // Gives the end of the game time to run its phases. After it the phase is None and the menu's
    // picture is back, also at a point inside the well.
    WaitMs(3000);
    EXPECT_EQ(EndPhase, GameEndPhase::None);
    EXPECT_EQ(GetPixel(BackBuffer, 100, 60),
              GetPixel(ScreenPictureFile(ScreenPicture::Menu), 100, 60));
    EXPECT_EQ(GetPixel(BackBuffer, WellLeft + 100, WellTop + 200),
              GetPixel(ScreenPictureFile(ScreenPicture::Menu), WellLeft + 100, WellTop + 200));
    // Nothing falls any more.
    int filled = FilledWellCells();
    // Five intervals of the slowest speed pass, so a drop timer still running would have had time
    // to lock something.
    WaitMs(5000);
    EXPECT_EQ(FilledWellCells(), filled);
}

TEST_F(BlocksWindowTest, LockWithoutRowsStillSetsTheInterval) {
    StartFromMenu();
    Blocks.Level = 3;
    Game.Score = 70;
    Blocks.RowsCleared = 25;
    // The two cells lie at (5, 20) and (6, 20), on the floor, so the next StepDown cannot move the
    // piece and locks it instead.
    PlacePiece({{2, 1}, {3, 1}}, 4, 20);
    StepDown();
    EXPECT_NE(Blocks.Well[5][20], 0);
    EXPECT_NE(Blocks.Well[6][20], 0);
    EXPECT_EQ(FilledWellCells(), 2);
    EXPECT_EQ(Game.Score, 70);
    EXPECT_EQ(Blocks.RowsCleared, 25);
    EXPECT_EQ(Blocks.Level, 3);
    // Level 3 was written straight into the state, without setting the timer. The interval of 1000
    // - 2 x 100 = 800 therefore has to come from the lock itself, though no row was cleared.
    EXPECT_EQ(DropInterval(), 800);
    EXPECT_TRUE(DropRuns());
}

TEST_F(BlocksWindowTest, NewGameAfterALevelEightGame) {
    StartFromMenu();
    Blocks.Level = 8;
    Blocks.RowsCleared = 290;
    Game.Score = 9000;
    // Row 20 is full but for columns 5 and 6, which the pair placed below fills, so the lock
    // clears exactly one row. Level 8 lasts until 360 rows, so at 291 the interval is 1000 - 7 x
    // 100 = 300.
    FillRow(20);
    Blocks.Well[5][20] = 0;
    Blocks.Well[6][20] = 0;
    PlacePiece({{2, 1}, {3, 1}}, 4, 20);
    StepDown();
    ASSERT_EQ(Blocks.RowsCleared, 291);
    ASSERT_EQ(DropInterval(), 300);
    ClickOn(BlocksMenuButton); // back to the menu
    ASSERT_FALSE(Game.Running);
    StartFromMenu();
    EXPECT_EQ(Blocks.Level, 1);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Blocks.RowsCleared, 0);
    EXPECT_EQ(FilledWellCells(), 0);
    // The timer must go back along with the level. With the old 300 ms kept, the new piece would
    // already have fallen by 999 ms.
    EXPECT_EQ(DropInterval(), 1000);
    WaitMs(999);
    EXPECT_EQ(Blocks.PieceY, 1);
    WaitMs(1);
    EXPECT_EQ(Blocks.PieceY, 2);
}

// ---- Row clearing, score and levels ----------------------------------------------------------

TEST_F(BlocksWindowTest, RowsExaminedFromTheTop) {
    NewBlocksGame();
    ClearMatrix(Blocks.Piece); // nothing falling, so the drawing after the rows cannot end the game
    // The colours run from 1 to 7 and differ between neighbouring rows, so a row moved by the
    // wrong distance is noticed. None of them is 0, which would mean an empty cell.
    for (int y = 1; y <= 16; y++)
        Blocks.Well[1][y] = y % 7 + 1; // each row marked by its colour
    FillRow(17);
    Blocks.Well[2][18] = 6;
    FillRow(19);
    Blocks.Well[3][20] = 7;
    ClearRows();
    // Two rows at level 1 give 30 points. Rows 17 and 19 go, so row 18 sinks by one, rows 1 to 16
    // by two, and row 20 has nothing cleared below it and stays.
    EXPECT_EQ(Game.Score, 30);
    EXPECT_EQ(Blocks.RowsCleared, 2);
    EXPECT_EQ(Blocks.Well[2][19], 6);
    EXPECT_EQ(Blocks.Well[3][20], 7);
    for (int y = 1; y <= 16; y++)
        EXPECT_EQ(Blocks.Well[1][y + 2], y % 7 + 1) << "row " << y;
    for (int x = 1; x <= WellColumns; x++) {
        EXPECT_EQ(Blocks.Well[x][1], 0);
        EXPECT_EQ(Blocks.Well[x][2], 0);
    }
    EXPECT_EQ(FilledWellCells(), 16 + 2);

    EmptyWell();
    // The top row has no row above it to take its content from, so it must simply come out empty.
    // The block in row 20 shows that the rest of the well is untouched.
    FillRow(1, 4);
    Blocks.Well[5][20] = 2;
    ClearRows();
    EXPECT_EQ(FilledWellCells(), 1);
    EXPECT_EQ(Blocks.Well[5][20], 2);
    EXPECT_EQ(Blocks.RowsCleared, 3);
}

TEST_F(BlocksWindowTest, PointsLevelsAndIntervals) {
    struct Case {
        const char* name;
        int32_t mode;
        int rows;
        int32_t levelBefore, rowsBefore;
        int32_t points, levelAfter, interval;
    };
    // One, two, three or four rows pay 10, 30, 50 or 100 times the level held before the clearing:
    // from 8 to 11 rows pays 50 x 1 although the level rises to 2. The combined game goes up a
    // level at each tenth row, so 20 rows give level 3. Both stop at level 10, and the interval is
    // 1000 - 100 x (level - 1).
    std::vector<Case> cases = {
        {"4 rows at level 1", ModeBlocks, 4, 1, 0, 100, 1, 1000},
        {"4 rows at level 3", ModeBlocks, 4, 3, 30, 300, 3, 800},
        {"2 rows at level 5", ModeBlocks, 2, 5, 100, 150, 5, 600},
        {"3 rows at level 2", ModeBlocks, 3, 2, 10, 100, 2, 900},
        {"no row", ModeBlocks, 0, 4, 65, 0, 4, 700},
        {"8 to 11 rows", ModeBlocks, 3, 1, 8, 50, 2, 900},
        {"past 450 rows", ModeBlocks, 4, 10, 452, 1000, 10, 100},
        {"combined, 20 rows", ModeCombined, 1, 2, 19, 20, 3, 800},
        {"combined, 90 rows", ModeCombined, 2, 9, 88, 270, 10, 100},
        {"combined, 100 rows", ModeCombined, 1, 10, 99, 100, 10, 100},
        {"combined, 4 rows", ModeCombined, 4, 1, 0, 100, 1, 1000},
    };
    // In the falling-block game level L lasts 10 x L rows.
    const int32_t starts[] = {10, 30, 60, 100, 150, 210, 280, 360, 450};
    // Puts the game one row short of each threshold and clears one. For i = 0 that is 9 rows at
    // level 1, giving 10 points, level 2 and 900 ms; for i = 8 it is 449 rows at level 9, giving
    // 90 points, level 10 and 100 ms.
    for (int i = 0; i < 9; i++) {
        int32_t level = i + 2;
        cases.push_back({"threshold", ModeBlocks, 1, level - 1, starts[i] - 1, 10 * (level - 1),
                         level, 1000 - 100 * (level - 1)});
    }
    for (const Case& c : cases) {
        if (c.mode == ModeCombined)
            NewCombinedGame();
        else
            NewBlocksGame();
        EmptyWell();
        ClearMatrix(Blocks.Piece);
        Blocks.Level = c.levelBefore;
        Blocks.RowsCleared = c.rowsBefore;
        // Starts from a score that is not 0, so that points which replace the score instead of
        // adding to it are noticed.
        Game.Score = 5;
        for (int r = 0; r < c.rows; r++)
            FillRow(WellRows - r);
        ClearRows();
        EXPECT_EQ(Game.Score, 5 + c.points) << c.name << " " << c.rowsBefore;
        EXPECT_EQ(Blocks.RowsCleared, c.rowsBefore + c.rows) << c.name;
        EXPECT_EQ(Blocks.Level, c.levelAfter) << c.name << " " << c.rowsBefore;
        EXPECT_EQ(DropInterval(), c.interval) << c.name << " " << c.rowsBefore;
        EXPECT_EQ(FilledWellCells(), 0) << c.name;
    }
}

TEST_F(BlocksWindowTest, CombinedRowsTakeBallsOffTheBoard) {
    NewCombinedGame();
    // Covers the margin around the board as well as the 8 x 8 playing cells, so the balls placed
    // next are the only ones.
    for (int x = -BoardMargin; x < BoardSpan - BoardMargin; x++) {
        for (int y = -BoardMargin; y < BoardSpan - BoardMargin; y++)
            BoardCell(x, y) = 0;
    }
    BoardCell(1, 1) = 2;
    BoardCell(4, 6) = 3;
    BoardCell(8, 8) = 5;
    auto balls = [] {
        int count = 0;
        for (int x = 1; x <= 8; x++) {
            for (int y = 1; y <= 8; y++)
                count += BoardCell(x, y) > 0;
        }
        return count;
    };
    // A single block fills no row, so all three balls must stay. The two full rows that follow
    // take one ball each and leave one. Which ball goes is not checked.
    Blocks.Well[1][20] = 1;
    ClearRows();
    EXPECT_EQ(balls(), 3);
    FillRow(19);
    FillRow(20);
    ClearRows();
    EXPECT_EQ(balls(), 1);
}

// ---- Drawing ---------------------------------------------------------------------------------

// The 20 x 20 square at (left, top) of target shows picture pixel for pixel.
static bool ShowsPicture(const Surface* target, int left, int top, const Surface* picture) {
    for (int dx = 0; dx < BlockPixels; dx++) {
        for (int dy = 0; dy < BlockPixels; dy++) {
            if (GetPixel(target, left + dx, top + dy) != GetPixel(picture, dx, dy))
                return false;
        }
    }
    return true;
}

// Well cells count from 1 and pixels from the well's corner, so column 8 begins 140 pixels to the
// right of WellLeft.
static int WellPixelX(int x) {
    return (x - 1) * BlockPixels + WellLeft;
}
static int WellPixelY(int y) {
    return (y - 1) * BlockPixels + WellTop;
}

TEST_F(BlocksWindowTest, DrawsWellPieceAndPreview) {
    NewBlocksGame();
    EmptyWell();
    Blocks.Well[1][20] = 1;
    Blocks.Well[10][20] = 7;
    Blocks.Well[5][10] = 3;
    Blocks.Piece = MatrixOf({{1, 1}, {2, 1}, {3, 1}, {2, 2}}, 2);
    Blocks.PieceX = 3;
    Blocks.PieceY = 4;
    // The piece was written by hand and not through PlacePiece, so its box has to be measured
    // here.
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    Blocks.NextPiece = MatrixOf({{2, 1}, {3, 1}, {3, 2}, {3, 3}}, 6);
    DrawBlocksScreen();

    EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(1), WellPixelY(20), BlockImages[1]));
    EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(10), WellPixelY(20), BlockImages[7]));
    EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(5), WellPixelY(10), BlockImages[3]));
    // The T at (3, 4) covers well cells (3,4), (4,4), (5,4) and (4,5).
    const Cell pieceCells[] = {{3, 4}, {4, 4}, {5, 4}, {4, 5}};
    for (const Cell& cell : pieceCells)
        EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(cell.first), WellPixelY(cell.second),
                                 BlockImages[2]))
            << cell.first << "," << cell.second;
    // Cell 1 of the preview begins one block in from its corner, which leaves a margin of 20
    // pixels at the left and top: cell (2, 1) is drawn at (310, 94).
    for (const Cell& cell : CellsOf(Blocks.NextPiece))
        EXPECT_TRUE(ShowsPicture(BackBuffer, 270 + cell.first * BlockPixels,
                                 74 + cell.second * BlockPixels, BlockImages[6]));
    // The preview's empty margin and the empty well cells show their backgrounds.
    EXPECT_EQ(GetPixel(BackBuffer, 270 + 5, 74 + 5), GetPixel(PreviewBackSurface, 5, 5));
    // The background picture has its origin at the well's corner, so the cell in column 8, row 15
    // is found there at 7 and 14 blocks. The cell is empty, as neither the blocks nor the piece
    // cover it.
    EXPECT_EQ(GetPixel(BackBuffer, WellPixelX(8) + 7, WellPixelY(15) + 7),
              GetPixel(WellBackSurface, 7 * BlockPixels + 7, 14 * BlockPixels + 7));

    // Moved, the piece leaves no trace at its old place: the well is redrawn whole.
    Blocks.PieceX = 6;
    Blocks.PieceY = 9;
    DrawBlocksScreen();
    EXPECT_EQ(GetPixel(BackBuffer, WellPixelX(3) + 9, WellPixelY(4) + 9),
              GetPixel(WellBackSurface, 2 * BlockPixels + 9, 3 * BlockPixels + 9));
    EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(7), WellPixelY(10), BlockImages[2]));
}

TEST_F(BlocksWindowTest, CountersInTheirBoxes) {
    NewBlocksGame();
    Game.Score = 123450;
    Blocks.Level = 7;
    Blocks.RowsCleared = 210;
    DrawBlocksScreen();
    const int tops[] = {228, 299, 369};
    for (int top : tops) {
        bool black = false;
        for (int x = 0; x < 74; x++) {
            for (int y = 0; y < 13; y++) {
                uint32_t pixel = GetPixel(BackBuffer, 270 + x, top + y);
                // The first ten pixel columns must still show the background, so even the six
                // digits of 123450 may not reach them.
                if (x < 10) {
                    EXPECT_EQ(pixel, GetPixel(CounterBackSurface, x, y)) << top << ": " << x;
                }
                // A black pixel counts as part of the number only where the background is not
                // black itself; otherwise a dark background would pass with nothing written on it.
                bool backgroundBlack = GetPixel(CounterBackSurface, x, y) == ColourBlack;
                black = black || (pixel == ColourBlack && !backgroundBlack);
            }
        }
        EXPECT_TRUE(black) << "counter at " << top;
    }
}

TEST_F(BlocksWindowTest, NothingDrawnWithoutARunningGame) {
    NewBlocksGame();
    const uint32_t marker = 0x123456;
    SetPixel(BackBuffer, WellPixelX(1) + 3, WellPixelY(20) + 3, marker);
    SetPixel(BackBuffer, 280, 80, marker);
    // The block and the score change what a drawing would show, the block at the very place of the
    // first marker. The markers can survive only if nothing is drawn.
    Blocks.Well[1][20] = 3;
    Game.Score = 70;
    Game.Running = false;
    DrawAndPresent();
    EXPECT_EQ(GetPixel(BackBuffer, WellPixelX(1) + 3, WellPixelY(20) + 3), marker);
    EXPECT_EQ(GetPixel(BackBuffer, 280, 80), marker);

    // The combined game draws only the well: nothing where the preview and the counters lie.
    NewCombinedGame();
    // The markers are set after the new game has started, so that they show what DrawBlocksScreen
    // does and not what the start of the game painted.
    SetPixel(BackBuffer, 280, 80, marker);
    SetPixel(BackBuffer, CounterLeft + 5, ScoreCounterTop + 5, marker);
    Blocks.Well[1][20] = 3;
    Game.Score = 70;
    DrawBlocksScreen();
    EXPECT_EQ(GetPixel(BackBuffer, 280, 80), marker);
    EXPECT_EQ(GetPixel(BackBuffer, CounterLeft + 5, ScoreCounterTop + 5), marker);
    // Shows that the drawing did take place, so the untouched markers mean that preview and
    // counters were left out.
    EXPECT_TRUE(ShowsPicture(BackBuffer, WellPixelX(1), WellPixelY(20), BlockImages[3]));
}

// The screen drawn by difference, move after move with locks, cleared rows and new levels, is
// what a drawing of everything at that moment shows.
TEST_F(BlocksWindowTest, DrawingWhatChangedShowsWhatDrawingEverythingShows) {
    // A fixed seed makes the test's own random moves and rows repeat from run to run, so a step
    // reported as failing can be reached again.
    std::srand(3);
    // The well, the preview and the counters.
    auto blocksScreen = [] {
        std::vector<uint32_t> pixels;
        for (int y = WellTop; y < WellTop + WellPixelHeight; y++)
            for (int x = WellLeft; x < 270 + 114; x++)
                pixels.push_back(GetPixel(BackBuffer, x, y));
        return pixels;
    };
    // Rows with a shaft under the new piece's two seed cells, so that drops now and then clear
    // some.
    auto startWithRaggedRows = [] {
        StartFromMenu();
        // The shaft is in columns 5 and 6, where the seeds of a new piece at PieceX 4 fall. The
        // other eight columns are filled from row 11 down, so two cells in the shaft are enough to
        // complete a row.
        for (int y = 11; y <= WellRows; y++) {
            for (int x = 1; x <= WellColumns; x++)
                Blocks.Well[x][y] = x == 5 || x == 6 ? 0 : std::rand() % ColourCount + 1;
        }
        // The rows were written straight into the well, so they are drawn here before the first
        // step is compared.
        DrawBlocksScreen();
    };
    startWithRaggedRows();
    int rowsCleared = 0, locks = 0;
    const int keys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace, KeySpace, KeySpace};
    for (int step = 0; step < 250; step++) {
        if (std::rand() % 4 == 0)
            WaitMs(1 + std::rand() % 1000);
        else
            PressKey(keys[std::rand() % 7]);
        // Landed is cleared by the test after it is counted, so that one lock is not counted again
        // in later steps.
        locks += Blocks.Landed;
        Blocks.Landed = false;
        // Once the game has ended there is no running game to compare, so a new one is set up and
        // this step ends without a comparison.
        if (!Game.Running) {
            startWithRaggedRows();
            continue;
        }
        // RowsCleared starts from 0 with each new game, so the highest value seen is kept rather
        // than the last.
        rowsCleared = std::max(rowsCleared, Blocks.RowsCleared);
        std::vector<uint32_t> drawn = blocksScreen();
        // The order matters: the screen drawn by difference is copied first, then the full repaint
        // is requested, and the drawing that follows carries it out over the same state. Any cell
        // the first drawing missed then differs between the two copies.
        RequestFullBlocksRepaint();
        DrawBlocksScreen();
        ASSERT_TRUE(blocksScreen() == drawn) << "step " << step;
    }
    // Guards against a run that proves nothing: the comparisons are worth something only if the
    // random moves really led to locks and cleared rows.
    EXPECT_GT(locks, 20);
    EXPECT_GT(rowsCleared, 0);
}
