// The shell, above every game: the program's start and end, the loop that hands the game in play
// its time, the routing of clicks and keys, the menu, the pause and the end of a game with its
// table. The games sit below it behind one table of their rules (GameRules); the state and the
// pictures all of them share are in core/core.h.
#pragma once

#include "core/core.h"
#include "scores/scores.h"

#include <string>
#include <vector>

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
// Runs, in time order, everything that falls due by now, each piece at now (Now never goes back):
// one turn of the loop.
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
// The press in hand acts no more: its release, if it ever comes, clicks nothing.
void ForgetPress();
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
    // What falls due next that changes the game: all but the bounce of a selected ball, which
    // only moves its picture. A recording keeps these exactly as the loop ran them.
    uint64_t (*NextStepDue)();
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

// ---- The records screen ----------------------------------------------------------------------

// From the menu by F2: the three tables one at a time, each entry with a game to watch marked,
// and the statistics of every kind of game. Left and Right (or a click on a tab) change the table,
// Up and Down move the focus over its entries, Enter (or a click on an entry) watches the game of
// the one in focus; Escape, F2 or a click on Back return to the menu.
struct RecordsScreenState {
    bool Shown = false;
    int Table = 0;      // the kind of game whose table shows, 0 to 2 (the mode less one)
    int FocusEntry = 1; // 1 to TableEntries
    // Which of the table's entries keep a game that can be watched, found as the table shows.
    bool HasGame[TableEntries + 1] = {};
    // Why the game last chosen cannot be watched, shown in place of the keys line; "" for none.
    std::string Problem;
};
extern RecordsScreenState RecordsScreen;
void ShowRecords();
// Shows the table (0 to 2) with the entry in focus and watches its game; the screen says why
// when the game cannot be watched.
void WatchRecordsEntry(int table, int entry);
void LeaveRecords();
void RecordsKey(int key, bool repeat);
void RecordsClick(int x, int y);
// Draws the whole screen into the back buffer, as it stands.
void DrawRecordsScreen();

// Where the records screen's parts lie.
const ClickArea RecordsTabs[3] = {{22, 52, 83, 73}, {86, 52, 147, 73}, {150, 52, 229, 73}};
const int RecordsRowsTop = 84;
const int RecordsRowHeight = 17;
const ClickArea RecordsRowsArea = {20, RecordsRowsTop, 231,
                                   RecordsRowsTop + TableEntries* RecordsRowHeight - 1};
const ClickArea RecordsBackButton = {548, 448, 623, 471};

// ---- The statistics --------------------------------------------------------------------------

// Adds the game in play, as it stands, to the statistics and saves them: called as it ends by its
// rules and as the player leaves it for the menu.
void CountGameInPlay();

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
// open; a click on its first entry, "F1 ...", acts as F1, and one on its second, "F2 ...", as F2.
void WriteMenuKeysLine(Surface* surface);
bool InsideMenuHelpEntry(int x, int y);
bool InsideMenuRecordsEntry(int x, int y);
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
// Whether the table after a game shows: clicks and keys are dropped meanwhile, but for those
// that watch the new entry's game when the table offers it.
bool TableShows();
// Shows the table after the name prompt's Enter, then the menu in TableShowMs; a line under it
// offers the new entry's game, which F2 or a click on the line watches at once.
void ShowTableAfterName();
bool WatchOffered();
void WatchFromTable();
// When the table gives way to the menu, 0 while none shows; and that moment's work.
uint64_t TableEndsAt();
void EndTable();
// A new window shows no table.
void ResetGameEnd();

// ---- Scripts ----------------------------------------------------------------------------------

// The script language that every game is recorded in and the replay tool reads, one command a
// line: seed N (the random generator's state), click X Y [B], key VK, keyup VK, type TEXT, wait MS
// (the clock moved on, each piece of work at its own time), turn MS (the clock moved on in one
// turn of the loop, everything that fell due meanwhile run at the new time, as when the loop wakes
// late), focus (the keyboard's focus lost) and close. Keys go by virtual-key code (KeyOfCode).
// Blank lines and lines starting with '#' are comments.
enum class ScriptCommand { None, Seed, Click, Key, KeyUp, Type, Wait, Turn, Focus, Close, Other };
struct ScriptLine {
    ScriptCommand Command = ScriptCommand::None; // None: a blank line or a comment
    uint64_t Number = 0;                         // seed's state, key's code, wait's and turn's ms
    int X = 0, Y = 0;                            // a click's pixel
    std::string Text;                            // type's text; Other's command word
    int Arguments = 0;                           // words after Other's command word
};
// Reads one line (without its line end). A command the language does not know comes back as Other
// for the caller (the replay tool's dump); a known one with wrong arguments is malformed: false,
// with why in words.
bool ParseScriptLine(const std::string& line, ScriptLine& parsed, std::string& why);
// Plays a line against the game at Now, as the loop hands it over, and draws and presents. A
// click on an exit button and close end the window and start it again as a newly started program
// would; false when it could not be started.
bool PlayScriptLine(const ScriptLine& line);
// How far a line moves the game's clock: a wait's and a turn's milliseconds, else 0. A watcher
// playing a recording at its own pace may play a wait in parts (PassTimeTo(Now + part)); a turn
// is played whole once its time has come.
uint64_t ScriptLineMs(const ScriptLine& line);
// A key's virtual-key code and back; 0 for a key or code the game does not use.
int KeyOfCode(int code);
int CodeOfKey(int key);

// ---- Recordings -------------------------------------------------------------------------------

