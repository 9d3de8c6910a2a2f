// The colour-lines game played headless: placement of new balls, the line check, the path search
// with the travelling ball and what follows its arrival, and the board's drawing by difference.
#include "combined/combined.h"
#include "lines/lines.h"
#include "shell/shell.h"

#include "platform/platform.h"
#include "scores/scores.h"
#include "tests/harness.h"
#include "tests/surface_helpers.h"
#include "tests/window_fixture.h"
#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Cells are numbered 1 to 9 both ways. The pictures below are indexed by this side without a
// check, so each must have nine rows of at least nine characters.
const int Side = 9;
// The tests that expect the name prompt set this score before the game ends. They compare the
// score afterwards with this number plus the points gained.
const int TopScoreForPrompt = 1000000; // beats every table entry, so the end shows the prompt

// A colour for every cell in which no two neighbours, in any of the eight directions, match.
int32_t PatternColour(int x, int y) {
    // A step to a neighbour changes x + 2y by 1, 2 or 3 up or down, so with more than three
    // colours the remainder must change too. With seven colours (1,1) gives 4, (2,1) gives 5,
    // (1,2) gives 6 and (2,2) gives 7. A full board in this pattern therefore holds no line by
    // itself.
    return (x + 2 * y) % ColourCount + 1;
}

// Board pictures, one string per row from the top: '.' empty, '1'..'7' a ball of that colour,
// '#' a ball of the pattern colour, 'a'..'g' a ball of colour 1..7 that the check must remove.
void SetBoard(const std::vector<std::string>& rows) {
    // Clears the whole array, margin included, so that nothing from the random start of the game
    // is left. The selection, the preview, the score and the removal fields keep their values; a
    // test that depends on them sets them itself.
    std::memset(Lines.Board, 0, sizeof Lines.Board);
    for (int y = 1; y <= Side; y++) {
        for (int x = 1; x <= Side; x++) {
            // The picture counts from 0 and the board from 1. A dot matches none of the branches
            // below and leaves the cell at 0.
            char c = rows[y - 1][x - 1];
            if (c >= '1' && c <= '7')
                BoardCell(x, y) = c - '0';
            else if (c >= 'a' && c <= 'g')
                BoardCell(x, y) = c - 'a' + 1;
            else if (c == '#')
                BoardCell(x, y) = PatternColour(x, y);
        }
    }
}

// The value a picture expects after the check: removed balls leave empty cells.
int32_t ExpectedValue(char c, int x, int y) {
    // Digits and '#' are balls that survive the check. The letters 'a' to 'g' fall through to the
    // 0 at the end, so one picture can be both the board before a check and the expected board
    // after it.
    if (c >= '1' && c <= '7')
        return c - '0';
    if (c == '#')
        return PatternColour(x, y);
    return 0;
}

// Compares cell by cell with EXPECT, so one run reports every wrong cell together with the name of
// its case.
void ExpectBoard(const std::vector<std::string>& rows, const std::string& name) {
    for (int y = 1; y <= Side; y++) {
        for (int x = 1; x <= Side; x++)
            EXPECT_EQ(BoardCell(x, y), ExpectedValue(rows[y - 1][x - 1], x, y))
                << name << " at " << x << "," << y;
    }
}

// Walks all the coordinates the board array covers, from -BoardMargin up, and skips the playing
// square. Placement and removal must leave the cells round the square at 0. ASSERT ends only this
// helper at the first bad cell; the calling test goes on.
void ExpectMarginEmpty(const std::string& name) {
    for (int x = -BoardMargin; x < BoardSpan - BoardMargin; x++) {
        for (int y = -BoardMargin; y < BoardSpan - BoardMargin; y++) {
            bool inSquare = x >= 1 && x <= Side && y >= 1 && y <= Side;
            if (inSquare)
                continue;
            ASSERT_EQ(BoardCell(x, y), 0) << name << " margin at " << x << "," << y;
        }
    }
}

// The queue of coming balls is used from index 1, and index 0 is left alone. Three colours fill
// the previewed part and leave the later slots as they were.
void SetNextBalls(const std::vector<int32_t>& colours) {
    std::copy(colours.begin(), colours.end(), Lines.NextBalls + 1);
}

// Slots 1 to 3; the second pointer is one past the last slot read.
std::vector<int32_t> PreviewColours() {
    return std::vector<int32_t>(Lines.NextBalls + 1, Lines.NextBalls + 4);
}

// A board position counted from 1, as BoardCell takes it. Scripted draws are one lower: cell (9,1)
// is drawn as 8, 0.
struct Cell {
    int x, y;
};

