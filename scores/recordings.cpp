// The recordings that go with the tables' entries, in the recordings folder beside the score
// files, which stay exactly as older versions and other copies read them. Each table has an index
// there, a line an entry: its score and name, which find the entry again however other copies
// have moved it, and the file of its game, named by its text's hash. The index is merged, the new
// games written and the files no entry names any more removed under the score folder's lock, as
// the entries are merged. Every file is opened inside the folder without following a link and
// without blocking, and read only when it is a regular file of a bounded size.
#include "scores/scores.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char IndexFirstLine[] = "# brixolor recordings 1";
// An index holds twenty short lines; more is no index.
const size_t IndexMaxBytes = 4096;
static const char KeptPrefix[] = "kept-";
static const char RecordingSuffix[] = ".rec";
const int HashDigits = 16;

// The folder, made when a game is to be stored in it; -1 when it is missing (and not to be made),
// or is not a folder of its own (a link, a file).
static int OpenFolder(bool make) {
    if (make)
        mkdir(RecordingsFolder, 0755);
    return open(RecordingsFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Nothing of a refused recording or index is kept.
static FileFault ReadRecordingFile(int folder, const std::string& name, size_t maxBytes,
                                   std::string& text) {
    FileFault fault = ReadSmallFile(folder, name.c_str(), maxBytes, text);
    if (fault != FileFault::None)
        text.clear();
    return fault;
}

// Written whole under a temporary name and renamed into place, which replaces whatever had the
// name (a link itself, never what it points to).
static bool WriteRecordingFile(int folder, const std::string& name, const std::string& text) {
    // What would be refused when read back is not stored: the folder never grows beyond the cap a
    // game.
    if (text.size() > RecordingMaxBytes)
        return false;
    std::string temporary = name + ".new";
    int fd = openat(folder, temporary.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = close(fd) == 0 && ok;
    ok = ok && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    if (!ok)
        unlinkat(folder, temporary.c_str(), 0);
    return ok;
}

// ---- The index ------------------------------------------------------------------------------

static std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text.empty() ? "-" : text;
}

// Who an entry is: its score and its name as the files spell it.
static std::string EntryIdentity(const HiScoreEntry& entry) {
    return std::to_string(entry.Score) + " " + Hex(Utf8ToCp1251(EntryNameText(entry)));
}

static std::string IdentityOf(const std::string& name, int32_t score) {
    HiScoreEntry entry = {};
    SetEntryName(entry, name);
    entry.Score = score;
    return EntryIdentity(entry);
}

struct IndexLine {
    std::string Identity;
    std::string File; // "" for none
};

static std::string IndexName(const char* kind) {
    return std::string(kind) + ".index";
}

// A file name the game gives: the kind, a hyphen, the hash, the suffix. Anything else an index
// names is not opened.
static bool RecordingName(const std::string& name) {
    std::string::size_type hyphen = name.find('-');
    size_t suffix = sizeof RecordingSuffix - 1;
    if (hyphen == std::string::npos || name.size() != hyphen + 1 + HashDigits + suffix)
        return false;
    for (size_t i = 0; i < hyphen; i++) {
        if (name[i] < 'a' || name[i] > 'z')
            return false;
    }
    std::string hash = name.substr(hyphen + 1, HashDigits);
    return hash.find_first_not_of("0123456789abcdef") == std::string::npos &&
           name.compare(hyphen + 1 + HashDigits, suffix, RecordingSuffix) == 0;
}

static std::vector<IndexLine> ReadIndex(int folder, const char* kind) {
    std::vector<IndexLine> lines;
    std::string text;
    if (ReadRecordingFile(folder, IndexName(kind), IndexMaxBytes, text) != FileFault::None)
        return lines;
    std::vector<std::string> textLines = TextLines(text);
    if (textLines.empty() || textLines[0] != IndexFirstLine)
        return lines;
    for (size_t i = 1; i < textLines.size(); i++) {
        // The score, the name and the file; anything after them is no concern of this version.
        std::vector<std::string> words = LineWords(textLines[i]);
        if (words.size() < 3)
            continue;
        lines.push_back({words[0] + " " + words[1], RecordingName(words[2]) ? words[2] : ""});
    }
    return lines;
}

static bool WriteIndex(int folder, const char* kind, const std::vector<IndexLine>& lines) {
    std::string text = std::string(IndexFirstLine) + "\n";
    for (const IndexLine& line : lines)
        text += line.Identity + " " + (line.File.empty() ? "-" : line.File) + "\n";
    return WriteRecordingFile(folder, IndexName(kind), text);
}

// Takes the first line not yet taken for the identity: entries of the same name and score keep
// their order through every insertion.
static std::string TakeFile(std::vector<IndexLine>& lines, const std::string& identity) {
    for (IndexLine& line : lines) {
        if (line.Identity == identity && !line.Identity.empty()) {
            line.Identity.clear();
            return line.File.empty() ? "-" : line.File;
        }
    }
    return "";
}

static std::string FileOfEntry(std::vector<IndexLine>& lines, const HiScoreTable& table,
                               int place) {
    std::string file;
    for (int i = 1; i <= place; i++)
        file = TakeFile(lines, EntryIdentity(table.Entries[i]));
    return file == "-" ? "" : file;
}

// FNV-1a: a name that tells different games apart, the same for the same game.
static std::string HashName(const char* kind, const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char digits[HashDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kind) + "-" + digits + RecordingSuffix;
}

void StoreEntryRecordings(const char* kind, const HiScoreTable& table,
                          const std::vector<NewRecording>& games) {
    bool any = false;
    for (const NewRecording& game : games)
        any = any || !game.Text.empty();
    int folder = OpenFolder(any);
    if (folder < 0)
        return;
    std::vector<IndexLine> old = ReadIndex(folder, kind);
    std::vector<NewRecording> left = games;
    std::vector<IndexLine> lines;
    for (int i = 1; i <= TableEntries; i++) {
        std::string identity = EntryIdentity(table.Entries[i]);
        std::string file = TakeFile(old, identity);
        for (NewRecording& game : left) {
            if (!file.empty())
                break;
            if (game.Text.empty() || IdentityOf(game.Name, game.Score) != identity)
                continue;
            file = HashName(kind, game.Text);
            if (!WriteRecordingFile(folder, file, game.Text))
                file = "-";
            game.Text.clear();
        }
        lines.push_back({identity, file == "-" ? "" : file});
    }
    WriteIndex(folder, kind, lines);
    close(folder);
}

void RemoveUnnamedRecordings(const char* const* kinds, int kindCount) {
    int folder = OpenFolder(false);
    if (folder < 0)
        return;
    std::vector<std::string> named;
    for (int k = 0; k < kindCount; k++) {
        for (const IndexLine& line : ReadIndex(folder, kinds[k]))
            named.push_back(line.File);
    }
    int listing = dup(folder);
    DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        if (listing >= 0)
            close(listing);
        close(folder);
        return;
    }
    std::vector<std::string> unnamed;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!RecordingName(name) || name.compare(0, sizeof KeptPrefix - 1, KeptPrefix) == 0)
            continue;
        bool isNamed = false;
        for (const std::string& file : named)
            isNamed = isNamed || file == name;
        if (!isNamed)
            unnamed.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : unnamed)
        unlinkat(folder, name.c_str(), 0);
    close(folder);
}

