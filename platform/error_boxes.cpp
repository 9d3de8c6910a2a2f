// The boxes that tell the player of an error, each drawn by a child process that runs this
// program with ErrorBoxOption. A box drawn in the program's own process would hold it until
// clicked away: no close, no signal and no loss of the display could end it meanwhile (SDL waits
// on the box, which it draws in a forked copy of the process). A child leaves the program free:
// it goes on answering, and its close ends the boxes with it.
#include "platform/internal.h"
#include "platform/testing.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A box that shows: its process, which leads a process group of its own, since SDL draws an X
// box in a fork of it and a Wayland one through zenity; and its text.
struct ErrorBox {
    pid_t Process = 0; // 0: none
    std::string Text;
};
// Boxes of different texts at once; past them the text is on stderr alone.
const int MostErrorBoxes = 4;
static ErrorBox boxes[MostErrorBoxes];
static bool watchingChildren;

// A box process that ends wakes the event loop, which reaps it.
static void NoteChildEnded(int) {
    WakeEventLoop();
}

static void WatchChildren() {
    if (watchingChildren)
        return;
    struct sigaction action = {};
    action.sa_handler = NoteChildEnded;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    watchingChildren = true;
}

// Whether the box's process has ended, and is reaped.
static bool Ended(const ErrorBox& box) {
    pid_t result = waitpid(box.Process, nullptr, WNOHANG);
    return result == box.Process || (result < 0 && errno == ECHILD);
}

void ReapErrorBoxes() {
    for (ErrorBox& box : boxes) {
        if (box.Process != 0 && Ended(box))
            box = ErrorBox();
    }
}

void ShowErrorBoxInChild(const char* text) {
    ReapErrorBoxes();
    ErrorBox* unused = nullptr;
    for (ErrorBox& box : boxes) {
        if (box.Process != 0 && box.Text == text)
            return;
        if (box.Process == 0 && unused == nullptr)
            unused = &box;
    }
    if (unused == nullptr)
        return;
    WatchChildren();
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The box's process starts with no signal blocked and the program's own handlers undone.
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    for (int number : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&reset, number);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    // The program has said it on stderr already; the box's process would say it again.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string option = ErrorBoxOption, shown = text;
    char* arguments[] = {program_invocation_name, &option[0], &shown[0], nullptr};
    pid_t process = 0;
    if (posix_spawn(&process, "/proc/self/exe", &files, &attributes, arguments, environ) == 0) {
        unused->Process = process;
        unused->Text = text;
    }
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
}

// Asked to end, a box's process ends at once; one that does not within this time is killed.
const int BoxEndWaitMs = 1000;

static void EndBox(ErrorBox& box) {
    kill(-box.Process, SIGTERM);
    for (int waited = 0; !Ended(box); waited++) {
        if (waited == BoxEndWaitMs)
            kill(-box.Process, SIGKILL);
        usleep(1000);
    }
    box = ErrorBox();
}

void EndErrorBoxes() {
    for (ErrorBox& box : boxes) {
        if (box.Process != 0)
            EndBox(box);
    }
}

static bool AnyErrorBox() {
    for (const ErrorBox& box : boxes) {
        if (box.Process != 0)
            return true;
    }
    return false;
}

// Sleeps on the close signals' wake-up, which a box process that ends rings as well.
const int WaitWithoutWakeMs = 100;

void WaitForErrorBoxes() {
    for (;;) {
        TakeCloseSignal();
        if (CloseSignalCame()) {
            EndErrorBoxes();
            return;
        }
        ReapErrorBoxes();
        if (!AnyErrorBox())
            return;
        pollfd wake = {CloseSignalWakeFd(), POLLIN, 0};
        if (wake.fd >= 0)
            poll(&wake, 1, -1);
        else
            poll(nullptr, 0, WaitWithoutWakeMs);
    }
}
