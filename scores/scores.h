// The three high-score tables with their files, game over with the name entry, and the
// display of a table over the well or the board.
#pragma once

#include "core/core.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const int TableEntries = 20;
const int NameBytes = 15; // characters of a name: one byte each in the files
const int EntryBytes = 20;
const int TableFileBytes = TableEntries * EntryBytes; // 400
// A name's UTF-8: each character of Windows-1251 takes at most three bytes.
const int NameTextBytes = 3 * NameBytes;

// An entry of a table. Its file holds it as a record of 20 bytes: the name's length, its 15 name
// bytes (the name in Windows-1251, then bytes without meaning), the score in 32 bits,
// little-endian.
struct HiScoreEntry {
    uint8_t NameLength;       // bytes of Name
    char Name[NameTextBytes]; // UTF-8, at most 15 characters, each one Windows-1251 holds
    int32_t Score;
    // The record's name bytes after the name, as the file held them or an earlier name left
    // them, written back unchanged: older versions and other copies of the game read the files.
    // Those the name covers are not used.
    uint8_t RecordBytes[NameBytes];
};

struct HiScoreTable {
    HiScoreEntry Entries[TableEntries + 1]; // 1..20, index 0 unused
};

extern HiScoreTable BlocksScores;
extern HiScoreTable LinesScores;
extern HiScoreTable CombinedScores;

// Windows-1251, the files' character set, and UTF-8. Every byte reads as a character, the unused
// 0x98 as U+0098, and comes back the same. A character the set lacks is written without its
// accents (e-acute as e, sharp s as ss) or as '?'; bytes that are no UTF-8 are skipped.
std::string Cp1251ToUtf8(const std::string& bytes);
std::string Utf8ToCp1251(const std::string& utf8);

// The name, UTF-8.
std::string EntryNameText(const HiScoreEntry& entry);
// Sets the name to the first 15 characters of UTF-8 text, spelt as the files can hold them; the
// record bytes after it keep what they held.
void SetEntryName(HiScoreEntry& entry, const std::string& name);
// The table as its file holds it: 20 records of 20 bytes.
void TableToFileBytes(const HiScoreTable& table, uint8_t (&bytes)[TableFileBytes]);
// Reads the whole records among count bytes into the table, entry 1 first; a length byte above
// 15 is read as 15.
void TableFromFileBytes(HiScoreTable& table, const uint8_t* bytes, size_t count);
// "Player" with (21 - i) * step for entry i; only the length, the six letters and the score change.
void FillDefaultScores(HiScoreTable& table, int32_t step);
// True when score is strictly above at least one of the 20 entries.
bool EarnsPlace(const HiScoreTable& table, int32_t score);
// Puts the entry before the first entry scoring strictly less; the former entry 20 drops out.
// Returns the entry's place, 1 to 20, or 0 when it found none.
int InsertEntry(HiScoreTable& table, const std::string& name, int32_t score);

// LoadScoreTables reads the three files into the tables; only regular files are read, and
// anything else under a file's name counts as no table. Each new entry goes into its file as soon
// as its name is entered (SaveNewEntries), inserted into what the file holds at that moment, which
// another copy of the game in the same folder may have changed. SaveScoreTables, at close, stores
// what could not be stored then and makes the files that are missing; a file with nothing new is
// never rewritten. Both wait at most a few seconds for another copy's save, and report the tables
// whose new entries could not be saved, with their full paths, on stderr and in a box.
void LoadScoreTables();
void SaveScoreTables();
// The lock of the score folder, which every copy of the game in the folder holds while it reads,
// merges and replaces the files there, waited for at most a few seconds. Returns its descriptor
// (closing it gives the lock back), or -1: with lockedByOther set when another program held it
// all that time, else when there is no lock to take (a read-only folder, a file system without
// locks), and the save goes on unlocked.
int LockScoreFolder(bool& lockedByOther);
// Replaces whatever has the name (a link itself, never what it points to) with the bytes, through
// a complete temporary copy renamed over it; returns 0 or the error number of the failure.
int ReplaceFileWith(const char* name, const uint8_t* bytes, size_t count);
// Inserts a new entry into the table (before the first entry scoring strictly less) and
// remembers it as not yet saved, with the recording of its game ("" for none), which is kept
// with it while it stays in the table. Returns the entry's place as InsertEntry does.
int EnterNewScore(HiScoreTable& table, const std::string& name, int32_t score,
                  const std::string& recording = "");
// Saves the table's entries not yet saved; false, reported, when they could not be: they stay in
// the window's table and the close tries again.
bool SaveNewEntries(HiScoreTable& table);
// True once LoadScoreTables has run in this window; never-loaded tables are not saved.
bool ScoreTablesLoaded();

