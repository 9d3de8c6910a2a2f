// brixolor-random-player: the real game, headless on the virtual clock, fed a long random stream
// of what a person can do in every state (clicks anywhere, weighted towards the
// buttons and the boards; key presses with auto-repeat bursts; typing, editing and Enter in the
// name field; the window losing the focus; closing and starting the window again; time passing
// so that every clock of a game runs).
// After every event it checks the rules the game promises and stops at the first one broken,
// printing the seed, the event number, the events just before and what broke.
//
//   brixolor-random-player SEED EVENTS         a random stream of EVENTS events
//   brixolor-random-player SEED --games N      a long session: N games of each mode, each played
//                                              to its end; memory is read at game 100 and at the
//                                              end and may not grow by more than 1 MB
//   brixolor-random-player SEED --paced M      M minutes of each mode at a player's pace, with
//                                              the size of the recordings per ten minutes
//
// Memory is the resident size (VmRSS); in a sanitized build, whose own records make the resident
// size creep, it is the game's live heap as the sanitizer counts it, and the resident size is
// printed beside it. A sanitized build also holds freed memory back for its checks: run a long
// session with ASAN_OPTIONS=quarantine_size_mb=1 (the CMake targets do).
//
// The player's choices come from its own generator seeded with SEED; the game's generator is
// seeded with SEED as well, so a run is repeated exactly by the same command line. It works in a
// new temporary folder, which it removes at the end, and starts there without score files.
#include "tests/harness.h"
#include "tests/score_files.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A sanitized build keeps records of its own (the stacks of allocations, freed memory held for
// checks) that make the resident size creep; there the game's own live heap is what must stay flat.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIXOLOR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRIXOLOR_ADDRESS_SANITIZER 1
#endif
#if defined(BRIXOLOR_ADDRESS_SANITIZER)
// The sanitizer runtime's count; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const int ModeCount = 3;
const char* const ModeNames[ModeCount + 1] = {"", "blocks", "lines", "combined"};
// By mode, 1 to 3.
HiScoreTable* const Tables[ModeCount + 1] = {nullptr, &BlocksScores, &LinesScores, &CombinedScores};
const int TopLevel = 10;
const int RowsPerLevelStep = 10;
const int HistoryKept = 12;
const long AllowedGrowthKb = 1024;
const int ReopenEveryGames = 50;
const int RssFirstGame = 2 * ReopenEveryGames; // read right after a new window
// A game of the long session that has not ended after this many events is stuck.
const uint64_t EventsPerGameLimit = 200000;

// ---- The player's own choices -------------------------------------------------------------------

std::mt19937_64 choices;
uint64_t runSeed;

int Pick(int low, int high) { // inclusive
    return std::uniform_int_distribution<int>(low, high)(choices);
}

bool Chance(double p) {
    return std::bernoulli_distribution(p)(choices);
}

// ---- Figures ------------------------------------------------------------------------------------

struct Figures {
    uint64_t Events = 0;
    uint64_t Clicks = 0, Keys = 0, ClockSteps = 0, Typed = 0, FieldKeys = 0;
    uint64_t Started[ModeCount + 1] = {};
    uint64_t Ended[ModeCount + 1] = {};    // by the game's own end
    uint64_t Returned[ModeCount + 1] = {}; // by the back-to-menu button
    uint64_t Prompts = 0, NamesEntered = 0, WatchedFromTable = 0;
    uint64_t WindowsClosed = 0, ClosedByExitButton = 0;
    uint64_t VirtualMs = 0;
    // The recordings: when the game in play started, the longest one seen and the densest of
    // those that cover more than a minute of play.
    uint64_t GameStartedAt = 0;
    size_t LongestRecordingBytes = 0;
    uint64_t LongestRecordingMs = 0;
    double DensestBytesPerTenMinutes = 0;
};

Figures figures;

// ---- Reporting a broken rule --------------------------------------------------------------------

std::deque<std::string> history; // the last events, newest last

void Record(const std::string& event) {
    history.push_back(event);
    if (history.size() > HistoryKept)
        history.pop_front();
}

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "brixolor-random-player: seed %" PRIu64 ", event %" PRIu64 ": %s\n",
                 runSeed, figures.Events, what.c_str());
    std::fprintf(stderr, "  last events, newest last:\n");
    for (const std::string& event : history)
        std::fprintf(stderr, "    %s\n", event.c_str());
    std::fprintf(stderr,
                 "  state: Running=%d Paused=%d InputReady=%d Mode=%d Score=%d Level=%d "
                 "RowsCleared=%d PieceFromBalls=%d Moving=%d\n",
                 Game.Running, Game.Paused, (EndPhase == GameEndPhase::None), Game.Mode, Game.Score,
                 Blocks.Level, Blocks.RowsCleared, Combined.PieceFromBalls, Lines.Moving);
    std::exit(1);
}

void Expect(bool holds, const char* what) {
    if (!holds)
        Broken(what);
}

// ---- The rules checked after every event --------------------------------------------------------

// Set when a falling-block or combined game starts; cleared by a new window, whose Level is 0.
bool levelSet;
// The combined game makes a piece of vanished balls at the top of the well without drawing it;
// the next redraw of the screen tests it against the well. So a new piece on filled cells is
// allowed only until the next redraw is due; a pause stops the redraws, and the resume starts them
// again.

bool IsColour(int32_t c) {
    return c >= 1 && c <= ColourCount;
}

void CheckWell() {
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            Expect(Blocks.Well[x][y] >= 0 && Blocks.Well[x][y] <= ColourCount,
                   "a well cell is not 0 to 7");
    }
}

