// The shell, above every game: the program's start and end, the loop that hands the game in play
// its time, the routing of clicks and keys, the menu, the pause and the end of a game with its
// table. The games sit below it behind one table of their rules (GameRules); the state and the
// pictures all of them share are in core/core.h.
#pragma once

#include "core/core.h"

// ---- The program ----------------------------------------------------------------------------

// Creates the window's state: loads the pictures (presenting the menu as soon as it is in) and
// the tables, every game's state as at program start. The caller seeds the generator (main from
// the clock, the tests and the replay tool with their own seeds, which a window created again
// keeps going). Returns false when start-up failed.
bool StartProgram();
// Enters a name waiting at the prompt and saves the tables; a second call does nothing.
void EndProgram();
// True from EndProgram until the next StartProgram: nothing draws or acts meanwhile, and the
// loop ends.
extern bool ProgramEnded;

// ---- The loop -------------------------------------------------------------------------------

// Runs the game until it ends. Each turn reads the clock once, runs what has fallen due by then,
// hands the events over, draws what changed, presents once, and sleeps until the next event or
// the next due time.
void RunLoop();
// When the next piece of work falls due (0 for none): the game in play's, the end of the table
// after a game, the end of the name field's quiet time, the end of the sound's notice, or the
// close of the silent sound device.
uint64_t NextDueAt();
// Runs, in time order, everything that falls due by now, each piece at now (Now never goes back).
void AdvanceTo(uint64_t now);
// Draws the game in play where it changed, and presents the back buffer.
void DrawAndPresent();
// The tests' and the replay tool's virtual clock: moves Now on to end one turn at a time, a turn
// at each moment something falls due, as a loop that wakes exactly on time would.
void PassTimeTo(uint64_t end);

// ---- Input ----------------------------------------------------------------------------------

// A mouse button pressed and released at picture pixel (x, y): every button clicks alike. A
// release acts only when its press came while input was taken too; one off the picture
// (PointerOffPicture) only ends the press.
void HandleMousePress(int x, int y);
void HandleClick(int x, int y);
// Clicks and keys are taken: no name prompt waits and no table after a game shows.
bool InputTaken();
// A mouse button is held whose release would act.
bool PressCounts();
// A key pressed (repeat: the auto-repeat of a key held down) and released. While the name field
// waits the keys are its own; at the menu Up and Down move the focus and Enter and Space press
// its button; in a game P and Pause pause and the game takes the rest.
void HandleKeyDown(int key, bool repeat);
void HandleKeyRelease(int key);
void HandleTypedText(const char* utf8);
// The window lost the keyboard focus or was minimised.
void HandleFocusLost();
// Closes the window from inside a handler: runs EndProgram, and the loop ends.
void ExitProgram();

// ---- The games ------------------------------------------------------------------------------

// What the shell knows of a game: how it starts, what falls due next and its running, its keys
// and clicks, its pause, resume and leaving, its drawing, its table, and its side buttons.
struct GameRules {
    void (*Start)();
    uint64_t (*NextDue)(); // 0: nothing falls due
    void (*RunDue)();      // the next piece of what is due by Now
    void (*Key)(int key);
    void (*Click)(int x, int y); // any click while it runs (null: no board)
    void (*Pause)();             // null: the pause stops nothing
    void (*Resume)();
    void (*Leave)(); // back to the menu without a score (null: nothing to do)
    void (*Draw)();  // by difference, the whole screen but its background
    void (*DrawTable)();
    void (*WritePausedLine)();
    bool PausesWhenFocusLost; // it has a clock that would run on unseen
    ClickArea ExitButton, MenuButton, PauseButton;
};
const GameRules& RulesOf(int32_t mode);

// The side buttons. Pausing and resuming each act only once in a row.
void TogglePause();
void PauseGame();
void ResumeGame();
void ReturnToMenu();

// ---- The menu -------------------------------------------------------------------------------

