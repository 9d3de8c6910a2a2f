// Brixolor: opens the window, runs its event loop until it closes.
#include "MainWindow/MainWindow.h"

#include "scores/scores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static void OnMouseUp(int, int x, int y) {
    HandleClick(x, y);
}
// While the name field has the focus, it takes the keyboard; P is a letter there, and repeats as
// one. Elsewhere the keys that pause and resume act once a press: held, they would flicker. At
// the menu Enter and Space press a button once a press: a space bar held for the drop as a game
// ended would start the next game.
static void OnKeyDown(int key, bool repeat) {
    if (NameFieldFocused()) {
        NameFieldKeyDown(key);
        return;
    }
    if (repeat && (key == KeyP || key == KeyPause))
        return;
    if (repeat && !Game.Running && (key == KeyEnter || key == KeySpace))
        return;
    HandleKeyPress(key);
}
static void OnKeyUp(int key) {
    if (NameFieldFocused())
        NameFieldKeyUp(key);
}
static void OnTextInput(const char* utf8) {
    if (NameFieldFocused())
        NameFieldType(utf8);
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
    // The window manager's own icon does as well; only a file that is there is worth a word.
    PictureProblem iconProblem;
    if (!SetWindowIcon(IconFile, &iconProblem) && iconProblem.Fault != PictureFault::None &&
        iconProblem.Fault != PictureFault::Missing)
        std::fprintf(stderr, "brixolor: the window's icon %s; the window goes without it\n",
                     PictureAndProblem(IconFile, iconProblem).c_str());
    SetWindowEvents({OnMouseUp, OnKeyDown, OnKeyUp, OnTextInput, ExitProgram, HandleFocusLost});
    if (!StartProgram()) {
        EndProgram();
        CloseWindow();
        WaitForErrorBoxes();
        return EXIT_FAILURE;
    }
    // After the menu shows: looking for controllers takes a while, and a controller already
    // plugged in is reported as plugged in then.
    StartGamepads();
    RunEventLoop();
    EndProgram();
    CloseWindow();
    // The boxes of the session went with the window; one the close showed (a save that failed)
    // is left to be read.
    WaitForErrorBoxes();
    return EXIT_SUCCESS;
}