void CheckBoard() {
    Expect(Lines.BoardSize == 0 || Lines.BoardSize == 8 || Lines.BoardSize == 9,
           "BoardSize is not 0, 8 or 9");
    for (int x = -BoardMargin; x < BoardSpan - BoardMargin; x++) {
        for (int y = -BoardMargin; y < BoardSpan - BoardMargin; y++) {
            int32_t cell = BoardCell(x, y);
            Expect(cell >= 0 && cell <= ColourCount, "a board element is not 0 to 7");
            bool onBoard = x >= 1 && x <= Lines.BoardSize && y >= 1 && y <= Lines.BoardSize;
            Expect(onBoard || cell == 0, "the board's margin holds a ball");
        }
    }
    bool selectionOff = Lines.SelX == 0 && Lines.SelY == 0;
    bool selectionOnBoard = Lines.SelX >= 1 && Lines.SelX <= Lines.BoardSize && Lines.SelY >= 1 &&
                            Lines.SelY <= Lines.BoardSize;
    Expect(selectionOff || selectionOnBoard, "SelX, SelY are neither 0 nor on the board");
    // Only the combined game lets a selected ball vanish; the colour-lines game keeps it.
    if (Game.Running && Game.Mode == ModeLines && Lines.SelX != 0)
        Expect(IsColour(BoardCell(Lines.SelX, Lines.SelY)),
               "the colour-lines selection holds no ball");
    if (Game.Running && (Game.Mode == ModeLines || Game.Mode == ModeCombined)) {
        Expect(Lines.LineLength == (Game.Mode == ModeLines ? 5 : 4),
               "LineLength does not suit the mode");
        Expect(Lines.BoardSize == (Game.Mode == ModeLines ? 9 : 8),
               "BoardSize does not suit the mode");
        for (int k = 1; k <= Lines.LineLength; k++)
            Expect(IsColour(Lines.NextBalls[k]), "a next ball has no colour");
    }
}

// The travelling ball stands on its cell and the rest of its route is free and connected.
void CheckMove() {
    if (!Game.Running || Game.Mode == ModeBlocks)
        return;
    Expect(BallTravels() == Lines.Moving, "the ball's steps do not match Moving");
    if (!Lines.Moving)
        return;
    Expect(Lines.PathLen >= 2 && Lines.PathLen <= PathCells, "the path's length is out of range");
    Expect(Lines.PathPos >= 1 && Lines.PathPos < Lines.PathLen, "the ball is moving past its path");
    Expect(IsColour(BoardCell(Lines.MoveX, Lines.MoveY)),
           "the travelling ball's cell holds no ball");
    if (Lines.PathPos >= 2)
        Expect(Lines.Path[Lines.PathPos].X == Lines.MoveX &&
                   Lines.Path[Lines.PathPos].Y == Lines.MoveY,
               "the travelling ball is off its path");
    int32_t x = Lines.MoveX, y = Lines.MoveY;
    for (int32_t n = Lines.PathPos + 1; n <= Lines.PathLen; n++) {
        PathCell cell = Lines.Path[n];
        Expect(std::abs(cell.X - x) + std::abs(cell.Y - y) == 1, "the path makes a jump");
        Expect(cell.X >= 1 && cell.X <= Lines.BoardSize && cell.Y >= 1 && cell.Y <= Lines.BoardSize,
               "the path leaves the board");
        Expect(BoardCell(cell.X, cell.Y) == 0, "the path runs over a ball");
        x = cell.X;
        y = cell.Y;
    }
}

// Cells 0 to 7, all occupied cells of one colour; returns how many are occupied.
int CheckMatrixColours(const PieceMatrix& matrix, const char* which) {
    int cells = 0;
    int32_t colour = 0;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            int32_t c = matrix.Cells[a][b];
            if (c == 0)
                continue;
            if (!IsColour(c) || (colour != 0 && c != colour))
                Broken(std::string(which) + " holds a cell that is not its one colour");
            colour = c;
            cells++;
        }
    }
    return cells;
}

void CheckFallingPiece() {
    int cells = CheckMatrixColours(Blocks.Piece, "Piece");
    CheckMatrixColours(Blocks.NextPiece, "NextPiece");
    if (Game.Running && Game.Mode == ModeCombined && !Combined.PieceFromBalls)
        Expect(cells == 0, "the combined game holds a piece while none is falling");
    bool falling = Game.Running && (Game.Mode == ModeBlocks ||
                                    (Game.Mode == ModeCombined && Combined.PieceFromBalls));
    if (!falling)
        return;
    if (Game.Mode == ModeBlocks)
        Expect(cells == BlocksPieceCells, "a falling-block piece does not have four cells");
    else
        Expect(cells >= 2 && cells <= MaxPieceCells, "a piece of balls has too few or many cells");
    // The extent, measured here on its own.
    int left = PieceSide + 1, right = 0, top = PieceSide + 1, bottom = 0;
    bool onFilled = false;
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Blocks.Piece.Cells[a][b] == 0)
                continue;
            left = std::min(left, a);
            right = std::max(right, a);
            top = std::min(top, b);
            bottom = std::max(bottom, b);
            int32_t x = Blocks.PieceX + a - 1, y = Blocks.PieceY + b - 1;
            Expect(x >= 1 && x <= WellColumns && y >= 1 && y <= WellRows,
                   "a cell of the falling piece lies outside the well");
            if (Blocks.Well[x][y] != 0)
                onFilled = true;
        }
    }
    Expect(Blocks.PieceBox.BoxLeft == left && Blocks.PieceBox.BoxRight == right &&
               Blocks.PieceBox.BoxTop == top && Blocks.PieceBox.BoxBottom == bottom,
           "PieceBox does not describe Piece");
    if (!onFilled)
        return;
    // A piece of balls made where settled blocks lie ends the game with the step that made it.
    Expect(false, "the falling piece lies on filled cells and the game runs on");
}

void CheckClocks() {
    if (!Game.Running) {
        // Beside a game's end, only the sound's notice and its device keep time at the menu.
        uint64_t due = NextDueAt();
        Expect(due == 0 || TableShows() || due == NameFieldReadyAt() ||
                   due == SoundNoticeEndsAt() || due == SoundDeviceClosesAt(),
               "something falls due while no game runs");
        return;
    }
    Expect(Combined.Countdown >= 0 && Combined.Countdown <= CountdownTicks,
           "the countdown's tick count is out of 0 to 50");
    Expect(NextDueAt() == 0 || NextDueAt() > Now, "work due by now has not run");
    if (DropRuns())
        Expect(Blocks.DropDueAt > Now &&
                   Blocks.DropDueAt - Now <= static_cast<uint64_t>(DropInterval()),
               "the piece does not fall within one interval of the level");
    switch (Game.Mode) {
    case ModeBlocks:
        Expect(DropRuns() == !Game.Paused, "the drop does not follow the pause");
        break;
    case ModeLines:
        Expect(!DropRuns() && !CountdownRuns(),
               "a clock of another game runs in the colour-lines game");
        break;
    case ModeCombined:
        Expect(!(Combined.PieceFromBalls && CountdownRuns()),
               "the countdown runs while a piece falls");
        Expect(!(Lines.Moving && CountdownRuns()), "the countdown runs while a ball travels");
        Expect(!(Lines.Moving && Combined.PieceFromBalls), "a ball travels while a piece falls");
        Expect(Combined.PieceFromBalls || !DropRuns(), "the drop runs while no piece falls");
        if (!Game.Paused) {
            Expect(!Combined.PieceFromBalls || DropRuns(), "a piece of balls does not fall");
            Expect(Combined.PieceFromBalls || Lines.Moving || CountdownRuns(),
                   "the combined game waits without its countdown");
        }
        break;
    default:
        Broken("a game runs without a mode");
    }
}

