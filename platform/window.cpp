// The window: an SDL window with a software surface, created hidden and shown at the first
// present; its events mapped to the game's handlers; the present that copies only what changed
// in the back buffer; and the event loop that sleeps until the next timer or event.
#include "platform/internal.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <strings.h>

const int WindowLeft = 214;
const int WindowTop = 130;

static bool headless = true;
static bool videoReady;
static SDL_Window* window;
static bool windowShown;
static bool quitRequested;
static WindowEvents events;
static uint64_t presentCopies;
static Surface* lastPresented; // the back buffer the window shows
static bool repaintAll;        // the window lost its content (expose) or shows none yet
static bool fieldChanged;      // the name field was shown, hidden or edited
static Surface windowSurface;  // wraps the window's own SDL surface (not owned)
static int displayFd = -1;     // the X connection, when the window is on X
static std::string lastErrorBoxText;
static const char ErrorBoxTitle[] = "Brixolor";

bool VideoReady() {
    return videoReady;
}

void NameFieldChanged() {
    fieldChanged = true;
}

// SDL's drivers that show nothing on any screen. Without a display SDL falls back to one of
// them, and the game would run unseen until killed.
static bool ShowsNothing(const char* driver) {
    if (driver == nullptr)
        return true;
    const char* const unseen[] = {"offscreen", "dummy", "evdev"};
    for (const char* name : unseen) {
        if (strcasecmp(driver, name) == 0)
            return true;
    }
    return false;
}

// Whether SDL_VIDEODRIVER (a name or a comma-separated list) names the driver: only then is a
// driver that shows nothing wanted, as by the tests.
static bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked == nullptr || driver == nullptr)
        return false;
    size_t length = std::strlen(driver);
    for (const char* p = asked; *p != 0;) {
        const char* end = std::strchr(p, ',');
        size_t tokenLength = end != nullptr ? size_t(end - p) : std::strlen(p);
        if (tokenLength == length && strncasecmp(p, driver, length) == 0)
            return true;
        if (end == nullptr)
            break;
        p = end + 1;
    }
    return false;
}

static void ReportNoDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
        std::fprintf(stderr, "brixolor: no display to show the window on (DISPLAY is not set)\n");
    else
        std::fprintf(stderr,
                     "brixolor: no display to show the window on (DISPLAY %s does not answer)\n",
                     display);
}

void ForgetPresentedSurface(const Surface* surface) {
    if (surface == lastPresented)
        lastPresented = nullptr;
}

uint64_t PresentCopyCount() {
    return presentCopies;
}

void SetWindowEvents(const WindowEvents& handlers) {
    events = handlers;
}

bool OpenWindow(const char* caption, const char* applicationName, bool wantHeadless) {
    // A window without fonts only says so, in a box, before it closes.
    bool fontsOpen = OpenFonts();
    if (wantHeadless) {
        headless = true;
        return fontsOpen;
    }
    // The X class hint (WM_CLASS) of SDL 2.26 comes from this variable; the hint names the
    // application where SDL uses a name elsewhere.
    setenv("SDL_VIDEO_X11_WMCLASS", applicationName, 1);
    SDL_SetHint(SDL_HINT_APP_NAME, applicationName);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "brixolor: cannot open the display: %s\n", SDL_GetError());
        CloseWindow();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !DriverAskedFor(driver)) {
        ReportNoDisplay();
        CloseWindow();
        return false;
    }
    window = SDL_CreateWindow(caption, WindowLeft, WindowTop, WindowWidth, WindowHeight,
                              SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        std::string message = std::string("cannot create the window: ") + SDL_GetError();
        std::fprintf(stderr, "brixolor: %s\n", message.c_str());
        ShowErrorBox(("Brixolor cannot start: " + message + ".").c_str());
        CloseWindow();
        return false;
    }
    if (!fontsOpen) {
        ShowErrorBox("Brixolor cannot start: no font could be opened.");
        CloseWindow();
        return false;
    }
    SDL_StopTextInput(); // on only while the name field has the focus
    displayFd = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        displayFd = ConnectionNumber(info.info.x11.display);
#endif
    headless = false;
    videoReady = true;
    windowShown = false;
    repaintAll = true;
    return true;
}

