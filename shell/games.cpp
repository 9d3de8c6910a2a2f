// The three games behind one table of their rules, and the side buttons' pause and return to the
// menu, which act by it.
#include "shell/shell.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"

static void LeaveCombined() {
    Combined.Countdown = 0;
}

static uint64_t LinesStepDue() {
    return Lines.StepDueAt;
}

static uint64_t CombinedStepDue() {
    return EarlierDue(EarlierDue(Blocks.DropDueAt, Lines.StepDueAt), Combined.CountdownDueAt);
}

static const GameRules BlocksRules = {
    NewBlocksGame,
    BlocksNextDue,
    RunBlocksDue,
    BlocksKey,
    nullptr,
    PauseBlocks,
    ResumeBlocks,
    nullptr,
    DrawBlocksScreen,
    DrawBlocksScores,
    WritePausedLineOverWell,
    BlocksNextDue,
    true,
    BlocksExitButton,
    BlocksMenuButton,
    BlocksPauseButton,
};

static const GameRules LinesRules = {
    NewLinesGame,
    LinesNextDue,
    RunLinesDue,
    LinesKey,
    LinesClick,
    nullptr,
    ResumeLines,
    nullptr,
    DrawBoard,
    DrawLinesScores,
    WritePausedLineOverBoard,
    LinesStepDue,
    false,
    LinesExitButton,
    LinesMenuButton,
    LinesPauseButton,
};

static const GameRules CombinedRules = {
    NewCombinedGame,
    CombinedNextDue,
    RunCombinedDue,
    CombinedKey,
    CombinedClick,
    PauseCombined,
    ResumeCombined,
    LeaveCombined,
    DrawCombinedScreen,
    DrawCombinedScores,
    WritePausedLineOverWell,
    CombinedStepDue,
    true,
    CombinedExitButton,
    CombinedMenuButton,
    CombinedPauseButton,
};

const GameRules& RulesOf(int32_t mode) {
    if (mode == ModeLines)
        return LinesRules;
    if (mode == ModeCombined)
        return CombinedRules;
    return BlocksRules;
}

// Pausing a paused game, or resuming a running one, changes nothing: what the pause keeps of the
// stopped clocks must survive a second call. The table covers the well or the board until the
// resume, when the game is drawn whole again. What is left in sight shows the game as it was
// paused: a turn runs what fell due before it hands over the pause, and draws nothing between.
void PauseGame() {
    if (!Game.Running || Game.Paused)
        return;
    Game.Paused = true;
    SilenceEffects();
    PlayEffect(Effect::Pause);
    Game.PausedAt = Now;
    const GameRules& rules = RulesOf(Game.Mode);
    rules.Draw();
    if (rules.Pause != nullptr)
        rules.Pause();
    rules.DrawTable();
    rules.WritePausedLine();
}

void ResumeGame() {
    if (!Game.Running || !Game.Paused)
        return;
    Game.Paused = false;
    PlayEffect(Effect::Resume);
    Game.PausedMs += Now - Game.PausedAt;
    RulesOf(Game.Mode).Resume();
}

void TogglePause() {
    if (Game.Paused)
        ResumeGame();
    else
        PauseGame();
}

static ScreenPicture ScreenOf(int32_t mode) {
    if (mode == ModeLines)
        return ScreenPicture::Lines;
    if (mode == ModeCombined)
        return ScreenPicture::Combined;
    return ScreenPicture::Blocks;
}

static void RequestFullDrawing(int32_t mode) {
    if (mode != ModeLines)
        RequestFullBlocksRepaint();
    if (mode != ModeBlocks)
        RequestFullBoardRepaint();
    if (mode == ModeCombined)
        CombinedShown.Score.Known = CombinedShown.Countdown.Known = false;
}

// What the table covers is asked for again after the drawing, as the pause asks for it: the
// resume draws the well or the board whole.
void DrawGameAgain(int32_t mode) {
    if (!DrawScreenPicture(ScreenOf(mode)))
        return;
    const GameRules& rules = RulesOf(mode);
    RequestFullDrawing(mode);
    rules.Draw();
    if (!Game.Running || !Game.Paused)
        return;
    RequestFullDrawing(mode);
    rules.DrawTable();
    rules.WritePausedLine();
}

// The game's clocks stop with it: the shell advances only a game that runs. A game left counts
// as played, with its score as it stood, and keeps no recording.
void ReturnToMenu() {
    if (Game.Running)
        CountGameInPlay();
    DropRecording();
    const GameRules& rules = RulesOf(Game.Mode);
    if (rules.Leave != nullptr)
        rules.Leave();
    Game.Running = false;
    Game.Score = 0;
    ShowMenu();
}
