// Reading the three tables at start, and storing each new entry as soon as its name is entered,
// with a last try at close for whatever could not be stored then. A table is replaced on disk
// only through a complete temporary copy, so a failed save keeps the previous file whole.
// Another copy of the game may play in the same folder and save while this one runs, so a save
// does not write the window's table as it is: it inserts the entries not yet stored into what
// the file holds at that moment. Names are Windows-1251 in the files, UTF-8 in the tables.
#include "scores/scores.h"

#include "core/core.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct ScoreFile {
    const char* Name;
    HiScoreTable* Table;
    int32_t DefaultStep;
    const char* Kind; // its games' name in the recordings folder
};

// Read and written in this order.
static const ScoreFile ScoreFiles[] = {
    {"tetscores.res", &BlocksScores, 100, "blocks"},
    {"linscores.res", &LinesScores, 10, "lines"},
    {"brixolorscores.res", &CombinedScores, 10, "combined"},
};
static const char* const Kinds[] = {"blocks", "lines", "combined"};

// Copies of the game in one folder save one after the other, each holding this file's lock while
// it reads, merges and replaces the score files. The score files cannot carry the lock, since
// every save replaces them. The lock goes with the process, even one that died while saving.
static const char LockFileName[] = "scores.lock";
// A copy that hangs while saving, or a file system that never answers, must not hang this one.
const int LockWaitMs = 5000;
const int LockRetryMs = 10;

// Set by the load of the current window and cleared by its close, so a window whose start-up
// stopped before loading never overwrites the stored tables.
static bool tablesLoaded;
// The process that loaded them. A copy of it made by a fork (a library's helper) shares the
// entries not yet saved, but they are this process's to save: a save in the copy writes nothing,
// so that no entry is stored twice.
static pid_t tablesOwner;

// The entries made in this window that are not in their files yet, in the order they were made.
struct NewEntry {
    HiScoreTable* Table;
    std::string Name;
    int32_t Score;
    std::string Recording;
};
static std::vector<NewEntry> newEntries;

bool ScoreTablesLoaded() {
    return tablesLoaded;
}

static bool OwnTablesLoaded() {
    return tablesLoaded && getpid() == tablesOwner;
}

int EnterNewScore(HiScoreTable& table, const std::string& name, int32_t score,
                  const std::string& recording) {
    int place = InsertEntry(table, name, score);
    newEntries.push_back({&table, name, score, recording});
    return place;
}

static bool HasNewEntries(const HiScoreTable* table) {
    for (const NewEntry& entry : newEntries) {
        if (entry.Table == table)
            return true;
    }
    return false;
}

static std::vector<NewRecording> NewRecordingsOf(const HiScoreTable* table) {
    std::vector<NewRecording> games;
    for (const NewEntry& entry : newEntries) {
        if (entry.Table == table)
            games.push_back({entry.Name, entry.Score, entry.Recording});
    }
    return games;
}

static void ForgetNewEntries(const HiScoreTable* table) {
    std::vector<NewEntry> kept;
    for (const NewEntry& entry : newEntries) {
        if (entry.Table != table)
            kept.push_back(entry);
    }
    newEntries.swap(kept);
}

// What lies under a score file's name, read as every file of the game's is (ReadSmallFile).
struct StoredTable {
    bool Exists = false;  // something, of any kind, has the name
    bool Regular = false; // a regular file that was read
    int Error = 0;        // why it could not be opened or read
    // What was read: up to one byte more than a table, which shows a longer file.
    std::string Bytes;
};

static const uint8_t* StoredBytes(const StoredTable& stored) {
    return reinterpret_cast<const uint8_t*>(stored.Bytes.data());
}

static void ReadStored(const char* name, StoredTable& stored) {
    stored = StoredTable();
    FileFault fault = ReadSmallFile(AT_FDCWD, name, TableFileBytes, stored.Bytes, &stored.Error);
    stored.Exists = fault != FileFault::Missing;
    stored.Regular = fault == FileFault::None || fault == FileFault::TooLarge;
    // Nothing, a link or anything but a regular file is no table, and no fault.
    if (fault == FileFault::Missing || fault == FileFault::NotRegular)
        stored.Error = 0;
}

static bool HoldsTable(const StoredTable& stored) {
    return stored.Regular && stored.Error == 0 && stored.Bytes.size() >= size_t(TableFileBytes);
}

// A record's fields: the name's length byte, its name bytes, then the score.
const int RecordNameAt = 1;
const int RecordScoreAt = RecordNameAt + NameBytes;

