// A game controller plugged in while the window runs, on SDL's virtual joystick under its driver
// that shows nothing: its buttons and left stick reach the game as keys through the real event
// loop, start a game and steer its piece. The test alone drives SDL itself, to play the
// controller; the game sees keys only.
#include "MainWindow/MainWindow.h"
#include "blocks/blocks.h"
#include "platform/platform.h"
#include "tests/harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

SDL_Joystick* pad;
std::vector<std::string> keys; // what reached the window: "down 32", "up 32", ...
int32_t pieceXAtStart;
size_t step;

// The controller's state after each key that reached the window, the one the test waits for
// next; the loop ends after the last.
void PlayNextStep() {
    switch (step++) {
    case 0: // A: Space, which presses the menu's button in focus, Falling blocks
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
        break;
    case 1:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
        break;
    case 2:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
        break;
    case 3: // out of the dead zone: Left
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -20000);
        break;
    case 4: // further out presses nothing more; B turns the piece
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32000);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
        break;
    case 5: // on the way back, still pushed
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -12000);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
        break;
    case 6:
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        break;
    case 7:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
        break;
    default:
        QuitEventLoop();
    }
}

void OnKeyDown(int key, bool) {
    keys.push_back("down " + std::to_string(key));
    HandleKeyPress(key);
    if (step == 0)
        pieceXAtStart = Blocks.PieceX;
    PlayNextStep();
}

void OnKeyUp(int key) {
    keys.push_back("up " + std::to_string(key));
    PlayNextStep();
}

void OnClose() {
    QuitEventLoop();
}

TEST(Gamepad, AVirtualControllerStartsAGameAndSteersItsPiece) {
    // The driver's window never has the keyboard focus, without which SDL holds a controller's
    // events back. A controller that never speaks would leave the loop waiting: the alarm ends it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    alarm(120);
    EnterGameFolder();
    UseVirtualClock(0);
    ASSERT_TRUE(OpenWindow("Brixolor v0.92b", "Brixolor", false));
    StartGamepads();
    SetWindowEvents({nullptr, OnKeyDown, OnKeyUp, nullptr, OnClose, nullptr});
    ASSERT_TRUE(StartProgram());
    SeedRandom(1);

    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    // The plug-in reaches the window, which opens the controller, before the close pushed after
    // it ends the loop.
    SDL_Event close = {};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    RunEventLoop();
    ASSERT_TRUE(keys.empty());
    ASSERT_FALSE(Game.Running);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    RunEventLoop();

    const std::vector<std::string> expected = {"down 32", "up 32", "down 37", "up 37",  "down 37",
                                               "down 38", "up 38", "up 37",   "down 80"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(Game.Running);
    EXPECT_EQ(Game.Mode, ModeBlocks);
    EXPECT_EQ(Blocks.PieceX, pieceXAtStart - 2) << "the d-pad and the stick each moved it once";
    EXPECT_TRUE(Game.Paused) << "Start pauses";

    alarm(0);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    EndProgram();
    CloseWindow();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
