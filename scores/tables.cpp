// The three tables, the names of their entries, and the default tables.
#include "scores/scores.h"

#include <algorithm>
#include <cstring>

HiScoreTable BlocksScores;
HiScoreTable LinesScores;
HiScoreTable CombinedScores;

static const char DefaultName[] = "Player";

std::string EntryNameText(const HiScoreEntry& entry) {
    int length = std::min<int>(entry.NameLength, NameTextBytes);
    return std::string(entry.Name, length);
}

void SetEntryName(HiScoreEntry& entry, const std::string& name) {
    // The record's bytes after the new name are those of the name it held, then the rest.
    std::string held = Utf8ToCp1251(EntryNameText(entry));
    std::memcpy(entry.RecordBytes, held.data(), std::min<size_t>(held.size(), NameBytes));
    std::string bytes = Utf8ToCp1251(name);
    bytes.resize(std::min<size_t>(bytes.size(), NameBytes));
    std::string text = Cp1251ToUtf8(bytes);
    entry.NameLength = uint8_t(text.size());
    std::memcpy(entry.Name, text.data(), text.size());
}

void FillDefaultScores(HiScoreTable& table, int32_t step) {
    for (int i = 1; i <= TableEntries; i++) {
        HiScoreEntry& entry = table.Entries[i];
        SetEntryName(entry, DefaultName);
        entry.Score = (TableEntries + 1 - i) * step;
    }
}
