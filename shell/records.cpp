// The records screen's keys and clicks: the table shown, the entry in focus, the watching of its
// game and the way back to the menu.
#include "shell/shell.h"

RecordsScreenState RecordsScreen;

void ShowRecords() {
    RecordsScreen.Shown = true;
    DrawRecordsScreen();
}

void LeaveRecords() {
    RecordsScreen.Shown = false;
    ShowMenu();
}

static void ShowTable(int table) {
    RecordsScreen.Table = (table + GameKinds) % GameKinds;
    DrawRecordsScreen();
}

static void FocusEntry(int entry) {
    RecordsScreen.FocusEntry = (entry + TableEntries - 1) % TableEntries + 1;
    DrawRecordsScreen();
}

static void WatchFocusedEntry() {
    if (!EntryHasGame(RecordsScreen.Table, RecordsScreen.FocusEntry))
        return;
}

void RecordsKey(int key, bool repeat) {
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