// Scripted draws: the given cells in turn (0-based column and row as Random returns them), then
// a ball that finds only the occupied cell (1, 1) in all its draws, then the cell after.
std::vector<int32_t> DrawsThatGiveUp(const std::vector<Cell>& placed, Cell after) {
    // Each attempt to place a ball takes two numbers, column first. With nothing in placed, the
    // script holds PlacementDrawLimit pairs of zeros and one more pair.
    std::vector<int32_t> draws;
    for (Cell cell : placed) {
        draws.push_back(cell.x - 1);
        draws.push_back(cell.y - 1);
    }
    // The pair 0, 0 means cell (1,1). The caller's board must have a ball there, or the first of
    // these attempts would succeed.
    for (int draw = 0; draw < PlacementDrawLimit; draw++) {
        draws.push_back(0);
        draws.push_back(0);
    }
    // This last pair is a marker. If placement made one attempt too many, it would read the pair
    // and put a ball on that cell.
    draws.push_back(after.x - 1);
    draws.push_back(after.y - 1);
    return draws;
}

// Clicks the middle of the cell in window coordinates: for cell (3,3), two whole cells and a half
// from the board's corner each way. It uses the position of the nine-by-nine board, so it is for
// the colour-lines game alone.
void ClickCell(Cell cell) {
    ClickAt(LinesBoardLeft + (cell.x - 1) * CellPixels + CellPixels / 2,
            LinesBoardTop + (cell.y - 1) * CellPixels + CellPixels / 2);
}

// One period of the board's redraw, that is one DrawBoard.
void WaitOneDraw() {
    WaitMs(FrameMs);
}
// The time a travelling ball takes for one cell. It is separate from the redraw period, so a test
// that looks at pixels after a step also waits for a draw.
void WaitOneStep() {
    WaitMs(BallStepMs);
}

// What a board cell shows: the empty-cell picture with the ball on top, moved down by shift,
// without the pixels of the ball picture's own bottom-left colour.
uint32_t ExpectedCellPixel(int32_t value, int px, int py, int shift) {
    // A value of 0, or one outside the colours, has no ball picture and shows the empty cell
    // alone.
    if (value >= 1 && value <= ColourCount) {
        const Surface* ball = BallImages[value];
        uint32_t transparent = GetPixel(ball, 0, SurfaceHeight(ball) - 1);
        // Turns a row of the cell into a row of the ball picture. With shift 3, cell row 3 shows
        // ball row 0 and the three rows above show the empty cell; with shift -3, cell row 0 shows
        // ball row 3. The bounds test below keeps rows outside the picture from being read.
        int by = py - shift;
        if (px < SurfaceWidth(ball) && by >= 0 && by < SurfaceHeight(ball) &&
            GetPixel(ball, px, by) != transparent)
            return GetPixel(ball, px, by);
    }
    return GetPixel(CellImage, px, py);
}

// True when cell (x, y) of BoardSurface shows value with the given shift.
bool CellShows(int x, int y, int32_t value, int shift) {
    // Compares every pixel of the cell and stops at the first that differs, so a ball at another
    // height or a remnant of an earlier ball gives false. BoardSurface starts at the board's own
    // corner, hence no window offset here.
    for (int py = 0; py < CellPixels; py++) {
        for (int px = 0; px < CellPixels; px++) {
            uint32_t shown =
                GetPixel(BoardSurface, (x - 1) * CellPixels + px, (y - 1) * CellPixels + py);
            if (shown != ExpectedCellPixel(value, px, py, shift))
                return false;
        }
    }
    return true;
}

// How many pixels of the board area in BackBuffer differ from BoardSurface.
int PixelsOffTheBoard() {
    // Each comparison adds 1 when the pixels differ. A result of 0 means the board as drawn has
    // also reached the frame; CellShows looks at BoardSurface alone.
    int differing = 0;
    for (int py = 0; py < SurfaceHeight(BoardSurface); py++) {
        for (int px = 0; px < SurfaceWidth(BoardSurface); px++)
            differing += GetPixel(BackBuffer, LinesBoardLeft + px, LinesBoardTop + py) !=
                         GetPixel(BoardSurface, px, py);
    }
    return differing;
}

// Each test begins inside a running colour-lines game, opened by a click on its menu button. That
// game has placed its five random balls already, so tests that need a known position overwrite the
// board.
class LinesTest : public GameWindowTest {
  protected:
    LinesTest() : GameWindowTest(11) {}
    void SetUp() override {
        // The base class comes first, because the click needs the window and its menu. If one of
        // the assertions below fails, the test body doesn't run.
        GameWindowTest::SetUp();
        ClickOn(LinesButton);
        ASSERT_TRUE(Game.Running);
        ASSERT_EQ(Game.Mode, ModeLines);
    }

    // Starts a new game whose random numbers are known. The script is set between the return to
    // the menu and the click, so its first number goes to the first draw of the new game.
    void StartAgainWith(const std::vector<int32_t>& draws) {
        ReturnToMenu();
        ScriptRandom(draws.data(), static_cast<int>(draws.size()));
        ClickOn(LinesButton);
    }
};

