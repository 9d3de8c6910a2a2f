// The keyboard's typed text, for a text field of the game. A field that appears while the player
// is pressing keys for the game must not take them: keys down as text input starts, and keys
// pressed in its first moments, are held back until released.
#include "platform/internal.h"

#include <vector>

static bool textInputOn;
static uint64_t startedAt; // when text input last started, on the loop's clock
static int quietTimeMs;

// Keys, by scancode, that went down before text input started or in its quiet time: their
// auto-repeat and their release are held back too. A key counts again once it is released.
static bool keyFromBefore[SDL_NUM_SCANCODES];
static bool refuseText; // the text the last refused key press brings with it

// The one check of the quiet time: the filter below holds back the keyboard's events by it, as
// they come, and the text field asks it too, so that keys handed to the field directly keep the
// rule.
bool TextInputQuiet(uint64_t now) {
    return textInputOn && now - startedAt < static_cast<uint64_t>(quietTimeMs);
}

// Sorts the keyboard's events as they are queued, before the window sees them: only there is it
// known whether a key press is the auto-repeat of a key held down, and which text it brings.
static int FilterHeldKeys(void*, SDL_Event* event) {
    if (!textInputOn)
        return 1;
    switch (event->type) {
    case SDL_KEYDOWN: {
        SDL_Scancode key = event->key.keysym.scancode;
        if (!event->key.repeat)
            keyFromBefore[key] = TextInputQuiet(ClockMs());
        refuseText = keyFromBefore[key];
        return refuseText ? 0 : 1;
    }
    case SDL_TEXTINPUT:
        return refuseText || TextInputQuiet(ClockMs()) ? 0 : 1;
    case SDL_KEYUP: {
        SDL_Scancode key = event->key.keysym.scancode;
        bool fromBefore = keyFromBefore[key];
        keyFromBefore[key] = false;
        refuseText = false;
        return fromBefore ? 0 : 1;
    }
    }
    return 1;
}

// Setting a filter empties SDL's queue, so what waits in it is taken out first and put back.
static void InstallKeyFilter() {
    SDL_EventFilter filter = nullptr;
    void* data = nullptr;
    if (SDL_GetEventFilter(&filter, &data) && filter == FilterHeldKeys)
        return;
    std::vector<SDL_Event> waiting;
    SDL_Event chunk[64];
    int count;
    while ((count = SDL_PeepEvents(chunk, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        waiting.insert(waiting.end(), chunk, chunk + count);
    SDL_SetEventFilter(FilterHeldKeys, nullptr);
    if (!waiting.empty())
        SDL_PeepEvents(waiting.data(), static_cast<int>(waiting.size()), SDL_ADDEVENT,
                       SDL_FIRSTEVENT, SDL_LASTEVENT);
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
    InstallKeyFilter();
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