// The menu's four buttons from the top: falling blocks, colour lines, combined, exit.
const int MenuButtonCount = 4;
extern const ClickArea MenuButtons[MenuButtonCount];
// The button that Enter and Space press at the menu; the falling-block game's whenever the menu
// comes back.
extern int MenuFocus;
// Draws the menu anew from its picture, the falling-block game's button in focus.
void ShowMenu();
// The menu as the start has drawn it into the back buffer: the focus framed on its button.
void FrameMenuFocus();
// Moves the focus by step buttons round the four, moving the frame without reading any picture.
void MoveMenuFocus(int step);
// The menu's picture is in the back buffer, its buttons to be seen.
bool MenuShows();
// The menu's own surface is made at the start and let go at the end.
void MakeMenuSurface();
void ReleaseMenuSurface();

// ---- The buttons' looks ---------------------------------------------------------------------

// The picture button under the pointer (the menu's four, a game's side buttons) looks lighter,
// and darker and sunk a pixel down-right while a press would click it on release; only while
// clicks are taken. Each look is drawn from the button's own pixels, which are kept aside so
// that its normal look comes back without reading any picture.
// The pointer moved to picture pixel (x, y), or off the picture (PointerOffPicture).
void HandleMouseMove(int x, int y);
// Draws the look the button under the pointer wants now, by difference; DrawAndPresent calls it.
void DrawButtonLook();
// The surface that keeps a button's pixels is made at the start and let go at the end.
void MakeButtonLookSurface();
void ReleaseButtonLookSurface();
// The colours the pictures write their labels and headings in, for the words written at run time.
const uint32_t LabelTextColour = 0xDAE3F4;
const uint32_t GoldTextColour = 0xECC35D;
// The menu's line of keys under its row of balls, written over the picture once the fonts are
// open; a click on its first entry, "F1 ...", acts as F1.
void WriteMenuKeysLine(Surface* surface);
bool InsideMenuHelpEntry(int x, int y);
// The menu drawn again as it was, its focus kept.
void DrawMenuAgain();

// ---- How to play ----------------------------------------------------------------------------

// F1 shows the how-to-play pages over the whole window: the pages of the game in play, which
// pauses first, or the menu's one page for all three. Not at the name prompt, whose field takes
// the keys. Left, Right and the marks at the panel's foot turn the pages; F1, Escape and a click
// outside the panel close them, and the screen is drawn again, a game still paused.
struct HelpState {
    bool Shows = false;
    int32_t Mode = 0; // the game the pages are of, 0 for the menu's
    int Page = 0;
};
extern HelpState Help;
const HelpBook& HelpBookOf(int32_t mode);
bool HelpShows();
void OpenHelp();
void CloseHelp();
void HelpKey(int key, bool repeat);
void HelpClick(int x, int y);
// A new window shows no pages.
void ResetHelp();
// How many pixels the words of the page drawn last overrun their room (the page's height, a
// line's width, a mark's): 0 when they fit, as every language's words must.
int HelpPageOverrun();
// The panel the pages are written on, and the marks at its foot that turn them.
const ClickArea HelpPanel = {24, 46, 615, 439};
const ClickArea HelpBackMark = {44, 406, 135, 429};
const ClickArea HelpNextMark = {504, 406, 595, 429};
// The game's screen drawn again whole over whatever covered it: its picture, everything the game
// shows, and while paused its table with the paused line.
void DrawGameAgain(int32_t mode);
// ---- The sound's keys -------------------------------------------------------------------------

// M turns the sound off and on, minus and plus set the volume (and turn it on); each is kept in
// the settings file and said in a notice for SoundNoticeMs. False for any other key.
bool SoundKey(int key, bool repeat);
const int SoundNoticeMs = 1500;
// When the notice gives back what it covered (0 while none shows), and that moment's work.
uint64_t SoundNoticeEndsAt();
void HideSoundNotice();
// A window's end takes its notice along.
void ReleaseSoundNotice();

// ---- The end of a game ----------------------------------------------------------------------

// A game that has just ended shows its result: the name prompt, or its table for TableShowMs
// followed by the menu. Called after every event and every step of a game.
void SettleGameEnd();
const int TableShowMs = 2000;
// Whether the table after a game shows: clicks and keys are dropped meanwhile.
bool TableShows();
// Shows the table after the name prompt's Enter, then the menu in TableShowMs.
void ShowTableAfterName();
// When the table gives way to the menu, 0 while none shows; and that moment's work.
uint64_t TableEndsAt();
void EndTable();
// A new window shows no table.
void ResetGameEnd();
