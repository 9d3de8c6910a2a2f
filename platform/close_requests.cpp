// The ways the window is closed from outside besides its close button: the hang-up of the
// terminal it was started from, a request to terminate or interrupt, and the display that goes
// away (as at logout). Each takes the path of the close button, so that what the game keeps at
// its close (a name waiting at the prompt, the score files) is kept; nothing is done in a signal
// handler itself but to note the request and wake the event loop.
#include "platform/internal.h"

#include <SDL_syswm.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

static volatile sig_atomic_t closeSignal;
static volatile sig_atomic_t closeSignalCame;
static int wakePipe[2] = {-1, -1};
static bool displayLost;
// The game's own process: a copy forked from it (a library's helper) shares the display's handler
// and the entries not yet saved, and must not run the close.
static pid_t gameProcess;

void WakeEventLoop() {
    int saved = errno;
    if (wakePipe[1] >= 0) {
        char mark = 1;
        ssize_t ignored = write(wakePipe[1], &mark, 1);
        (void)ignored;
    }
    errno = saved;
}

static void NoteCloseSignal(int number) {
    closeSignal = number;
    closeSignalCame = 1;
    WakeEventLoop();
}

void WatchCloseSignals() {
    // SDL would turn two of the three into its quit event, and not the hang-up; one path for all.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = NoteCloseSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in the event loop ends at once and the loop looks at the request.
    for (int number : {SIGHUP, SIGTERM, SIGINT})
        sigaction(number, &action, nullptr);
}

int CloseSignalWakeFd() {
    return wakePipe[0];
}

bool TakeCloseSignal() {
    if (wakePipe[0] >= 0) {
        char marks[16];
        while (read(wakePipe[0], marks, sizeof marks) > 0) {
        }
    }
    if (closeSignal == 0)
        return false;
    closeSignal = 0;
    return true;
}

bool CloseSignalCame() {
    return closeSignalCame != 0;
}

bool DisplayLost() {
    return displayLost;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib ends the program when it returns from here, so the close is run here, on the display's
// behalf: the game's close touches no display once DisplayLost is set.
static int CloseForLostDisplay(Display*) {
    if (displayLost || getpid() != gameProcess)
        _exit(EXIT_FAILURE);
    displayLost = true;
    std::fprintf(stderr, "brixolor: the connection to the display was lost; closing\n");
    RunCloseHandler();
    EndErrorBoxes(); // any the handler left: the program ends here
    std::fflush(nullptr);
    _exit(EXIT_FAILURE);
}

void WatchDisplayLoss() {
    gameProcess = getpid();
    XSetIOErrorHandler(CloseForLostDisplay);
}
#else
void WatchDisplayLoss() {}
#endif