bool SetWindowIcon(const char* path) {
    if (window == nullptr)
        return false;
    SDL_Surface* icon = SDL_LoadBMP(path);
    if (icon == nullptr)
        return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void CloseWindow() {
    HideNameField();
    lastPresented = nullptr;
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady = false;
    windowShown = false;
    headless = true;
    displayFd = -1;
    CloseFonts();
}

void ShowErrorBox(const char* text) {
    lastErrorBoxText = text;
    // A driver that shows nothing has no one to click the box away: the tests run under one.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || ShowsNothing(SDL_GetCurrentVideoDriver()))
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ErrorBoxTitle, text,
                             windowShown ? window : nullptr);
}

std::string TakeErrorBoxText() {
    std::string text;
    text.swap(lastErrorBoxText);
    return text;
}

void PresentSurface(Surface* backBuffer) {
    if (backBuffer == nullptr)
        return;
    if (!ExpandPicture(backBuffer))
        return;
    Rect whole = {0, 0, std::min(SurfaceWidth(backBuffer), WindowWidth),
                  std::min(SurfaceHeight(backBuffer), WindowHeight)};
    Rect changed = backBuffer->dirty;
    if (repaintAll || backBuffer != lastPresented)
        changed = whole;
    if (fieldChanged || (NameFieldVisible() && !RectEmpty(changed)))
        changed = UniteRects(changed, NameFieldBox());
    changed = IntersectRects(changed, whole);
    ClearDirty(backBuffer);
    lastPresented = backBuffer;
    fieldChanged = false;
    if (RectEmpty(changed))
        return;
    repaintAll = false;
    presentCopies++;
    if (!videoReady)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr)
        return;
    SDL_Rect r = {changed.Left, changed.Top, changed.Right - changed.Left,
                  changed.Bottom - changed.Top};
    SDL_Rect to = r;
    SDL_BlitSurface(backBuffer->pixels, &r, target, &to);
    if (NameFieldVisible()) {
        windowSurface.pixels = target;
        windowSurface.owned = false;
        DrawNameField(&windowSurface);
    }
    if (!windowShown) {
        SDL_ShowWindow(window);
        windowShown = true;
    }
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

// The virtual-key code of a key, 0 for keys the program has no code for.
static int VirtualKey(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z)
        return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9)
        return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return 112 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return 97 + (k - SDLK_KP_1);
    struct Pair {
        SDL_Keycode sdl;
        int vk;
    };
    static const Pair pairs[] = {
        {SDLK_BACKSPACE, KeyBackspace},
        {SDLK_TAB, 9},
        {SDLK_RETURN, KeyEnter},
        {SDLK_KP_ENTER, KeyEnter},
        {SDLK_RETURN2, KeyEnter},
        {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},
        {SDLK_RALT, 18},
        {SDLK_PAUSE, 19},
        {SDLK_CAPSLOCK, 20},
        {SDLK_ESCAPE, 27},
        {SDLK_SPACE, KeySpace},
        {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34},
        {SDLK_END, KeyEnd},
        {SDLK_HOME, KeyHome},
        {SDLK_LEFT, KeyLeft},
        {SDLK_UP, KeyUp},
        {SDLK_RIGHT, KeyRight},
        {SDLK_DOWN, KeyDown},
        {SDLK_PRINTSCREEN, 44},
        {SDLK_INSERT, 45},
        {SDLK_DELETE, KeyDelete},
        {SDLK_LGUI, 91},
        {SDLK_RGUI, 92},
        {SDLK_APPLICATION, 93},
        {SDLK_KP_0, 96},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_SCROLLLOCK, 145},
        {SDLK_SEMICOLON, 186},
        {SDLK_EQUALS, 187},
        {SDLK_COMMA, 188},
        {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191},
        {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, 221},
        {SDLK_QUOTE, 222},
    };
    for (const Pair& pair : pairs) {
        if (pair.sdl == k)
            return pair.vk;
    }
    return 0;
}

static void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (events.OnClose != nullptr)
            events.OnClose();
        else
            QuitEventLoop();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            repaintAll = true;
            if (lastPresented != nullptr)
                PresentSurface(lastPresented);
            break;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (events.OnMouseUp != nullptr)
            events.OnMouseUp(event.button.button, event.button.x, event.button.y);
        break;
    case SDL_KEYDOWN: {
        int key = VirtualKey(event.key.keysym);
        if (NameFieldFocused())
            NameFieldKeyDown(key);
        else if (key != 0 && events.OnKeyDown != nullptr)
            events.OnKeyDown(key);
        break;
    }
    case SDL_KEYUP: {
        int key = VirtualKey(event.key.keysym);
        if (NameFieldFocused() && key != 0 && events.OnNameKeyUp != nullptr)
            events.OnNameKeyUp(key);
        break;
    }
    case SDL_TEXTINPUT:
        if (NameFieldFocused())
            NameFieldType(event.text.text);
        break;
    }
    // What was typed shows at once, over what the window shows.
    if (fieldChanged && lastPresented != nullptr)
        PresentSurface(lastPresented);
}