void CheckState() {
    Expect(Game.Mode >= 0 && Game.Mode <= ModeCount, "Mode is not 0 to 3");
    Expect(!Game.Running || Game.Mode != 0, "a game runs in mode 0");
    Expect(Game.Score >= 0, "Score is negative");
    if (levelSet) {
        Expect(Blocks.Level >= 1 && Blocks.Level <= TopLevel, "Level is not 1 to 10");
        int q = Blocks.RowsCleared / RowsPerLevelStep;
        int expected = 1;
        if (Game.Mode == ModeBlocks) {
            // Level L of the falling-block game lasts 10 x L rows: L + 1 starts at 5 L (L + 1).
            while (expected < TopLevel &&
                   Blocks.RowsCleared >= RowsPerLevelStep / 2 * expected * (expected + 1))
                expected++;
        } else {
            expected = std::min(q + 1, TopLevel);
        }
        if (Game.Mode == ModeBlocks || Game.Mode == ModeCombined)
            Expect(Blocks.Level == expected, "Level does not follow RowsCleared");
    }
    // The name field is shown exactly while a result waits for its name.
    Expect(NameFieldVisible() == (EndPhase == GameEndPhase::AwaitingName),
           "the name field and the end of the game disagree");
    Expect(NameFieldFocused() == NameFieldVisible(), "the shown name field lacks the focus");
    Expect(EndPhase == GameEndPhase::None || !Game.Running, "input is ignored during a game");
    Expect(!HelpShows() || !Game.Running || Game.Paused, "the pages show over a running game");
    Expect(!HelpShows() || (EndPhase == GameEndPhase::None && !TableShows()),
           "the pages show over the name prompt or the table after a game");
}

// UTF-8 of at most 15 characters, each one a byte of Windows-1251.
bool HeldByFiles(const std::string& name) {
    std::string bytes = Utf8ToCp1251(name);
    return bytes.size() <= size_t(NameBytes) && Cp1251ToUtf8(bytes) == name;
}

void CheckTables() {
    Expect(HeldByFiles(NameFieldText()),
           "the name field holds more than 15 characters or one the files cannot hold");
    for (int mode = 1; mode <= ModeCount; mode++) {
        const HiScoreTable& table = *Tables[mode];
        for (int i = 1; i <= TableEntries; i++) {
            Expect(HeldByFiles(EntryNameText(table.Entries[i])),
                   "a name is longer than 15 or holds a character the files cannot");
            // Every table started without files and is changed only by insertions.
            if (i > 1)
                Expect(table.Entries[i].Score <= table.Entries[i - 1].Score,
                       "a table is out of order");
        }
    }
}

void CheckEverything() {
    if (ProgramEnded)
        Broken("the window is closed after an event");
    CheckState();
    CheckClocks();
    CheckWell();
    CheckBoard();
    CheckMove();
    CheckFallingPiece();
    CheckTables();
}

// ---- The window's life --------------------------------------------------------------------------

std::string FileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CreateWindow() {
    if (!StartProgram())
        Broken("the window could not be created");
    levelSet = false;
    Expect(!Game.Running && (EndPhase == GameEndPhase::None) && Game.Mode == 0 && Blocks.Level == 0,
           "a new window is not at the menu");
    Expect(!NameFieldVisible() && NameFieldText().empty(),
           "a new window's name field is not hidden and empty");
    // Nothing of the games played in the window before: as at program start.
    static const BlocksGame freshBlocks;
    static const LinesGame freshLines;
    bool blank = std::memcmp(Blocks.Well, freshBlocks.Well, sizeof Blocks.Well) == 0 &&
                 std::memcmp(Lines.Board, freshLines.Board, sizeof Lines.Board) == 0;
    Expect(blank && CheckMatrixColours(Blocks.Piece, "Piece") == 0 &&
               CheckMatrixColours(Blocks.NextPiece, "NextPiece") == 0 && Blocks.PieceX == 0 &&
               Lines.BoardSize == 0 && Lines.SelX == 0 && !Lines.Moving && Lines.PathLen == 0 &&
               !Combined.PieceFromBalls && Combined.Countdown == 0 && !Combined.FallWasOn,
           "a new window keeps the state of the games played before");
}

// After a close the three files hold exactly the tables, and a new window reads them back.
void AfterClose(const std::string (&tablesBefore)[ModeCount + 1]) {
    figures.WindowsClosed++;
    for (int mode = 1; mode <= ModeCount; mode++) {
        std::string file = FileBytes(ScoreFileNames[mode - 1]);
        if (file.size() != TableFileBytes)
            Broken(std::string(ScoreFileNames[mode - 1]) + " is " + std::to_string(file.size()) +
                   " bytes after the close");
        Expect(file == tablesBefore[mode], "a score file differs from its table after the close");
    }
    CreateWindow();
    for (int mode = 1; mode <= ModeCount; mode++)
        Expect(TableBytes(*Tables[mode]) == tablesBefore[mode],
               "a table read by the new window differs from the one saved");
}

void SnapshotTables(std::string (&tables)[ModeCount + 1]) {
    for (int mode = 1; mode <= ModeCount; mode++)
        tables[mode] = TableBytes(*Tables[mode]);
}

// The name the prompt offers: first the tests' own, then the last one entered, kept in the run's
// folder from one window to the next.
std::string expectedOffer = TestFirstName;

