// The one way the game reads a file of its own (a score file, the settings, the statistics, a
// recording): only a regular file, looked at before it is opened and opened without following a
// link and without blocking, so that a link, a FIFO or a device in its place is never read and
// hangs nothing; and never more than one byte beyond the most the file may hold.
#include "scores/scores.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileFault ReadSmallFile(int folder, const char* name, size_t most, std::string& bytes, int* error) {
    bytes.clear();
    int ignored = 0;
    int& why = error != nullptr ? *error : ignored;
    why = 0;
    struct stat kind;
    if (fstatat(folder, name, &kind, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(kind.st_mode))
        return FileFault::NotRegular;
    // Looked at again once open: the name may have changed hands in between.
    int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno;
        return why == ENOENT  ? FileFault::Missing
               : why == ELOOP ? FileFault::NotRegular
                              : FileFault::Unreadable;
    }
    struct stat status;
    FileFault fault = FileFault::None;
    if (fstat(fd, &status) != 0) {
        why = errno;
        fault = FileFault::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        fault = FileFault::NotRegular;
    }
    char buffer[4096];
    while (fault == FileFault::None && bytes.size() <= most) {
        size_t room = std::min(sizeof buffer, most + 1 - bytes.size());
        ssize_t n = read(fd, buffer, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = errno;
            fault = FileFault::Unreadable;
        }
        if (n <= 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    if (close(fd) != 0 && fault == FileFault::None) {
        why = errno;
        fault = FileFault::Unreadable;
    }
    if (fault == FileFault::None && bytes.size() > most)
        fault = FileFault::TooLarge;
    return fault;
}
