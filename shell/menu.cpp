// The menu: its picture with a frame round the button in focus. The frame moves over the picture
// as drawn: what it covers is kept aside, so a key at the menu reads no file. It lies outside
// the button, so that the pointer's look of the button and the frame never cover each other.
#include "shell/shell.h"

const ClickArea MenuButtons[MenuButtonCount] = {BlocksButton, LinesButton, CombinedButton,
                                                MenuExitButton};
int MenuFocus = 0;

// The menu's pixels under the frame, and whether the menu's picture is in the back buffer: without
// it the screen stays as it was, with no frame over it.
static Surface* underFrame;
static bool menuDrawn;

// The frame lies round the button's click area, on the panel beside the button's edge.
static Rect FrameBox(int button) {
    const ClickArea& area = MenuButtons[button];
    const int outside = FocusFrameWidth + 1;
    return {area.Left - outside, area.Top - outside, area.Right + 1 + outside,
            area.Bottom + 1 + outside};
}

void MakeMenuSurface() {
    ReleaseSurface(underFrame); // a window made again makes its own
    Rect box = FrameBox(0);
    underFrame = MakeSurface(box.Right - box.Left, box.Bottom - box.Top);
}

void ReleaseMenuSurface() {
    ReleaseSurface(underFrame);
    menuDrawn = false;
}

void FrameMenuFocus() {
    menuDrawn = true;
    Rect box = FrameBox(MenuFocus);
    DrawPart(underFrame, 0, 0, BackBuffer, box);
    DrawFocusFrame(BackBuffer, box);
}

void ShowMenu() {
    MenuFocus = 0;
    menuDrawn = false;
    if (!DrawScreenPicture(ScreenPicture::Menu))
        return;
    FrameMenuFocus();
    WriteResumeLine();
}

// Only the frame's own ring is put back: the button inside may show the pointer's look.
static void LiftFrame() {
    Rect box = FrameBox(MenuFocus);
    const int w = FocusFrameWidth;
    int width = box.Right - box.Left, height = box.Bottom - box.Top;
    const Rect ring[] = {{0, 0, width, w},
                         {0, height - w, width, height},
                         {0, w, w, height - w},
                         {width - w, w, width, height - w}};
    for (const Rect& side : ring)
        DrawPart(BackBuffer, box.Left + side.Left, box.Top + side.Top, underFrame, side);
}

bool MenuShows() {
    return menuDrawn;
}

void MoveMenuFocus(int step) {
    if (menuDrawn)
        LiftFrame();
    MenuFocus = (MenuFocus + step) % MenuButtonCount;
    if (menuDrawn)
        FrameMenuFocus();
}
