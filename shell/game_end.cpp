// The end of a game: the game's last state drawn, then its result with its sound, the name prompt
// (a new record) or its table; the table shows for TableShowMs, the window answering all the
// while but dropping clicks and keys, and then the menu comes back.
#include "shell/shell.h"

#include "scores/scores.h"

static uint64_t tableEndsAt;

void ResetGameEnd() {
    tableEndsAt = 0;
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
}

// A click or key meant for the table, still waiting, must not start or end something at the menu.
void EndTable() {
    tableEndsAt = 0;
    MarkedEntry = 0;
    DropPendingInput();
    ShowMenu();
}
