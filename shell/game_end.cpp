// The end of a game: the game's last state drawn, then its result with its sound, the name prompt
// (a new record) or its table; the table shows for TableShowMs, the window answering all the
// while but dropping clicks and keys, and then the menu comes back.
#include "shell/shell.h"

#include "scores/scores.h"

static uint64_t tableEndsAt;
// The table after the name prompt offers the new entry's game to watch.
static bool watchOffered;

void ResetGameEnd() {
    tableEndsAt = 0;
    watchOffered = false;
}

bool TableShows() {
    return tableEndsAt != 0;
}

uint64_t TableEndsAt() {
    return tableEndsAt;
}

void SettleGameEnd() {
    if (!Game.Ended)
        return;
    Game.Ended = false;
    // A ball that travels on through the pause can end the game behind the pages.
    CloseHelp();
    // A watched game has no result: it enters no score and counts in no statistics.
    if (Watch.Active) {
        RulesOf(Game.Mode).Draw();
        WatchedGameEnded();
        return;
    }
    CountGameInPlay();
    RulesOf(Game.Mode).Draw();
    bool tableShows = ShowGameResult();
    PlayEffect(tableShows ? Effect::GameOver : Effect::NewRecord);
    if (!tableShows)
        return;
    tableEndsAt = Now + TableShowMs;
    // Only the tables' games are kept.
    DropRecording();
}

void ShowTableAfterName() {
    tableEndsAt = Now + TableShowMs;
    // The records screen opens on this table, the new entry in focus, as the menu comes back.
    RecordsScreen.Table = Game.Mode - ModeBlocks;
    RecordsScreen.FocusEntry = MarkedEntry != 0 ? MarkedEntry : 1;
    std::string text, problem;
    watchOffered = MarkedEntry != 0 && EntryRecording(Game.Mode, MarkedEntry, text, problem);
    if (watchOffered)
        WriteWatchOfferLine(Game.Mode);
}

bool WatchOffered() {
    return watchOffered && TableShows();
}

// A click or key meant for the table, still waiting, must not start or end something at the menu.
static void CloseTable() {
    tableEndsAt = 0;
    watchOffered = false;
    MarkedEntry = 0;
    DropPendingInput();
    // A press held through the table, or whose release was just dropped, is no press at the menu.
    ForgetPress();
}

void EndTable() {
    CloseTable();
    ShowMenu();
}

void WatchFromTable() {
    int entry = MarkedEntry;
    CloseTable();
    WatchRecordsEntry(Game.Mode - ModeBlocks, entry);
}