// The name a table keeps from the field's text: without the spaces around it, at most 15
// characters (one byte each in the files), and no space at its end; the name offered when that
// leaves nothing.
std::string NameAsEntered(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return expectedOffer;
    std::string name = Cp1251ToUtf8(Utf8ToCp1251(text.substr(first)).substr(0, NameBytes));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool HasEntry(const HiScoreTable& table, const std::string& name, int32_t score) {
    for (int i = 1; i <= TableEntries; i++) {
        const HiScoreEntry& entry = table.Entries[i];
        if (entry.Score == score && EntryNameText(entry) == name)
            return true;
    }
    return false;
}

// A close while a name is awaited enters the score first, under the name in the field.
void CloseAndReopen() {
    std::string tables[ModeCount + 1];
    SnapshotTables(tables);
    bool awaited = EndPhase == GameEndPhase::AwaitingName;
    int32_t mode = Game.Mode, score = Game.Score;
    std::string name = NameAsEntered(NameFieldText());
    Record("close the window");
    EndProgram();
    figures.Events++;
    if (awaited) {
        Expect(HasEntry(*Tables[mode], name, score) && TableBytes(*Tables[mode]) != tables[mode],
               "the score awaiting its name was lost at the close");
        expectedOffer = name;
        figures.NamesEntered++;
        SnapshotTables(tables);
    }
    AfterClose(tables);
    CheckEverything();
}

// ---- Events -------------------------------------------------------------------------------------

struct Before {
    bool Running;
    int32_t Mode;
    int32_t Score;
    bool Prompt;
    bool Table; // the table after a game showed
    std::string Name;
    std::string Tables[ModeCount + 1];
};

Before TakeBefore() {
    Before before;
    before.Running = Game.Running;
    before.Mode = Game.Mode;
    before.Score = Game.Score;
    before.Prompt = NameFieldVisible();
    before.Table = TableShows();
    before.Name = NameFieldText();
    SnapshotTables(before.Tables);
    return before;
}

// Counts starts and ends, and checks what a click may and may not do.
// A press is a click, or Enter or Space at the menu, which press the button in focus as a click
// on it does.
void AfterEvent(const Before& before, bool wasClick) {
    figures.Events++;
    if (ProgramEnded) {
        figures.ClosedByExitButton++;
        Expect(wasClick && !before.Prompt, "the window closed without an exit button");
        AfterClose(before.Tables);
        CheckEverything();
        return;
    }
    if (!before.Running && Game.Running) {
        Expect(wasClick, "a game started without a click or a menu key");
        figures.Started[Game.Mode]++;
        figures.GameStartedAt = Now;
        if (Game.Mode != ModeLines)
            levelSet = true;
    }
    if (before.Running && !Game.Running) {
        // Only the back-to-menu button ends a game from a click; the games end on keys and ticks.
        if (wasClick) {
            figures.Returned[before.Mode]++;
            Expect(Game.Score == 0 && (EndPhase == GameEndPhase::None),
                   "the back-to-menu button left a score or a prompt");
        } else {
            figures.Ended[before.Mode]++;
        }
        if (NameFieldVisible()) {
            figures.Prompts++;
            Expect(NameFieldText() == expectedOffer,
                   "the prompt does not offer the name entered last");
        }
    }
    size_t recorded = RecordingText().size();
    uint64_t played = Now - figures.GameStartedAt;
    if (recorded > figures.LongestRecordingBytes) {
        figures.LongestRecordingBytes = recorded;
        figures.LongestRecordingMs = played;
    }
    const uint64_t MinuteMs = 60000, TenMinutesMs = 600000;
    if (recorded > 0 && played > MinuteMs)
        figures.DensestBytesPerTenMinutes =
            std::max(figures.DensestBytesPerTenMinutes, double(recorded) * TenMinutesMs / played);
    if (before.Table && wasClick)
        Expect(!Game.Running && Game.Mode == before.Mode, "a click acted while the table showed");
    if (before.Prompt && wasClick)
        Expect(!Game.Running && Game.Mode == before.Mode && Game.Score == before.Score &&
                   NameFieldVisible(),
               "a click acted while the name was awaited");
    CheckEverything();
}

// A point inside the area, or now and then on or just outside its edge.
void PointIn(const ClickArea& area, int& x, int& y) {
    x = Pick(area.Left, area.Right);
    y = Pick(area.Top, area.Bottom);
    if (Chance(0.1))
        x = Chance(0.5) ? area.Left - Pick(0, 1) : area.Right + Pick(0, 1);
    if (Chance(0.1))
        y = Chance(0.5) ? area.Top - Pick(0, 1) : area.Bottom + Pick(0, 1);
}

// Every button and board but the exit and back-to-menu buttons, which only their own chances
// below aim at, so that games last.
const ClickArea OtherAreas[] = {BlocksButton,     LinesButton,        CombinedButton,
                                LinesBoardArea,   CombinedBoardArea,  BlocksPauseButton,
                                LinesPauseButton, CombinedPauseButton};
const int OtherAreaCount = sizeof OtherAreas / sizeof OtherAreas[0];

struct Buttons {
    ClickArea Exit, Menu, Pause, Board;
};

Buttons ButtonsOf(int32_t mode) {
    switch (mode) {
    case ModeBlocks:
        return {BlocksExitButton,
                BlocksMenuButton,
                BlocksPauseButton,
                {WellLeft, WellTop, WellLeft + WellPixelWidth - 1, WellTop + WellPixelHeight - 1}};
    case ModeLines:
        return {LinesExitButton, LinesMenuButton, LinesPauseButton, LinesBoardArea};
    default:
        return {CombinedExitButton, CombinedMenuButton, CombinedPauseButton, CombinedBoardArea};
    }
}

// Where a person would click in this state; the exit buttons rarely, so windows live a while.
void ChooseClickPoint(int& x, int& y, double exitChance) {
    int roll = Pick(0, 999);
    if (roll < 100) {
        x = Pick(-20, WindowWidth + 20);
        y = Pick(-20, WindowHeight + 20);
        return;
    }
    if (roll < 150) {
        PointIn(OtherAreas[Pick(0, OtherAreaCount - 1)], x, y);
        return;
    }
    if (Chance(exitChance)) {
        PointIn(Game.Running ? ButtonsOf(Game.Mode).Exit : MenuExitButton, x, y);
        return;
    }
    if (!Game.Running) {
        const ClickArea starts[] = {BlocksButton, LinesButton, CombinedButton};
        PointIn(starts[Pick(0, 2)], x, y);
        return;
    }
    Buttons buttons = ButtonsOf(Game.Mode);
    int which = Pick(0, 999);
    if (which < 1)
        PointIn(buttons.Menu, x, y);
    else if (which < (Game.Paused ? 300 : 30))
        PointIn(buttons.Pause, x, y);
    else
        PointIn(buttons.Board, x, y);
}

// The pointer moves to each click first, as a mouse's does, so that the buttons' looks follow
// the play and its changes of screen.
void PointAt(int x, int y) {
    bool onPicture = x >= 0 && y >= 0 && x < WindowWidth && y < WindowHeight;
    HandleMouseMove(onPicture ? x : PointerOffPicture, onPicture ? y : PointerOffPicture);
}

// The table after a game offers the new entry's game, which its line or F2 watches: only then
// may a watch begin. The player leaves it at once for the menu, the generator as it was, so that
// the run goes on as its seed says.
void LeaveWatchFromTable(const Before& before) {
    if (!Watch.Active)
        return;
    Expect(before.Table, "a game was watched other than from the table's offer");
    figures.WatchedFromTable++;
    uint64_t state = RandomState();
    StopWatching();
    LeaveRecords();
    SeedRandom(state);
}

void Click(int x, int y) {
    Before before = TakeBefore();
    Record("click " + std::to_string(x) + "," + std::to_string(y));
    figures.Clicks++;
    PointAt(x, y);
    HandleMousePress(x, y);
    HandleClick(x, y);
    LeaveWatchFromTable(before);
    DrawAndPresent();
    AfterEvent(before, true);
}

void RandomClick(double exitChance) {
    int x, y;
    ChooseClickPoint(x, y, exitChance);
    Click(x, y);
}

int RandomKey() {
    const int gameKeys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace};
    int roll = Pick(0, 99);
    if (roll < 75)
        return gameKeys[Pick(0, 4)];
    if (roll < 85)
        return Pick('A', 'Z');
    if (roll < 90)
        return KeyEnter;
    if (roll < 95)
        return Pick('0', '9');
    if (roll < 97)
        return Chance(0.5) ? KeyF1 : KeyEscape;
    return Pick(0, 65535);
}

