// What the player is told of a file: where it really is and, for a picture, what is wrong with it.
#include "core/core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Only the folder goes through realpath, so a missing file still gets a full path, and a file that
// is itself a link keeps its own name.
std::string FullPath(const char* path) {
    std::string whole = path;
    size_t slash = whole.rfind('/');
    std::string folder = slash == std::string::npos ? "." : whole.substr(0, slash);
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    // For "/cell7.bmp" the part before the slash is empty, which realpath would refuse.
    if (slash == 0)
        folder = "/";
    if (char* real = realpath(folder.c_str(), nullptr)) {
        std::string joined = real;
        std::free(real);
        // The root already is a slash, so it is dropped to avoid "//cell7.bmp".
        return (joined == "/" ? "" : joined) + "/" + name;
    }
    // A folder that is not there: the path as given, taken from the working folder.
    if (whole[0] == '/')
        return whole;
    if (whole.compare(0, 2, "./") == 0)
        whole.erase(0, 2);
    char* working = getcwd(nullptr, 0);
    if (working == nullptr)
        return whole;
    std::string joined = working;
    std::free(working);
    return (joined == "/" ? "" : joined) + "/" + whole;
}

std::string PictureAndProblem(const char* path, const PictureProblem& problem) {
    std::string full = FullPath(path);
    // Unreadable keeps this format; each assignment here looks the text up in the player's
    // language.
    const char* format = PictureUnreadableText;
    switch (problem.Fault) {
    case PictureFault::None:
        format = PictureFineText;
        break;
    case PictureFault::Missing:
        format = PictureMissingText;
        break;
    case PictureFault::NotRegularFile:
        format = PictureNotFileText;
        break;
    case PictureFault::WrongSize:
        format = problem.AtMost ? PictureTooLargeText : PictureWrongSizeText;
        break;
    case PictureFault::Unreadable:
        break;
    }
    // This first pass only measures. All four numbers are passed whichever format was chosen, as
    // printf ignores arguments left over.
    int length = std::snprintf(nullptr, 0, format, full.c_str(), problem.Width, problem.Height,
                               problem.ExpectedWidth, problem.ExpectedHeight);
    // One byte more for the terminator snprintf writes, cut off again below; a failed measurement
    // (negative) ends as an empty text.
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, full.c_str(), problem.Width, problem.Height,
                  problem.ExpectedWidth, problem.ExpectedHeight);
    text.resize(text.size() - 1);
    return text;
}
