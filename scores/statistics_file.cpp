// The statistics file: read at the start, and saved as each game is counted by adding this run's
// games not stored yet to what the file holds at that moment, under the score folder's lock.
#include "scores/scores.h"

#include "core/core.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

const char StatisticsFileName[] = "statistics";

// This run's games not in the file yet, and what the records screen shows.
static Statistics unsaved;
static Statistics shown;
// The process that loaded the file saves it: a forked copy of the game does not count twice.
static pid_t statisticsOwner;

enum class StoredKind { Missing, Bad, Read, Unreadable };

// Only a regular file of at most StatisticsFileMaxBytes is read, opened without following a link
// and without blocking, as the score files are; anything else under the name counts as a bad
// file.
static StoredKind ReadStoredStatistics(Statistics& statistics, int& error) {
    statistics = Statistics{};
    std::string bytes;
    switch (ReadSmallFile(AT_FDCWD, StatisticsFileName, StatisticsFileMaxBytes, bytes, &error)) {
    case FileFault::None:
        return StatisticsFromText(bytes, statistics) ? StoredKind::Read : StoredKind::Bad;
    case FileFault::Missing:
        return StoredKind::Missing;
    case FileFault::Unreadable:
        return StoredKind::Unreadable;
    default:
        return StoredKind::Bad;
    }
}

static void AddStatistics(Statistics& sum, const Statistics& part) {
    for (int kind = 0; kind < GameKinds; kind++)
        AddTally(sum.Kinds[kind], part.Kinds[kind]);
}

void LoadStatistics() {
    int error = 0;
    ReadStoredStatistics(shown, error);
    unsaved = Statistics{};
    statisticsOwner = getpid();
}

const Statistics& ShownStatistics() {
    return shown;
}

static void ReportNotSaved(const char* reason) {
    std::fprintf(stderr, StatisticsNotSavedText, FullPath(StatisticsFileName).c_str(), reason);
}

// A file that cannot be read is kept, as a score file is: what it holds is unknown.
void SaveStatistics() {
    if (AllKinds(unsaved).Games == 0 || getpid() != statisticsOwner)
        return;
    bool lockedByOther = false;
    int lock = LockScoreFolder(lockedByOther);
    if (lockedByOther) {
        ReportNotSaved(ScoresLockedText);
        return;
    }
    Statistics stored;
    int error = 0;
    StoredKind kind = ReadStoredStatistics(stored, error);
    // Renaming over a file ignores its own permissions: one the player made read-only is kept.
    if (kind != StoredKind::Unreadable && kind != StoredKind::Missing &&
        access(StatisticsFileName, W_OK) != 0 && errno != ENOENT) {
        kind = StoredKind::Unreadable;
        error = errno;
    }
    if (kind == StoredKind::Unreadable) {
        ReportNotSaved(std::strerror(error));
    } else {
        AddStatistics(stored, unsaved);
        std::string text = StatisticsToText(stored);
        error = ReplaceFileWith(StatisticsFileName, reinterpret_cast<const uint8_t*>(text.data()),
                                text.size());
        if (error != 0) {
            ReportNotSaved(std::strerror(error));
        } else {
            shown = stored;
            unsaved = Statistics{};
        }
    }
    if (lock >= 0)
        close(lock);
}

void CountGame(int kind, const GameTally& game) {
    if (kind < 0 || kind >= GameKinds)
        return;
    AddTally(unsaved.Kinds[kind], game);
    AddTally(shown.Kinds[kind], game);
    SaveStatistics();
}