void PressKeyOnce(int key) {
    Before before = TakeBefore();
    Record("key " + std::to_string(key));
    figures.Keys++;
    int focus = MenuFocus;
    bool atMenu = !before.Running && !before.Prompt && !before.Table && !HelpShows();
    bool menuPress = atMenu && (key == KeyEnter || key == KeySpace);
    // R at the menu resumes the game kept at the last close, paused as it was left.
    int32_t kept = KeptGameMode();
    bool resumeKey = atMenu && key == KeyR && kept != 0;
    HandleKeyDown(key, false);
    LeaveWatchFromTable(before);
    DrawAndPresent();
    if (menuPress)
        Expect(ProgramEnded ? focus == MenuButtonCount - 1 : Game.Running && Game.Mode == focus + 1,
               "Enter or Space at the menu did not press the button in focus");
    if (resumeKey && Game.Running)
        Expect(Game.Mode == kept && Game.Paused, "R resumed another game than the kept one");
    AfterEvent(before, menuPress || resumeKey);
}

void Wait(uint64_t ms) {
    Before before = TakeBefore();
    Record("wait " + std::to_string(ms));
    figures.ClockSteps++;
    figures.VirtualMs += ms;
    PassTimeTo(Now + ms);
    DrawAndPresent();
    AfterEvent(before, false);
}

// The window loses the keyboard focus (another window takes it, or the window is minimised): a
// falling-block or combined game that plays on pauses as its pause button would pause it;
// anything else, the name prompt and a paused game included, stays as it is.
void LoseFocus() {
    Before before = TakeBefore();
    bool wasPaused = Game.Paused;
    Record("the window loses the focus");
    HandleFocusLost();
    bool pauses =
        before.Running && !wasPaused && (before.Mode == ModeBlocks || before.Mode == ModeCombined);
    Expect(Game.Paused == (wasPaused || pauses),
           "a loss of focus did not pause as the button does");
    Expect(Game.Running == before.Running && NameFieldVisible() == before.Prompt,
           "a loss of focus started or ended something");
    AfterEvent(before, false);
}

// A held key repeats; now and then some time passes between the repeats.
void KeyBurst(int key, int repeats) {
    for (int i = 0; i < repeats && !ProgramEnded; i++) {
        PressKeyOnce(key);
        if (i + 1 < repeats && Chance(0.3))
            Wait(static_cast<uint64_t>(Pick(0, 40)));
    }
}

void RandomKeys() {
    int repeats = Chance(0.7) ? 1 : Pick(2, 30);
    KeyBurst(RandomKey(), repeats);
}

// Mostly short steps, as between a person's actions; now and then a long pause.
uint64_t RandomWait() {
    int roll = Pick(0, 999);
    if (roll < 750)
        return static_cast<uint64_t>(Pick(0, 20));
    if (roll < 950)
        return static_cast<uint64_t>(Pick(20, 150));
    if (roll < 995)
        return static_cast<uint64_t>(Pick(150, 1500));
    return static_cast<uint64_t>(Pick(1500, 6000));
}

// ---- A careful player ---------------------------------------------------------------------------
// Now and then the player thinks: it drops the falling piece where it fits best and moves the
// ball that makes the longest run of its colour, so that rows and lines vanish, levels rise and
// results reach the tables.

struct PieceState {
    PieceMatrix Cells;
    int32_t X, Y;
    PieceExtent Box;
};

PieceState SavePiece() {
    return {Blocks.Piece, Blocks.PieceX, Blocks.PieceY, Blocks.PieceBox};
}

void RestorePiece(const PieceState& state) {
    Blocks.Piece = state.Cells;
    Blocks.PieceX = state.X;
    Blocks.PieceY = state.Y;
    Blocks.PieceBox = state.Box;
}

// The well with the piece settled where it stands: completed rows count for it; height, holes
// and bumps against it.
int RateSettledPiece() {
    bool filled[WellColumns + 1][WellRows + 1];
    for (int x = 1; x <= WellColumns; x++) {
        for (int y = 1; y <= WellRows; y++)
            filled[x][y] = Blocks.Well[x][y] != 0;
    }
    for (int a = 1; a <= PieceSide; a++) {
        for (int b = 1; b <= PieceSide; b++) {
            if (Blocks.Piece.Cells[a][b] != 0)
                filled[Blocks.PieceX + a - 1][Blocks.PieceY + b - 1] = true;
        }
    }
    int fullRows = 0;
    for (int y = 1; y <= WellRows; y++) {
        bool full = true;
        for (int x = 1; x <= WellColumns; x++)
            full = full && filled[x][y];
        fullRows += full ? 1 : 0;
    }
    int heights = 0, holes = 0, bumps = 0, previous = -1;
    for (int x = 1; x <= WellColumns; x++) {
        int top = WellRows + 1;
        for (int y = WellRows; y >= 1; y--) {
            if (filled[x][y])
                top = y;
        }
        int height = WellRows + 1 - top;
        for (int y = top + 1; y <= WellRows; y++)
            holes += filled[x][y] ? 0 : 1;
        heights += height;
        if (previous >= 0)
            bumps += std::abs(height - previous);
        previous = height;
    }
    return 760 * fullRows - 510 * heights - 360 * holes - 180 * bumps;
}

