// The three tables, the scores and names of their entries, and the default tables.
#include "scores/scores.h"

#include <algorithm>
#include <cstring>

HiScoreTable BlocksScores;
HiScoreTable LinesScores;
HiScoreTable CombinedScores;

static const char DefaultName[] = "Player";
static const int DefaultNameLength = sizeof DefaultName - 1;

int32_t EntryScore(const HiScoreEntry& entry) {
    uint32_t bits = uint32_t(entry.Score[0]) | uint32_t(entry.Score[1]) << 8 |
                    uint32_t(entry.Score[2]) << 16 | uint32_t(entry.Score[3]) << 24;
    int32_t score;
    std::memcpy(&score, &bits, sizeof score);
    return score;
}

void SetEntryScore(HiScoreEntry& entry, int32_t score) {
    uint32_t bits;
    std::memcpy(&bits, &score, sizeof bits);
    for (int i = 0; i < 4; i++)
        entry.Score[i] = uint8_t(bits >> (8 * i));
}

std::string EntryNameBytes(const HiScoreEntry& entry) {
    int length = std::min<int>(entry.NameLength, NameBytes);
    return std::string(reinterpret_cast<const char*>(entry.Name), length);
}

void SetEntryName(HiScoreEntry& entry, const std::string& name) {
    int length = std::min<int>(name.size(), NameBytes);
    entry.NameLength = uint8_t(length);
    std::memcpy(entry.Name, name.data(), length);
}

void FillDefaultScores(HiScoreTable& table, int32_t step) {
    for (int i = 1; i <= TableEntries; i++) {
        HiScoreEntry& entry = table.Entries[i];
        entry.NameLength = DefaultNameLength;
        std::memcpy(entry.Name, DefaultName, DefaultNameLength);
        SetEntryScore(entry, (TableEntries + 1 - i) * step);
    }
}
