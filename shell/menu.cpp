// The menu: its picture with a frame round the button in focus. The frame moves over the picture
// as drawn: what it covers is kept aside, so a key at the menu reads no file. It lies outside
// the button, so that the pointer's look of the button and the frame never cover each other.
#include "shell/shell.h"

#include <cstring>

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

// The keys line, in the pictures' label colour, centred on the column right of the buttons.
const int MenuKeysCentre = 420;
const int MenuKeysTop = 434;
const int MenuKeysPoints = 9;

static int MenuKeysLeft() {
    const char* keys = MenuKeysText;
    int width = TextWidth(FontVerdana, MenuKeysPoints, keys, static_cast<int>(std::strlen(keys)));
    return MenuKeysCentre - width / 2;
}

void WriteMenuKeysLine(Surface* surface) {
    SetFont(surface, FontVerdana, MenuKeysPoints);
    SetTextColour(surface, LabelTextColour);
    WriteText(surface, MenuKeysLeft(), MenuKeysTop, MenuKeysText);
}

// The line's entries stand apart by a run of spaces: the first is the help's, the second the
// records'.
static bool InsideMenuEntry(int entry, int x, int y) {
    const char* keys = MenuKeysText;
    int start = 0;
    for (int i = 0; i < entry; i++) {
        const char* gap = std::strstr(keys + start, "  ");
        if (gap == nullptr)
            return false;
        start = static_cast<int>(gap - keys) + static_cast<int>(std::strspn(gap, " "));
    }
    const char* gap = std::strstr(keys + start, "  ");
    int end = gap != nullptr ? static_cast<int>(gap - keys) : static_cast<int>(std::strlen(keys));
    int left = MenuKeysLeft() + TextWidth(FontVerdana, MenuKeysPoints, keys, start);
    int right = MenuKeysLeft() + TextWidth(FontVerdana, MenuKeysPoints, keys, end);
    int bottom = MenuKeysTop + TextLineHeight(FontVerdana, MenuKeysPoints);
    return x >= left && x < right && y >= MenuKeysTop && y < bottom;
}

bool InsideMenuHelpEntry(int x, int y) {
    return InsideMenuEntry(0, x, y);
}

bool InsideMenuRecordsEntry(int x, int y) {
    return InsideMenuEntry(1, x, y);
}

static void DrawMenu() {
    menuDrawn = false;
    if (!DrawScreenPicture(ScreenPicture::Menu))
        return;
    WriteMenuKeysLine(BackBuffer);
    FrameMenuFocus();
    WriteResumeLine();
}

void ShowMenu() {
    MenuFocus = 0;
    DrawMenu();
}

void DrawMenuAgain() {
    DrawMenu();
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
