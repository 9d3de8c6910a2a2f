// The present on an X window. SDL's own waits for the X server's answer after every copy, a
// round trip that wakes the game a second time each frame; the game's copy goes out with XFlush
// and the game sleeps on until its next work. At the picture's own size the back buffer goes to
// the window as it is, with no window surface (1.2 MB) between them.
#include "platform/internal.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
static Display* display;
static Window xWindow;
static GC context;
static Visual* visual;
static int depth;
// The window's pixels are laid out otherwise than the game's: SDL presents, as it knows how.
static bool layoutDiffers;

// The window's X connection, window, visual and depth, and a context for the copy, found once.
static bool ReadyToPut(SDL_Window* window) {
    if (context != nullptr || layoutDiffers)
        return context != nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        layoutDiffers = true;
        return false;
    }
    // The pixels go as they lie in memory, XRGB: the window must keep them in the same order.
    Visual* v = attributes.visual;
    layoutDiffers = v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF;
    if (layoutDiffers)
        return false;
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    visual = v;
    depth = attributes.depth;
    XGCValues values = {};
    values.graphics_exposures = False;
    context = XCreateGC(display, xWindow, GCGraphicsExposures, &values);
    return context != nullptr;
}

bool PutOnXWindow(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& r) {
    if (surface->format->BitsPerPixel != 32 || !ReadyToPut(window))
        return false;
    XImage* image =
        XCreateImage(display, visual, depth, ZPixmap, 0, static_cast<char*>(surface->pixels),
                     surface->w, surface->h, 32, surface->pitch);
    if (image == nullptr)
        return false;
    bool fits = image->bits_per_pixel == 32;
    if (fits) {
        XPutImage(display, xWindow, context, image, r.x, r.y, r.x, r.y, r.w, r.h);
        XFlush(display);
    }
    image->data = nullptr; // the surface's pixels stay the surface's
    XDestroyImage(image);
    return fits;
}

void ForgetXWindow() {
    if (context != nullptr)
        XFreeGC(display, context);
    context = nullptr;
    display = nullptr;
    layoutDiffers = false;
}
#else
bool PutOnXWindow(SDL_Window*, SDL_Surface*, const SDL_Rect&) {
    return false;
}

void ForgetXWindow() {}
#endif
