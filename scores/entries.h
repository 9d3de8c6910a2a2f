// Helpers shared by the high-score files: an entry's name, the default tables and the insertion
// of a new entry.
#pragma once

#include "scores/scores.h"

#include <string>

// The name's bytes (Windows-1251), never more than the record holds.
std::string EntryNameBytes(const HiScoreEntry& entry);
// Writes the length byte and the first 15 bytes of name; the bytes after them keep what they held.
void SetEntryName(HiScoreEntry& entry, const std::string& name);
// "Player" with (21 - i) * step for entry i; only the length, the six letters and the score change.
void FillDefaultScores(HiScoreTable& table, int32_t step);
// True when score is strictly above at least one of the 20 entries.
bool EarnsPlace(const HiScoreTable& table, int32_t score);
// Puts the entry before the first entry scoring strictly less; the former entry 20 drops out.
void InsertEntry(HiScoreTable& table, const std::string& name, int32_t score);