void QuitEventLoop() {
    quitRequested = true;
}

// Headless: nothing but timers can happen, so the loop sleeps (or, on the virtual clock, jumps)
// to each next tick; it ends when no timer runs.
static void RunHeadlessLoop() {
    while (!quitRequested) {
        bool any = false;
        uint64_t due = NextTimerDue(&any);
        if (!any)
            return;
        uint64_t now = TickCount();
        uint64_t wait = due > now ? due - now : 0;
        if (UsingVirtualClock()) {
            AdvanceClock(wait);
        } else {
            Hold(static_cast<int>(std::min<uint64_t>(wait, INT_MAX)));
            FireDueTimers();
        }
    }
}

// SDL reads the X connection many times over whenever it looks for events, which at the timers'
// 60 ticks a second cost more than everything the menu does. So the loop sleeps on the
// connection itself and asks SDL for events only when it has something to read, when a tick has
// talked to the X server (whose replies may bring events along), when SDL holds events of its
// own, and at least every PumpEveryMs (signals and the screen saver's reset wait for that).
const int PumpEveryMs = 250;
// The timers that ask for ticks faster than ShortestTimerPeriod only redraw. When for IdleAfterMs
// no input has come, no other timer has ticked and no redraw has shown anything new, their ticks
// would show nothing either, so they come every IdleRedrawMs instead: the menu then wakes about
// 10 times a second rather than 60. Anything that happens brings them back to full pace.
const int IdleAfterMs = 250;
const int IdleRedrawMs = 100;

// Sleeps until there may be input, or at most ms; true when there may be.
static bool WaitForInput(int ms) {
    if (displayFd < 0)
        return SDL_WaitEventTimeout(nullptr, ms) != 0;
    pollfd connection = {displayFd, POLLIN, 0};
    return poll(&connection, 1, ms) != 0; // readable, or a signal came
}

// When the next tick should be delivered: fast timers late by the idle pace while idle.
static uint64_t NextWake(bool idle, bool* any) {
    bool anyFast = false, anySlow = false;
    uint64_t fast = NextTimerDue(&anyFast, TimerKind::Fast);
    uint64_t slow = NextTimerDue(&anySlow, TimerKind::Slow);
    if (idle)
        fast += IdleRedrawMs - ShortestTimerPeriod;
    *any = anyFast || anySlow;
    if (!anyFast)
        return slow;
    if (!anySlow)
        return fast;
    return std::min(fast, slow);
}

void RunEventLoop() {
    quitRequested = false;
    if (!videoReady) {
        RunHeadlessLoop();
        return;
    }
    bool lookForEvents = true;
    uint64_t lastLook = 0;
    uint64_t lastActivity = TickCount();
    while (!quitRequested) {
        uint64_t copiesBefore = presentCopies;
        bool anySlow = false;
        bool slowTicks = NextTimerDue(&anySlow, TimerKind::Slow) <= TickCount() && anySlow;
        FireDueTimers();
        if (quitRequested)
            break;
        if (presentCopies != copiesBefore || slowTicks)
            lastActivity = TickCount();
        if (presentCopies != copiesBefore || fieldChanged ||
            SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || TickCount() - lastLook >= PumpEveryMs)
            lookForEvents = true;
        if (lookForEvents) {
            lookForEvents = false;
            copiesBefore = presentCopies;
            SDL_Event event;
            while (!quitRequested && SDL_PollEvent(&event)) {
                HandleEvent(event);
                lastActivity = TickCount();
            }
            lastLook = TickCount();
            lookForEvents = presentCopies != copiesBefore;
            continue;
        }
        bool any = false;
        uint64_t now = TickCount();
        uint64_t due = NextWake(now - lastActivity >= IdleAfterMs, &any);
        if (any && due <= now)
            continue;
        uint64_t wait = any ? std::min<uint64_t>(due - now, PumpEveryMs) : PumpEveryMs;
        lookForEvents = WaitForInput(static_cast<int>(wait));
    }
}
