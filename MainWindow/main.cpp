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

int main() {
    if (!OpenWindow("Brixolor v0.92b", "Brixolor", false))
        return EXIT_FAILURE;
    SetWindowEvents({OnMouseUp, OnKeyDown, CloseMainForm, OnNameKeyUp});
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
