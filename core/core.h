// The core below every game: the state every game shares with the time it has reached, the
// pictures and surfaces with the copy of the back buffer to the window, and the screen's layout
// with its click areas. The games include this; the shell (shell/: the loop, the menu, the end of
// a game, main) sits above them all.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- Lines and words of the game's own texts ----------------------------------------------

// The text's lines without their line ends; a last line needs none.
std::vector<std::string> TextLines(const std::string& text);
// The line's words, as spaces, tabs and line ends part them.
std::vector<std::string> LineWords(const std::string& line);

// ---- Game state ---------------------------------------------------------------------------

const int ModeBlocks = 1;
const int ModeLines = 2;
const int ModeCombined = 3;

// What every game shares. Each game start sets it anew by value and then gives it its own values;
// the rest of a game's state lives with the game (blocks/, lines/, combined/).
struct GameState {
    bool Running = false; // a game is in progress
    bool Paused = false;  // it is paused, its high-score table in place of its well or board
    int32_t Mode = 0;     // the game running or last played; 0 before the first one
    int32_t Score = 0;
    // The game has just ended by its own rules (Running cleared): the shell shows its result.
    bool Ended = false;
    // When it started and how long it stood paused, on the game's clock (Now): the statistics
    // count the time it was played.
    uint64_t StartedAt = 0;
    uint64_t PausedAt = 0; // while Paused
    uint64_t PausedMs = 0;
};
extern GameState Game;

// The moment the game has reached, in ms on the loop's clock. The shell hands it on as it runs
// each turn (or, in the tests, a virtual one); the games read it and never a clock.
extern uint64_t Now;
// When a clock's next tick falls after one due at dueAt: one interval on, or a full interval from
// Now when that has gone by already (missed ticks are not made up).
uint64_t NextTickAfter(uint64_t dueAt, int interval);
// The earlier of two due times, where 0 is none.
uint64_t EarlierDue(uint64_t a, uint64_t b);

// The drop's interval at level 1, where every falling-block and combined game starts.
const int DropIntervalAtStart = 1000;

// ---- Random generator ----------------------------------------------------------------------

void SeedRandom(uint64_t state);
void SeedRandomFromClock();
// The generator's state, which SeedRandom sets again: a recording starts from it.
uint64_t RandomState();
// 0 to n - 1 (0 when n <= 0).
int32_t Random(int32_t n);

// ---- Sound effects -------------------------------------------------------------------------

// What the player hears, one effect for each thing that happens; the rows cleared at once rise
// with their number.
enum class Effect {
    Move,
    Turn,
    SoftLanding,
    HardLanding,
    OneRow,
    TwoRows,
    ThreeRows,
    FourRows,
    BallSelected,
    BallBlocked,
    BallArrived,
    LineVanished,
    LastSecond,
    NewBalls,
    BallPiece,
    NewRecord,
    GameOver,
    Pause,
    Resume,
};
const int EffectCount = int(Effect::Resume) + 1;
// The effect of rows cleared by one lock (four for more); none for 0 (false).
bool RowsClearedEffect(int32_t rows, Effect* effect);

// The player's sound: on or off, and the volume in VolumeSteps steps (kept in the settings file).
const int VolumeSteps = 5;
const int DefaultVolume = 3;
struct SoundSettings {
    bool On = true;
    int32_t Volume = DefaultVolume; // 1 to VolumeSteps
};
extern SoundSettings Sound;

// Plays the effect now, in place of the one of its kind still playing, unless the sound is off,
// the game paused (its pause excepted), the window has lost the focus or the effects are held.
// The tests and the replay tool never hear it: their window opens no sound device.
void PlayEffect(Effect effect);
// Holds every effect back while set: a recording watched faster or slower than it was played.
void SetEffectsHeld(bool held);
// The window lost the focus (true) or has it again: what plays stops, and nothing plays meanwhile.
void SetEffectsUnheard(bool unheard);
// Stops what plays.
void SilenceEffects();
// The sound device is closed once SoundIdleMs have passed in silence: when that falls due, 0
// while it is closed; and the closing.
const int SoundIdleMs = 1500;
uint64_t SoundDeviceClosesAt();
void CloseIdleSoundDevice();

// The effect's samples (16-bit mono at SoundRate), synthesised at the first call for it and kept;
// its length in samples, and the voice its kind plays on.
const int16_t* EffectSamples(Effect effect, int* count);
int EffectVoice(Effect effect);

