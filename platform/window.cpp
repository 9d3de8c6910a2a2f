// The window: an SDL window with a software surface, created hidden at the desktop's scale and
// shown at the first present; its events mapped to the game's handlers, clicks and the pointer's
// moves to the picture's pixels, typed text included; the present that copies only what changed
// in the back buffer, scaled to the window; and the event loop that sleeps until the next work due
// or event.
#include "platform/internal.h"
#include "platform/testing.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <poll.h>
#include <strings.h>

// Room for the frame a window manager puts around the window (title bar and borders), which is
// not known before the window shows.
const int FrameRoom = 40;
// The Wayland app id: the name of the game's desktop file, brixolor.desktop.
const char* const WaylandAppId = "brixolor";

static bool headless = true;
static bool videoReady;
static SDL_Window* window;
static bool windowShown;
static WindowEvents events;
static uint64_t presentCopies;
static Surface* lastPresented;  // the back buffer the window shows
static bool repaintAll;         // the window lost its content (expose) or shows none yet
static PictureLayout layout;    // where the picture lies on the window now, in its pixels
static bool pictureFillsWindow; // the window is the picture's size: it shows the back buffer as is
static int pixelsPerPoint = 1;  // the compositor's scale: a point of the window in its pixels
static bool onWayland;          // the window is a Wayland surface (not an X window)
// A Wayland window shows the picture through a texture, which the renderer scales to the
// window's pixels (nearest pixel); an X window through its surface.
static SDL_Renderer* renderer;
static SDL_Texture* texture;
// SDL reports a change of the keyboard focus only 200 ms after the X server does, and only when
// it is asked for events then: the loop asks at this time (0: no change waiting).
static uint64_t focusSettlesAt;
const int FocusSettleMs = 250;
static uint64_t handlingAt; // the loop's clock as it hands the events over
// The pointer's pixel of the picture as last passed on (PointerOffPicture off it).
static int pointerX = PointerOffPicture, pointerY = PointerOffPicture;
static int displayFd = -1; // the X connection, when the window is on X
static std::string lastErrorBoxText;
static std::string appName; // the title of the error box and the name its messages start with

bool VideoReady() {
    return videoReady && !DisplayLost();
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

bool WindowSeen() {
    return VideoReady() && !ShowsNothing(SDL_GetCurrentVideoDriver());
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

static bool VariableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

// What one of the display variables says: not set, or the display named does not answer.
static std::string DisplayVariableState(const char* name) {
    if (!VariableSet(name))
        return std::string(name) + " is not set";
    return std::string(name) + " " + std::getenv(name) + " does not answer";
}

static void ReportNoDisplay() {
    std::fprintf(stderr, "brixolor: no display to show the window on (%s, %s)\n",
                 DisplayVariableState("WAYLAND_DISPLAY").c_str(),
                 DisplayVariableState("DISPLAY").c_str());
}

// SDL leaves its error empty on some failures; a message then still gives a reason.
static std::string SdlReason() {
    const char* error = SDL_GetError();
    if (error == nullptr || *error == 0)
        return "the video driver gave no reason";
    return error;
}

// On a Wayland desktop that also offers X (Xwayland), SDL takes X. An X window there is as sharp
// as a Wayland one and starts without OpenGL, as long as the compositor does not scale it: at a
// larger scale it would smooth the X window's pixels, so the window is then made on Wayland. SDL
// lists a scaled output's own pixels as its largest mode, its desktop mode in points; a window
// made to look would load OpenGL.
static bool WaylandScales() {
    if (!VariableSet("WAYLAND_DISPLAY") || !VariableSet("DISPLAY"))
        return false;
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0"); // no title bar needed to look
    bool scales = false;
    if (SDL_VideoInit("wayland") == 0) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); i++) {
            SDL_DisplayMode desktop, largest;
            if (SDL_GetDesktopDisplayMode(i, &desktop) == 0 &&
                SDL_GetDisplayMode(i, 0, &largest) == 0)
                scales = scales || largest.w > desktop.w;
        }
        SDL_VideoQuit();
    }
    SDL_ResetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR);
    return scales;
}

