// A game controller plugged in while the window runs, on SDL's virtual joystick under its driver
// that shows nothing: its buttons and left stick reach the game as keys through the real event
// loop, start a game, steer its piece, pause it and show its pages. The game sees keys only.
#include "blocks/blocks.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/platform/virtual_pad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> keys; // what reached the window: "down " or "up " and the key
int32_t pieceXAtStart;
size_t step;
bool loopEnds;

// The game's loop as far as controllers go: the events handed over, a sleep between them.
void RunEventsUntilTheLoopEnds() {
    loopEnds = false;
    while (!loopEnds) {
        HandleWindowEvents(ClockMs());
        WaitForWindowEvents(ClockMs(), FrameMs);
    }
}

// The controller's state after each key that reached the window, the one the test waits for
// next; the loop ends after the last.
void PlayNextStep() {
    switch (step++) {
    case 0: // A: Space, which presses the menu's button in focus, Falling blocks
        SetVirtualPad(PadControl::A, 0);
        break;
    case 1:
        SetVirtualPad(PadControl::DpadLeft, 1);
        break;
    case 2:
        SetVirtualPad(PadControl::DpadLeft, 0);
        break;
    case 3: // out of the dead zone: Left
        SetVirtualPad(PadControl::LeftStickX, -20000);
        break;
    case 4: // further out presses nothing more; B turns the piece
        SetVirtualPad(PadControl::LeftStickX, -32000);
        SetVirtualPad(PadControl::B, 1);
        break;
    case 5: // on the way back, still pushed
        SetVirtualPad(PadControl::LeftStickX, -12000);
        SetVirtualPad(PadControl::B, 0);
        break;
    case 6:
        SetVirtualPad(PadControl::LeftStickX, 0);
        break;
    case 7:
        SetVirtualPad(PadControl::Start, 1);
        break;
    case 8:
        SetVirtualPad(PadControl::Start, 0);
        break;
    case 9: // Back: F1, the how-to-play pages
        SetVirtualPad(PadControl::Back, 1);
        break;
    case 10:
        SetVirtualPad(PadControl::Back, 0);
        break;
    case 11: // the right shoulder: M, the sound off
        SetVirtualPad(PadControl::RightShoulder, 1);
        break;
    default:
        loopEnds = true;
    }
}

void OnKeyDown(int key, bool) {
    keys.push_back("down " + std::to_string(key));
    HandleKeyDown(key, false);
    if (step == 0)
        pieceXAtStart = Blocks.PieceX;
    PlayNextStep();
}

void OnKeyUp(int key) {
    keys.push_back("up " + std::to_string(key));
    PlayNextStep();
}

void OnClose() {
    loopEnds = true;
}

TEST(Gamepad, AVirtualControllerStartsAGameAndSteersItsPiece) {
    // The driver's window never has the keyboard focus, without which SDL holds a controller's
    // events back. A controller that never speaks would leave the loop waiting: the alarm ends it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    alarm(120);
    EnterGameFolder();
    ASSERT_TRUE(OpenWindow("Brixolor v0.92b", "Brixolor", false));
    StartGamepads();
    SetWindowEvents({nullptr, nullptr, OnKeyDown, OnKeyUp, nullptr, OnClose, nullptr, nullptr});
    ASSERT_TRUE(StartProgram());
    SeedRandom(1);

    ASSERT_TRUE(PlugInVirtualPad());

    // The plug-in reaches the window, which opens the controller, before the close pushed after
    // it ends the loop.
    RequestCloseAfterPendingEvents();
    RunEventsUntilTheLoopEnds();
    ASSERT_TRUE(keys.empty());
    ASSERT_FALSE(Game.Running);

    SetVirtualPad(PadControl::A, 1);
    RunEventsUntilTheLoopEnds();

    auto down = [](int key) { return "down " + std::to_string(key); };
    auto up = [](int key) { return "up " + std::to_string(key); };
    const std::vector<std::string> expected = {
        down(KeySpace), up(KeySpace), down(KeyLeft), up(KeyLeft), down(KeyLeft),
        down(KeyUp),    up(KeyUp),    up(KeyLeft),   down(KeyP),  up(KeyP),
        down(KeyF1),    up(KeyF1),    down(KeyM)};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(Game.Running);
    EXPECT_EQ(Game.Mode, ModeBlocks);
    EXPECT_EQ(Blocks.PieceX, pieceXAtStart - 2) << "the d-pad and the stick each moved it once";
    EXPECT_TRUE(Game.Paused) << "Start pauses";
    EXPECT_TRUE(HelpShows()) << "Back shows the falling-block game's pages";
    EXPECT_EQ(Help.Mode, ModeBlocks);
    EXPECT_FALSE(Sound.On) << "The right shoulder turns the sound off";

    alarm(0);
    UnplugVirtualPad();
    EndProgram();
    CloseWindow();
}

} // namespace
