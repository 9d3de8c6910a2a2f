// Reading the three tables at start and writing them back at close. A table is replaced on disk
// only through a complete temporary copy, so a failed save keeps the previous file whole.
#include "scores/scores.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct ScoreFile {
    const char* Name;
    HiScoreTable* Table;
    int32_t DefaultStep;
};

// Read and written in this order.
static const ScoreFile ScoreFiles[] = {
    {"tetscores.res", &BlocksScores, 100},
    {"linscores.res", &LinesScores, 10},
    {"brixolorscores.res", &CombinedScores, 10},
};

// Set by the load of the current window and cleared by its save, so a window whose start-up
// stopped before loading never overwrites the stored tables.
static bool tablesLoaded;

bool ScoreTablesLoaded() {
    return tablesLoaded;
}

static bool ReadRecord(int fd, uint8_t* record) {
    size_t got = 0;
    while (got < EntryBytes) {
        ssize_t n = read(fd, record + got, EntryBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// Reads the records one by one straight into the table; false when any of them is missing.
static bool ReadTable(const char* name, HiScoreTable& table) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool whole = true;
    for (int i = 1; i <= TableEntries && whole; i++) {
        uint8_t record[EntryBytes];
        whole = ReadRecord(fd, record);
        if (!whole)
            break;
        HiScoreEntry& entry = table.Entries[i];
        std::memcpy(&entry, record, EntryBytes);
        if (entry.NameLength > NameBytes)
            entry.NameLength = NameBytes;
    }
    if (close(fd) != 0)
        whole = false;
    return whole;
}

void LoadScoreTables() {
    for (const ScoreFile& file : ScoreFiles) {
        if (!ReadTable(file.Name, *file.Table))
            FillDefaultScores(*file.Table, file.DefaultStep);
    }
    tablesLoaded = true;
}

static void ReportSaveFailure(const char* name, int error) {
    std::fprintf(stderr, "brixolor: high scores not saved to %s: %s\n", name, std::strerror(error));
}

// The new file keeps the permissions of the one it replaces.
static mode_t ModeForReplacement(const char* name) {
    struct stat status;
    if (stat(name, &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Returns 0 or the error number of the first failure.
static int WriteAll(int fd, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += size_t(n);
    }
    return 0;
}

static int WriteTemporaryCopy(int fd, const HiScoreTable& table, mode_t mode) {
    if (fchmod(fd, mode) != 0)
        return errno;
    uint8_t bytes[TableFileBytes];
    std::memcpy(bytes, &table.Entries[1], TableFileBytes);
    if (int error = WriteAll(fd, bytes, TableFileBytes))
        return error;
    if (fsync(fd) != 0)
        return errno;
    return 0;
}

static void SyncWorkingFolder() {
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

static bool SaveTable(const ScoreFile& file) {
    // Renaming over a file ignores its own permissions, so a file the player made read-only is
    // left alone here.
    if (access(file.Name, W_OK) != 0 && errno != ENOENT) {
        ReportSaveFailure(file.Name, errno);
        return false;
    }
    std::string temporaryName = std::string(file.Name) + ".XXXXXX";
    int fd = mkstemp(&temporaryName[0]);
    if (fd < 0) {
        ReportSaveFailure(file.Name, errno);
        return false;
    }
    int error = WriteTemporaryCopy(fd, *file.Table, ModeForReplacement(file.Name));
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporaryName.c_str(), file.Name) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporaryName.c_str());
        ReportSaveFailure(file.Name, error);
        return false;
    }
    return true;
}

void SaveScoreTables() {
    if (!tablesLoaded)
        return;
    tablesLoaded = false;
    bool anySaved = false;
    for (const ScoreFile& file : ScoreFiles) {
        if (SaveTable(file))
            anySaved = true;
    }
    if (anySaved)
        SyncWorkingFolder();
}