// libwayland writes a line of its own to stderr when it looks for a display without
// XDG_RUNTIME_DIR, ahead of the game's clear message. Without that variable or WAYLAND_DISPLAY
// there is no Wayland display to find, so SDL is given every driver but Wayland to try (and none
// that shows nothing). Returns whether it set the list.
static bool LeaveOutWaylandWithoutItsVariables() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr)
        return false;
    if (VariableSet("WAYLAND_DISPLAY") && VariableSet("XDG_RUNTIME_DIR"))
        return false;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || strcasecmp(name, "wayland") == 0 || ShowsNothing(name))
            continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    }
    if (drivers.empty())
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

bool FontconfigShared() {
    return onWayland;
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

#if defined(SDL_VIDEO_DRIVER_X11)
static Display* XDisplayOf(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}
#endif

// The part of the window's display that panels leave free.
static SDL_Rect UsableArea() {
    SDL_Rect usable = {0, 0, WindowWidth, WindowHeight};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        usable = {0, 0, WindowWidth, WindowHeight};
    return usable;
}

// The window at the scale centred on the usable area, with room for its frame, never above or
// left of it: where it opens when no window manager places it.
static void PlaceScaledWindow(int scale, int* left, int* top) {
    SDL_Rect usable = UsableArea();
    *left = usable.x + std::max(0, (usable.w - WindowWidth * scale - FrameRoom) / 2);
    *top = usable.y + std::max(0, (usable.h - WindowHeight * scale - FrameRoom) / 2);
}

// SDL marks the place it makes an X window at as one the user chose (USPosition), which a window
// manager keeps to: every copy of the game would open at the same place, one over the other.
// Without the mark the window manager places the window as it places any other; with none, the
// window opens where it was made, centred.
static void LeavePlaceToWindowManager() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    long supplied = 0;
    if (XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied) != 0) {
        hints->flags &= ~(USPosition | PPosition);
        XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    }
    XFree(hints);
#endif
}

// The scale the desktop asks for: the environment, else the X resources' Xft.dpi.
static int DesktopScale() {
    const char* xftDpi = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = XDisplayOf(window))
        xftDpi = XGetDefault(display, "Xft", "dpi");
#endif
    SDL_Rect usable = UsableArea();
    return ScaleFromSettings(std::getenv("BRIXOLOR_SCALE"), std::getenv("GDK_SCALE"), xftDpi,
                             usable.w, usable.h);
}

// The picture follows the window's size in pixels: its own at the desktop's scale, the screen's
// when it fills the screen. On Wayland the window is measured in points and the compositor's
// scale makes each point that many pixels on the screen.
static void FollowWindowSize() {
    int points = WindowWidth, pointsDown = WindowHeight;
    SDL_GetWindowSize(window, &points, &pointsDown);
    int width = points, height = pointsDown;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    pictureFillsWindow = width == WindowWidth && height == WindowHeight;
    pixelsPerPoint = std::max(1, points > 0 ? width / points : 1);
    PictureLayout fit = FitPicture(width, height);
    if (fit.Scale != layout.Scale || fit.Left != layout.Left || fit.Top != layout.Top)
        repaintAll = true;
    layout = fit;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether a list of atoms on an X window (its _NET_WM_STATE, the root's _NET_SUPPORTED) holds
// _NET_WM_STATE_FULLSCREEN.
static bool HoldsFullscreenAtom(Display* display, Window xwindow, const char* property) {
    Atom list = XInternAtom(display, property, False);
    Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const long MostAtoms = 1024; // window managers name a few hundred at most
    if (XGetWindowProperty(display, xwindow, list, 0, MostAtoms, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) != Success ||
        data == nullptr)
        return false;
    bool found = false;
    if (type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; i++)
            found = found || atoms[i] == fullscreen;
    }
    XFree(data);
    return found;
}
#endif

// Only a window manager makes an X window fill the screen. SDL would take the screen's size for
// the window's all the same, and draw the picture off centre in the unchanged window: without a
// window manager that offers it, F11 does nothing.
static bool CanFillScreen() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = XDisplayOf(window))
        return HoldsFullscreenAtom(display, DefaultRootWindow(display), "_NET_SUPPORTED");
#endif
    return true;
}

