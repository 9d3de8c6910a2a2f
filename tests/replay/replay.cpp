// brixolor-replay: the real game, headless, on a virtual clock, driven by a script read from
// standard input, one command a line, printing its state whenever the script says `dump`.
// It works in its current folder, reading ./images/ and the score files there, as the game does,
// and keeps its settings file (the name offered at the prompt, first "Player") there too.
//
//   seed N | click X Y [B] | key VK | type TEXT | keyup VK | wait MS | turn MS | focus | close
//   | dump | picture FILE
//
// picture writes the back buffer, as the window would show it, as a BMP file. All but dump and
// picture are the game's own script language (shell/script.cpp), which it records its games
// in.
// Blank lines and lines starting with '#' are comments. Any other malformed line is reported
// on stderr with its number and ends the tool with status 2.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

static int lineNumber;

[[noreturn]] static void Malformed(const std::string& line, const char* why) {
    std::fprintf(stderr, "brixolor-replay: line %d: %s: %s\n", lineNumber, why, line.c_str());
    // Stopped without the close, so no table is saved; the pictures and fonts are let go.
    ReleasePicturesAndSurfaces();
    CloseWindow();
    std::exit(2);
}

static void CreateWindow() {
    if (!StartProgram()) {
        std::fprintf(stderr, "brixolor-replay: the window could not be created\n");
        EndProgram();
        CloseWindow();
        std::exit(1);
    }
}

// ---- dump ---------------------------------------------------------------------------------

static std::string Hex(const uint8_t* bytes, int count) {
    if (count <= 0)
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; i++) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// A clock as enabled/interval/tag. The two numbers the combined game keeps beside its clocks show
// in their tags, as the timers once held them: whether the piece fell when the game was paused,
// and the countdown's ticks.
static std::string ClockState(bool runs, int interval, int32_t tag = 0) {
    std::ostringstream text;
    text << (runs ? 1 : 0) << '/' << interval << '/' << tag;
    return text.str();
}
// The periods the timers once asked for, shown as they were: the redraws of the board and of the
// combined screen, and the shortest period of all, about one display frame.
const int BoardRedrawShownMs = 5;
const int ScreenRedrawShownMs = 1;
const int FramePeriodShownMs = 16;

// The drop's interval follows the level while a falling-block or combined game runs; elsewhere it
// shows as it starts.
static int ShownDropInterval() {
    bool falling = Game.Mode == ModeBlocks || Game.Mode == ModeCombined;
    return Game.Running && falling ? DropInterval() : DropIntervalAtStart;
}

static std::string MatrixRows(const PieceMatrix& matrix) {
    std::string text;
    for (int b = 1; b <= PieceSide; b++) {
        if (b > 1)
            text += '/';
        for (int a = 1; a <= PieceSide; a++)
            text += std::to_string(matrix.Cells[a][b]);
    }
    return text;
}

