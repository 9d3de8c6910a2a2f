// Brixolor: opens the window, runs its loop until it closes.
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static void OnMouseDown(int, int x, int y) {
    HandleMousePress(x, y);
}
static void OnMouseUp(int, int x, int y) {
    HandleClick(x, y);
}

// The window's icon, drawn with the menu's icons; the game runs on without it.
static const char* const IconFile = "./images/icon.bmp";

static const char* const ApplicationName = "Brixolor";

// `brixolor --error-box TEXT` shows TEXT and ends with status 1, touching no file: the launcher's
// one way to show a player who started the game from a menu why it could not run the game, and
// the game's own way to show a box without waiting on it.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], ErrorBoxOption) == 0) {
        ShowLoneErrorBox(ApplicationName, argc > 2 ? argv[2] : "");
        return EXIT_FAILURE;
    }
    if (!OpenWindow("Brixolor v0.92b", ApplicationName, false)) {
        WaitForErrorBoxes();
        return EXIT_FAILURE;
    }
    SeedRandomFromClock();
    SetWindowEvents({OnMouseDown, OnMouseUp, HandleKeyDown, HandleKeyRelease, HandleTypedText,
                     ExitProgram, HandleFocusLost});
    if (!StartProgram()) {
        EndProgram();
        CloseWindow();
        WaitForErrorBoxes();
        return EXIT_FAILURE;
    }
    // Once the menu shows, which does not wait for it; still before the first event is handled.
    // The window manager's own icon does as well; only a file that is there is worth a word.
    PictureProblem iconProblem;
    if (!SetWindowIcon(IconFile, &iconProblem) && iconProblem.Fault != PictureFault::None &&
        iconProblem.Fault != PictureFault::Missing)
        std::fprintf(stderr, "brixolor: the window's icon %s; the window goes without it\n",
                     PictureAndProblem(IconFile, iconProblem).c_str());
    // After the menu shows: looking for controllers takes a while, and a controller already
    // plugged in is reported as plugged in then.
    StartGamepads();
    RunLoop();
    EndProgram();
    CloseWindow();
    // The boxes of the session went with the window; one the close showed (a save that failed)
    // is left to be read.
    WaitForErrorBoxes();
    return EXIT_SUCCESS;
}