// F11 fills the screen or gives the window back its size, through SDL, which lifts the fixed
// size from the window's hints while it fills the screen.
static void ToggleFullscreen() {
    bool filling = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!filling && !CanFillScreen())
        return;
    SDL_SetWindowFullscreen(window, filling ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

#if defined(SDL_VIDEO_DRIVER_X11)

// The window manager's own fullscreen request (its key or menu) changes the window's state
// without SDL: SDL is told, so that the window's fixed size gives way to the screen's (or comes
// back) and F11 knows which way to go.
static void FollowWindowManagerState(const XEvent& event) {
    if (event.type != PropertyNotify)
        return;
    Display* display = event.xproperty.display;
    if (event.xproperty.atom != XInternAtom(display, "_NET_WM_STATE", False))
        return;
    bool filling = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    bool held = HoldsFullscreenAtom(display, event.xproperty.window, "_NET_WM_STATE");
    if (held != filling)
        SDL_SetWindowFullscreen(window, held ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
#endif

PictureLayout CurrentPictureLayout() {
    return layout;
}

bool OpenWindow(const char* caption, const char* applicationName, bool wantHeadless) {
    appName = applicationName;
    // A write to a pipe whose reader has gone (stderr of a closed terminal) fails rather than
    // killing the program before it has saved.
    signal(SIGPIPE, SIG_IGN);
    if (wantHeadless) {
        headless = true;
        return OpenFonts();
    }
    // Pictures are made and freed whole as the game starts (each file as read, before it is kept
    // as palette indices or converted to the screen's format). glibc would raise its threshold for
    // such blocks to the size of the first one freed and serve later ones from its heap, whose
    // freed holes stay resident; at a fixed threshold each lives in a mapping of its own and goes
    // back to the system when freed.
    const int OwnMappingBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, OwnMappingBytes);
    // The X class hint (WM_CLASS) of SDL 2.26 comes from this variable; the hint names the
    // application where SDL uses a name elsewhere. The Wayland app id names the desktop file
    // (brixolor.desktop), so that the desktop shows the window under the game's name and icon.
    setenv("SDL_VIDEO_X11_WMCLASS", applicationName, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WaylandAppId, 1);
    SDL_SetHint(SDL_HINT_APP_NAME, applicationName);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    WatchCloseSignals();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && WaylandScales())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    bool driversChosen = LeaveOutWaylandWithoutItsVariables();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // None of the drivers that show a window found its display.
        if (driversChosen)
            ReportNoDisplay();
        else
            std::fprintf(stderr, "brixolor: cannot open the display: %s\n", SdlReason().c_str());
        CloseWindow();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !DriverAskedFor(driver)) {
        ReportNoDisplay();
        CloseWindow();
        return false;
    }
    // An X window's surface is shared memory the X server reads, which is all the game needs:
    // SDL would otherwise start OpenGL for it. SDL gives a Wayland window a surface only through
    // OpenGL. There the compositor's scale comes as the window's pixels per point (high DPI),
    // and the desktop's X settings are not read: the compositor applies them already.
    onWayland = driver != nullptr && strcasecmp(driver, "wayland") == 0;
    if (!onWayland)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_HIDDEN | (onWayland ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL centres a window made at no place on its screen.
    window = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              WindowWidth, WindowHeight, flags);
    // The desktop's settings are read through the window; at another scale the window is made
    // again, at its size and place from the start, before anyone sees it.
    int scale = window != nullptr && !onWayland ? DesktopScale() : 1;
    if (scale > 1) {
        int left = 0, top = 0;
        PlaceScaledWindow(scale, &left, &top);
        SDL_DestroyWindow(window);
        window =
            SDL_CreateWindow(caption, left, top, WindowWidth * scale, WindowHeight * scale, flags);
    }
    if (window != nullptr && !onWayland)
        LeavePlaceToWindowManager();
    if (window != nullptr && onWayland) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer != nullptr)
            texture = SDL_CreateTexture(renderer, SurfacePixelFormat, SDL_TEXTUREACCESS_STREAMING,
                                        WindowWidth, WindowHeight);
        if (texture != nullptr) // whole blocks, whatever SDL_RENDER_SCALE_QUALITY says
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    // An X window's surface is made only when the picture is scaled (see PresentSurface).
    bool drawable = window != nullptr && (!onWayland || texture != nullptr);
    if (!drawable) {
        std::string message = "cannot create the window: " + SdlReason();
        std::fprintf(stderr, "brixolor: %s\n", message.c_str());
        ShowErrorBox((appName + " cannot start: " + message + ".").c_str());
        CloseWindow();
        return false;
    }
    SDL_StopTextInput(); // on only while the game asks for typed text
    displayFd = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* display = XDisplayOf(window))
        displayFd = ConnectionNumber(display);
