// Faults that long random play found, each played again here in the few steps that show it.
#include "tests/harness.h"

#include "MainWindow/MainWindow.h"
#include "blocks/blocks.h"
#include "lines/lines.h"

#include <gtest/gtest.h>

namespace {

int CellX(int x) {
    return CombinedBoardLeft + (x - 1) * CellPixels + CellPixels / 2;
}
int CellY(int y) {
    return CombinedBoardTop + (y - 1) * CellPixels + CellPixels / 2;
}

class Hardening : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGameFolder();
        ASSERT_TRUE(StartWindow(5));
    }
    void TearDown() override { CloseWindowIfOpen(); }

    // A combined game in which a line of four red balls has just become a falling piece.
    void StartCombinedWithAPieceOfBalls() {
        ClickAt(100, 200);
        ASSERT_EQ(Mode, ModeCombined);
        for (int x = 1; x <= BoardSize; x++) {
            for (int y = 1; y <= BoardSize; y++)
                BoardCell(x, y) = 0;
        }
        BoardCell(1, 1) = BoardCell(2, 1) = BoardCell(3, 1) = BoardCell(4, 3) = 1;
        ClickAt(CellX(4), CellY(3));
        ClickAt(CellX(4), CellY(1));
        ASSERT_TRUE(Moving);
        WaitMs(PathLen * 25);
        ASSERT_TRUE(PieceFromBalls);
    }
};

// A piece of balls still falling when the combined game is left, or when it ends because the
// piece has no room at the top of the well, must not follow into a falling-block game.
TEST_F(Hardening, AFallingBlockGameStartsWithoutAPieceOfBalls) {
    struct Way {
        const char* What;
        bool EndOnFilledCells;
    } ways[] = {{"back to the menu", false}, {"ended on filled cells", true}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.What);
        if (way.EndOnFilledCells) {
            // Blocks under the piece's two seed cells: the next redraw ends the game.
            StartCombinedWithAPieceOfBalls();
            Well[5][1] = Well[6][1] = 3;
            WaitMs(ShortestTimerPeriod);
            ASSERT_FALSE(Running);
            ASSERT_TRUE(InputReady) << "8 points earn no place among the default scores";
        } else {
            StartCombinedWithAPieceOfBalls();
            ReturnToMenu();
        }
        ClickAt(100, 60);
        ASSERT_EQ(Mode, ModeBlocks);
        EXPECT_FALSE(PieceFromBalls);
        ReturnToMenu();
    }
}

} // namespace