// ---- What the player is told of files -------------------------------------------------------

// The path from the root, for messages: a relative path is taken from the working folder, and the
// folder holding the file is given where it really lies (through any link to it).
std::string FullPath(const char* path);
// A picture's full path and what is wrong with it, in the player's language: "the picture
// /home/ann/images/cell7.bmp is missing".
std::string PictureAndProblem(const char* path, const PictureProblem& problem);

// ---- What the player reads ----------------------------------------------------------------

// The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext does, English when no
// catalogue matches. StartLanguage finds the catalogues beside the program (the build's locale/,
// else the installed locale folder); the tests and the picture generator name their own folder.
void StartLanguage();
void StartLanguageIn(const char* localeFolder);
// A text in the player's language, or the English given when there is no translation.
const char* Translated(const char* english);
// Marks an English text stored before the language is known (a table, a constant): the reader
// hands it to Translated. The `pot` target collects the texts this marks and Translated's.
constexpr const char* English(const char* text) {
    return text;
}
// A text of the table: written in English, read in the player's language.
struct Text {
    const char* InEnglish;
    operator const char*() const { return Translated(InEnglish); }
};
// The language's folder of pictures inside images/ ("ru", "pt_BR"), "" for English.
const std::string& PictureLanguage();
// The picture at path ("./images/linesback.bmp") in the player's language when that folder holds
// one under its name ("./images/de/linesback.bmp"), else path itself.
std::string PictureInLanguage(const char* path);

// Every text the player reads, in one table (core/texts.cpp): each entry is picked up for
// translation as it is written there.
extern const Text VersionText;        // `--version`
extern const Text UsageText;          // `--help`: the usage, the keys and the files
extern const Text UnknownOptionText;  // printf format: the option
extern const Text NameWithoutLogin;   // offered when no login name is known
extern const Text GameOverText;       // printf format: the final score
extern const Text NameNotKeptText;    // printf format: the settings file, the reason
extern const Text MenuKeysText;       // the menu's line of keys under the row of balls
extern const Text PausedText;         // over the well or the board while a game is paused
extern const Text ScoresHeadingText;  // over a table of scores
extern const Text WatchThisGameText;  // under the table after a game, its game to watch
extern const Text PromptLineTexts[3]; // the name prompt's lines, the last just above the field
extern const Text WindowIconText;     // printf format: the icon's path and what is wrong with it
extern const Text NoFontText;         // in a box: the start stops without a font
extern const Text StartStopsText;     // printf format: why the start stops
extern const Text PictureGoneBadText; // printf format: a screen's picture that went bad
extern const Text ScoreNotSavedText;  // printf format: the files that lost it, each with why
extern const Text ScoresNotSavedText; // printf format: the files
extern const Text ScoresNotSavedLineText; // printf format: a file, why: on stderr
extern const Text ScoresLockedText;       // why a save did not happen: another program holds them
// What is wrong with a picture, each a printf format whose first %s is the picture's full path.
extern const Text PictureFineText;
extern const Text PictureMissingText;
extern const Text PictureNotFileText;
extern const Text PictureWrongSizeText; // then its width, height, the expected width, height
extern const Text PictureTooLargeText;  // the same, where the size given is the most allowed
extern const Text PictureUnreadableText;
// The records screen: its title, the three tables' tabs, the statistics' heading, columns and
// rows, the keys line and the way back.
extern const Text RecordsTitleText;
extern const Text RecordsTabTexts[3];
extern const Text StatisticsTitleText;
extern const Text StatisticsColumnTexts[4]; // the three kinds of game, then all three
const int StatisticsRowCount = 11;
extern const Text StatisticsRowTexts[StatisticsRowCount];
extern const Text RecordsKeysText;
extern const Text BackText;
// Watching a recorded game: the line under it (printf formats: the name, the score, then the
// speed's name), the speeds' names from x0.25 to x8, and the marks a click works it by.
extern const Text WatchingText;
extern const Text WatchPausedText;
extern const Text WatchEndedText;
const int WatchSpeedCount = 6;
extern const Text WatchSpeedTexts[WatchSpeedCount];
extern const Text SlowerText;
extern const Text FasterText;
extern const Text PauseMarkText;
extern const Text PlayMarkText;
extern const Text StepMarkText;
// A table's game that cannot be watched: why, after the entry's name (printf format).
extern const Text CannotWatchText;
// The menu's line that offers the game a close left unfinished: printf format, the game's name
// (one of KeptGameNames, by mode) and its score.
extern const Text ResumeLineText;
extern const Text KeptGameNames[4];
// Why a game's recording cannot be played, one sentence each.
extern const Text RecordingMissingText;
extern const Text RecordingNotRegularText;
extern const Text RecordingTooLargeText;
extern const Text RecordingUnreadableText;
extern const Text RecordingOtherVersionText;
extern const Text RecordingDamagedText;
// stderr: a kept game refused, printf format: the file, the sentence.
extern const Text KeptGameRefusedText;
// stderr: the game in play not kept at a close (the folder); the statistics not saved (the file,
// why).
extern const Text GameNotKeptText;
extern const Text StatisticsNotSavedText;

