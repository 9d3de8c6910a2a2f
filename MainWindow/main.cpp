// Brixolor: opens the window, runs its event loop until it closes.
#include "MainWindow/MainWindow.h"

#include "scores/scores.h"

#include <cstdlib>

static void OnMouseUp(int button, int x, int y) {
    FormMouseUp(button, 0, x, y);
}
// While the name field has the focus, it takes the keyboard.
static void OnKeyDown(int key) {
    if (NameFieldFocused())
        NameFieldKeyDown(key);
    else
        FormKeyDown(key, 0);
}
static void OnKeyUp(int key) {
    if (NameFieldFocused())
        PlayerNameKeyUp(key, 0);
}
static void OnTextInput(const char* utf8) {
    if (NameFieldFocused())
        NameFieldType(utf8);
}

int main() {
    if (!OpenWindow("Brixolor v0.92b", "Brixolor", false))
        return EXIT_FAILURE;
    SetWindowEvents({OnMouseUp, OnKeyDown, OnKeyUp, OnTextInput, CloseMainForm});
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