void DrawBlocksScores();
void DrawLinesScores();
void DrawCombinedScores();
// The entry just entered (1 to 20), written in MarkedEntryColour while its table shows after the
// name prompt, until the menu comes back; 0 for none.
extern int MarkedEntry;
const uint32_t MarkedEntryColour = 0xFFD040;
// A line centred across the surface, top down from its top edge: plain, or in bold over a shadow
// as the board's words are written.
void WriteCentredLine(Surface* surface, bool shadow, int top, const char* text, uint32_t colour);
// Under the table after the game of the mode, when the new entry keeps its game: the line that
// offers it to watch, and where a click on that line lands in the window.
void WriteWatchOfferLine(int32_t mode);
ClickArea WatchOfferArea(int32_t mode);
// The line over a paused game's table that says how to play on.
void WritePausedLineOverWell();
void WritePausedLineOverBoard();
struct Surface;
// The line that tells the game has ended, with its final score, centred across the surface at top;
// in bold over a shadow on the board, as the board's other words.
void WriteGameOverLine(Surface* surface, bool shadow, int top, int32_t score);
// Where the paused line and the game-over line stand over a table: above its header.
const int TableTopLineTop = 8;
// The plain panel a table is written on.
const uint32_t TablePanelColour = 0x141C2C;

// How far the end of a game has come: while its name prompt waits for Enter, no click acts.
enum class GameEndPhase { None, AwaitingName };
extern GameEndPhase EndPhase;
// The recording of the game whose score awaits its name, handed over by the shell as the name is
// entered (at Enter or at a close) and kept with the new entry.
extern std::string AwaitedRecording;

// The result of the game that has just ended: a score that earns a place in the game's table asks
// for the name, and Enter in the field enters it (NameFieldKeyUp), saves it and shows the table
// with the entry marked; any other shows the table at once. Both return true when the table
// shows.
bool ShowGameResult();
bool NameFieldKeyUp(int key);
// A score still waiting for its name when the window closes is entered with the name in the
// field, so that the save keeps it. An empty or all-space name is entered as the one offered,
// at Enter as at a close.
void EnterScoreAwaitingName();

// The name the prompt offers: the last one entered, kept across runs in the settings file, or the
// login name the first time (NameWithoutLogin when there is none). LoadSettings reads it at the
// start; RememberName makes an entered name the one offered and stores it (a failure is told on
// stderr, and the name is still offered in this run).
void LoadSettings();
std::string OfferedName();
void RememberName(const std::string& name);
// The settings file lives in $XDG_CONFIG_HOME/brixolor, else ~/.config/brixolor ("" when neither
// variable holds an absolute path). The tests and the replay tool keep it in the working folder
// instead, with firstName offered before any name was entered, so that nothing depends on the
// machine or touches the player's own.
std::string SettingsFolderFor(const char* xdgConfigHome, const char* home);
void KeepSettingsInWorkingFolder(const char* firstName);
// Keeps the sound's settings (Sound) in the settings file, beside the name; a failure is told on
// stderr, and the sound stays as set in this run.
void RememberSound();
// The sound a settings file's text holds: its `sound=` (on or off) and `sound-volume=` (1 to
// VolumeSteps) lines; the default for a setting that is missing or odd, and for text that is not.
SoundSettings SoundFromSettings(const std::string& bytes);
// A settings file longer than this is no settings file.
const int SettingsFileMaxBytes = 4096;
// The offered name a settings file's text holds: its `name=` line; "" when it has none or is not
// text.
std::string NameFromSettings(const std::string& bytes);
// A name as a table keeps it: spelt as the files can hold it, without control characters or the
// spaces around it, at most 15 characters.
std::string CleanName(const std::string& utf8);

// The name field, drawn into the back buffer with its top-left corner at (left, NameFieldTop).
const int NameFieldTop = 104;
const int NameFieldWidth = 121;
const int NameFieldHeight = 24;
// Shows the field at once with the name offered, gives it the keyboard and selects its whole
// text, so that typing replaces the name offered and Enter alone keeps it. For its first
// NameFieldQuietMs the field takes no key, so that keys pressed for the game as it ended do not
// type; nor does it ever take the auto-repeat (or the release) of a key that was already down when
// it appeared.
void ShowNameField(int left);
const int NameFieldQuietMs = 500;
// Focused and past its quiet time: keys typed now are the field's.
bool NameFieldTakesKeys();
// The field shows its caret only once it takes keys. When its quiet time ends (0 while it is not
// waiting for that) the loop has it drawn again, with the caret: ShowNameFieldReady.
uint64_t NameFieldReadyAt();
void ShowNameFieldReady();
void HideNameField();
// A new window's field: hidden, empty.
void ResetNameField();
bool NameFieldVisible();
bool NameFieldFocused();
// The field's text, UTF-8.
std::string NameFieldText();
// Editing as the keyboard does it, shown at once: a virtual-key press (Backspace, Delete, Left,
// Right, Home, End) and typed UTF-8 text, spelt as the files can hold it (Utf8ToCp1251), never
// more than a record's 15 characters in all: what would go past them is cut.
void NameFieldKeyDown(int key);
void NameFieldType(const char* utf8);