// The script runs as follows: 0 to 4 give the colours 1 to 5; 0,0 puts ball 1 on (1,1); 0,0 is
// taken, so ball 2 draws again and gets (9,9) from 8,8; then come (5,5), (2,8) and (8,2). The last
// five numbers, 6 down to 2, become the next colours 7 down to 3.
TEST_F(LinesTest, NewGamePlacesFiveBallsOnDifferentCells) {
    // Colours, then column and row of each ball (the second ball draws (1,1) again), then the
    // renewed colours.
    std::vector<int32_t> draws = {0, 1, 2, 3, 4, 0, 0, 0, 0, 8, 8, 4, 4, 1, 7, 7, 1, 6, 5, 4, 3, 2};
    // A selection left from before, which the new game must clear.
    Lines.SelX = 4;
    Lines.SelY = 4;
    StartAgainWith(draws);
    ExpectBoard({"1........", ".......5.", ".........", ".........", "....3....", ".........",
                 ".........", ".4.......", "........2"},
                "scripted start");
    ExpectMarginEmpty("scripted start");
    // All five slots are renewed after a start, although only three are shown as the preview.
    EXPECT_EQ(std::vector<int32_t>(Lines.NextBalls + 1, Lines.NextBalls + 6),
              (std::vector<int32_t>{7, 6, 5, 4, 3}));
    EXPECT_EQ(Lines.SelX, 0);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_TRUE(LinesBoardRedraws());

    // With real random numbers a cell may come up twice. The count stays at 5 only because a taken
    // cell is drawn again instead of being overwritten or skipped.
    for (uint64_t seed = 1; seed <= 20; seed++) {
        ReturnToMenu();
        SeedRandom(seed);
        ClickOn(LinesButton);
        EXPECT_EQ(BallsOnBoard(), 5) << "seed " << seed;
        ExpectMarginEmpty("seed " + std::to_string(seed));
    }
}

// A move that removes a line earns the player a turn without new balls. PlaceBalls learns of it
// from Lines.Removed, and the colours in the preview must wait for the next placement.
TEST_F(LinesTest, PlacementAfterRemovedLinesPlacesNothingButClearsTheSelection) {
    SetBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
              ".........", ".........", "........3"});
    SetNextBalls({4, 5, 6});
    Lines.SelX = Lines.SelY = 5;
    // Stands for a line check that has just removed something.
    Lines.Removed = true;
    PlaceBalls(3);
    ExpectBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
                 ".........", ".........", "........3"},
                "after PlaceBalls");
    EXPECT_EQ(PreviewColours(), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(Lines.SelX, 0);
    EXPECT_EQ(Lines.SelY, 0);
}

// The same placement is made in both games. The colour-lines game comes first because the fixture
// has opened it; the second round switches to the combined game.
TEST_F(LinesTest, OnlyTheCombinedGameKeepsItsSelectionThroughAPlacement) {
    for (bool combined : {false, true}) {
        if (combined)
            NewCombinedGame();
        // The board is cleared after the switch, so that the count of 4 below is the one ball set
        // here plus the three placed. None of the three can land on the selected cell, since it is
        // occupied.
        std::memset(Lines.Board, 0, sizeof Lines.Board);
        BoardCell(5, 5) = 2;
        Lines.SelX = Lines.SelY = 5;
        PlaceBalls(3);
        EXPECT_EQ(BallsOnBoard(), 4) << combined;
        EXPECT_EQ(Lines.SelX, combined ? 5 : 0) << combined;
    }
}

