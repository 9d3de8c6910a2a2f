// The buttons' looks: the picture button under the pointer lighter, or darker and sunk a pixel
// down-right while a press would click it. A look is drawn over the button's own pixels as the
// screen's picture shows them, kept aside meanwhile, so that every screen's buttons get their
// looks from their pictures, whatever they hold, and the normal look comes back reading no file.
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

// Subtle, so that the label stays as readable as on the picture.
const double HoverLighten = 0.16;
const double PressedDarken = 0.2;
const int PressedShift = 1;

enum class ButtonLook { Normal, Hover, Pressed };

struct ButtonLookShown {
    ButtonLook Look = ButtonLook::Normal;
    ClickArea Button = {0, 0, 0, 0};
    uint64_t OnPicture = 0; // ScreenPicturesDrawn when it was drawn
};

static int pointerX = PointerOffPicture, pointerY = PointerOffPicture;
static ButtonLookShown shown;
// The pixels under the look: the button and the row and column its pressed look is shifted onto.
static Surface* underLook;

void HandleMouseMove(int x, int y) {
    pointerX = x;
    pointerY = y;
}

// The buttons the screen shows now and that a click would press: none while clicks are not taken.
static int ButtonsShown(const ClickArea** buttons) {
    static ClickArea sideButtons[3];
    // The records screen has none, and a watched game's take no click: the watch's marks do.
    if (ProgramEnded || !InputTaken() || RecordsScreen.Shown || Watch.Active)
        return 0;
    if (Game.Running) {
        const GameRules& rules = RulesOf(Game.Mode);
        sideButtons[0] = rules.MenuButton;
        sideButtons[1] = rules.PauseButton;
        sideButtons[2] = rules.ExitButton;
        *buttons = sideButtons;
        return 3;
    }
    if (!MenuShows())
        return 0;
    *buttons = MenuButtons;
    return MenuButtonCount;
}

static ButtonLookShown WantedLook() {
    const ClickArea* buttons = nullptr;
    int count = ButtonsShown(&buttons);
    for (int i = 0; i < count; i++) {
        if (Inside(buttons[i], pointerX, pointerY))
            return {PressCounts() ? ButtonLook::Pressed : ButtonLook::Hover, buttons[i],
                    ScreenPicturesDrawn};
    }
    return {};
}

static bool SameLook(const ButtonLookShown& a, const ButtonLookShown& b) {
    if (a.Look != b.Look)
        return false;
    return a.Look == ButtonLook::Normal ||
           (a.Button.Left == b.Button.Left && a.Button.Top == b.Button.Top &&
            a.Button.Right == b.Button.Right && a.Button.Bottom == b.Button.Bottom);
}

static int ButtonWidth(const ClickArea& button) {
    return button.Right - button.Left + 1;
}
static int ButtonHeight(const ClickArea& button) {
    return button.Bottom - button.Top + 1;
}

// How many pixels of the row, from each side, lie outside the button's rounded corners: a pixel
// whose centre is off the rounded shape keeps the look of what is behind the button.
static int RowInset(const ClickArea& button, int row) {
    double radius = ButtonCornerRadius(button);
    double centreY = row + 0.5;
    double fromCorner = std::max(radius - centreY, centreY - (ButtonHeight(button) - radius));
    if (fromCorner <= 0)
        return 0;
    double inset = radius - std::sqrt(std::max(0.0, radius * radius - fromCorner * fromCorner));
    return static_cast<int>(std::ceil(inset - 0.5));
}

// The kept pixels of the button's shape, tinted, drawn shift pixels right and down of it.
static void DrawTintedButton(const ClickArea& button, int shift, uint32_t towards, double share) {
    for (int row = 0; row < ButtonHeight(button); row++) {
        int inset = RowInset(button, row);
        DrawPartTinted(BackBuffer, button.Left + shift + inset, button.Top + shift + row, underLook,
                       {inset, row, ButtonWidth(button) - inset, row + 1}, towards, share);
    }
}

static void PutBackNormalLook(const ClickArea& button) {
    DrawPart(BackBuffer, button.Left, button.Top, underLook,
             {0, 0, ButtonWidth(button) + PressedShift, ButtonHeight(button) + PressedShift});
}

static void DrawLook(const ButtonLookShown& look) {
    const ClickArea& button = look.Button;
    DrawPart(underLook, 0, 0, BackBuffer,
             {button.Left, button.Top, button.Right + 1 + PressedShift,
              button.Bottom + 1 + PressedShift});
    if (look.Look == ButtonLook::Hover)
        DrawTintedButton(button, 0, ColourWhite, HoverLighten);
    else
        DrawTintedButton(button, PressedShift, ColourBlack, PressedDarken);
}

void DrawButtonLook() {
    if (underLook == nullptr || BackBuffer == nullptr)
        return;
    // A screen's picture drawn since has taken the look away with everything else.
    if (shown.OnPicture != ScreenPicturesDrawn)
        shown = {};
    ButtonLookShown wanted = WantedLook();
    if (SameLook(wanted, shown))
        return;
    if (shown.Look != ButtonLook::Normal)
        PutBackNormalLook(shown.Button);
    if (wanted.Look != ButtonLook::Normal)
        DrawLook(wanted);
    shown = wanted;
}

// Large enough for the largest button of every screen, with its pressed look's shift.
void MakeButtonLookSurface() {
    ReleaseSurface(underLook); // a window made again makes its own
    shown = {};
    pointerX = pointerY = PointerOffPicture;
    int width = 0, height = 0;
    auto fit = [&](const ClickArea& button) {
        width = std::max(width, ButtonWidth(button) + PressedShift);
        height = std::max(height, ButtonHeight(button) + PressedShift);
    };
    for (const ClickArea& button : MenuButtons)
        fit(button);
    for (int32_t mode : {ModeBlocks, ModeLines, ModeCombined}) {
        const GameRules& rules = RulesOf(mode);
        for (const ClickArea& button : {rules.MenuButton, rules.PauseButton, rules.ExitButton})
            fit(button);
    }
    underLook = MakeSurface(width, height);
}

void ReleaseButtonLookSurface() {
    ReleaseSurface(underLook);
    shown = {};
}