#endif
    WatchDisplayLoss();
    FollowWindowSize();
    // The window manager's changes of the window's state come as X events of their own.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    headless = false;
    videoReady = true;
    windowShown = false;
    repaintAll = true;
    return true;
}

// X refuses the window's icon property for an icon of 2048 x 2048 pixels (BadLength), which ends
// the program: a larger icon than LargestIconSide is never handed over.
bool SetWindowIcon(const char* path, PictureProblem* problem) {
    if (window == nullptr)
        return false;
    SDL_Surface* icon = ReadBmpFile(path, LargestIconSide, LargestIconSide, true, problem);
    if (icon == nullptr)
        return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void CloseWindow() {
    CloseSoundDevice();
    StopTextInput();
    pointerX = pointerY = PointerOffPicture;
    lastPresented = nullptr;
    layout = PictureLayout();
    pixelsPerPoint = 1;
    focusSettlesAt = 0;
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    ForgetXWindow();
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
    onWayland = false;
}

void ShowErrorBox(const char* text) {
    lastErrorBoxText = text;
    // A driver that shows nothing has no one to click the box away: the tests run under one.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || DisplayLost() ||
        ShowsNothing(SDL_GetCurrentVideoDriver()))
        return;
    ShowErrorBoxInChild(text);
}

void ShowLoneErrorBox(const char* applicationName, const char* text) {
    appName = applicationName;
    lastErrorBoxText = text;
    std::fprintf(stderr, "%s\n", text);
    // SDL would turn a request to terminate into an event that no one reads while the box shows.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The box needs the display's connection; without one the message stays on stderr.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    if (!ShowsNothing(SDL_GetCurrentVideoDriver()))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, appName.c_str(), text, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string TakeErrorBoxText() {
    std::string text;
    text.swap(lastErrorBoxText);
    return text;
}