// Every game is recorded as it is played, in memory, in the script language: a header of comments,
// the generator's state as the game starts, the click that started it (a key that pressed a
// menu button is recorded as a click on it), then every input that reached the game with the time
// between them on the game's clock, and the loop's late turns, up to the end of the game and its
// name entry. Played in a fresh window (the replay tool, or the game rebuilding a kept game) it
// gives the same game.
const char* const RecordingFirstLine = "# brixolor recording 1";
// The last line of a recording stored whole (FinishRecording).
const char* const RecordingLastLine = "# end";
// The game in play's recording so far; "" when no game is recorded.
const std::string& RecordingText();
// The routing's and the loop's hooks: a game started from the menu by a click at (x, y), the
// generator's state just before; an input line that reached the game, written after the time
// that passed since the last line; the loop's turn at now, before it runs what fell due; the
// recording let go (the game left for the menu, or ended without a place in its table).
void BeginRecording(uint64_t randomState, int x, int y);
void RecordInput(const std::string& line);
void RecordLoopTurn(uint64_t now);
void DropRecording();
// The recording as it stands at a close or at the name's entry, its last wait reaching that
// moment and RecordingLastLine after it, let go from the recorder ("" when no game is recorded);
// the game clock's move at a resume.
std::string FinishRecording();
void MoveRecordingClock(uint64_t from, uint64_t to);

// ---- The recordings kept -----------------------------------------------------------------------

// The recording kept with entry place (1 to 20) of the table of mode (ModeBlocks, ModeLines,
// ModeCombined), read from its file beside the score files and checked; false, with problem a
// sentence for the screen (no recording kept, not a plain file, too large, another version,
// damaged), when there is none or it is refused. Reading never follows a link nor waits on a FIFO.
bool EntryRecording(int32_t mode, int place, std::string& text, std::string& problem);
// A recording's text is one the game wrote: this version's first line, the seed, the start's
// click, then only inputs and time. The second form first turns a file's fault into its sentence.
bool CheckRecording(const std::string& text, std::string& problem);
enum class FileFault;
bool CheckRecordingFile(FileFault fault, const std::string& text, std::string& problem);

// The game in play when the window closes is kept (EndProgram); the start finds the newest kept
// game (FindKeptGame), which the menu offers on a line of its own until it resumes or a new game
// of its kind lets it go. KeptGameMode is its mode, 0 for none.
void KeepGameInPlay();
void FindKeptGame();
int32_t KeptGameMode();
// The offer's line under the menu's row of balls, and where a click on it resumes the game.
void WriteResumeLine();
ClickArea ResumeLineArea();
void LetKeptGameGo(int32_t mode);
// Rebuilds the kept game from its recording, headless and at once, and shows it paused at Now.
// False when none is offered or its recording leaves no game in play (the menu then shows).
bool ResumeKeptGame();
// True while a kept game is rebuilt: nothing is drawn or presented.
bool Rebuilding();

// ---- Watching a recorded game -----------------------------------------------------------------

// A table's game played again from its recording on the real screen, at its own speed or faster
// or slower, with pause and step. The recording's input reaches the game as the player's did; the
// player's works the watch alone: Space or P pauses, Right while paused plays on to the next
// input, Up or + goes faster and Down or - slower (x0.25 to x8), Escape or F2 goes back to the
// records screen; a click on the marks under the game does the same. A watched game enters no
// score, counts in no statistics and writes no file.
const int SlowestSpeed = -2; // the speed is two to this power: x0.25
const int FastestSpeed = 3;  // x8
struct WatchState {
    bool Active = false;
    bool PlayingInput = false; // the recording's own input is being handed to the game
    bool Started = false;      // the recording's first click has started the game
    bool Ended = false;        // the game has ended, or the recording has no more to play
    bool Paused = false;
    int Speed = 0;
    std::vector<ScriptLine> Lines;
    size_t Next = 0;          // the line to play next
    uint64_t NextDoneMs = 0;  // how much of its time a wait or turn has played
    uint64_t LastClockMs = 0; // the loop's clock at the last turn
    uint64_t QuarterMs = 0;   // played time below a millisecond at slow speeds, in quarters
    bool MarksShown = false;  // the line and the marks under the game are drawn as they stand
    std::string Name;
    int32_t Score = 0;
};
extern WatchState Watch;
// Starts watching the recording (script text) of an entry: false, with why in words, when it
// holds no game that can be played.
bool StartWatching(const std::string& recording, const std::string& name, int32_t score,
                   std::string& why);
// The loop's turn while watching, at its clock: the watch clock moves on by the time since the
// last turn at the watch's speed, and the recording plays as far as it has come.
void WatchTurn(uint64_t clockMs);
// How long the loop may sleep while watching (-1: until an event).
int WatchSleepMs();
void WatchKey(int key, bool repeat);
void WatchClick(int x, int y);
// The way back: the game left as it stands, the generator seeded anew as a start seeds it, and
// the records screen shown.
void StopWatching();
// Called by the end of a watched game in place of its result.
void WatchedGameEnded();
// The loop's clock runs ahead of the system's by what watched games ran ahead of it: the game's
// clock never goes back.
uint64_t WatchClockLead();
// The line and the marks under the watched game, drawn when they changed.
void DrawWatchMarks();
// Over the key hints at the bottom of every game's screen, below its well and board.
const int WatchMarksTop = 451;
const ClickArea WatchSlowerMark = {408, 456, 433, 475};
const ClickArea WatchPauseMark = {438, 456, 493, 475};
const ClickArea WatchStepMark = {498, 456, 545, 475};
const ClickArea WatchFasterMark = {550, 456, 575, 475};
const ClickArea WatchBackMark = {580, 456, 631, 475};