// Names show as the files hold them, in Windows-1251.
static std::string NameHex(const std::string& utf8) {
    std::string bytes = Utf8ToCp1251(utf8);
    return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

static std::string TableText(const HiScoreTable& table) {
    std::string text;
    for (int i = 1; i <= TableEntries; i++) {
        const HiScoreEntry& entry = table.Entries[i];
        if (i > 1)
            text += ';';
        text += NameHex(EntryNameText(entry)) + ":" + std::to_string(entry.Score);
    }
    return text;
}

static void Dump() {
    std::ostringstream out;
    out << "t=" << Now << " period=" << FramePeriodShownMs << '\n';
    out << "state Running=" << Game.Running << " Paused=" << Game.Paused
        << " InputReady=" << (EndPhase != GameEndPhase::AwaitingName) << " Mode=" << Game.Mode
        << " Score=" << Game.Score << " Level=" << Blocks.Level
        << " RowsCleared=" << Blocks.RowsCleared << " Landed=" << Blocks.Landed
        << " PieceFromBalls=" << Combined.PieceFromBalls
        << " AddBallsWasOn=" << Combined.CountdownWasOn << '\n';
    out << "timers Drop=" << ClockState(DropRuns(), ShownDropInterval(), Combined.FallWasOn)
        << " Lines=" << ClockState(LinesBoardRedraws(), BoardRedrawShownMs) << " BallMoving="
        << ClockState(BallTravels(), BallStepMs)
        // The window is refreshed outside play from its creation to its close.
        << " FullFormRewrite=" << ClockState(true, ScreenRedrawShownMs)
        << " Brixolor=" << ClockState(CombinedScreenRedraws(), ScreenRedrawShownMs)
        << " AddBalls=" << ClockState(CountdownRuns(), CountdownTickMs, Combined.Countdown) << '\n';
    out << "well";
    for (int y = 1; y <= WellRows; y++) {
        out << ' ';
        for (int x = 1; x <= WellColumns; x++)
            out << Blocks.Well[x][y];
    }
    out << '\n';
    out << "piece X=" << Blocks.PieceX << " Y=" << Blocks.PieceY
        << " box=" << Blocks.PieceBox.BoxLeft << ',' << Blocks.PieceBox.BoxTop << ','
        << Blocks.PieceBox.BoxRight << ',' << Blocks.PieceBox.BoxBottom
        << " cells=" << MatrixRows(Blocks.Piece) << '\n';
    out << "next cells=" << MatrixRows(Blocks.NextPiece) << '\n';
    out << "board size=" << Lines.BoardSize << " line=" << Lines.LineLength << " rows=";
    if (Lines.BoardSize <= 0)
        out << '-';
    for (int y = 1; y <= Lines.BoardSize; y++) {
        if (y > 1)
            out << '/';
        for (int x = 1; x <= Lines.BoardSize; x++)
            out << BoardCell(x, y);
    }
    out << '\n';
    out << "balls next=";
    for (int k = 1; k <= NextBallSlots; k++)
        out << (k > 1 ? "," : "") << Lines.NextBalls[k];
    out << " removed=" << Lines.Removed << " count=" << Lines.RemovedCount
        << " colour=" << Lines.RemovedColour << '\n';
    out << "move sel=" << Lines.SelX << ',' << Lines.SelY << " moving=" << Lines.Moving
        << " at=" << Lines.MoveX << ',' << Lines.MoveY << " pathpos=" << Lines.PathPos
        << " pathlen=" << Lines.PathLen << '\n';
    out << "name visible=" << NameFieldVisible() << " focused=" << NameFieldFocused()
        << " text=" << NameHex(NameFieldText()) << '\n';
    out << "scores blocks=" << TableText(BlocksScores) << " lines=" << TableText(LinesScores)
        << " combined=" << TableText(CombinedScores) << '\n';
    std::cout << out.str() << std::flush;
}

// ---- commands -----------------------------------------------------------------------------

// The game plays the script language's lines itself; dump is the tool's own.
static void RunCommand(const std::string& line) {
    ScriptLine parsed;
    std::string why;
    if (!ParseScriptLine(line, parsed, why))
        Malformed(line, why.c_str());
    // `shot FILE` is the same as `picture FILE`.
    if (parsed.Command == ScriptCommand::Other &&
        (parsed.Text == "picture" || parsed.Text == "shot")) {
        std::string file = line.substr(line.find(parsed.Text) + parsed.Text.size());
        file.erase(0, file.find_first_not_of(' '));
        if (parsed.Arguments != 1 || !SaveBmp(BackBuffer, file.c_str()))
            Malformed(line, "picture takes a file it can write");
        return;
    }
    if (parsed.Command == ScriptCommand::Other) {
        if (parsed.Text != "dump")
            Malformed(line, "unknown command");
        if (parsed.Arguments != 0)
            Malformed(line, "dump takes nothing");
        Dump();
        return;
    }
    if (!PlayScriptLine(parsed)) {
        std::fprintf(stderr, "brixolor-replay: the window could not be created\n");
        EndProgram();
        CloseWindow();
        std::exit(1);
    }
}

int main() {
    if (!OpenWindow("Brixolor v0.92b", "Brixolor", true)) {
        std::fprintf(stderr, "brixolor-replay: the platform could not start\n");
        return 1;
    }
    // Its settings stay in the folder it runs in and the first name offered is the same
    // everywhere, so that no dump depends on the machine.
    KeepSettingsInWorkingFolder(TestFirstName);
    // The player's language, as the game follows it, from the catalogues of this build: a
    // language's screens are drawn with the words the game writes in it.
    StartLanguageIn(BRIXOLOR_LOCALE_TREE);
    CreateWindow();
    std::string line;
    while (std::getline(std::cin, line)) {
        lineNumber++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        RunCommand(line);
    }
    EndProgram();
    CloseWindow();
    return 0;
}
