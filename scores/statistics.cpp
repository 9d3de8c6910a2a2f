// The statistics' sums and their text in the statistics file: a first line that names the file,
// then one line for each kind of game with every count by name, in a fixed order.
#include "scores/scores.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

// Merges one tally into another: the counts add up, while the best score and the largest piece
// keep the greater value. The same merge serves for one game, for a whole kind and for the total
// over the kinds.
void AddTally(GameTally& sum, const GameTally& part) {
    // A part without games is skipped whole, so its zero best score cannot replace a negative one
    // in the sum.
    if (part.Games == 0)
        return;
    // This must come before Games grows, since a sum without games has no best score yet. With a
    // first game of -40, a plain maximum against the initial 0 would give 0; this gives -40.
    sum.BestScore = sum.Games == 0 ? part.BestScore : std::max(sum.BestScore, part.BestScore);
    sum.Games += part.Games;
    sum.PlayedMs += part.PlayedMs;
    sum.ScoreTotal += part.ScoreTotal;
    sum.RowsCleared += part.RowsCleared;
    sum.PiecesPlaced += part.PiecesPlaced;
    sum.LinesRemoved += part.LinesRemoved;
    sum.BallsRemoved += part.BallsRemoved;
    sum.LargestPiece = std::max(sum.LargestPiece, part.LargestPiece);
    sum.BallsIntoPieces += part.BallsIntoPieces;
    sum.RowsTakingBalls += part.RowsTakingBalls;
}

GameTally AllKinds(const Statistics& statistics) {
    GameTally all;
    for (const GameTally& kind : statistics.Kinds)
        AddTally(all, kind);
    return all;
}

static const char FirstLine[] = "brixolor statistics 1";
// Indexed like Statistics::Kinds, so this order is also the order of the lines in the file.
static const char* const KindNames[GameKinds] = {"blocks", "lines", "combined"};

// A count read from a file stays far below what a sum of them could overflow: a life of games
// adds up to much less.
const int64_t LargestCount = int64_t(1) << 50;

struct Field {
    const char* Name;
    int64_t GameTally::*Count;
};
// The writer and the reader both walk this table, so its names and order are the file format: a
// name changed, moved or added here makes files already saved fail to read.
static const Field Fields[] = {
    {"games", &GameTally::Games},
    {"ms", &GameTally::PlayedMs},
    {"points", &GameTally::ScoreTotal},
    {"rows", &GameTally::RowsCleared},
    {"pieces", &GameTally::PiecesPlaced},
    {"lines", &GameTally::LinesRemoved},
    {"balls", &GameTally::BallsRemoved},
    {"into-pieces", &GameTally::BallsIntoPieces},
    {"rows-taking-balls", &GameTally::RowsTakingBalls},
};
// Kept apart from Field because a pointer to a 32-bit member cannot share a type with one to a
// 64-bit member.
struct SmallField {
    const char* Name;
    int32_t GameTally::*Value;
};
static const SmallField SmallFields[] = {
    {"best", &GameTally::BestScore},
    {"largest", &GameTally::LargestPiece},
};

std::string StatisticsToText(const Statistics& statistics) {
    std::string text = std::string(FirstLine) + "\n";
    for (int kind = 0; kind < GameKinds; kind++) {
        const GameTally& tally = statistics.Kinds[kind];
        text += KindNames[kind];
        for (const Field& field : Fields)
            text += std::string(" ") + field.Name + "=" + std::to_string(tally.*field.Count);
        for (const SmallField& field : SmallFields)
            text += std::string(" ") + field.Name + "=" + std::to_string(tally.*field.Value);
        text += "\n";
    }
    return text;
}

// "name=number", the number within low..high, digits only but for a leading minus.
static bool ReadCount(const std::string& word, const char* name, int64_t low, int64_t high,
                      int64_t& value) {
    std::string prefix = std::string(name) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string digits = word.substr(prefix.size());
    // A lone "-" gives first = 1 with a size of 1, so it is refused just as an empty number is.
    size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    if (digits.size() == first ||
        digits.find_first_not_of("0123456789", first) != std::string::npos)
        return false;
    // strtoll tells overflow through errno and does not clear it on success, so an old error would
    // refuse a good number.
    errno = 0;
    long long parsed = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno != 0 || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

static bool TallyFromLine(const std::string& text, const char* kindName, GameTally& tally) {
    // The kind, then every field in its order, and nothing after them.
    const size_t fieldCount = std::size(Fields) + std::size(SmallFields);
    std::vector<std::string> words = LineWords(text);
    // The exact word count also keeps words[next++] within the vector below.
    if (words.size() != 1 + fieldCount || words[0] != kindName)
        return false;
    size_t next = 1;
    for (const Field& field : Fields) {
        if (!ReadCount(words[next++], field.Name, 0, LargestCount, tally.*field.Count))
            return false;
    }
    for (const SmallField& field : SmallFields) {
        int64_t value = 0;
        // Read in 64 bits and held to the 32-bit range, so the cast below loses nothing; unlike
        // the counts, these may be negative.
        if (!ReadCount(words[next++], field.Name, INT32_MIN, INT32_MAX, value))
            return false;
        tally.*field.Value = int32_t(value);
    }
    return true;
}

// All or nothing: one bad line leaves the statistics empty, as the lines are read into a separate
// copy first.
bool StatisticsFromText(const std::string& text, Statistics& statistics) {
    statistics = Statistics{};
    std::vector<std::string> lines = TextLines(text);
    Statistics read;
    // The size is tested first, so that lines[0] and each lines[1 + kind] exist.
    bool whole = lines.size() == size_t(1 + GameKinds) && lines[0] == FirstLine;
    for (int kind = 0; whole && kind < GameKinds; kind++)
        whole = TallyFromLine(lines[1 + kind], KindNames[kind], read.Kinds[kind]);
    if (whole)
        statistics = read;
    return whole;
}