static void EntryToRecord(const HiScoreEntry& entry, uint8_t* record) {
    std::string name = Utf8ToCp1251(EntryNameText(entry));
    size_t length = std::min<size_t>(name.size(), NameBytes);
    record[0] = uint8_t(length);
    std::memcpy(record + RecordNameAt, entry.RecordBytes, NameBytes);
    std::memcpy(record + RecordNameAt, name.data(), length);
    uint32_t bits;
    std::memcpy(&bits, &entry.Score, sizeof bits);
    for (int i = 0; i < 4; i++)
        record[RecordScoreAt + i] = uint8_t(bits >> (8 * i));
}

static void EntryFromRecord(HiScoreEntry& entry, const uint8_t* record) {
    int length = std::min<int>(record[0], NameBytes);
    std::string name =
        Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(record + RecordNameAt), length));
    entry.NameLength = uint8_t(name.size());
    std::memcpy(entry.Name, name.data(), name.size());
    std::memcpy(entry.RecordBytes, record + RecordNameAt, NameBytes);
    uint32_t bits = 0;
    for (int i = 0; i < 4; i++)
        bits |= uint32_t(record[RecordScoreAt + i]) << (8 * i);
    std::memcpy(&entry.Score, &bits, sizeof entry.Score);
}

void TableToFileBytes(const HiScoreTable& table, uint8_t (&bytes)[TableFileBytes]) {
    for (int i = 1; i <= TableEntries; i++)
        EntryToRecord(table.Entries[i], bytes + (i - 1) * EntryBytes);
}

void TableFromFileBytes(HiScoreTable& table, const uint8_t* bytes, size_t count) {
    for (int i = 1; i <= TableEntries && size_t(i) * EntryBytes <= count; i++)
        EntryFromRecord(table.Entries[i], bytes + size_t(i - 1) * EntryBytes);
}

void LoadScoreTables() {
    for (const ScoreFile& file : ScoreFiles) {
        StoredTable stored;
        ReadStored(file.Name, stored);
        if (stored.Regular && stored.Error == 0)
            TableFromFileBytes(*file.Table, StoredBytes(stored), stored.Bytes.size());
        if (!HoldsTable(stored))
            FillDefaultScores(*file.Table, file.DefaultStep);
    }
    newEntries.clear();
    tablesLoaded = true;
    tablesOwner = getpid();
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

// A new file has the usual mode of a file the player makes, whatever the old one had.
static mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

static int WriteTemporaryCopy(int fd, const uint8_t* bytes, size_t count) {
    if (fchmod(fd, NewFileMode()) != 0)
        return errno;
    if (int error = WriteAll(fd, bytes, count))
        return error;
    if (fsync(fd) != 0)
        return errno;
    return 0;
}

int ReplaceFileWith(const char* name, const uint8_t* bytes, size_t count) {
    std::string temporaryName = std::string(name) + ".XXXXXX";
    int fd = mkstemp(&temporaryName[0]);
    if (fd < 0)
        return errno;
    int error = WriteTemporaryCopy(fd, bytes, count);
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporaryName.c_str(), name) != 0)
        error = errno;
    if (error != 0)
        unlink(temporaryName.c_str());
    return error;
}

// Replaces whatever has the name with the table.
static int ReplaceFile(const char* name, const HiScoreTable& table) {
    uint8_t bytes[TableFileBytes];
    TableToFileBytes(table, bytes);
    return ReplaceFileWith(name, bytes, TableFileBytes);
}

enum class SaveResult { Unchanged, Written, Failed };

// Stores the table's new entries into its file as the file stands now. A file the window has
// nothing new for is left as it is, whatever it holds; a missing one is made from the window's
// table. A file that holds no whole table (short, a link, a FIFO, a socket) is replaced by the
// window's table with its entries; one that cannot be read is reported, never replaced, since what
// it holds is unknown.
static SaveResult SaveTable(const ScoreFile& file, int& error) {
    HiScoreTable& table = *file.Table;
    StoredTable stored;
    ReadStored(file.Name, stored);
    if (!HasNewEntries(&table) && stored.Exists)
        return SaveResult::Unchanged;
    if (stored.Error != 0) {
        error = stored.Error;
        return SaveResult::Failed;
    }
    if (HoldsTable(stored)) {
        TableFromFileBytes(table, StoredBytes(stored), TableFileBytes);
        for (const NewEntry& entry : newEntries) {
            if (entry.Table == &table)
                InsertEntry(table, entry.Name, entry.Score);
        }
        uint8_t merged[TableFileBytes];
        TableToFileBytes(table, merged);
        if (stored.Bytes.size() == size_t(TableFileBytes) &&
            std::memcmp(stored.Bytes.data(), merged, TableFileBytes) == 0)
            return SaveResult::Unchanged;
    }
    // Renaming over a file ignores its own permissions, so a file the player made read-only is
    // left alone here.
    if (stored.Regular && access(file.Name, W_OK) != 0) {
        error = errno;
        return SaveResult::Failed;
    }
    error = ReplaceFile(file.Name, table);
    return error == 0 ? SaveResult::Written : SaveResult::Failed;
}