struct Drop {
    int Turns, Shift; // quarter turns, then columns (negative: to the left)
};

// Tries every turn and every column the falling piece can reach, with the game's own moves.
Drop BestDrop() {
    const PieceState start = SavePiece();
    Drop best = {0, 0};
    int bestRating = 0;
    bool any = false;
    for (int turns = 0; turns < 4; turns++) {
        for (int direction = -1; direction <= 1; direction += 2) {
            RestorePiece(start);
            for (int t = 0; t < turns; t++)
                RotatePiece();
            for (int steps = 0;; steps++) {
                if (steps > 0) {
                    if (direction < 0 ? !CanMoveLeft() : !CanMoveRight())
                        break;
                    if (direction < 0)
                        MoveLeft();
                    else
                        MoveRight();
                }
                if (steps == 0 && direction > 0)
                    continue; // the place without moves is rated once, going left
                int32_t y = Blocks.PieceY;
                while (CanMoveDown())
                    Blocks.PieceY++;
                int rating = RateSettledPiece();
                Blocks.PieceY = y;
                if (!any || rating > bestRating) {
                    best = {turns, direction * steps};
                    bestRating = rating;
                    any = true;
                }
            }
        }
    }
    RestorePiece(start);
    return best;
}

bool Steering() {
    return Game.Running && !Game.Paused &&
           (Game.Mode == ModeBlocks || (Game.Mode == ModeCombined && Combined.PieceFromBalls));
}

// The keys a person presses for the best drop: turns, moves aside, then the space bar.
void PlannedDrop() {
    Drop drop = BestDrop();
    for (int t = 0; t < drop.Turns && Steering(); t++)
        PressKeyOnce(KeyUp);
    for (int step = 0; step < std::abs(drop.Shift) && Steering(); step++)
        PressKeyOnce(drop.Shift < 0 ? KeyLeft : KeyRight);
    if (Steering())
        PressKeyOnce(KeySpace);
}

bool OnBoard(int x, int y) {
    return x >= 1 && x <= Lines.BoardSize && y >= 1 && y <= Lines.BoardSize;
}

// The run of colour through (x, y) along (dx, dy), counting (x, y), with (skipX, skipY) empty.
int RunThrough(int x, int y, int dx, int dy, int32_t colour, int skipX, int skipY) {
    int run = 1;
    for (int sign = -1; sign <= 1; sign += 2) {
        for (int k = 1;; k++) {
            int cx = x + sign * k * dx, cy = y + sign * k * dy;
            if (!OnBoard(cx, cy) || (cx == skipX && cy == skipY) || BoardCell(cx, cy) != colour)
                break;
            run++;
        }
    }
    return run;
}

struct BallMove {
    int FromX, FromY, ToX, ToY, Run;
};

// The ball and the empty cell it can reach that make the longest run of its colour.
BallMove BestBallMove() {
    const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    BallMove best = {0, 0, 0, 0, 0};
    for (int bx = 1; bx <= Lines.BoardSize; bx++) {
        for (int by = 1; by <= Lines.BoardSize; by++) {
            int32_t colour = BoardCell(bx, by);
            if (colour == 0)
                continue;
            bool reached[MaxBoardSize + 1][MaxBoardSize + 1] = {};
            PathCell queue[MaxBoardSize * MaxBoardSize + 1];
            int head = 0, tail = 0;
            queue[tail++] = {bx, by};
            while (head < tail) {
                PathCell cell = queue[head++];
                const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& step : steps) {
                    int nx = cell.X + step[0], ny = cell.Y + step[1];
                    if (!OnBoard(nx, ny) || reached[nx][ny] || BoardCell(nx, ny) != 0)
                        continue;
                    reached[nx][ny] = true;
                    queue[tail++] = {nx, ny};
                    for (const auto& d : directions) {
                        int run = RunThrough(nx, ny, d[0], d[1], colour, bx, by);
                        if (run > best.Run)
                            best = {bx, by, nx, ny, run};
                    }
                }
            }
        }
    }
    return best;
}

void ClickCell(int x, int y) {
    int left = Game.Mode == ModeLines ? LinesBoardLeft : CombinedBoardLeft;
    int top = Game.Mode == ModeLines ? LinesBoardTop : CombinedBoardTop;
    Click(left + (x - 1) * CellPixels + Pick(1, CellPixels - 1),
          top + (y - 1) * CellPixels + Pick(1, CellPixels - 1));
}

bool MovingBalls() {
    return Game.Running && !Lines.Moving &&
           (Game.Mode == ModeLines ||
            (Game.Mode == ModeCombined && !Game.Paused && !Combined.PieceFromBalls));
}

// Two clicks: the ball, then where it makes its longest run.
void PlannedBallMove() {
    BallMove move = BestBallMove();
    if (move.Run == 0)
        return;
    ClickCell(move.FromX, move.FromY);
    if (MovingBalls() && Lines.SelX == move.FromX && Lines.SelY == move.FromY)
        ClickCell(move.ToX, move.ToY);
}

// Latin, Cyrillic, characters Windows-1251 cannot hold and broken UTF-8.
const char* const TypedPieces[] = {"a",
                                   "Z",
                                   "q",
                                   "7",
                                   " ",
                                   "-",
                                   "_",
                                   ".",
                                   "Anna",
                                   "Bob",
                                   "x",
                                   "Player",
                                   "\xD0\x96",
                                   "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
                                   "\xD1\x91",
                                   "\xD0\x81",
                                   "\xD1\x8F",
                                   "\xE2\x82\xAC",
                                   "\xE2\x84\x96",
                                   "\xE6\xBC\xA2",
                                   "\xF0\x9F\x98\x80",
                                   "\xC3\x9F",
                                   "\xCE\xA9",
                                   "\xFF",
                                   "\xD0",
                                   "\x80\x80",
                                   "\t",
                                   "\x7F",
                                   "ABCDEFGHIJKLMNOPQRST"};
const int TypedPieceCount = sizeof TypedPieces / sizeof TypedPieces[0];