// ---- How to play --------------------------------------------------------------------------

// The how-to-play pages are plain data: each page a title and its lines, each line a heading, a
// paragraph (wrapped to the page's width as it is written) or a line of keys with what they do.
// Their words are kept in English and handed to Translated as they are written.
enum class HelpCap { None, Left, Right, Up, Down, Space, Enter, P, Escape, F1, F11 };
const int HelpCapKinds = 11;
static_assert(static_cast<int>(HelpCap::F11) + 1 == HelpCapKinds, "a key without its words");
// The words on the keys that carry words (indexed by HelpCap; the arrows are drawn).
extern const Text HelpCapTexts[HelpCapKinds];
enum class HelpLineKind { Heading, Paragraph, Keys };
const int HelpCapsInLine = 4;
struct HelpLine {
    HelpLineKind Kind;
    const char* Text;
    HelpCap Caps[HelpCapsInLine]; // a line of keys: its keys, None after the last
};
struct HelpPage {
    const char* Title;
    const HelpLine* Lines;
    int LineCount;
};
struct HelpBook {
    const HelpPage* Pages;
    int PageCount;
};
extern const HelpBook MenuHelp, BlocksHelp, LinesHelp, CombinedHelp;
extern const Text HelpPageNumberText; // printf format: the page, the pages
extern const Text HelpBackText;
extern const Text HelpNextText;
extern const Text HelpCloseText;

// ---- The sound's words ----------------------------------------------------------------------

extern const Text SoundNotKeptText; // printf format: the settings file, the reason
extern const Text SoundOffText;     // shown a moment after M turns the sound off
extern const Text VolumeText;       // printf format: the volume step, the steps

// ---- Pictures and surfaces ----------------------------------------------------------------

// Colour codes 1..7: red, magenta, blue, yellow, light blue, brown, green.
const int ColourCount = 7;

extern Surface* BlockImages[ColourCount + 1]; // index 0 unused
extern Surface* BallImages[ColourCount + 1];  // index 0 unused
extern Surface* CellImage;

extern Surface* BackBuffer;
extern Surface* WellBackSurface;
extern Surface* WellSurface;
extern Surface* PreviewBackSurface;
extern Surface* PreviewSurface;
extern Surface* CounterBackSurface;
extern Surface* CounterSurface;
extern Surface* CountdownBackSurface;
extern Surface* CountdownSurface;
extern Surface* BoardSurface; // the board's part of BackBuffer, from a game's start

// The 19 pictures and the 10 surfaces, in two steps so that the menu can show before the three
// game backgrounds are read: first the blocks, the cell, the balls and the menu, ending with the
// menu's picture in BackBuffer; then the game backgrounds, each checked and the surfaces cut from
// it. On a picture that cannot be loaded each reports its full path and why on stderr and in a box,
// and returns false. The screen pictures are not kept (DrawScreenPicture reads them again).
bool LoadMenuPictures();
bool LoadGameBackgrounds();
enum class ScreenPicture { Menu, Blocks, Lines, Combined };
// Draws the screen's picture whole into BackBuffer, read from its file. A file that has gone bad
// since the start is told on stderr and in a box, and leaves the screen as it was (false): a game
// does not start on it, and a table stays until the menu can be drawn.
bool DrawScreenPicture(ScreenPicture screen);
// How many times a screen's picture has been drawn whole into BackBuffer (the menu's at the start
// included): whatever was drawn over the one before, such as a button's look, is gone.
extern uint64_t ScreenPicturesDrawn;
void ReleasePicturesAndSurfaces();

void PresentBackBuffer();

// ---- Screen layout (top-left corners in BackBuffer) -----------------------------------------