int LockScoreFolder(bool& lockedByOther) {
    lockedByOther = false;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = open(LockFileName, O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0)
        fd = open(LockFileName, O_RDONLY | flags);
    if (fd < 0)
        return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    // Tried every LockRetryMs for LockWaitMs in all, counted rather than timed: the save reads no
    // clock.
    int triesLeft = LockWaitMs / LockRetryMs;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(fd);
            return -1;
        }
        if (triesLeft-- <= 0) {
            close(fd);
            lockedByOther = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(LockRetryMs));
    }
    return fd;
}

// The files whose new entries could not be stored, one a line, each with its full path and why.
struct SaveReport {
    std::string Lost;
    void Add(const ScoreFile& file, const char* reason) {
        std::string path = FullPath(file.Name);
        std::fprintf(stderr, ScoresNotSavedLineText, path.c_str(), reason);
        Lost += "\n" + path + ": " + reason;
    }
};

static std::string LostSentence(const char* format, const SaveReport& report) {
    std::string text(std::strlen(format) + report.Lost.size() + 1, '\0');
    std::snprintf(text.data(), text.size(), format, report.Lost.c_str());
    return text.c_str();
}

// Saves one table, or all three when only is null, under one lock; the files that lose new
// entries go into the report.
static void SaveTables(const HiScoreTable* only, SaveReport& report) {
    auto wanted = [only](const ScoreFile& file) { return only == nullptr || file.Table == only; };
    bool lockedByOther = false;
    int lock = LockScoreFolder(lockedByOther);
    if (lockedByOther) {
        for (const ScoreFile& file : ScoreFiles) {
            if (wanted(file) && HasNewEntries(file.Table))
                report.Add(file, ScoresLockedText);
        }
        return;
    }
    bool anyWritten = false;
    for (const ScoreFile& file : ScoreFiles) {
        if (!wanted(file))
            continue;
        int error = 0;
        bool hadNew = HasNewEntries(file.Table);
        SaveResult result = SaveTable(file, error);
        anyWritten = anyWritten || result == SaveResult::Written;
        if (result != SaveResult::Failed) {
            if (hadNew)
                StoreEntryRecordings(file.Kind, *file.Table, NewRecordingsOf(file.Table));
            ForgetNewEntries(file.Table);
            continue;
        }
        // A table with nothing new made in this window loses nothing when its file cannot be
        // written: the file keeps what it had, or its defaults come back at the next start.
        if (HasNewEntries(file.Table))
            report.Add(file, std::strerror(error));
    }
    if (anyWritten) {
        RemoveUnnamedRecordings(Kinds, sizeof Kinds / sizeof Kinds[0]);
        int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }
    if (lock >= 0)
        close(lock); // and with it the lock
}

bool SaveNewEntries(HiScoreTable& table) {
    if (!OwnTablesLoaded() || !HasNewEntries(&table))
        return true;
    SaveReport report;
    SaveTables(&table, report);
    if (report.Lost.empty())
        return true;
    ShowErrorBox(LostSentence(ScoreNotSavedText, report).c_str());
    return false;
}

// Nothing to store: no new entry waits and every file is there (what it holds is left alone).
static bool NothingToSave() {
    if (!newEntries.empty())
        return false;
    for (const ScoreFile& file : ScoreFiles) {
        struct stat status;
        if (lstat(file.Name, &status) != 0)
            return false;
    }
    return true;
}

void SaveScoreTables() {
    if (!OwnTablesLoaded())
        return;
    tablesLoaded = false;
    SaveReport report;
    if (!NothingToSave())
        SaveTables(nullptr, report);
    newEntries.clear();
    // Shown only once the lock is given back: the box waits for the player.
    if (!report.Lost.empty())
        ShowErrorBox(LostSentence(ScoresNotSavedText, report).c_str());
}

FileFault EntryRecordingOf(const HiScoreTable& table, int place, std::string& text) {
    for (const ScoreFile& file : ScoreFiles) {
        if (file.Table == &table)
            return ReadEntryRecording(file.Kind, table, place, text);
    }
    return FileFault::Missing;
}
