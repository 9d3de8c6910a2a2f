// A virtual game controller for the tests: SDL's virtual joystick, which the window's event loop
// takes for a controller plugged in. Built into the gamepad test only, never into the game: a
// helper of the platform's tests, which alone beside platform/ may include SDL.
#pragma once

enum class PadControl { A, B, Start, Back, DpadLeft, LeftStickX };

// Plugs the controller in, with every control at rest; false, saying why on stderr, when SDL
// cannot make one.
bool PlugInVirtualPad();
// A button's state (0 or 1) or the stick's position (-32768 to 32767).
void SetVirtualPad(PadControl control, int value);
void UnplugVirtualPad();
// Asks the event loop to close, as the window's close button does, once it has read what came
// before.
void RequestCloseAfterPendingEvents();