// Copies a rectangle of the picture onto the window's surface, each pixel a block of the
// layout's scale (the nearest pixel: whole blocks; at scale 1 SDL copies plainly).
static void CopyToWindow(SDL_Surface* picture, const Rect& r, SDL_Surface* target) {
    SDL_Rect from = {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    Rect onWindow = PictureRectOnWindow(layout, r);
    SDL_Rect to = {onWindow.Left, onWindow.Top, onWindow.Right - onWindow.Left,
                   onWindow.Bottom - onWindow.Top};
    SDL_BlitScaled(picture, &from, target, &to);
}

static void ShowWindowOnce() {
    if (windowShown)
        return;
    SDL_ShowWindow(window);
    windowShown = true;
}

// The changed rectangle goes into the texture, and the whole picture, at the layout's scale, to
// the window, black around it: a renderer draws every frame whole.
static void PresentThroughTexture(SDL_Surface* picture, const Rect& r) {
    SDL_Rect from = {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    const uint8_t* first = static_cast<const uint8_t*>(picture->pixels) + r.Top * picture->pitch +
                           r.Left * picture->format->BytesPerPixel;
    SDL_UpdateTexture(texture, &from, first, picture->pitch);
    Rect onWindow = PictureRectOnWindow(layout, {0, 0, WindowWidth, WindowHeight});
    SDL_Rect to = {onWindow.Left, onWindow.Top, onWindow.Right - onWindow.Left,
                   onWindow.Bottom - onWindow.Top};
    ShowWindowOnce();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);
}

void PresentSurface(Surface* backBuffer) {
    if (backBuffer == nullptr)
        return;
    bool drawable = VideoReady();
    if (drawable)
        FollowWindowSize();
    Rect whole = {0, 0, std::min(SurfaceWidth(backBuffer), WindowWidth),
                  std::min(SurfaceHeight(backBuffer), WindowHeight)};
    Rect changed = backBuffer->dirty;
    if (repaintAll || backBuffer != lastPresented)
        changed = whole;
    changed = IntersectRects(changed, whole);
    ClearDirty(backBuffer);
    lastPresented = backBuffer;
    if (RectEmpty(changed))
        return;
    bool wholeWindow = repaintAll;
    repaintAll = false;
    presentCopies++;
    if (!drawable)
        return;
    if (texture != nullptr) {
        PresentThroughTexture(backBuffer->pixels, changed);
        return;
    }
    SDL_Rect from = {changed.Left, changed.Top, changed.Right - changed.Left,
                     changed.Bottom - changed.Top};
    if (pictureFillsWindow) {
        ShowWindowOnce();
        if (PutOnXWindow(window, backBuffer->pixels, from))
            return;
    }
    // Scaled, or filling the screen, the picture is drawn into the window's surface first.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr)
        return;
    if (wholeWindow)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    CopyToWindow(backBuffer->pixels, changed, target);
    ShowWindowOnce();
    Rect onWindow =
        wholeWindow ? Rect{0, 0, target->w, target->h} : PictureRectOnWindow(layout, changed);
    SDL_Rect r = {onWindow.Left, onWindow.Top, onWindow.Right - onWindow.Left,
                  onWindow.Bottom - onWindow.Top};
    if (!PutOnXWindow(window, target, r))
        SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

// The virtual-key code of a key, 0 for keys the game has no use for.
static int VirtualKey(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z)
        return 'A' + (k - SDLK_a);
    struct Pair {
        SDL_Keycode sdl;
        int vk;
    };
    static const Pair pairs[] = {
        {SDLK_BACKSPACE, KeyBackspace},
        {SDLK_RETURN, KeyEnter},
        {SDLK_KP_ENTER, KeyEnter},
        {SDLK_RETURN2, KeyEnter},
        {SDLK_PAUSE, KeyPause},
        {SDLK_SPACE, KeySpace},
        {SDLK_END, KeyEnd},
        {SDLK_HOME, KeyHome},
        {SDLK_LEFT, KeyLeft},
        {SDLK_UP, KeyUp},
        {SDLK_RIGHT, KeyRight},
        {SDLK_DOWN, KeyDown},
        {SDLK_DELETE, KeyDelete},
        {SDLK_ESCAPE, KeyEscape},
        {SDLK_F1, KeyF1},
        {SDLK_F2, KeyF2},
        {SDLK_MINUS, KeyMinus},
        {SDLK_KP_MINUS, KeyMinus},
        {SDLK_PLUS, KeyPlus},
        {SDLK_EQUALS, KeyPlus},
        {SDLK_KP_PLUS, KeyPlus},
    };
    for (const Pair& pair : pairs) {
        if (pair.sdl == k)
            return pair.vk;
    }
    return 0;
}

// The picture's pixel under a point of the window, in points as SDL gives it; false, with both
// at PointerOffPicture, on the black around the picture or outside the window.
static bool PicturePointOf(int windowX, int windowY, int* x, int* y) {
    if (WindowPointToPicture(layout, windowX * pixelsPerPoint, windowY * pixelsPerPoint, x, y))
        return true;
    *x = *y = PointerOffPicture;
    return false;
}

// Passes the pointer on when it has reached another pixel of the picture, or left it: the many
// motion events within one pixel mean nothing to the game.
static void FollowPointer(int x, int y) {
    if (x == pointerX && y == pointerY)
        return;
    pointerX = x;
    pointerY = y;
    if (events.OnMouseMove != nullptr)
        events.OnMouseMove(x, y);
}

static void HandleMouseButton(const SDL_MouseButtonEvent& button) {
    int x = 0, y = 0;
    bool onPicture = PicturePointOf(button.x, button.y, &x, &y);
    FollowPointer(x, y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        if (onPicture && events.OnMouseDown != nullptr)
            events.OnMouseDown(button.button, x, y);
        return;
    }
    if (events.OnMouseUp != nullptr)
        events.OnMouseUp(button.button, x, y);
}

static void HandleEvent(const SDL_Event& event) {
    if (!TextInputPasses(event, handlingAt))
        return;
    switch (event.type) {
    case SDL_QUIT:
        RunCloseHandler();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowWindowSize();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            repaintAll = true;
            if (lastPresented != nullptr)
                PresentSurface(lastPresented);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            FollowPointer(PointerOffPicture, PointerOffPicture);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (events.OnFocusLost != nullptr)
                events.OnFocusLost();
            break;
        }
        break;
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWMEVENT: {
        if (event.syswm.msg->subsystem != SDL_SYSWM_X11)
            break;
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == FocusIn || x.type == FocusOut)
            focusSettlesAt = handlingAt + FocusSettleMs;
        FollowWindowManagerState(x);
        break;
    }
#endif
    case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        PicturePointOf(event.motion.x, event.motion.y, &x, &y);
        FollowPointer(x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button);
        break;
    case SDL_KEYDOWN: {
        int key = VirtualKey(event.key.keysym);
        if (event.key.keysym.sym == SDLK_F11) {
            if (event.key.repeat == 0)
                ToggleFullscreen();
        } else if (key != 0 && events.OnKeyDown != nullptr) {
            events.OnKeyDown(key, event.key.repeat != 0);
        }
        break;
    }
    case SDL_KEYUP: {
        int key = VirtualKey(event.key.keysym);
        if (key != 0 && events.OnKeyUp != nullptr)
            events.OnKeyUp(key);
        break;
    }
    case SDL_TEXTINPUT:
        if (events.OnTextInput != nullptr)
            events.OnTextInput(event.text.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleGamepadEvent(event, events);
        break;
    }
}

