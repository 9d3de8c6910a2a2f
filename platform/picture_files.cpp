// Picture files read with care: a file that is no regular file is never waited on, and the size a
// BMP header declares, and the length of the file, are checked before any memory is given to its
// pixels.
#include "platform/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file header ("BM", sizes and the pixels' offset), then the size of the header that follows
// it, then in that header the width and the height.
const int FileHeaderBytes = 14;
const int WidthOffset = FileHeaderBytes + 4;
const int HeightOffset = WidthOffset + 4;
const int SizesEnd = HeightOffset + 4;
// The oldest header, 12 bytes, holds 16-bit sizes (the height right after the width).
const uint32_t CoreHeaderBytes = 12;
// Room for the headers, the colour table and any gap before the pixels.
const int64_t HeaderRoom = 64 * 1024;
// No row takes more than 4 bytes a pixel and 4 more: 32 bits a pixel uncompressed, or RLE that
// gives every pixel a run of its own and ends the line.
const int64_t MostBytesAPixel = 4;
const int64_t MostBytesARowEnd = 4;

static uint16_t LittleEndian16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

static bool SizeFits(const PictureProblem& expected, int64_t width, int64_t height) {
    if (expected.AtMost)
        return width >= 0 && height >= 0 && width <= expected.ExpectedWidth &&
               height <= expected.ExpectedHeight;
    return width == expected.ExpectedWidth && height == expected.ExpectedHeight;
}

// Checks the open file and, when it is a picture of the expected size, decodes it; found holds
// the expected size and gets the fault. The file is closed either way.
static SDL_Surface* ReadOpenFile(int fd, PictureProblem& found) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        close(fd);
        found.Fault = PictureFault::Unreadable;
        return nullptr;
    }
    // A FIFO or a device would make the start wait for as long as no one writes to it.
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        found.Fault = PictureFault::NotRegularFile;
        return nullptr;
    }
    uint8_t header[SizesEnd];
    if (pread(fd, header, SizesEnd, 0) != SizesEnd || header[0] != 'B' || header[1] != 'M') {
        close(fd);
        found.Fault = PictureFault::Unreadable;
        return nullptr;
    }
    if (LittleEndian32(&header[FileHeaderBytes]) == CoreHeaderBytes) {
        found.Width = LittleEndian16(&header[WidthOffset]);
        found.Height = LittleEndian16(&header[WidthOffset + 2]);
    } else {
        // A negative height is a picture stored top row first.
        found.Width = static_cast<int32_t>(LittleEndian32(&header[WidthOffset]));
        found.Height = std::llabs(static_cast<int32_t>(LittleEndian32(&header[HeightOffset])));
    }
    if (!SizeFits(found, found.Width, found.Height)) {
        close(fd);
        found.Fault = PictureFault::WrongSize;
        return nullptr;
    }
    // A file far longer than its pixels can be is no picture, and reading it would take long.
    int64_t mostBytes =
        HeaderRoom +
        (int64_t(found.ExpectedWidth) * MostBytesAPixel + MostBytesARowEnd) * found.ExpectedHeight;
    if (status.st_size > mostBytes) {
        close(fd);
        found.Fault = PictureFault::Unreadable;
        return nullptr;
    }
    // Read as it is decoded, a row at a time: the file's bytes are never in memory whole beside
    // its pixels.
    FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        found.Fault = PictureFault::Unreadable;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        found.Fault = PictureFault::Unreadable;
        return nullptr;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (loaded == nullptr)
        found.Fault = PictureFault::Unreadable;
    return loaded;
}

SDL_Surface* ReadBmpFile(const char* path, int width, int height, bool atMost,
                         PictureProblem* problem) {
    PictureProblem found;
    found.ExpectedWidth = width;
    found.ExpectedHeight = height;
    found.AtMost = atMost;
    SDL_Surface* loaded = nullptr;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        loaded = ReadOpenFile(fd, found);
    } else {
        // A socket refuses to be opened as a file.
        found.Fault = errno == ENOENT || errno == ENOTDIR ? PictureFault::Missing
                      : errno == ENXIO                    ? PictureFault::NotRegularFile
                                                          : PictureFault::Unreadable;
    }
    if (problem != nullptr)
        *problem = found;
    return loaded;
}
