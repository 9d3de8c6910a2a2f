// Reading the three tables at start and writing them back at close. A table is replaced on disk
// only through a complete temporary copy, so a failed save keeps the previous file whole.
// Another copy of the game may play in the same folder and save while this one runs, so the save
// does not write the window's tables as they are: it inserts the entries made in this window into
// what each file holds at that moment.
#include "scores/scores.h"

#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The entries made in this window, in the order they were made.
struct NewEntry {
    HiScoreTable* Table;
    std::string Name;
    int32_t Score;
};
static std::vector<NewEntry> newEntries;

bool ScoreTablesLoaded() {
    return tablesLoaded;
}

void EnterNewScore(HiScoreTable& table, const std::string& name, int32_t score) {
    InsertEntry(table, name, score);
    newEntries.push_back({&table, name, score});
}

static bool HasNewEntries(const HiScoreTable* table) {
    for (const NewEntry& entry : newEntries) {
        if (entry.Table == table)
            return true;
    }
    return false;
}

// Reads the first bytes of a file, up to count; returns how many it read before the end, an
// error or count. ok is false when the file could not be opened, read or closed.
static size_t ReadFront(const char* name, uint8_t* bytes, size_t count, bool& ok) {
    ok = false;
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t got = 0;
    bool failed = false;
    while (got < count) {
        ssize_t n = read(fd, bytes + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (close(fd) != 0)
        failed = true;
    ok = !failed;
    return got;
}

// Copies the whole records among the bytes into the table, entry 1 first; a length byte above
// 15 is read as 15.
static void CopyRecords(HiScoreTable& table, const uint8_t* bytes, size_t count) {
    for (int i = 1; i <= TableEntries && size_t(i) * EntryBytes <= count; i++) {
        HiScoreEntry& entry = table.Entries[i];
        std::memcpy(&entry, bytes + size_t(i - 1) * EntryBytes, EntryBytes);
        if (entry.NameLength > NameBytes)
            entry.NameLength = NameBytes;
    }
}

void LoadScoreTables() {
    for (const ScoreFile& file : ScoreFiles) {
        uint8_t bytes[TableFileBytes];
        bool ok = false;
        size_t count = ReadFront(file.Name, bytes, sizeof bytes, ok);
        CopyRecords(*file.Table, bytes, count);
        if (!ok || count < size_t(TableFileBytes))
            FillDefaultScores(*file.Table, file.DefaultStep);
    }
    newEntries.clear();
    tablesLoaded = true;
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

// Replaces the file with the table; returns 0 or the error number of the failure.
static int ReplaceFile(const char* name, const HiScoreTable& table) {
    // Renaming over a file ignores its own permissions, so a file the player made read-only is
    // left alone here.
    if (access(name, W_OK) != 0 && errno != ENOENT)
        return errno;
    std::string temporaryName = std::string(name) + ".XXXXXX";
    int fd = mkstemp(&temporaryName[0]);
    if (fd < 0)
        return errno;
    int error = WriteTemporaryCopy(fd, table, ModeForReplacement(name));
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporaryName.c_str(), name) != 0)
        error = errno;
    if (error != 0)
        unlink(temporaryName.c_str());
    return error;
}

enum class SaveResult { Unchanged, Written, Failed };

// Stores the file's table as it stands now with this window's entries inserted into it again.
// A file that holds no whole table gets the window's own table, with its entries. A file that
// already holds exactly what is to be stored is left as it is.
static SaveResult SaveTable(const ScoreFile& file, int& error) {
    HiScoreTable& table = *file.Table;
    uint8_t stored[TableFileBytes + 1]; // one byte more shows a file that is too long
    bool ok = false;
    size_t count = ReadFront(file.Name, stored, sizeof stored, ok);
    if (ok && count >= size_t(TableFileBytes)) {
        CopyRecords(table, stored, TableFileBytes);
        for (const NewEntry& entry : newEntries) {
            if (entry.Table == &table)
                InsertEntry(table, entry.Name, entry.Score);
        }
    }
    if (ok && count == size_t(TableFileBytes) &&
        std::memcmp(stored, &table.Entries[1], TableFileBytes) == 0)
        return SaveResult::Unchanged;
    error = ReplaceFile(file.Name, table);
    return error == 0 ? SaveResult::Written : SaveResult::Failed;
}

// Copies of the game in one folder save one after the other: each holds an exclusive lock on the
// folder itself while it reads, merges and replaces the three files. The files cannot carry the
// lock, since every save replaces them; the folder outlives the saves, and a lock on it leaves
// nothing behind, not even after a copy that died while saving (the lock goes with the process).
// Where the folder cannot be locked (some network file systems), the save goes on unlocked.
static int LockWorkingFolder() {
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            break;
    }
    return fd;
}

void SaveScoreTables() {
    if (!tablesLoaded)
        return;
    tablesLoaded = false;
    int folder = LockWorkingFolder();
    bool anyWritten = false;
    std::string lost; // the files whose new entries could not be saved, one a line
    for (const ScoreFile& file : ScoreFiles) {
        int error = 0;
        SaveResult result = SaveTable(file, error);
        anyWritten = anyWritten || result == SaveResult::Written;
        // A table with nothing new made in this window loses nothing when its file cannot be
        // written: the file keeps what it had, or its defaults come back at the next start.
        if (result != SaveResult::Failed || !HasNewEntries(file.Table))
            continue;
        std::fprintf(stderr, "brixolor: high scores not saved to %s: %s\n", file.Name,
                     std::strerror(error));
        lost += std::string("\n") + file.Name + ": " + std::strerror(error);
    }
    if (anyWritten && folder >= 0)
        fsync(folder);
    if (folder >= 0)
        close(folder); // and with it the lock
    newEntries.clear();
    // Shown only once the lock is given back: the box waits for the player.
    if (!lost.empty())
        ShowErrorBox(("Brixolor could not save the new high scores to:\n" + lost).c_str());
}
