// Game controllers as keys, so that the game sees keys only: a button's press and release are a
// key's, and the left stick presses an arrow as it leaves its dead zone and releases it as it
// comes back, never repeating.
#include "platform/internal.h"

// A stick counts as pushed beyond StickPushed and as back within StickBack: one resting near the
// edge of its dead zone does not flicker.
const int StickPushed = 16000;
const int StickBack = 8000;

struct ButtonKey {
    SDL_GameControllerButton Button;
    int Key;
};
static const ButtonKey ButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyDown},
    {SDL_CONTROLLER_BUTTON_A, KeySpace},        {SDL_CONTROLLER_BUTTON_B, KeyUp},
    {SDL_CONTROLLER_BUTTON_Y, KeyEnter},        {SDL_CONTROLLER_BUTTON_START, KeyP},
    {SDL_CONTROLLER_BUTTON_BACK, KeyF1},        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyM},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyF2},   {SDL_CONTROLLER_BUTTON_X, KeyR},
};

static int openControllers;
static int stickKeys[2]; // the arrow each axis of the left stick holds down, 0 for none

// Without the subsystem the keyboard does alone.
void StartGamepads() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadsOpen() {
    return openControllers > 0;
}

static void MoveStick(int axis, int value, const WindowEvents& events) {
    const int towards[2][2] = {{KeyLeft, KeyRight}, {KeyUp, KeyDown}};
    int key = stickKeys[axis];
    if (value <= -StickPushed)
        key = towards[axis][0];
    else if (value >= StickPushed)
        key = towards[axis][1];
    else if (value > -StickBack && value < StickBack)
        key = 0;
    if (key == stickKeys[axis])
        return;
    if (stickKeys[axis] != 0 && events.OnKeyUp != nullptr)
        events.OnKeyUp(stickKeys[axis]);
    stickKeys[axis] = key;
    if (key != 0 && events.OnKeyDown != nullptr)
        events.OnKeyDown(key, false);
}

void HandleGamepadEvent(const SDL_Event& event, const WindowEvents& events) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameControllerOpen(event.cdevice.which) != nullptr)
            openControllers++;
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(event.cdevice.which)) {
            SDL_GameControllerClose(controller);
            openControllers--;
        }
        return;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            MoveStick(0, event.caxis.value, events);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            MoveStick(1, event.caxis.value, events);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        for (const ButtonKey& pair : ButtonKeys) {
            if (pair.Button != event.cbutton.button)
                continue;
            if (event.type == SDL_CONTROLLERBUTTONDOWN && events.OnKeyDown != nullptr)
                events.OnKeyDown(pair.Key, false);
            if (event.type == SDL_CONTROLLERBUTTONUP && events.OnKeyUp != nullptr)
                events.OnKeyUp(pair.Key);
        }
        return;
    }
}