FileFault ReadEntryRecording(const char* kind, const HiScoreTable& table, int place,
                             std::string& text) {
    text.clear();
    if (place < 1 || place > TableEntries)
        return FileFault::Missing;
    int folder = OpenFolder(false);
    if (folder < 0)
        return FileFault::Missing;
    std::vector<IndexLine> lines = ReadIndex(folder, kind);
    std::string file = FileOfEntry(lines, table, place);
    FileFault fault = file.empty() ? FileFault::Missing
                                   : ReadRecordingFile(folder, file, RecordingMaxBytes, text);
    close(folder);
    return fault;
}

// ---- The kept games -------------------------------------------------------------------------

static std::string KeptName(const char* kind) {
    return std::string(KeptPrefix) + kind + RecordingSuffix;
}

bool WriteKeptRecording(const char* kind, const std::string& text) {
    int folder = OpenFolder(true);
    if (folder < 0)
        return false;
    bool written = WriteRecordingFile(folder, KeptName(kind), text);
    close(folder);
    return written;
}

FileFault ReadKeptRecording(const char* kind, std::string& text, int64_t& keptAt) {
    text.clear();
    keptAt = 0;
    int folder = OpenFolder(false);
    if (folder < 0)
        return FileFault::Missing;
    struct stat status;
    if (fstatat(folder, KeptName(kind).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        keptAt = static_cast<int64_t>(status.st_mtime);
    FileFault fault = ReadRecordingFile(folder, KeptName(kind), RecordingMaxBytes, text);
    close(folder);
    return fault;
}

void RemoveKeptRecording(const char* kind) {
    int folder = OpenFolder(false);
    if (folder < 0)
        return;
    unlinkat(folder, KeptName(kind).c_str(), 0);
    close(folder);
}
