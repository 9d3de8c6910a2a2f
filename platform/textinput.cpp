// The keyboard's typed text, for a text field of the game. A field that appears while the player
// is pressing keys for the game must not take them: keys down as text input starts, and keys
// pressed in its first moments, are held back until released.
#include "platform/internal.h"

static bool textInputOn;
static uint64_t startedAt; // when text input last started, on the loop's clock
static int quietTimeMs;

// Keys, by scancode, that went down before text input started or in its quiet time: their
// auto-repeat and their release are held back too. A key counts again once it is released.
static bool keyFromBefore[SDL_NUM_SCANCODES];
static bool refuseText; // the text the last refused key press brings with it

// The one check of the quiet time: the window holds back the keyboard's events by it as it
// hands them over, and the text field asks it too, so that keys handed to the field directly keep
// the rule.
bool TextInputQuiet(uint64_t now) {
    return textInputOn && now - startedAt < static_cast<uint64_t>(quietTimeMs);
}

// Sorts the keyboard's events as the window hands them over, in the order they came: a key press
// tells whether it is the auto-repeat of a key held down, and the text it brings follows it.
bool TextInputPasses(const SDL_Event& event, uint64_t now) {
    if (!textInputOn)
        return true;
    switch (event.type) {
    case SDL_KEYDOWN: {
        SDL_Scancode key = event.key.keysym.scancode;
        if (!event.key.repeat)
            keyFromBefore[key] = TextInputQuiet(now);
        refuseText = keyFromBefore[key];
        return !refuseText;
    }
    case SDL_TEXTINPUT:
        return !refuseText && !TextInputQuiet(now);
    case SDL_KEYUP: {
        SDL_Scancode key = event.key.keysym.scancode;
        bool fromBefore = keyFromBefore[key];
        keyFromBefore[key] = false;
        refuseText = false;
        return !fromBefore;
    }
    }
    return true;
}

// The keys down as text input starts are keys from before it.
static void MarkKeysHeldNow() {
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int key = 0; key < SDL_NUM_SCANCODES; key++)
        keyFromBefore[key] = key < count && down[key] != 0;
    refuseText = false;
}

void StartTextInput(Rect box, int quietMs, uint64_t now) {
    textInputOn = true;
    startedAt = now;
    quietTimeMs = quietMs;
    if (!VideoReady())
        return;
    MarkKeysHeldNow();
    // Where the box shows on the window, for an input method's list of candidates.
    Rect place = PictureRectOnWindow(CurrentPictureLayout(), box);
    SDL_Rect near = {place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top};
    SDL_SetTextInputRect(&near);
    SDL_StartTextInput();
}

void StopTextInput() {
    textInputOn = false;
    if (VideoReady())
        SDL_StopTextInput();
}
