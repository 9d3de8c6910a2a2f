/*
 * Gives the tests two routes to a table's bytes: TableBytes runs the game's own converter, while
 * ExpectedTable works the result out separately from the file's content.
 */
#include "tests/score_files.h"

#include <algorithm>

// The two arrays below share this order, so one index picks a file, its table and its step.
const char* const ScoreFileNames[ScoreFileCount] = {"tetscores.res", "linscores.res",
                                                    "brixolorscores.res"};
HiScoreTable* const ScoreTables[ScoreFileCount] = {&BlocksScores, &LinesScores, &CombinedScores};
const int32_t DefaultSteps[ScoreFileCount] = {100, 10, 10};

std::string LittleEndian(int32_t value) {
    // Unsigned bits give negative scores their two's complement bytes: -5 becomes FB FF FF FF.
    uint32_t bits = static_cast<uint32_t>(value);
    std::string bytes;
    for (int i = 0; i < 4; i++)
        bytes += char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

std::string TableBytes(const HiScoreTable& table) {
    uint8_t bytes[TableFileBytes];
    TableToFileBytes(table, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), TableFileBytes);
}

void SetTableBytes(HiScoreTable& table, const std::string& bytes) {
    TableFromFileBytes(table, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string ExpectedTable(const std::string& file, int32_t step) {
    std::string table(TableFileBytes, '\0');
    // A 399-byte file counts as 19 whole records; its last 19 bytes are dropped.
    size_t whole = std::min<size_t>(file.size() / EntryBytes, TableEntries);
    table.replace(0, whole * EntryBytes, file.substr(0, whole * EntryBytes));
    for (int i = 0; i < TableEntries; i++) {
        size_t record = size_t(i) * EntryBytes;
        if (file.size() >= size_t(TableFileBytes)) {
            // Without the cast, a signed char would hold 200 as -56 and escape the cut.
            if (uint8_t(table[record]) > NameBytes)
                table[record] = char(NameBytes);
            continue;
        }
        table[record] = 6;
        table.replace(record + 1, 6, "Player");
        table.replace(record + 16, 4, LittleEndian((TableEntries - i) * step));
    }
    return table;
}