// ---- Statistics -----------------------------------------------------------------------------

// What games played add up to, for one kind of game or for all three. A count that a kind of game
// has no use for stays 0 (rows in colour lines, balls in falling blocks).
struct GameTally {
    int64_t Games = 0;
    int64_t PlayedMs = 0; // paused time left out
    int64_t ScoreTotal = 0;
    int32_t BestScore = 0; // of the games counted; 0 before the first
    int64_t RowsCleared = 0;
    int64_t PiecesPlaced = 0;
    int64_t LinesRemoved = 0;
    int64_t BallsRemoved = 0;
    int32_t LargestPiece = 0; // the most cells of a piece of balls
    int64_t BallsIntoPieces = 0;
    int64_t RowsTakingBalls = 0;
};
// One tally for each kind of game: falling blocks, colour lines, combined (the mode less one).
const int GameKinds = 3;
struct Statistics {
    GameTally Kinds[GameKinds];
};
void AddTally(GameTally& sum, const GameTally& part);
GameTally AllKinds(const Statistics& statistics);

// The statistics file, beside the score files: text, a line for each kind of game.
// StatisticsFromText gives false (and zeros) for anything but a whole file as
// StatisticsToText writes it.
std::string StatisticsToText(const Statistics& statistics);
bool StatisticsFromText(const std::string& text, Statistics& statistics);
extern const char StatisticsFileName[];
const int StatisticsFileMaxBytes = 4096;

// LoadStatistics reads the file at the start, read as safely as the score files; a bad file gives
// zeros and is replaced at the next save. CountGame adds a game to what the records screen shows
// and saves it at once: under the score folder's lock it reads the file again and adds the games
// of this run not stored yet, so that two copies of the game in one folder lose none of each
// other's. What could not be saved is tried again at the next game and at close (SaveStatistics).
void LoadStatistics();
void CountGame(int kind, const GameTally& game);
void SaveStatistics();
// What the records screen shows: the file as last read, with this run's games not yet in it.
const Statistics& ShownStatistics();

// ---- The game's own small files --------------------------------------------------------------

enum class FileFault { None, Missing, NotRegular, TooLarge, Unreadable };
// Reads the named file of the folder (open as folder, or AT_FDCWD for the working folder) into
// bytes: only a regular file, never following a link, never waiting on a FIFO, and at most one
// byte more than most, which TooLarge then says it holds. Unreadable gives the system's error in
// *error when asked.
FileFault ReadSmallFile(int folder, const char* name, size_t most, std::string& bytes,
                        int* error = nullptr);

// ---- The recordings kept with the entries -----------------------------------------------------

// Each entry's game is kept in this folder beside the score files while the entry stays in its
// table, found from the entry through an index a table; a game left unfinished by a close is kept
// there too, one a kind (blocks, lines, combined).
const char* const RecordingsFolder = "recordings";
// A recording is refused above this size: a ten-minute game takes a few tens of kilobytes.
const size_t RecordingMaxBytes = 1 << 20;
// The recording kept with the entry at place (1 to 20) of the table (of that kind).
FileFault ReadEntryRecording(const char* kind, const HiScoreTable& table, int place,
                             std::string& text);
FileFault EntryRecordingOf(const HiScoreTable& table, int place, std::string& text);
// Under the score folder's lock, after the table as saved: the index follows its entries, taking
// the games of new entries as they are found in it; then the games no index names are removed.
struct NewRecording {
    std::string Name;
    int32_t Score;
    std::string Text;
};
void StoreEntryRecordings(const char* kind, const HiScoreTable& table,
                          const std::vector<NewRecording>& games);
void RemoveUnnamedRecordings(const char* const* kinds, int kindCount);
// The game of that kind kept at a close, with when it was kept (seconds since the epoch).
bool WriteKeptRecording(const char* kind, const std::string& text);
FileFault ReadKeptRecording(const char* kind, std::string& text, int64_t& keptAt);
void RemoveKeptRecording(const char* kind);
