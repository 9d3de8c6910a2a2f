// The top-20 test and the insertion of a new entry at a game's end.
#include "scores/scores.h"

#include <utility>

bool EarnsPlace(const HiScoreTable& table, int32_t score) {
    // Every entry is compared, not only the last: a table read from a file may be out of order.
    bool beaten = false;
    for (int i = 1; i <= TableEntries; i++) {
        if (table.Entries[i].Score < score)
            beaten = true;
    }
    return beaten;
}

int InsertEntry(HiScoreTable& table, const std::string& name, int32_t score) {
    // Once the entry is placed, every later record moves down one place through the spare one.
    HiScoreEntry spare = {};
    int place = 0; // none until the entry is placed
    for (int k = 1; k <= TableEntries; k++) {
        HiScoreEntry& entry = table.Entries[k];
        if (place != 0) {
            std::swap(entry, spare);
            continue;
        }
        if (score > entry.Score) {
            spare = entry;
            SetEntryName(entry, name);
            entry.Score = score;
            place = k;
        }
    }
    return place;
}