// Only (4,3) and (8,8) are empty. The first two balls take them, and the third finds no cell
// whatever it draws, which ends the game.
TEST_F(LinesTest, PlacementWithoutRoomFillsWhatItCanAndEndsTheGame) {
    SetBoard({"#########", "#########", "###.#####", "#########", "#########", "#########",
              "#########", "#######.#", "#########"});
    SetNextBalls({1, 2, 3});
    Lines.SelX = Lines.SelY = 5;
    Game.Score = TopScoreForPrompt;
    std::vector<int32_t> draws = {7, 7, 3, 2}; // (8,8), then (4,3); the third ball draws freely
    ScriptRandom(draws.data(), static_cast<int>(draws.size()));
    PlaceBalls(3);
    SettleGameEnd(); // as the shell does after each step
    EXPECT_EQ(BoardCell(8, 8), 1);
    EXPECT_EQ(BoardCell(4, 3), 2);
    // A placement that fails stops before its closing work: the colours are not renewed and the
    // selection is not cleared, unlike after a full placement.
    EXPECT_EQ(PreviewColours(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Lines.SelX, 5);
    EXPECT_EQ(EndPhase, GameEndPhase::AwaitingName);
    EXPECT_FALSE(Game.Running);
    EXPECT_FALSE(LinesBoardRedraws());
    EXPECT_TRUE(NameFieldVisible());
}

// Eighty cells are free, but every scripted draw hits the one ball at (1,1). The limit counts
// draws and doesn't look for free cells, so the game ends on a nearly empty board.
TEST_F(LinesTest, PlacementGivesUpAfterTenThousandDrawsEvenWithRoomLeft) {
    SetBoard({"1........", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........."});
    SetNextBalls({2, 3, 4});
    Game.Score = TopScoreForPrompt;
    std::vector<int32_t> draws = DrawsThatGiveUp({}, {9, 9});
    ScriptRandom(draws.data(), static_cast<int>(draws.size()));
    PlaceBalls(3);
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_FALSE(Game.Running);
    // Exactly 10000 draws were taken: the next one is the cell scripted after them.
    EXPECT_EQ(Random(Side), 8);
    EXPECT_EQ(Random(Side), 8);
    EXPECT_EQ(PreviewColours(), (std::vector<int32_t>{2, 3, 4}));
}

// Each picture is both the input and the expected result, with letters for the balls that must go.
// The cases cover the four directions, the board's edge, crossing lines, several lines at once,
// and runs of four or broken runs that must stay.
TEST_F(LinesTest, LineCheck) {
    struct Case {
        std::string name;
        std::vector<std::string> board;
        void (*check)(); // the check after a move, or after new balls
        // Two points a ball in these cases, so 5 balls give 10 and 14 give 28, but fifteen give
        // 100. A ball shared by two lines counts once: a row and a column of five crossing make 9
        // balls and 18 points.
        int32_t points;
        // The colour of the ball removed last, going column by column and down each column, or 0
        // when nothing goes. With colour 4 in columns 1 to 5 and colour 2 in column 9, the result
        // is 2.
        int32_t colour; // RemovedColour
    };
    const std::vector<Case> cases = {
        {"five in a row",
         {".........", ".........", ".aaaaa...", ".........", ".........", ".........", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         10,
         1},
        {"five in a column",
         {".........", "......b..", "......b..", "......b..", "......b..", "......b..", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         10,
         2},
        {"five down a diagonal",
         {"c........", ".c.......", "..c......", "...c.....", "....c....", ".........", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         10,
         3},
        {"five up a diagonal",
         {".........", ".........", ".........", ".........", "........d", ".......d.", "......d..",
          ".....d...", "....d...."},
         RemoveLinesAndScore,
         10,
         4},
        {"five ending at the edge",
         {".........", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "1...eeeee"},
         RemoveLinesAndScore,
         10,
         5},
        {"six",
         {".........", ".........", ".........", ".........", ".........", "ffffff...", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         12,
         6},
        {"row and column sharing a ball",
         {".........", "....g....", "....g....", "....g....", "..ggggg..", "....g....", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         18,
         7},
        {"full row of nine",
         {".........", ".........", ".........", "aaaaaaaaa", ".........", ".........", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         18,
         1},
        {"fifteen",
         {"bbbbb....", ".........", "bbbbb....", ".........", "bbbbb....", ".........", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         100,
         2},
        {"fourteen",
         {"ccccccccc", ".........", "ccccc....", ".........", ".........", ".........", ".........",
          ".........", "........."},
         RemoveLinesAndScore,
         28,
         3},
        {"without score",
         {".........", ".........", ".aaaaa...", ".........", ".........", ".........", ".........",
          ".........", "........."},
         RemoveLinesWithoutScore,
         0,
         1},
        {"two colours: the last removed in column order, then row order",
         {"........b", "........b", "........b", "........b", "........b", ".........", ".........",
          ".........", "ddddd...."},
         RemoveLinesAndScore,
         20,
         2},
        {"nothing",
         {"1111.....", "2.2.2.2.2", "3........", "3........", "3........", "3........", "..4......",
          "...4.....", "11211...."},
         RemoveLinesAndScore,
         0,
         0},
        {"a full board without lines",
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "#########"},
         RemoveLinesAndScore,
         0,
         0},
    };
    // Not zero, so that a check that sets the score instead of adding to it would show.
    const int32_t startScore = 7;
    for (const Case& c : cases) {
        SetBoard(c.board);
        Game.Score = startScore;
        // Stale results from an imagined earlier check. All three must be overwritten even when no
        // line is found, because PlaceBalls acts on Removed.
        Lines.Removed = true;
        Lines.RemovedCount = 99;
        Lines.RemovedColour = 5;
        c.check();
        // Counts the letters of the picture; the digits, '.' and '#' all sort below 'a'.
        int removed = 0;
        for (const std::string& row : c.board)
            removed += static_cast<int>(
                std::count_if(row.begin(), row.end(), [](char ch) { return ch >= 'a'; }));
        ExpectBoard(c.board, c.name);
        ExpectMarginEmpty(c.name);
        EXPECT_EQ(Lines.RemovedCount, removed) << c.name;
        EXPECT_EQ(Lines.Removed, removed > 0) << c.name;
        EXPECT_EQ(Lines.RemovedColour, c.colour) << c.name;
        EXPECT_EQ(Game.Score, startScore + c.points) << c.name;
    }
}

// Several routes of equal length often exist, and the table pins the one taken: from (1,1) to
// (2,2) the ball goes down before right, and from (2,2) to (1,1) left before up. A change in the
// order in which the search tries neighbours would still find a shortest route but fail here.
TEST_F(LinesTest, BallTravelsTheRouteTheWaveTraces) {
    struct Case {
        std::string name;
        Cell from, to;
        std::vector<Cell> walls;
        std::vector<Cell> route; // cells after the start, one a step
    };
    const std::vector<Case> cases = {
        {"down then right", {1, 1}, {2, 2}, {}, {{1, 2}, {2, 2}}},
        {"left then up", {2, 2}, {1, 1}, {}, {{1, 2}, {1, 1}}},
        {"down to the row, then right",
         {5, 5},
         {8, 8},
         {},
         {{5, 6}, {5, 7}, {5, 8}, {6, 8}, {7, 8}, {8, 8}}},
        {"left to the column, then up",
         {5, 5},
         {2, 2},
         {},
         {{4, 5}, {3, 5}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {"a neighbour in one step", {4, 4}, {5, 4}, {}, {{5, 4}}},
        {"around a ball", {1, 1}, {1, 3}, {{1, 2}}, {{2, 1}, {2, 2}, {2, 3}, {1, 3}}},
        {"over a ball rather than under it",
         {1, 5},
         {3, 5},
         {{2, 5}},
         {{1, 4}, {2, 4}, {3, 4}, {3, 5}}},
    };
    for (const Case& c : cases) {
        // Also removes the three new balls that followed the previous case's arrival, which could
        // block this route.
        std::memset(Lines.Board, 0, sizeof Lines.Board);
        BoardCell(c.from.x, c.from.y) = 1;
        for (Cell wall : c.walls)
            BoardCell(wall.x, wall.y) = 2;
        // The first click selects the ball and the second sends it. The selection is dropped as
        // soon as the ball sets off.
        ClickCell(c.from);
        ClickCell(c.to);
        EXPECT_TRUE(Lines.Moving) << c.name;
        EXPECT_EQ(Lines.SelX, 0) << c.name;
        Cell previous = c.from;
        // The board itself changes with every step: the ball is stored in its new cell and taken
        // out of the one before. On arrival at most four balls share its colour, itself and three
        // new ones, so no line can remove it before the check.
        for (size_t step = 0; step < c.route.size(); step++) {
            WaitOneStep();
            Cell at = c.route[step];
            EXPECT_EQ(BoardCell(at.x, at.y), 1) << c.name << " step " << step + 1;
            // On arrival new balls may land anywhere, the cell left behind included.
            if (step + 1 < c.route.size()) {
                EXPECT_EQ(BoardCell(previous.x, previous.y), 0) << c.name << " step " << step + 1;
            }
            previous = at;
        }
        EXPECT_FALSE(Lines.Moving) << c.name;
        EXPECT_FALSE(BallTravels()) << c.name;
    }
}

// The balls at (2,1) and (1,2) cut the corner (1,1) off, since a ball moves in the four straight
// directions and can't slip through to (2,2). The two cases try the barrier from outside and from
// inside.
TEST_F(LinesTest, UnreachableTargetKeepsTheSelection) {
    struct Case {
        std::string name;
        Cell from, to;
    };
    const std::vector<Case> cases = {
        {"walled-in target", {5, 5}, {1, 1}},
        {"walled-in ball", {1, 1}, {5, 5}},
    };
    for (const Case& c : cases) {
        SetBoard({".2.......", "2........", ".........", ".........", ".........", ".........",
                  ".........", ".........", "........."});
        BoardCell(c.from.x, c.from.y) = 3;
        ClickCell(c.from);
        ClickCell(c.to);
        EXPECT_FALSE(Lines.Moving) << c.name;
        EXPECT_FALSE(BallTravels()) << c.name;
        EXPECT_EQ(Lines.SelX, c.from.x) << c.name;
        EXPECT_EQ(Lines.SelY, c.from.y) << c.name;
        EXPECT_EQ(BoardCell(c.from.x, c.from.y), 3) << c.name;
        // The refused move leaves the board ready: a click on another ball still takes the
        // selection.
        ClickCell({2, 1});
        EXPECT_EQ(Lines.SelX, 2) << c.name;
        EXPECT_EQ(Lines.SelY, 1) << c.name;
    }
}

// A click on an empty cell with nothing selected does nothing, a second click on the selected ball
// keeps it selected, and a click on another ball passes the selection on.
TEST_F(LinesTest, ClicksOnBallsOnlyMoveTheSelection) {
    SetBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
              ".........", ".........", "........."});
    ClickCell({3, 3});
    EXPECT_EQ(Lines.SelX, 0);
    ClickCell({1, 1});
    ClickCell({1, 1});
    EXPECT_EQ(Lines.SelX, 1);
    EXPECT_EQ(Lines.SelY, 1);
    ClickCell({5, 5});
    EXPECT_EQ(Lines.SelX, 5);
    EXPECT_EQ(Lines.SelY, 5);
    EXPECT_FALSE(Lines.Moving);
    EXPECT_EQ(BoardCell(1, 1), 1);
    EXPECT_EQ(BoardCell(5, 5), 2);
}

// The way from (1,1) to (1,9) takes eight steps, so after one step the ball is still travelling.
// Neither a ball nor an empty cell may react then; a new target would change the route under way.
TEST_F(LinesTest, ClicksDuringAMoveAreIgnored) {
    SetBoard({"1........", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........2"});
    ClickCell({1, 1});
    ClickCell({1, 9});
    WaitOneStep();
    ClickCell({9, 9});
    EXPECT_EQ(Lines.SelX, 0);
    ClickCell({5, 5});
    EXPECT_TRUE(Lines.Moving);
    // Far longer than the seven steps that remain, so an ignored click that took effect late would
    // show as well.
    WaitMs(40 * BallStepMs);
    EXPECT_EQ(BoardCell(1, 9), 1);
    EXPECT_EQ(BoardCell(9, 9), 2);
    EXPECT_FALSE(Lines.Moving);
}

// Arrival works in a fixed order: the line check with score, the placement unless a line went, the
// test for a full board, and last the line check without score for the new balls. Each case stops
// at another point of this order.
TEST_F(LinesTest, ArrivalChecksLinesPlacesBallsAndTestsForAFullBoard) {
    struct Case {
        std::string name;
        std::vector<std::string> before;
        Cell from, to;
        std::vector<int32_t> draws; // placements (column, row) and renewed colours, 0-based
        // The two lists are equal where no placement was completed, either because a line was
        // removed or because the third ball found no cell.
        std::vector<int32_t> nextBefore, nextAfter;
        std::vector<std::string> after;
        bool running;
        int32_t points;
    };
    // In the second to fourth cases the moved ball frees (5,9). With 2,8 and 3,8 two balls of
    // colour 1 land on (3,9) and (4,9) beside the two already there. A third at (9,1) makes no
    // line; at (5,9) it completes five, which vanish without points. If that third ball also fills
    // the last empty cell, the game ends first and the five stay.
    const std::vector<Case> cases = {
        {"line through the moved ball: no new balls",
         {".........", ".........", ".........", ".........", "1111.....", ".........", "....1....",
          ".........", "........."},
         {5, 7},
         {5, 5},
         {},
         {2, 3, 4},
         {2, 3, 4},
         {".........", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         true,
         10},
        {"four empty cells: one stays",
         {"########.", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "11..2.###"},
         {5, 9},
         {6, 9},
         {2, 8, 3, 8, 8, 0, 0, 1, 2},
         {1, 1, 1},
         {1, 2, 3},
         {"########1", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "1111.2###"},
         true,
         0},
        {"four empty cells: the new balls' line vanishes without score",
         {"########.", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "11..2.###"},
         {5, 9},
         {6, 9},
         {2, 8, 3, 8, 4, 8, 4, 5, 6},
         {1, 1, 1},
         {5, 6, 7},
         {"########.", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", ".....2###"},
         true,
         0},
        {"three empty cells: full board ends the game, its line stays",
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "11..2.###"},
         {5, 9},
         {6, 9},
         {2, 8, 3, 8, 4, 8, 4, 5, 6},
         {1, 1, 1},
         {5, 6, 7},
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "111112###"},
         false,
         0},
        {"two empty cells: the placement ends the game, no line check",
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "111.2.###"},
         {5, 9},
         {6, 9},
         {3, 8, 4, 8},
         {1, 1, 3},
         {1, 1, 3},
         {"#########", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "111112###"},
         false,
         0},
        {"a placement that gives up with room left: no line check after it",
         {"########.", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "111.2.###"},
         {5, 9},
         {6, 9},
         DrawsThatGiveUp({{4, 9}, {5, 9}}, {9, 1}),
         {1, 1, 3},
         {1, 1, 3},
         {"########.", "#########", "#########", "#########", "#########", "#########", "#########",
          "#########", "111112###"},
         false,
         0},
    };
    for (const Case& c : cases) {
        // A fresh game for each case, since several cases end theirs.
        ReturnToMenu();
        ClickOn(LinesButton);
        SetBoard(c.before);
        SetNextBalls(c.nextBefore);
        Game.Score = TopScoreForPrompt;
        ClickCell(c.from);
        ClickCell(c.to);
        ASSERT_TRUE(Lines.Moving) << c.name;
        // Set once the ball is on its way: the new game's own draws are over, and the arrival
        // reads these numbers from the first. No case needs more than two steps, well within the
        // ten waited.
        ScriptRandom(c.draws.data(), static_cast<int>(c.draws.size()));
        WaitMs(10 * BallStepMs);
        ExpectBoard(c.after, c.name);
        EXPECT_EQ(PreviewColours(), c.nextAfter) << c.name;
        EXPECT_EQ(Game.Running, c.running) << c.name;
        // The prompt and a running game exclude each other, so one expected value decides this
        // line, the name field and the redraws.
        EXPECT_EQ((EndPhase != GameEndPhase::AwaitingName), c.running) << c.name;
        EXPECT_EQ(NameFieldVisible(), !c.running) << c.name;
        EXPECT_EQ(Game.Score, TopScoreForPrompt + c.points) << c.name;
        EXPECT_FALSE(Lines.Moving) << c.name;
        EXPECT_FALSE(BallTravels()) << c.name;
        EXPECT_EQ(LinesBoardRedraws(), c.running) << c.name;
        // Puts the prompt away for the next case, because the menu's keys and the next game start
        // from a state with no end pending.
        HideNameField();
        EndPhase = GameEndPhase::None;
        // Drops the unread numbers. The case that gives up always leaves its marker pair, which
        // would otherwise go to the next game's colours.
        ScriptRandom(nullptr, 0);
    }
}

TEST_F(LinesTest, FirstDrawOfAGamePaintsEveryCell) {
    // Two games with the same balls: the second must still paint them over its fresh grid.
    std::vector<int32_t> draws = {0, 1, 2, 3, 4, 0, 0, 8, 8, 4, 4, 1, 7, 7, 1, 0, 0, 0, 0, 0};
    StartAgainWith(draws);
    WaitOneDraw();
    StartAgainWith(draws);
    WaitOneDraw();
    // Compares the picture with the board's values, so an empty board would pass too; the check of
    // ball 1 at (1,1) afterwards rules that out.
    for (int x = 1; x <= Side; x++) {
        for (int y = 1; y <= Side; y++)
            EXPECT_TRUE(CellShows(x, y, BoardCell(x, y), 0)) << x << "," << y;
    }
    EXPECT_TRUE(CellShows(1, 1, 1, 0));
    EXPECT_EQ(PixelsOffTheBoard(), 0);
}

// A stray pixel shows whether a cell was painted: it survives on (4,4), whose value stays the
// same, and must vanish from (5,5), which loses its ball. The cell (7,2) gains one.
TEST_F(LinesTest, OnlyChangedCellsArePainted) {
    SetBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
              ".........", ".........", "........."});
    WaitOneDraw();
    const uint32_t scribble = 0x123456;
    // Cell (4,4) begins three cells from the surface's corner, and the pixel lies 10 further in
    // each way.
    SetPixel(BoardSurface, 3 * CellPixels + 10, 3 * CellPixels + 10, scribble); // cell (4,4)
    SetPixel(BoardSurface, 4 * CellPixels + 10, 4 * CellPixels + 10, scribble); // cell (5,5)
    BoardCell(5, 5) = 0;
    BoardCell(7, 2) = 3;
    WaitOneDraw();
    EXPECT_EQ(GetPixel(BoardSurface, 3 * CellPixels + 10, 3 * CellPixels + 10), scribble);
    EXPECT_TRUE(CellShows(5, 5, 0, 0));
    EXPECT_TRUE(CellShows(7, 2, 3, 0));
    EXPECT_TRUE(CellShows(1, 1, 1, 0));
    // The board surface is the board's part of the back buffer: the scribble on the unchanged
    // cell is there too, and was not painted over.
    EXPECT_EQ(PixelsOffTheBoard(), 0);
    EXPECT_EQ(GetPixel(BackBuffer, LinesBoardLeft + 3 * CellPixels + 10,
                       LinesBoardTop + 3 * CellPixels + 10),
              scribble);
}

TEST_F(LinesTest, SelectedBallBouncesAndThePreviousOneComesToRest) {
    SetBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
              ".........", ".........", "........."});
    WaitOneDraw();
    // Shown down at once, then up and down a step every frame.
    ClickCell({1, 1});
    // Looks first and waits afterwards, so the first pass sees what the click itself drew, in the
    // back buffer as well as on the board surface.
    for (int shift : {3, -3, 3, -3}) {
        EXPECT_TRUE(CellShows(1, 1, 1, shift)) << shift;
        EXPECT_EQ(PixelsOffTheBoard(), 0) << shift;
        WaitOneDraw();
    }
    ClickCell({5, 5});
    // The ball that lost the selection must be back at height 0 at once, and the new one starts
    // its own bounce from below rather than taking over the other's phase.
    for (int shift : {3, -3, 3}) {
        EXPECT_TRUE(CellShows(1, 1, 1, 0)) << shift;
        EXPECT_TRUE(CellShows(5, 5, 2, shift)) << shift;
        EXPECT_EQ(PixelsOffTheBoard(), 0) << shift;
        WaitOneDraw();
    }
    // A move clears the selection: the old cell is empty as soon as the ball leaves it.
    std::vector<int32_t> draws = {0, 8, 1, 8, 2, 8, 0, 0, 0}; // new balls in row 9
    ClickCell({6, 5});
    // The new balls go to (1,9), (2,9) and (3,9), away from the two cells examined below.
    ScriptRandom(draws.data(), static_cast<int>(draws.size()));
    WaitOneStep();
    WaitOneDraw();
    EXPECT_TRUE(CellShows(5, 5, 0, 0));
    EXPECT_TRUE(CellShows(6, 5, BoardCell(6, 5), 0));
}

// The ball leaves its cell while last drawn 3 pixels up, and a new ball of another colour lands
// there before the next draw: the cell shows the new ball alone, at rest, with no edge of the old.
TEST_F(LinesTest, ABallReplacedBetweenTwoDrawsLeavesNoEdgeOfTheOld) {
    SetBoard({".........", ".........", ".........", ".........", "....1....", ".........",
              ".........", ".........", "........."});
    SetNextBalls({2, 3, 4});
    WaitOneDraw();
    // The click draws the ball 3 pixels down and the next frame 3 up. The test needs this upper
    // position, because rows of the old ball could then stay visible round the new one.
    ClickCell({5, 5});
    WaitOneDraw();
    ASSERT_TRUE(CellShows(5, 5, 1, -3)) << "last drawn up";
    // The first new ball lands on the cell the moved ball left.
    std::vector<int32_t> draws = {4, 4, 0, 8, 1, 8, 0, 0, 0};
    // The pair 4, 4 sends the first new ball, of colour 2, to (5,5), which the moved ball has just
    // left. The other two go to row 9.
    ScriptRandom(draws.data(), static_cast<int>(draws.size()));
    ClickCell({6, 5});
    WaitOneStep();
    ASSERT_EQ(BoardCell(5, 5), 2);
    ASSERT_EQ(BoardCell(6, 5), 1);
    WaitOneDraw();
    EXPECT_TRUE(CellShows(5, 5, 2, 0));
    EXPECT_TRUE(CellShows(6, 5, 1, 0));
    EXPECT_EQ(PixelsOffTheBoard(), 0);
}

// The score box writes the score in black on the picture's own background, 10 pixels in from its
// left edge: four digits run more than three times as far as one.
TEST_F(LinesTest, ScoreBoxAndPreview) {
    // A separate copy of the background, owned by this test and released once both scores have
    // been measured.
    Surface* picture = LoadProjectBackground("linesback.bmp");
    Rect written[2];
    const int32_t scores[2] = {0, 1234};
    for (int i = 0; i < 2; i++) {
        Game.Score = scores[i];
        WaitOneDraw();
        written[i] = ExtentDiffering(BackBuffer, {42, 220, 42 + 74, 220 + 13}, picture);
        EXPECT_GE(written[i].Left, 52) << scores[i];
        // A Right of 0 would mean that no black pixel was found in the written part.
        EXPECT_GT(ExtentOfColour(BackBuffer, written[i], ColourBlack).Right, 0) << scores[i];
    }
    ReleaseSurface(picture);
    EXPECT_GT(written[1].Right - written[1].Left, 3 * (written[0].Right - written[0].Left));

    // The preview balls stand at x = 37, 77 and 117, with their tops at y = 100. Where a ball's
    // picture has its transparent colour, the screen's background must show through.
    for (int i = 1; i <= 3; i++) {
        const Surface* ball = BallImages[Lines.NextBalls[i]];
        uint32_t transparent = GetPixel(ball, 0, SurfaceHeight(ball) - 1);
        int left = 37 + 40 * (i - 1);
        // The next preview ball may cover this one's right edge.
        int width = i < 3 ? std::min(40, SurfaceWidth(ball)) : SurfaceWidth(ball);
        for (int y = 0; y < SurfaceHeight(ball); y++) {
            for (int x = 0; x < width; x++) {
                uint32_t own = GetPixel(ball, x, y);
                uint32_t want =
                    own != transparent
                        ? own
                        : GetPixel(ScreenPictureFile(ScreenPicture::Lines), left + x, 100 + y);
                ASSERT_EQ(GetPixel(BackBuffer, left + x, 100 + y), want)
                    << i << ": " << x << "," << y;
            }
        }
    }
}

// Covers two ways to lose the selected ball: the line check removes it and clears the selection
// itself, or the cell is emptied behind the selection's back and only the next click can notice.
TEST_F(LinesTest, VanishedSelectionIsNoSelection) {
    SetBoard({"1........", ".........", ".........", ".........", "....2....", ".........",
              ".........", ".........", "........."});
    // Vanished in a line: no longer selected at once, drawn empty and at rest, and the next
    // click starts afresh.
    BoardCell(2, 1) = BoardCell(3, 1) = BoardCell(4, 1) = BoardCell(5, 1) = 1;
    ClickCell({1, 1});
    WaitOneDraw();
    RemoveLinesWithoutScore();
    EXPECT_EQ(Lines.SelX, 0);
    WaitOneDraw();
    EXPECT_TRUE(CellShows(1, 1, 0, 0));
    // If the old selection still counted, this click on an empty cell would send a ball that no
    // longer exists.
    ClickCell({3, 3});
    EXPECT_FALSE(Lines.Moving);
    EXPECT_EQ(Lines.SelX, 0);

    // Vanished with no draw in between: a click on an empty cell sends nothing anywhere.
    ClickCell({5, 5});
    // Writes straight to the board, so SelX still names (5,5) when the next click comes. That
    // click must look at the cell's value before it starts a move.
    BoardCell(5, 5) = 0;
    ClickCell({3, 3});
    EXPECT_FALSE(Lines.Moving);
    EXPECT_FALSE(BallTravels());
    EXPECT_EQ(Lines.SelX, 0);
    EXPECT_EQ(BallsOnBoard(), 0);
    // Dropping the lost selection must not block later ones: a new ball can be selected as usual.
    BoardCell(8, 8) = 4;
    ClickCell({8, 8});
    EXPECT_EQ(Lines.SelX, 8);
    EXPECT_EQ(Lines.SelY, 8);
}

} // namespace
