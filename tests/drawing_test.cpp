// Drawing changes nothing of the games: every screen drawn twice over leaves each game's state,
// the shared state and the clock exactly as they were, byte for byte.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every byte of the state the games keep, and what falls due next.
std::string StateBytes() {
    std::string bytes;
    auto add = [&bytes](const void* data, size_t size) {
        bytes.append(static_cast<const char*>(data), size);
    };
    add(&Game, sizeof Game);
    add(&Blocks, sizeof Blocks);
    add(&Lines, sizeof Lines);
    add(&Combined, sizeof Combined);
    add(&Now, sizeof Now);
    uint64_t due = NextDueAt();
    add(&due, sizeof due);
    bytes += std::to_string(static_cast<int>(EndPhase)) + NameFieldText();
    return bytes;
}

void ExpectDrawingChangesNothing(const char* screen) {
    std::string before = StateBytes();
    for (int draw = 1; draw <= 2; draw++) {
        DrawAndPresent();
        if (Game.Mode != 0)
            RulesOf(Game.Mode).Draw();
        EXPECT_EQ(StateBytes(), before) << screen << ", drawing " << draw;
    }
}

// The how-to-play pages shown, turned and closed (which draws the screen again whole) leave the
// games as they were.
void ExpectPagesChangeNothing(const char* screen) {
    std::string before = StateBytes();
    PressKey(KeyF1);
    EXPECT_TRUE(HelpShows()) << screen;
    PressKey(KeyRight);
    ExpectDrawingChangesNothing(screen);
    PressKey(KeyEscape);
    EXPECT_FALSE(HelpShows()) << screen;
    EXPECT_EQ(StateBytes(), before) << screen << ", the pages shown and closed";
}

class DrawingTest : public GameWindowTest {};

TEST_F(DrawingTest, EveryScreenDrawnTwiceLeavesTheGamesAsTheyWere) {
    ExpectDrawingChangesNothing("the menu");
    ExpectPagesChangeNothing("the menu's page");

    ClickOn(BlocksButton);
    WaitMs(1500);
    ExpectDrawingChangesNothing("falling blocks");
    PressKey(KeyP);
    ExpectDrawingChangesNothing("falling blocks, paused");
    ExpectPagesChangeNothing("falling blocks, its pages");
    ClickOn(BlocksMenuButton);

    // A ball selected and bouncing, and another vanished while selected.
    ClickOn(LinesButton);
    EmptyBoard();
    BoardCell(1, 1) = 2;
    ClickAt(LinesBoardLeft + 20, LinesBoardTop + 20);
    WaitMs(FrameMs);
    ASSERT_NE(Lines.SelX, 0);
    ExpectDrawingChangesNothing("colour lines, a ball selected");
    BoardCell(1, 1) = 0;
    ExpectDrawingChangesNothing("colour lines, the selected ball gone");
    PressKey(KeyP);
    ExpectDrawingChangesNothing("colour lines, paused");
    ExpectPagesChangeNothing("colour lines, its pages");
    ClickOn(LinesMenuButton);

    // A piece of balls falling, one without room in the well, and the countdown running.
    ClickOn(CombinedButton);
    WaitMs(250);
    ExpectDrawingChangesNothing("combined, the countdown running");
    Combined.PieceFromBalls = true;
    Combined.CountdownDueAt = 0;
    Blocks.Piece.Cells[2][1] = Blocks.Piece.Cells[3][1] = 4;
    Blocks.PieceX = PieceStartX;
    Blocks.PieceY = PieceStartY;
    Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
    Blocks.Well[5][1] = 3;
    Combined.PieceHasNoRoom = true;
    ExpectDrawingChangesNothing("combined, a piece of balls without room");
    PressKey(KeyP);
    ExpectDrawingChangesNothing("combined, paused");
    ExpectPagesChangeNothing("combined, its pages");

    // The name prompt, then the table after it.
    Game.Score = 1000000;
    Game.Paused = false;
    CombinedGameOver();
    SettleGameEnd();
    ASSERT_TRUE(NameFieldVisible());
    ExpectDrawingChangesNothing("the name prompt");
    WaitMs(NameFieldQuietMs);
    HandleKeyRelease(KeyEnter);
    ASSERT_TRUE(TableShows());
    ExpectDrawingChangesNothing("the table after a game");

    // The records screen, and a game watched from it.
    WaitMs(TableShowMs);
    PressKey(KeyF2);
    ASSERT_TRUE(RecordsScreen.Shown);
    ExpectDrawingChangesNothing("the records screen");
    std::string why;
    ASSERT_TRUE(StartWatching("seed 1\nclick 111 61\nwait 5000\n", "Ann", 10, why)) << why;
    WatchTurn(Watch.LastClockMs + 1000);
    ExpectDrawingChangesNothing("a watched game");
}

} // namespace
