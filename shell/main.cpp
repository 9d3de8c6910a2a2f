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

static const char* const HelpOption = "--help";
static const char* const VersionOption = "--version";
// An unknown option ends the game as a misused command does.
const int StatusUnknownOption = 2;

// `brixolor --error-box TEXT` shows TEXT and ends with status 1, touching no file: the launcher's
// one way to show a player who started the game from a menu why it could not run the game, and
// the game's own way to show a box without waiting on it. `--help` and `--version` print and end
// before any display is looked for, so they work without one.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], ErrorBoxOption) == 0) {
        ShowLoneErrorBox(ApplicationName, argc > 2 ? argv[2] : "");
        return EXIT_FAILURE;
    }
    if (argc > 1) {
        bool help = std::strcmp(argv[1], HelpOption) == 0;
        bool version = std::strcmp(argv[1], VersionOption) == 0;
        if (help && argc == 2) {
            std::fputs(UsageText, stdout);
            return EXIT_SUCCESS;
        }
        if (version && argc == 2) {
            std::printf("%s\n", VersionText);
            return EXIT_SUCCESS;
        }
        // The first word that is not an option alone.
        std::fprintf(stderr, UnknownOptionText, help || version ? argv[2] : argv[1]);
        return StatusUnknownOption;
    }
    if (!OpenWindow("Brixolor v0.92b", ApplicationName, false)) {
        WaitForErrorBoxes();
        return EXIT_FAILURE;
    }
    SeedRandomFromClock();
    SetWindowEvents({OnMouseDown, OnMouseUp, HandleKeyDown, HandleKeyRelease, HandleTypedText,
                     ExitProgram, HandleFocusLost, HandleMouseMove});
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
