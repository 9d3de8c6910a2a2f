// The records screen's keys and clicks: the table shown, the entry in focus, the watching of its
// game and the way back to the menu.
#include "shell/shell.h"

RecordsScreenState RecordsScreen;

// The marks are found as the table shows, so that drawing reads no file.
static void FindGames() {
    std::string text, problem;
    for (int entry = 1; entry <= TableEntries; entry++)
        RecordsScreen.HasGame[entry] =
            EntryRecording(RecordsScreen.Table + ModeBlocks, entry, text, problem);
}

void ShowRecords() {
    RecordsScreen.Shown = true;
    RecordsScreen.Problem.clear();
    FindGames();
    DrawRecordsScreen();
}

void LeaveRecords() {
    RecordsScreen.Shown = false;
    ShowMenu();
}

static void ShowTable(int table) {
    RecordsScreen.Table = (table + GameKinds) % GameKinds;
    FindGames();
    DrawRecordsScreen();
}

static void FocusEntry(int entry) {
    RecordsScreen.FocusEntry = (entry + TableEntries - 1) % TableEntries + 1;
    DrawRecordsScreen();
}

static const HiScoreTable& TableOf(int table) {
    if (table + ModeBlocks == ModeLines)
        return LinesScores;
    if (table + ModeBlocks == ModeCombined)
        return CombinedScores;
    return BlocksScores;
}

// A game that cannot be watched says why in place of the keys line.
static void WatchFocusedEntry() {
    const HiScoreEntry& entry = TableOf(RecordsScreen.Table).Entries[RecordsScreen.FocusEntry];
    std::string text, problem;
    if (EntryRecording(RecordsScreen.Table + ModeBlocks, RecordsScreen.FocusEntry, text, problem) &&
        StartWatching(text, EntryNameText(entry), entry.Score, problem))
        return;
    RecordsScreen.Problem = problem;
    DrawRecordsScreen();
}

void WatchRecordsEntry(int table, int entry) {
    RecordsScreen.Shown = true;
    RecordsScreen.Problem.clear();
    RecordsScreen.Table = table;
    RecordsScreen.FocusEntry = entry;
    FindGames();
    WatchFocusedEntry();
}

void RecordsKey(int key, bool repeat) {
    RecordsScreen.Problem.clear();
    switch (key) {
    case KeyLeft:
    case KeyRight:
        ShowTable(RecordsScreen.Table + (key == KeyRight ? 1 : -1));
        return;
    case KeyUp:
    case KeyDown:
        FocusEntry(RecordsScreen.FocusEntry + (key == KeyDown ? 1 : -1));
        return;
    }
    if (repeat)
        return;
    if (key == KeyEnter || key == KeySpace)
        WatchFocusedEntry();
    else if (key == KeyEscape || key == KeyF2)
        LeaveRecords();
}

void RecordsClick(int x, int y) {
    RecordsScreen.Problem.clear();
    if (Inside(RecordsBackButton, x, y)) {
        LeaveRecords();
        return;
    }
    for (int table = 0; table < GameKinds; table++) {
        if (Inside(RecordsTabs[table], x, y)) {
            ShowTable(table);
            return;
        }
    }
    if (!Inside(RecordsRowsArea, x, y))
        return;
    FocusEntry((y - RecordsRowsTop) / RecordsRowHeight + 1);
    WatchFocusedEntry();
}
