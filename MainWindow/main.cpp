// Brixolor: opens the window, runs its event loop until it closes.
#include "MainWindow/MainWindow.h"

#include "scores/scores.h"

#include <cstdlib>

static void OnMouseUp(int button, int x, int y) {
    FormMouseUp(button, 0, x, y);
}
static void OnKeyDown(int key) {
    FormKeyDown(key, 0);
}
static void OnNameKeyUp(int key) {
    PlayerNameKeyUp(key, 0);
}

// The window's icon, drawn with the menu's icons; the game runs on without it.
static const char* const IconFile = "./images/icon.bmp";

int main() {
    if (!OpenWindow("Brixolor v0.92b", "Brixolor", false))
        return EXIT_FAILURE;
    SetWindowIcon(IconFile);
    SetWindowEvents({OnMouseUp, OnKeyDown, CloseMainForm, OnNameKeyUp, FormFocusLost});
    if (!FormCreate()) {
        FormClose();
        CloseWindow();
        return EXIT_FAILURE;
    }
    RunEventLoop();
    FormClose();
    CloseWindow();
    return EXIT_SUCCESS;
}