void RunCloseHandler() {
    if (events.OnClose != nullptr)
        events.OnClose();
}

void DropPendingInput() {
    if (!VideoReady())
        return;
    SDL_PumpEvents();
    // Keys, text, the mouse, game controllers and touch, and nothing of the window's own.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
}

// SDL reads the X connection many times over whenever it looks for events, which at 60 redraws a
// second cost more than the redraws themselves. So the loop sleeps on the connection itself and
// asks SDL for events only when it has something to read, when a present has talked to the X
// server (whose replies may bring events along), when SDL holds events of its own, and at least
// every PumpEveryMs: a signal that comes just before the loop sleeps, and SDL's reset of the
// screen saver (every 30 s), wait for that.
const int PumpEveryMs = 4000;
static bool lookForEvents = true;
static uint64_t lastLook;
static uint64_t copiesAtLastLook;

void HandleWindowEvents(uint64_t now) {
    if (TakeCloseSignal()) {
        RunCloseHandler();
        return;
    }
    ReapErrorBoxes();
    if (!VideoReady())
        return;
    bool focusSettled = focusSettlesAt != 0 && now >= focusSettlesAt;
    if (!lookForEvents && presentCopies == copiesAtLastLook && !focusSettled &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && now - lastLook < PumpEveryMs)
        return;
    if (focusSettled)
        focusSettlesAt = 0;
    handlingAt = now;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    lastLook = now;
    copiesAtLastLook = presentCopies;
    lookForEvents = false;
}

// Sleeps until there may be input or a request to close, or at most ms; true when there may be.
static bool WaitForInput(int ms) {
    if (displayFd < 0)
        return SDL_WaitEventTimeout(nullptr, ms) != 0;
    pollfd watched[] = {{displayFd, POLLIN, 0}, {CloseSignalWakeFd(), POLLIN, 0}};
    return poll(watched, CloseSignalWakeFd() >= 0 ? 2 : 1, ms) != 0; // or a signal came
}

void WaitForWindowEvents(uint64_t now, int timeoutMs) {
    if (!VideoReady()) {
        if (timeoutMs > 0)
            SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    if (presentCopies != copiesAtLastLook || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        lookForEvents = true;
        return;
    }
    uint64_t wait = timeoutMs < 0 ? PumpEveryMs : std::min<uint64_t>(timeoutMs, PumpEveryMs);
    if (focusSettlesAt != 0)
        wait = std::min(wait, focusSettlesAt > now ? focusSettlesAt - now : 0);
    // Controllers speak through no connection the loop can sleep on: SDL reads them when it
    // looks for events, once a display frame.
    const uint64_t GamepadLookMs = 16;
    if (GamepadsOpen())
        wait = std::min(wait, GamepadLookMs);
    lookForEvents = WaitForInput(static_cast<int>(wait)) || GamepadsOpen();
}