void Type() {
    Before before = TakeBefore();
    std::string text;
    int pieces = Pick(1, 4);
    for (int i = 0; i < pieces; i++)
        text += TypedPieces[Pick(0, TypedPieceCount - 1)];
    Record("type " + std::to_string(text.size()) + " bytes");
    figures.Typed++;
    bool takes = NameFieldTakesKeys();
    HandleTypedText(text.c_str());
    DrawAndPresent();
    AfterEvent(before, false);
    if (!takes)
        Expect(NameFieldText() == before.Name, "the field took typing in its first half second");
}

void EditName() {
    const int editingKeys[] = {KeyBackspace, KeyDelete, KeyLeft, KeyRight, KeyHome, KeyEnd};
    int key = editingKeys[Pick(0, 5)];
    KeyBurst(key, Chance(0.8) ? 1 : Pick(2, 20));
}

// Enter, or another key, released in the name field. Enter settles the result: the entry goes
// into the table of the game that ended, under the first 15 bytes of the field.
void ReleaseKeyInField(int key) {
    Before before = TakeBefore();
    Record("key up " + std::to_string(key));
    figures.FieldKeys++;
    bool takes = NameFieldTakesKeys();
    HandleKeyRelease(key);
    DrawAndPresent();
    AfterEvent(before, false);
    if (key != KeyEnter) {
        Expect(NameFieldVisible(), "a key other than Enter closed the name field");
        return;
    }
    if (!takes) {
        Expect(NameFieldVisible() && TableBytes(*Tables[Game.Mode]) == before.Tables[Game.Mode],
               "Enter in the field's first half second settled the result");
        return;
    }
    Expect(!NameFieldVisible() && (EndPhase == GameEndPhase::None) && Game.Score == 0,
           "Enter did not settle the result");
    figures.NamesEntered++;
    const HiScoreTable& table = *Tables[Game.Mode];
    std::string entered = NameAsEntered(before.Name);
    Expect(HasEntry(table, entered, before.Score),
           "the entered name is not in the table with its score");
    expectedOffer = entered;
    Expect(TableBytes(table) != before.Tables[Game.Mode], "Enter left the table unchanged");
}

// One step of the random stream, chosen by the state the window is in.
void RandomStep() {
    if (NameFieldFocused()) {
        int roll = Pick(0, 99);
        if (roll < 35)
            Type();
        else if (roll < 50)
            EditName();
        else if (roll < 62)
            ReleaseKeyInField(KeyEnter);
        else if (roll < 67)
            ReleaseKeyInField(RandomKey());
        else if (roll < 77)
            RandomClick(0.3);
        else if (roll < 99)
            Wait(RandomWait());
        else
            CloseAndReopen();
        return;
    }
    if (Pick(0, 9999) < 2) {
        CloseAndReopen();
        return;
    }
    if (Pick(0, 999) < 3) {
        LoseFocus();
        return;
    }
    int roll = Pick(0, 999);
    if (Steering()) {
        if (roll < 100)
            RandomClick(0.0005);
        else if (roll < 300)
            PlannedDrop();
        else if (roll < 750)
            RandomKeys();
        else
            Wait(RandomWait());
        return;
    }
    if (roll < 150 && MovingBalls()) {
        PlannedBallMove();
        return;
    }
    if (roll < 450)
        RandomClick(0.0005);
    else if (roll < 600)
        RandomKeys();
    else
        Wait(RandomWait());
}

// ---- The long session ---------------------------------------------------------------------------

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The bytes the game holds allocated, as the sanitizer's allocator counts them; -1 without it.
long LiveHeapKb() {
#if defined(BRIXOLOR_ADDRESS_SANITIZER)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return -1;
#endif
}

struct Memory {
    long ResidentKb, LiveHeapKb;
};

Memory MeasureMemory() {
    return {ResidentKb(), LiveHeapKb()};
}