const int WellLeft = 30;
const int WellTop = 40;
const int WellPixelWidth = 200;
const int WellPixelHeight = 400;
const int LinesBoardLeft = 203;
const int LinesBoardTop = 40;
const int CombinedBoardLeft = 247;
const int CombinedBoardTop = 85;
const int BlockPixels = 20; // a well cell
const int CellPixels = 45;  // a board cell
// The size each picture file must have: a block fills a well cell, a ball and the empty cell a
// board cell, the menu and the game backgrounds the window.
const int BlockPictureSize = BlockPixels;
const int BallPictureSize = CellPixels;
const int CellPictureSize = CellPixels;
const int ScreenPictureWidth = WindowWidth;
const int ScreenPictureHeight = WindowHeight;
// The falling-block game's panel: the next-piece preview and the score, level and rows boxes. The
// preview's and the counters' empty backgrounds are cut from the falling-block background here.
const int NextPieceBoxLeft = 270;
const int NextPieceBoxTop = 74;
const int NextPieceBoxWidth = 114;
const int NextPieceBoxHeight = 93; // from 94 rows of the background, squeezed
const int CounterLeft = 270;
const int ScoreCounterTop = 228;
const int LevelCounterTop = 299;
const int RowsCounterTop = 369;
const int CounterBoxWidth = 74;
const int CounterBoxHeight = 13;
// The combined game's countdown, its background cut from the combined background here.
const int CountdownBoxLeft = 376;
const int CountdownBoxTop = 30;
const int CountdownBoxWidth = 74;
const int CountdownBoxHeight = 30; // from 31 rows of the background, squeezed

// ---- Click areas ------------------------------------------------------------------------

// The buttons' click rectangles, inclusive pixel ranges.
struct ClickArea {
    int Left, Top, Right, Bottom;
};
bool Inside(const ClickArea& area, int x, int y);
// Each picture button fills its click area, its corners rounded by this radius: at most
// ButtonCornerMost pixels, and a quarter of the shorter side on a narrow button.
const double ButtonCornerMost = 7.0;
double ButtonCornerRadius(const ClickArea& area);

const ClickArea BlocksButton = {31, 41, 191, 82};
const ClickArea LinesButton = {31, 113, 191, 154};
const ClickArea CombinedButton = {31, 181, 191, 222};
const ClickArea MenuExitButton = {31, 254, 191, 295};
const ClickArea LinesBoardArea = {204, 41, 606, 444};
const ClickArea CombinedBoardArea = {248, 86, 606, 444};
const ClickArea BlocksExitButton = {568, 331, 608, 442};
const ClickArea BlocksMenuButton = {568, 37, 608, 148};
const ClickArea BlocksPauseButton = {568, 185, 608, 296};
const ClickArea LinesExitButton = {51, 398, 163, 438};
const ClickArea LinesMenuButton = {51, 271, 163, 311};
const ClickArea LinesPauseButton = {51, 334, 163, 374};
const ClickArea CombinedExitButton = {589, 18, 614, 73};
const ClickArea CombinedMenuButton = {500, 18, 525, 73};
const ClickArea CombinedPauseButton = {544, 18, 570, 73};

// ---- What the screens share -----------------------------------------------------------------

// What a counter box shows, so that it is written again only when its value changes; a box not
// Known is written at the next drawing.
struct CounterShown {
    bool Known = false;
    int32_t Value = 0;
};
// A number in a counter box at (left, top) of the back buffer, unless the box shows it already:
// the box's empty background with the number written over it in black Verdana Bold 9.
void DrawCounter(CounterShown& shown, int32_t value, int left, int top);

// Text written white over a black copy ShadowOffset pixels right and down, in the surface's font.
const int ShadowOffset = 2;
void WriteShadowed(Surface* surface, int x, int y, const char* text);
// Fills the surface with empty board cells on the 45-pixel grid from its top-left corner: the
// board as it is before any ball, drawn from the cell picture rather than kept.
void DrawEmptyBoard(Surface* board);

// What the keyboard is on, the button in focus at the menu and the cursor cell on a board, is
// framed in this colour, which stands out on the menu's and the board's blues.
const uint32_t FocusColour = 0xFFC830;
const int FocusFrameWidth = 2;
// A frame FocusFrameWidth pixels wide, in FocusColour, just inside the rectangle.
void DrawFocusFrame(Surface* surface, Rect box);
