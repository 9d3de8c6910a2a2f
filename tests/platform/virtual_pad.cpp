/*
 * Attaches one SDL virtual joystick shaped as a game controller and feeds it button and stick
 * values as if a player moved them. The open handle and the device index are shared by the
 * functions below, so plugging in must succeed before a value is set or the pad is unplugged. SDL
 * takes the values up at its next joystick update, so an event loop sees them once it pumps
 * events.
 */
#include "tests/platform/virtual_pad.h"

#include <SDL.h>

#include <cstdio>

static SDL_Joystick* pad;
static int padIndex = -1;

bool PlugInVirtualPad() {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    padIndex = SDL_JoystickAttachVirtualEx(&desc);
    // A failed attach gives a negative index, and a device without a controller mapping is only a
    // plain joystick to SDL; in both cases pad stays null and the caller gets false.
    if (padIndex >= 0 && SDL_IsGameController(padIndex))
        pad = SDL_JoystickOpen(padIndex);
    if (pad == nullptr)
        std::fprintf(stderr, "no virtual controller: %s\n", SDL_GetError());
    return pad != nullptr;
}

void SetVirtualPad(PadControl control, int value) {
    switch (control) {
    case PadControl::A:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, static_cast<Uint8>(value));
        break;
    case PadControl::B:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, static_cast<Uint8>(value));
        break;
    case PadControl::Start:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, static_cast<Uint8>(value));
        break;
    case PadControl::Back:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, static_cast<Uint8>(value));
        break;
    case PadControl::DpadLeft:
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                     static_cast<Uint8>(value));
        break;
    case PadControl::LeftStickX:
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(value));
        break;
    }
}

void UnplugVirtualPad() {
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(padIndex);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void RequestCloseAfterPendingEvents() {
    SDL_Event close = {};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
}
