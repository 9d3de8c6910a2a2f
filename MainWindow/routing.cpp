// Mouse releases and key presses, routed to the menu, the boards and the side buttons.
#include "MainWindow/MainWindow.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

// The exit, back-to-menu and pause side buttons of one game.
struct SideButtons {
    int32_t mode;
    ClickArea exit, menu, pause;
};

static const SideButtons GameSideButtons[] = {
    {ModeBlocks, BlocksExitButton, BlocksMenuButton, BlocksPauseButton},
    {ModeLines, LinesExitButton, LinesMenuButton, LinesPauseButton},
    {ModeCombined, CombinedExitButton, CombinedMenuButton, CombinedPauseButton},
};

// Returns true when the release closed the window, after which nothing else may run.
static bool RouteMenu(int x, int y) {
    if (Game.Running)
        return false;
    if (Inside(BlocksButton, x, y))
        NewBlocksGame();
    if (Inside(LinesButton, x, y))
        NewLinesGame();
    if (Inside(CombinedButton, x, y))
        NewCombinedGame();
    if (Inside(MenuExitButton, x, y)) {
        ExitProgram();
        return true;
    }
    return false;
}

static bool RouteSideButtons(const SideButtons& buttons, int x, int y) {
    if (!Game.Running || Game.Mode != buttons.mode)
        return false;
    if (Inside(buttons.exit, x, y)) {
        ExitProgram();
        return true;
    }
    if (Inside(buttons.menu, x, y))
        ReturnToMenu();
    if (Inside(buttons.pause, x, y))
        TogglePause();
    return false;
}

// A release on a board cell: window pixel (x, y). The keyboard's cursor acts through here too.
static void RouteBoards(int x, int y) {
    if (Game.Running && Game.Mode == ModeLines && Inside(LinesBoardArea, x, y))
        SelectCell(x - LinesBoardLeft, y - LinesBoardTop);
    // The combined board takes clicks only while no piece of balls falls.
    if (Game.Running && Game.Mode == ModeCombined && !Game.Paused && !Combined.PieceFromBalls &&
        Inside(CombinedBoardArea, x, y))
        SelectCell(x - CombinedBoardLeft, y - CombinedBoardTop);
}

void HandleClick(int x, int y) {
    // While the name prompt waits, the game is over and only the name field takes input.
    if (ProgramEnded || EndPhase == GameEndPhase::AwaitingName)
        return;
    // The mouse puts the board's cursor away until the keyboard is used again.
    Lines.CursorShown = false;
    if (RouteMenu(x, y))
        return;
    RouteBoards(x, y);
    for (const SideButtons& buttons : GameSideButtons) {
        if (RouteSideButtons(buttons, x, y))
            return;
    }
}

// Up and Down move the focus round the four buttons; Enter and Space press the one in focus as a
// click on it would.
static void MenuKey(int key) {
    if (key == KeyUp || key == KeyDown) {
        int step = key == KeyDown ? 1 : MenuButtonCount - 1;
        MenuFocus = (MenuFocus + step) % MenuButtonCount;
        DrawMenu();
        return;
    }
    if (key != KeyEnter && key != KeySpace)
        return;
    const ClickArea& button = MenuButtons[MenuFocus];
    RouteMenu((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
}

// The arrows move the board's cursor; Enter and Space click its cell. They act when a click on
// the board would.
static void BoardKey(int key) {
    switch (key) {
    case KeyLeft:
        MoveCursor(-1, 0);
        return;
    case KeyRight:
        MoveCursor(1, 0);
        return;
    case KeyUp:
        MoveCursor(0, -1);
        return;
    case KeyDown:
        MoveCursor(0, 1);
        return;
    case KeyEnter:
    case KeySpace:
        Lines.CursorShown = true;
        RouteBoards(Lines.BoardLeft + (Lines.CursorX - 1) * CellPixels + CellPixels / 2,
                    Lines.BoardTop + (Lines.CursorY - 1) * CellPixels + CellPixels / 2);
        return;
    }
}

void HandleKeyPress(int key) {
    if (ProgramEnded || EndPhase == GameEndPhase::AwaitingName)
        return;
    if (!Game.Running) {
        MenuKey(key);
        return;
    }
    // P and the Pause key do what the pause button does, in every game and while paused.
    if (key == KeyP || key == KeyPause) {
        TogglePause();
        return;
    }
    // The colour-lines board takes keys while paused, as it takes clicks.
    if (Game.Mode == ModeLines) {
        BoardKey(key);
        return;
    }
    if (Game.Paused)
        return;
    // The combined game's keys steer a piece of balls, one that has room at the top of the well;
    // with none falling they work the board.
    if (Game.Mode == ModeCombined && !Combined.PieceFromBalls) {
        BoardKey(key);
        return;
    }
    bool steering = Combined.PieceFromBalls && !Combined.PieceHasNoRoom;
    if (Game.Mode != ModeBlocks && !(Game.Mode == ModeCombined && steering))
        return;
    if (Game.Mode == ModeCombined && key == KeyEnter)
        key = KeySpace;
    switch (key) {
    case KeyUp:
        RotatePiece();
        break;
    case KeyDown:
        StepDown();
        break;
    case KeyLeft:
        MoveLeft();
        break;
    case KeyRight:
        MoveRight();
        break;
    case KeySpace:
        HardDrop();
        break;
    default:
        return;
    }
    DrawBlocksScreen();
}