void ClickCentre(const ClickArea& area) {
    Click((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

// A click on a random ball, or with a ball selected mostly on a random empty cell, as a person
// who wants the board full soon would click; a ball walled in is given up now and then.
void ClickBoardCell() {
    bool wantBall = Lines.SelX == 0 || BoardCell(Lines.SelX, Lines.SelY) == 0 || Chance(0.3);
    for (int tries = 0; tries < 200; tries++) {
        int x = Pick(1, Lines.BoardSize), y = Pick(1, Lines.BoardSize);
        if ((BoardCell(x, y) != 0) == wantBall) {
            ClickCell(x, y);
            return;
        }
    }
    ClickCell(Pick(1, Lines.BoardSize), Pick(1, Lines.BoardSize));
}

// Plays until the game ends: mostly hard drops and board clicks, with some of everything else;
// with skill, some of the drops and moves are the careful player's. How-to-play pages a random key
// opened are closed, and a paused game resumed.
void PlayToTheEnd(double skill) {
    uint64_t startEvents = figures.Events;
    while (Game.Running) {
        if (figures.Events - startEvents > EventsPerGameLimit)
            Broken("a game of the long session does not end");
        int roll = Pick(0, 99);
        if (HelpShows()) {
            PressKeyOnce(Chance(0.5) ? KeyEscape : KeyF1);
        } else if (Game.Paused) {
            ClickCentre(ButtonsOf(Game.Mode).Pause);
        } else if (roll < 2) {
            ClickCentre(ButtonsOf(Game.Mode).Pause);
        } else if (roll < 12) {
            Wait(RandomWait());
        } else if (Steering()) {
            if (Chance(skill))
                PlannedDrop();
            else
                PressKeyOnce(Chance(0.7) ? KeySpace : RandomKey());
        } else if (Lines.Moving) {
            Wait(static_cast<uint64_t>(Pick(25, 500)));
        } else if (Chance(skill)) {
            PlannedBallMove();
        } else {
            ClickBoardCell();
        }
    }
}

void EnterName() {
    if (!NameFieldFocused())
        return;
    Wait(NameFieldQuietMs);
    if (Chance(0.5))
        Type();
    ReleaseKeyInField(KeyEnter);
}

int LongSession(uint64_t gamesOfEachMode) {
    const ClickArea starts[ModeCount + 1] = {{}, BlocksButton, LinesButton, CombinedButton};
    Memory first = {-1, -1};
    uint64_t games = gamesOfEachMode * ModeCount;
    for (uint64_t game = 1; game <= games; game++) {
        int32_t mode = static_cast<int32_t>((game - 1) % ModeCount) + 1;
        ClickCentre(starts[mode]);
        Expect(Game.Running && Game.Mode == mode, "the menu button did not start its game");
        const double skills[] = {0.0, 0.2, 0.6};
        PlayToTheEnd(skills[Pick(0, 2)]);
        EnterName();
        if (TableShows())
            Wait(TableShowMs);
        if (game % ReopenEveryGames == 0)
            CloseAndReopen();
        if (game == RssFirstGame)
            first = MeasureMemory();
    }
    if (games < static_cast<uint64_t>(RssFirstGame))
        return 0;
    // Both figures are read in a window just opened: the board surfaces' sizes and the name
    // field's text differ from game to game, but not between two new windows.
    if (games % ReopenEveryGames != 0)
        CloseAndReopen();
    Memory last = MeasureMemory();
    long residentGrowth = last.ResidentKb - first.ResidentKb;
    long heapGrowth = last.LiveHeapKb - first.LiveHeapKb;
    std::printf("resident memory: %ld kB after game %d, %ld kB after game %" PRIu64
                " (growth %ld kB)\n",
                first.ResidentKb, RssFirstGame, last.ResidentKb, games, residentGrowth);
    if (first.LiveHeapKb >= 0)
        std::printf(
            "live heap (sanitizer's count): %ld kB after game %d, %ld kB after game %" PRIu64
            " (growth %ld kB)\n",
            first.LiveHeapKb, RssFirstGame, last.LiveHeapKb, games, heapGrowth);
    long growth = first.LiveHeapKb >= 0 ? heapGrowth : residentGrowth;
    if (growth > AllowedGrowthKb) {
        std::fprintf(stderr,
                     "brixolor-random-player: seed %" PRIu64
                     ": memory grew by %ld kB, more than %ld\n",
                     runSeed, growth, AllowedGrowthKb);
        return 1;
    }
    return 0;
}

// A player's pace, for the size of a recording: an input every PacedGapMs or so, each a careful
// drop (its turns and moves, then the space bar) or a careful ball move (two clicks), each mode
// played for the given minutes of game time, a game that ends followed by the next. The recording
// of each game is measured just before it ends.
const int PacedGapLowMs = 150, PacedGapHighMs = 700;

int PacedSession(uint64_t minutes) {
    const ClickArea starts[ModeCount + 1] = {{}, BlocksButton, LinesButton, CombinedButton};
    for (int32_t mode = 1; mode <= ModeCount; mode++) {
        uint64_t playedMs = 0, recordedBytes = 0, games = 0;
        size_t largest = 0;
        while (playedMs < minutes * 60000) {
            ClickCentre(starts[mode]);
            Expect(Game.Running && Game.Mode == mode, "the menu button did not start its game");
            games++;
            uint64_t startedAt = Now;
            size_t bytes = 0;
            while (Game.Running && playedMs + (Now - startedAt) < minutes * 60000) {
                bytes = RecordingText().size();
                Wait(static_cast<uint64_t>(Pick(PacedGapLowMs, PacedGapHighMs)));
                if (Steering())
                    PlannedDrop();
                else if (MovingBalls())
                    PlannedBallMove();
            }
            if (Game.Running)
                bytes = RecordingText().size();
            playedMs += Now - startedAt;
            recordedBytes += bytes;
            largest = std::max(largest, bytes);
            if (Game.Running)
                ClickCentre(ButtonsOf(Game.Mode).Menu);
            EnterName();
            if (TableShows())
                Wait(TableShowMs);
        }
        std::printf("%-8s paced play: %" PRIu64 " games, %.0f s of play, %" PRIu64
                    " bytes recorded (largest game %zu): %.1f kB per ten minutes\n",
                    ModeNames[mode], games, playedMs / 1000.0, recordedBytes, largest,
                    recordedBytes * 600000.0 / playedMs / 1000.0);
    }
    return 0;
}

void PrintFigures() {
    std::printf("events: %" PRIu64 " (clicks %" PRIu64 ", keys %" PRIu64 ", clock steps %" PRIu64
                ", typed %" PRIu64 ", keys up in the name field %" PRIu64 ")\n",
                figures.Events, figures.Clicks, figures.Keys, figures.ClockSteps, figures.Typed,
                figures.FieldKeys);
    std::printf("virtual time: %.1f s\n", figures.VirtualMs / 1000.0);
    for (int mode = 1; mode <= ModeCount; mode++)
        std::printf("%-8s games started %" PRIu64 ", ended %" PRIu64 ", back to menu %" PRIu64 "\n",
                    ModeNames[mode], figures.Started[mode], figures.Ended[mode],
                    figures.Returned[mode]);
    std::printf("games watched from the table %" PRIu64 "\n", figures.WatchedFromTable);
    std::printf("name prompts %" PRIu64 ", names entered %" PRIu64 "\n", figures.Prompts,
                figures.NamesEntered);
    std::printf("windows closed %" PRIu64 " (by an exit button %" PRIu64 ")\n",
                figures.WindowsClosed, figures.ClosedByExitButton);
    std::printf("longest recording: %zu bytes over %.1f s of play; the densest longer than a "
                "minute: %.1f kB per ten minutes\n",
                figures.LongestRecordingBytes, figures.LongestRecordingMs / 1000.0,
                figures.DensestBytesPerTenMinutes / 1000.0);
}

bool ParseCount(const char* text, uint64_t& value) {
    if (text == nullptr || *text == '\0' || std::strspn(text, "0123456789") != std::strlen(text))
        return false;
    errno = 0;
    value = std::strtoull(text, nullptr, 10);
    return errno == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: brixolor-random-player SEED EVENTS\n"
                         "       brixolor-random-player SEED --games GAMES_OF_EACH_MODE\n"
                         "       brixolor-random-player SEED --paced MINUTES_OF_EACH_MODE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    uint64_t count = 0;
    bool longSession = argc == 4 && std::strcmp(argv[2], "--games") == 0;
    bool pacedSession = argc == 4 && std::strcmp(argv[2], "--paced") == 0;
    if (!(argc == 3 || longSession || pacedSession) || !ParseCount(argv[1], runSeed) ||
        !ParseCount(argv[argc - 1], count))
        return Usage();
    choices.seed(runSeed);

    std::string folder = EnterGameFolder();
    if (!StartWindow(runSeed))
        Broken("the window could not be created");
    CheckEverything();

    int status = 0;
    if (longSession) {
        status = LongSession(count);
    } else if (pacedSession) {
        status = PacedSession(count);
    } else {
        while (figures.Events < count)
            RandomStep();
    }
    CloseAndReopen();
    EndProgram();
    CloseWindow();
    PrintFigures();
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
    return status;
}
