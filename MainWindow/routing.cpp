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

void HandleClick(int x, int y) {
    // While the name prompt waits, the game is over and only the name field takes input.
    if (ProgramEnded || EndPhase == GameEndPhase::AwaitingName)
        return;
    if (RouteMenu(x, y))
        return;
    if (Game.Running && Game.Mode == ModeLines && Inside(LinesBoardArea, x, y))
        SelectCell(x - LinesBoardLeft, y - LinesBoardTop);
    // The combined board takes clicks only while no piece of balls falls.
    if (Game.Running && Game.Mode == ModeCombined && !Game.Paused && !Combined.PieceFromBalls &&
        Inside(CombinedBoardArea, x, y))
        SelectCell(x - CombinedBoardLeft, y - CombinedBoardTop);
    for (const SideButtons& buttons : GameSideButtons) {
        if (RouteSideButtons(buttons, x, y))
            return;
    }
}

void HandleKeyPress(int key) {
    if (ProgramEnded || !Game.Running)
        return;
    // P and the Pause key do what the pause button does, in every game and while paused.
    if (key == KeyP || key == KeyPause) {
        TogglePause();
        return;
    }
    if (Game.Paused)
        return;
    // The combined game's keys steer a piece of balls, one that has room at the top of the well.
    bool steering = Combined.PieceFromBalls && !Combined.PieceHasNoRoom;
    if (Game.Mode != ModeBlocks && !(Game.Mode == ModeCombined && steering))
        return;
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
