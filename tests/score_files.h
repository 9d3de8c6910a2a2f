// What the tests know of the three score files: their names, the tables they hold, the
// defaults' score steps, and the table a file should load as, worked out from the file's bytes.
#pragma once

#include "scores/scores.h"

#include <cstdint>
#include <string>

const int ScoreFileCount = 3;
extern const char* const ScoreFileNames[ScoreFileCount];
extern HiScoreTable* const ScoreTables[ScoreFileCount];
// Entry i of a default table scores (21 - i) times its step.
extern const int32_t DefaultSteps[ScoreFileCount];

std::string LittleEndian(int32_t value);
// The 400 bytes of a table as its file holds them.
std::string TableBytes(const HiScoreTable& table);
// Reads 400 bytes of a file into a table as its 20 records.
void SetTableBytes(HiScoreTable& table, const std::string& bytes);
// What a table holds after loading a file from a start of all zero: the first 400 bytes of a file
// that has them, with every length byte above 15 read as 15; otherwise the defaults written over
// the records that were read whole, whose name bytes after "Player" stay as read.
std::string ExpectedTable(const std::string& file, int32_t step);
